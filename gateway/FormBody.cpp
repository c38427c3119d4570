#include "FormBody.h"

#include <algorithm>

#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> decodeFormComponent(std::string_view s, StrayPercent stray,
                                               size_t maxBytes) {
  std::string out;
  out.reserve(std::min(s.size(), maxBytes));
  for (size_t i = 0; i < s.size(); ++i) {
    if (out.size() == maxBytes) return std::nullopt;
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 &&
               hexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else if (s[i] == '%' && stray == StrayPercent::Refuse) {
      return std::nullopt;
    } else {
      out += s[i];
    }
  }
  return out;
}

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
      auto name = decodeFormComponent(piece.substr(0, eq), StrayPercent::Refuse);
      auto value = decodeFormComponent(
          eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1),
          StrayPercent::Refuse);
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
