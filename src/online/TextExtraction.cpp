#include "online/TextExtraction.h"

#include "online/RegexMatcher.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

// The first character boundary at or after the 1-based position (0 counts as 1).
size_t boundaryFrom(std::string_view text, size_t position) {
  size_t want = position == 0 ? 0 : position - 1;
  size_t i = 0;
  while (i < want && i < text.size()) i += charLengthAt(text, i);
  return i;
}

std::string withQuotes(std::string_view marker) { return replaceText(marker, "#引号", "\""); }

}  // namespace

std::string textBetween(std::string_view text, std::string_view startIn, std::string_view endIn,
                        size_t startPosition, bool caseSensitive) {
  const std::string start = withQuotes(startIn);
  const std::string end = withQuotes(endIn);
  size_t from = boundaryFrom(text, startPosition);
  if (from >= text.size()) return {};
  size_t s = findText(text, start, from, !caseSensitive);
  if (s == npos) return {};
  std::string_view rest = text.substr(s + start.size());
  size_t restFrom = boundaryFrom(rest, startPosition);
  if (restFrom >= rest.size()) return {};
  size_t e = findText(rest, end, restFrom, !caseSensitive);
  if (e == npos) return {};
  return std::string(rest.substr(0, e));
}

std::string textBefore(std::string_view text, std::string_view marker, size_t startPosition,
                       bool ignoreCase) {
  size_t from = boundaryFrom(text, startPosition);
  if (from >= text.size()) return {};
  size_t at = findText(text, marker, from, ignoreCase);
  if (at == npos) return {};
  return std::string(text.substr(0, at));
}

int extractAllBetween(std::string_view text, std::string_view start, std::string_view end,
                      std::vector<std::string>& out, size_t maxLength, std::string_view prefix,
                      std::string_view suffix, bool includeStart, bool includeEnd) {
  out.clear();
  RegexMatcher matcher;
  matcher.create(escapeMarker(start) + "(.*?)" + escapeMarker(end), text);
  for (int i = 1; i <= matcher.matchCount(); ++i) {
    std::string t = matcher.subMatchText(i, 1);
    if (maxLength != 0 && t.size() > maxLength) continue;
    t = std::string(prefix) + t + std::string(suffix);
    if (includeStart) t = std::string(start) + t;
    if (includeEnd) t += end;
    out.push_back(std::move(t));
  }
  return static_cast<int>(out.size());
}

std::string escapeMarker(std::string_view marker) {
  auto escape = [](std::string_view text, std::string_view specials) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
      size_t len = charLengthAt(text, i);
      if (len == 1 && specials.find(text[i]) != std::string_view::npos) out += '\\';
      out.append(text.substr(i, len));
      i += len;
    }
    return out;
  };
  return escape(escape(marker, "?*+[]"), "(){}");
}

std::string percentEncode(std::string_view text, bool keepSafe) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool safe = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                c == ',' || c == '-' || c == '.' || c == '/';
    if (keepSafe && safe) {
      out += ch;
      continue;
    }
    out += '%';
    if (c >= 16) out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string keepNonAscii(std::string_view text, bool dropWhitespace) {
  RegexMatcher matcher;
  matcher.create("[^\\x20-\\x7f]", text);
  std::string kept;
  for (int i = 1; i <= matcher.matchCount(); ++i) kept += matcher.matchText(i);
  if (dropWhitespace) {
    matcher.create("\\s", kept);
    kept = matcher.replace("");
  }
  return kept;
}

}  // namespace qiming
