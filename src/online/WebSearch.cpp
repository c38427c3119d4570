#include "online/WebSearch.h"

#include "online/ServiceHosts.h"
#include "text/Encoding.h"

namespace qiming {

namespace {
constexpr std::string_view kQueryRest =
    "&rsv_spt=1&issp=1&rsv_bp=0&ie=utf-8&tn=baiduhome_pg&inputT=5296";
}  // namespace

std::string percentEncodeUtf8Query(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size() * 3);
  for (char ch : utf8) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool unreserved = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string webSearchUrl(std::string_view host, std::string_view nameGbk) {
  if (nameGbk.empty()) return {};
  std::string url = serviceUrl(host, "/s?wd=");
  url += percentEncodeUtf8Query(gbkToUtf8(nameGbk));
  url += kQueryRest;
  return url;
}

}  // namespace qiming
