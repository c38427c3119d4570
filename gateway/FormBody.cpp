#include "FormBody.h"

#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> decodeComponent(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%') {
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::vector<FormField>> parseFormBody(std::string_view body) {
  std::vector<FormField> fields;
  size_t start = 0;
  while (start <= body.size()) {
    size_t amp = body.find('&', start);
    std::string_view piece =
        body.substr(start, amp == std::string_view::npos ? body.size() - start : amp - start);
    if (!piece.empty()) {
      if (fields.size() == kMaxFormFields) return std::nullopt;
      size_t eq = piece.find('=');
      auto name = decodeComponent(piece.substr(0, eq));
      auto value =
          decodeComponent(eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1));
      if (!name || !value) return std::nullopt;
      if (formValue(fields, *name)) return std::nullopt;
      fields.push_back({std::move(*name), std::move(*value)});
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return fields;
}

std::optional<std::string_view> formValue(const std::vector<FormField>& fields,
                                          std::string_view name) {
  const std::string wanted = asciiLower(name);
  for (const FormField& f : fields)
    if (asciiLower(f.name) == wanted) return std::string_view(f.value);
  return std::nullopt;
}

}  // namespace qiming::gateway
