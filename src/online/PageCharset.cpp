#include "online/PageCharset.h"

#include <cctype>
#include <cstdlib>

#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {

namespace {

// A <meta> names the charset within the first part of the page.
constexpr size_t kMetaWindow = 2048;

// The value after "charset=" at or after `from`, lower-case, up to a quote, ";", space or ">".
std::string charsetAfter(std::string_view text, size_t from) {
  const std::string lower = asciiLower(text);
  size_t at = lower.find("charset=", from);
  if (at == std::string::npos) return {};
  size_t start = at + 8;
  while (start < lower.size() && (lower[start] == '"' || lower[start] == '\'')) ++start;
  size_t end = lower.find_first_of("\"'; \t\r\n>/", start);
  return lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::string pageCharset(std::string_view rawHeaders, std::string_view body) {
  // The last Content-Type line wins (a redirect's own headers come first).
  const std::string headers = asciiLower(rawHeaders);
  std::string charset;
  for (size_t at = headers.find("content-type:"); at != std::string::npos;
       at = headers.find("content-type:", at + 1)) {
    size_t lineEnd = headers.find('\n', at);
    std::string line = headers.substr(at, lineEnd == std::string::npos ? lineEnd : lineEnd - at);
    charset = charsetAfter(line, 0);
  }
  if (charset.empty()) {
    std::string_view head = body.substr(0, kMetaWindow);
    const std::string lower = asciiLower(head);
    for (size_t meta = lower.find("<meta"); meta != std::string::npos && charset.empty();
         meta = lower.find("<meta", meta + 1)) {
      size_t close = lower.find('>', meta);
      charset =
          charsetAfter(head.substr(0, close == std::string::npos ? head.size() : close + 1), meta);
    }
  }
  return charset.empty() ? std::string("gbk") : charset;
}

int responseStatus(std::string_view rawHeaders) {
  int status = 0;
  for (size_t at = rawHeaders.find("HTTP/"); at != std::string_view::npos;
       at = rawHeaders.find("HTTP/", at + 1)) {
    if (at != 0 && rawHeaders[at - 1] != '\n') continue;
    size_t space = rawHeaders.find(' ', at);
    if (space == std::string_view::npos) break;
    std::string code(rawHeaders.substr(space + 1, 3));
    if (code.size() == 3 && code.find_first_not_of("0123456789") == std::string::npos)
      status = std::atoi(code.c_str());
  }
  return status;
}

std::string pageToGbk(std::string_view body, std::string_view charset) {
  if (charset == "gbk" || charset == "gb2312" || charset == "x-gbk" || charset == "cp936" ||
      charset == "gb18030")
    return std::string(body);
  if (charset == "utf-8" || charset == "utf8") return utf8ToGbk(body);
  std::string name(charset);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return toGbk(body, name.c_str());
}

}  // namespace qiming
