#include "text/FastGbk.h"

#include <cstdint>

namespace qiming {
namespace {

#include "GbkTables.inc"

// Beyond the Basic Multilingual Plane GBK has nothing; the tag characters vanish, the others
// become "?".
constexpr uint16_t kDropped = 0xFFFF;

void putUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    const char b[2] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    out.append(b, 2);
  } else {
    const char b[3] = {static_cast<char>(0xE0 | (cp >> 12)),
                       static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (cp & 0x3F))};
    out.append(b, 3);
  }
}

void putGbk(uint16_t code, std::string& out) {
  if (code == 0) {
    out.push_back('?');
  } else if (code < 0x100) {
    out.push_back(static_cast<char>(code));
  } else if (code != kDropped) {
    const char b[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    out.append(b, 2);
  }
}

// The length of a run of ASCII bytes from the start.
size_t asciiRun(const unsigned char* p, size_t size) {
  size_t i = 0;
  while (i < size && p[i] < 0x80) ++i;
  return i;
}

}  // namespace

void appendGbkAsUtf8(std::string_view gbk, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(gbk.data());
  const size_t size = gbk.size();
  out.reserve(out.size() + size + size / 2);
  for (size_t i = 0; i < size;) {
    const size_t run = asciiRun(p + i, size - i);
    out.append(gbk.data() + i, run);
    i += run;
    if (i == size) break;
    const unsigned char lead = p[i];
    if (uint16_t cp = kSingleByte[lead - 0x80]) {
      putUtf8(cp, out);
      i += 1;
    } else if (i + 1 < size) {
      // A pair GBK lacks is dropped whole, as the converter did.
      uint16_t code = kPairs[(lead - 0x80) * 256 + p[i + 1]];
      if (code)
        putUtf8(code, out);
      else
        out.push_back('?');
      i += 2;
    } else {
      out.push_back('?');  // a lead byte cut off at the end
      i += 1;
    }
  }
}

void appendUtf8AsGbk(std::string_view s, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t size = s.size();
  out.reserve(out.size() + size);
  for (size_t i = 0; i < size;) {
    const size_t run = asciiRun(p + i, size - i);
    out.append(s.data() + i, run);
    i += run;
    if (i == size) break;
    const unsigned char b = p[i];
    auto cont = [&](size_t k) { return i + k < size && (p[i + k] & 0xC0) == 0x80; };
    if (b >= 0xC2 && b <= 0xDF && cont(1)) {
      putGbk(kEncode[(b & 0x1F) << 6 | (p[i + 1] & 0x3F)], out);
      i += 2;
      continue;
    }
    if (b >= 0xE0 && b <= 0xEF && cont(1) && cont(2)) {
      uint32_t cp = (b & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
      if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
        putGbk(kEncode[cp], out);
        i += 3;
        continue;
      }
    } else if (b >= 0xF0 && b <= 0xF4 && cont(1) && cont(2) && cont(3)) {
      uint32_t cp =
          (b & 0x07) << 18 | (p[i + 1] & 0x3F) << 12 | (p[i + 2] & 0x3F) << 6 | (p[i + 3] & 0x3F);
      if (cp >= 0x10000 && cp <= 0x10FFFF) {
        if (cp < 0xE0000 || cp > 0xE007F) out.push_back('?');
        i += 4;
        continue;
      }
    }
    // A malformed character: "?" for it, and the scan goes on at the first byte that cannot
    // continue it.
    size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    size_t n = 1;
    while (n < length && cont(n)) ++n;
    out.push_back('?');
    i += n;
  }
}

std::string fastGbkToUtf8(std::string_view gbk) {
  std::string out;
  appendGbkAsUtf8(gbk, out);
  return out;
}

std::string fastUtf8ToGbk(std::string_view utf8) {
  std::string out;
  appendUtf8AsGbk(utf8, out);
  return out;
}

}  // namespace qiming
