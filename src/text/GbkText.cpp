#include "text/GbkText.h"

#include <cmath>
#include <cstring>

namespace qiming {
namespace {

inline char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Does needle match hay at byte i (i being a character boundary)? Because two-byte characters
// compare exactly and ASCII folds only onto ASCII, the character boundaries of hay and needle stay
// aligned all along the match.
bool matchesAt(std::string_view hay, size_t i, std::string_view needle, bool ignoreCase) {
  if (hay.size() - i < needle.size()) return false;
  if (!ignoreCase) return std::memcmp(hay.data() + i, needle.data(), needle.size()) == 0;
  size_t k = 0;
  while (k < needle.size()) {
    size_t len = charLengthAt(needle, k);
    if (len == 2) {
      if (hay[i + k] != needle[k] || hay[i + k + 1] != needle[k + 1]) return false;
    } else if (foldAscii(hay[i + k]) != foldAscii(needle[k])) {
      return false;
    }
    k += len;
  }
  return true;
}

}  // namespace

size_t characterCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += charLengthAt(s, i)) ++n;
  return n;
}

std::string toHalfWidth(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t len = charLengthAt(s, i);
    if (len == 2) {
      auto b1 = static_cast<unsigned char>(s[i]);
      auto b2 = static_cast<unsigned char>(s[i + 1]);
      if (b1 == 0xA3 && b2 >= 0xA1 && b2 <= 0xFE) {
        out.push_back(static_cast<char>(b2 - 0x80));
      } else if (b1 == 0xA1 && b2 == 0xA1) {
        out.push_back(' ');
      } else {
        out.append(s.substr(i, 2));
      }
    } else {
      out.push_back(s[i]);
    }
    i += len;
  }
  return out;
}

std::string toFullWidth(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (size_t i = 0; i < s.size();) {
    size_t len = charLengthAt(s, i);
    auto c = static_cast<unsigned char>(s[i]);
    if (len == 1 && c > 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(0xA3));
      out.push_back(static_cast<char>(c + 0x80));
    } else if (len == 1 && c == 0x20) {
      out.push_back(static_cast<char>(0xA1));
      out.push_back(static_cast<char>(0xA1));
    } else {
      out.append(s.substr(i, len));
    }
    i += len;
  }
  return out;
}

std::vector<std::string> SplitCharacters(std::string_view text) {
  std::string half = toHalfWidth(text);
  std::vector<std::string> chars;
  chars.reserve(half.size());
  for (size_t i = 0; i < half.size();) {
    size_t len = charLengthAt(half, i);
    chars.emplace_back(half.substr(i, len));
    i += len;
  }
  return chars;
}

size_t findText(std::string_view hay, std::string_view needle, size_t from, bool ignoreCase) {
  if (needle.empty() || from >= hay.size()) return npos;
  for (size_t i = from; i < hay.size(); i += charLengthAt(hay, i)) {
    if (matchesAt(hay, i, needle, ignoreCase)) return i;
  }
  return npos;
}

size_t findLastText(std::string_view hay, std::string_view needle, bool ignoreCase) {
  size_t last = npos;
  if (needle.empty()) return last;
  for (size_t i = 0; i < hay.size(); i += charLengthAt(hay, i)) {
    if (matchesAt(hay, i, needle, ignoreCase)) last = i;
  }
  return last;
}

std::vector<std::string> splitText(std::string_view text, std::string_view sep, bool ignoreCase) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  if (sep.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (matchesAt(text, i, sep, ignoreCase)) {
      parts.emplace_back(text.substr(start, i - start));
      i += sep.size();
      start = i;
    } else {
      i += charLengthAt(text, i);
    }
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::string replaceText(std::string_view text, std::string_view search,
                        std::string_view replacement, size_t startPosition, int count,
                        bool caseSensitive) {
  if (search.empty() || count == 0) return std::string(text);
  size_t start = startPosition == 0 ? 0 : startPosition - 1;
  if (start >= text.size()) return std::string(text);
  // The start position is taken as a character boundary, as the caller counts it.
  std::string out(text.substr(0, start));
  int done = 0;
  size_t i = start;
  size_t copied = start;
  while (i < text.size()) {
    if ((count < 0 || done < count) && matchesAt(text, i, search, !caseSensitive)) {
      out.append(text.substr(copied, i - copied));
      out.append(replacement);
      i += search.size();
      copied = i;
      ++done;
    } else {
      i += charLengthAt(text, i);
    }
  }
  out.append(text.substr(copied));
  return out;
}

std::string replacePairs(std::string_view text, std::initializer_list<ReplacePair> pairs,
                         size_t startPosition, int count, bool caseSensitive) {
  std::string result(text);
  int applied = 0;
  for (const ReplacePair& p : pairs) {
    if (applied++ == 5) break;
    result = replaceText(result, p.search, p.replacement, startPosition, count, caseSensitive);
  }
  return result;
}

double readNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  double value = 0;
  bool any = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    value = value * 10 + (s[i++] - '0');
    any = true;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      value += (s[i++] - '0') * scale;
      scale /= 10;
      any = true;
    }
  }
  if (!any) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
    if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      int exp = 0;
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
        if (exp < 400) exp = exp * 10 + (s[j] - '0');
        ++j;
      }
      value *= std::pow(10.0, expNegative ? -exp : exp);
    }
  }
  return negative ? -value : value;
}

std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); i += charLengthAt(out, i)) out[i] = foldAscii(out[i]);
  return out;
}

}  // namespace qiming
