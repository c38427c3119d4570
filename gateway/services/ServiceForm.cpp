#include "services/ServiceForm.h"

#include "FormBody.h"
#include "text/GbkText.h"

namespace qiming::gateway {
namespace {

bool isTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }
bool isLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

std::optional<ServiceForm> ServiceForm::read(std::string_view encoded) {
  ServiceForm form;
  size_t start = 0;
  while (start <= encoded.size()) {
    size_t amp = encoded.find('&', start);
    std::string_view piece =
        encoded.substr(start, amp == std::string_view::npos ? encoded.size() - start : amp - start);
    if (!piece.empty()) {
      if (form.fields_.size() == kMaxServiceFields) return std::nullopt;
      size_t eq = piece.find('=');
      auto name = decodeFormComponent(piece.substr(0, eq), StrayPercent::Keep, kMaxFieldBytes);
      auto value = decodeFormComponent(
          eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1),
          StrayPercent::Keep, kMaxFieldBytes);
      if (!name || !value) return std::nullopt;
      form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return form;
}

std::optional<ServiceForm> ServiceForm::of(const SiteRequest& request) {
  return read(request.method == "POST" ? request.body : request.query);
}

std::optional<std::string_view> ServiceForm::value(std::string_view name) const {
  const std::string wanted = asciiLower(name);
  for (const auto& [n, v] : fields_)
    if (asciiLower(n) == wanted) return std::string_view(v);
  return std::nullopt;
}

std::string pageText(std::string_view gbk) {
  std::string out;
  for (size_t i = 0; i < gbk.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(gbk[i]);
    if (isLead(c)) {
      if (i + 1 < gbk.size() && isTrailByte(static_cast<unsigned char>(gbk[i + 1]))) {
        out.append(gbk.substr(i, 2));
        ++i;
      }
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string htmlPage(std::string_view title, std::string_view body) {
  std::string page =
      "<!DOCTYPE html>\n<html><head><meta http-equiv=\"Content-Type\" "
      "content=\"text/html; charset=gbk\"><title>";
  page.append(title).append("</title></head>\n<body>\n").append(body).append("\n</body></html>\n");
  return page;
}

SitePage badFormPage() {
  SitePage page;
  page.status = 400;
  page.body = htmlPage("请求有误", "<p>表单无法读取：字段太多或太长。</p>");
  page.outcome = "bad form";
  return page;
}

bool isAllDoubleByte(std::string_view gbk) {
  if (gbk.empty() || gbk.size() % 2 != 0) return false;
  for (size_t i = 0; i < gbk.size(); i += 2)
    if (!isLead(static_cast<unsigned char>(gbk[i])) ||
        !isTrailByte(static_cast<unsigned char>(gbk[i + 1])))
      return false;
  return true;
}

}  // namespace qiming::gateway
