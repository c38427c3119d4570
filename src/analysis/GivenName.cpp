#include "analysis/GivenName.h"

#include <string>

#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {

namespace {

constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kLastIdeograph = 0x9FA5;
constexpr size_t kMostCharacters = 3;

// The code point of a UTF-8 text of exactly one three-byte character; 0 otherwise (every
// ideograph of the range above is three bytes long in UTF-8).
char32_t threeByteCodePoint(const std::string& utf8) {
  if (utf8.size() != 3) return 0;
  auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
  if ((b(0) & 0xF0) != 0xE0 || (b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80) return 0;
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

}  // namespace

bool startsWithGbkHanzi(std::string_view gbk) {
  if (gbk.size() < 2 || !isLeadByte(gbk[0])) return false;
  char32_t c = threeByteCodePoint(gbkToUtf8(gbk.substr(0, 2)));
  return c >= kFirstIdeograph && c <= kLastIdeograph;
}

bool isGivenName(std::string_view gbk) {
  if (gbk.empty()) return false;
  size_t count = 0;
  for (size_t i = 0; i < gbk.size(); i += 2) {
    if (++count > kMostCharacters || !startsWithGbkHanzi(gbk.substr(i))) return false;
  }
  return true;
}

}  // namespace qiming
