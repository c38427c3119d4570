#include "text/FastGbk.h"

#include <cstdint>

namespace qiming {
namespace {

#include "GbkTables.inc"

// kEncode's mark of a character the converter drops without a trace.
constexpr uint16_t kDropped = 0xFFFF;

char* putUtf8(uint32_t cp, char* o) {
  if (cp < 0x80) {
    *o++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *o++ = static_cast<char>(0xC0 | (cp >> 6));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *o++ = static_cast<char>(0xE0 | (cp >> 12));
    *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return o;
}

// Whether the GBK form of each code point gives it back, one bit a code point (8 KB, which stays
// in the first-level cache where the reverse table would not): made from the tables when this
// file is compiled.
struct RoundTrips {
  uint64_t bits[65536 / 64] = {};
  constexpr bool has(uint32_t cp) const { return (bits[cp >> 6] >> (cp & 63)) & 1u; }
};
constexpr RoundTrips makeRoundTrips() {
  RoundTrips r;
  for (uint32_t cp = 0; cp < 65536; ++cp) {
    const uint16_t code = kEncode[cp];
    bool back = false;
    if (code != 0 && code != kDropped) {
      if (code < 0x80)
        back = code == cp;
      else if (code < 0x100)
        back = kSingleByte[code - 0x80] == cp;
      else
        back = kPairs[((code >> 8) - 0x80) * 256 + (code & 0xFF)] == cp;
    }
    if (back) r.bits[cp >> 6] |= uint64_t{1} << (cp & 63);
  }
  return r;
}
constexpr RoundTrips kRoundTrips = makeRoundTrips();

// Writes the GBK form of a code point; false when it does not give the code point back (checked
// only when the caller asks: kCheck). Inlined: it runs once a character.
template <bool kCheck>
[[gnu::always_inline]] inline bool putGbk(uint32_t cp, char*& o) {
  const uint16_t code = kEncode[cp];
  if (code == 0) {
    *o++ = '?';
    return false;
  }
  if (code == kDropped) return false;
  if (code < 0x100) {
    *o++ = static_cast<char>(code);
  } else {
    *o++ = static_cast<char>(code >> 8);
    *o++ = static_cast<char>(code & 0xFF);
  }
  return !kCheck || kRoundTrips.has(cp);
}

// UTF-8 -> GBK written at o, which moves past it (never more bytes than the UTF-8 text has);
// with kCheck, true when every character has a GBK form that gives it back (the bytes written
// are the same either way).
template <bool kCheck>
bool encode(std::string_view s, char*& o) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t size = s.size();
  bool exact = true;
  for (size_t i = 0; i < size;) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
      ++i;
      continue;
    }
    // Most of what is converted: a three-byte character with a two-byte GBK form (a hanzi, a
    // Chinese mark), tested in one go; anything else takes the careful path below.
    if (b >= 0xE0 && b <= 0xEF && i + 2 < size) {
      const unsigned c1 = p[i + 1];
      const unsigned c2 = p[i + 2];
      const uint32_t cp = (b & 0x0Fu) << 12 | (c1 & 0x3Fu) << 6 | (c2 & 0x3Fu);
      const uint16_t code = kEncode[cp];
      if (((c1 & 0xC0u) == 0x80u) & ((c2 & 0xC0u) == 0x80u) & (cp >= 0x800) &
          (cp - 0xD800 >= 0x800) & (code >= 0x100) & (code != kDropped) &
          (!kCheck || kRoundTrips.has(cp))) {
        o[0] = static_cast<char>(code >> 8);
        o[1] = static_cast<char>(code & 0xFF);
        o += 2;
        i += 3;
        continue;
      }
    }
    auto cont = [&](size_t k) { return i + k < size && (p[i + k] & 0xC0) == 0x80; };
    if (b >= 0xC2 && b <= 0xDF && cont(1)) {
      exact &= putGbk<kCheck>((b & 0x1F) << 6 | (p[i + 1] & 0x3F), o);
      i += 2;
      continue;
    }
    if (b >= 0xE0 && b <= 0xEF && cont(1) && cont(2)) {
      uint32_t cp = (b & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
      if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
        exact &= putGbk<kCheck>(cp, o);
        i += 3;
        continue;
      }
    } else if (b >= 0xF0 && b <= 0xF4 && cont(1) && cont(2) && cont(3)) {
      uint32_t cp =
          (b & 0x07) << 18 | (p[i + 1] & 0x3F) << 12 | (p[i + 2] & 0x3F) << 6 | (p[i + 3] & 0x3F);
      if (cp >= 0x10000 && cp <= 0x10FFFF) {
        // Beyond the Basic Multilingual Plane GBK has nothing; the tag characters vanish, the
        // others become "?".
        if (cp < 0xE0000 || cp > 0xE007F) *o++ = '?';
        exact = false;
        i += 4;
        continue;
      }
    }
    // A malformed character: "?" for it, and the scan goes on at the first byte that cannot
    // continue it.
    size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    size_t n = 1;
    while (n < length && cont(n)) ++n;
    *o++ = '?';
    exact = false;
    i += n;
  }
  return exact;
}

template <bool kCheck>
bool append(std::string_view utf8, std::string& out) {
  const size_t base = out.size();
  out.resize(base + utf8.size());
  char* const first = out.data() + base;
  char* o = first;
  const bool exact = encode<kCheck>(utf8, o);
  out.resize(base + static_cast<size_t>(o - first));
  return exact;
}

}  // namespace

void appendGbkAsUtf8(std::string_view gbk, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(gbk.data());
  const size_t size = gbk.size();
  const size_t base = out.size();
  out.resize(base + 3 * size);  // the most: a single byte (the euro sign) as three
  char* const first = out.data() + base;
  char* o = first;
  for (size_t i = 0; i < size;) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      *o++ = static_cast<char>(lead);
      ++i;
    } else if (uint16_t cp = kSingleByte[lead - 0x80]) {
      o = putUtf8(cp, o);
      i += 1;
    } else if (i + 1 < size) {
      // A pair GBK lacks is dropped whole, as the converter did.
      uint16_t code = kPairs[(lead - 0x80) * 256 + p[i + 1]];
      if (code)
        o = putUtf8(code, o);
      else
        *o++ = '?';
      i += 2;
    } else {
      *o++ = '?';  // a lead byte cut off at the end
      i += 1;
    }
  }
  out.resize(base + static_cast<size_t>(o - first));
}

void appendUtf8AsGbk(std::string_view utf8, std::string& out) { append<false>(utf8, out); }

bool appendUtf8AsGbkExactly(std::string_view utf8, std::string& out) {
  return append<true>(utf8, out);
}

char* writeUtf8AsGbk(std::string_view utf8, char* out) {
  encode<false>(utf8, out);
  return out;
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
