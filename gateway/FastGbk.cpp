#include "FastGbk.h"

#include <cstdint>
#include <mutex>
#include <vector>

#include "text/Encoding.h"

namespace qiming::gateway {
namespace {

// For every code point of the Basic Multilingual Plane: 0 when GBK lacks it ("?"), a value
// below 0x100 for a single byte, otherwise the two bytes.
const std::vector<uint16_t>& table() {
  static std::vector<uint16_t> codes;
  static std::once_flag once;
  std::call_once(once, [] {
    codes.assign(0x10000, 0);
    for (uint32_t cp = 0; cp < 0x10000; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      char utf8[3];
      size_t n;
      if (cp < 0x80) {
        utf8[0] = static_cast<char>(cp);
        n = 1;
      } else if (cp < 0x800) {
        utf8[0] = static_cast<char>(0xC0 | (cp >> 6));
        utf8[1] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 2;
      } else {
        utf8[0] = static_cast<char>(0xE0 | (cp >> 12));
        utf8[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 3;
      }
      std::string gbk = utf8ToGbk(std::string_view(utf8, n));
      if (gbk.size() == 1 && !(gbk[0] == '?' && cp != '?'))
        codes[cp] = static_cast<unsigned char>(gbk[0]);
      else if (gbk.size() == 2)
        codes[cp] = static_cast<uint16_t>(static_cast<unsigned char>(gbk[0]) << 8 |
                                          static_cast<unsigned char>(gbk[1]));
    }
  });
  return codes;
}

}  // namespace

void prepareReplyConversion() { table(); }

std::string replyToGbk(std::string_view s) {
  const std::vector<uint16_t>& codes = table();
  // GBK never takes more bytes than UTF-8 for the same text.
  std::string out(s.size(), '\0');
  char* o = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t size = s.size();
  for (size_t i = 0; i < size;) {
    uint32_t cp;
    unsigned char b = p[i];
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
      ++i;
      continue;
    }
    auto cont = [&](size_t k) { return i + k < size && (p[i + k] & 0xC0) == 0x80; };
    if (b >= 0xC2 && b <= 0xDF && cont(1)) {
      cp = (b & 0x1F) << 6 | (p[i + 1] & 0x3F);
      i += 2;
    } else if (b >= 0xE0 && b <= 0xEF && cont(1) && cont(2)) {
      cp = (b & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return utf8ToGbk(s);
      i += 3;
    } else if (b >= 0xF0 && b <= 0xF4 && cont(1) && cont(2) && cont(3)) {
      cp = (b & 0x07) << 18 | (p[i + 1] & 0x3F) << 12 | (p[i + 2] & 0x3F) << 6 | (p[i + 3] & 0x3F);
      if (cp < 0x10000 || cp > 0x10FFFF) return utf8ToGbk(s);
      // GBK has nothing beyond the Basic Multilingual Plane; the general converter drops the
      // tag characters U+E0000..U+E007F and writes "?" for the others.
      if (cp < 0xE0000 || cp > 0xE007F) *o++ = '?';
      i += 4;
      continue;
    } else {
      // Malformed text: the general converter decides.
      return utf8ToGbk(s);
    }
    uint16_t code = codes[cp];
    if (code == 0) {
      *o++ = '?';
    } else if (code < 0x100) {
      *o++ = static_cast<char>(code);
    } else {
      *o++ = static_cast<char>(code >> 8);
      *o++ = static_cast<char>(code & 0xFF);
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

}  // namespace qiming::gateway
