// Writes the GBK tables of src/text/FastGbk.cpp from the system's iconv (code page CP936, the
// converter the program used for every line before): what each GBK byte and byte pair decodes
// to, and what each code point of the Basic Multilingual Plane encodes to.
//   qiming-gbktables OUTPUT.inc
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The code points one complete conversion of `in` gives; false when iconv refuses any of it.
bool decode(iconv_t cd, const std::string& in, std::vector<uint32_t>& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[64];
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
    return false;
  out.clear();
  for (const char* p = buffer; p < outPtr; p += 4) {
    uint32_t cp;
    std::memcpy(&cp, p, 4);
    out.push_back(cp);
  }
  return true;
}

std::string utf8Of(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

void writeTable(FILE* f, const char* name, const std::vector<uint16_t>& values) {
  std::fprintf(f, "constexpr uint16_t %s[%zu] = {\n", name, values.size());
  for (size_t i = 0; i < values.size(); ++i)
    std::fprintf(f, "%u,%s", values[i], i % 16 == 15 ? "\n" : "");
  std::fprintf(f, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qiming-gbktables OUTPUT.inc\n");
    return 2;
  }
  iconv_t toUnicode = iconv_open("UTF-32LE", "CP936");
  iconv_t toGbk = iconv_open("CP936", "UTF-8");
  // iconv_open reports a failure as (iconv_t)-1, which can only be written as this cast.
  const auto failed = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  if (toUnicode == failed || toGbk == failed) {
    std::fprintf(stderr, "qiming-gbktables: iconv has no CP936\n");
    return 1;
  }
  std::vector<uint32_t> cps;
  // Bytes 0x80..0xFF alone: the code point of a byte that is a character by itself, else 0.
  std::vector<uint16_t> single(128, 0);
  for (int b = 0x80; b <= 0xFF; ++b)
    if (decode(toUnicode, std::string(1, static_cast<char>(b)), cps) && cps.size() == 1)
      single[b - 0x80] = static_cast<uint16_t>(cps[0]);
  // Pairs lead 0x80..0xFF, trail 0x00..0xFF: the code point of a pair that is one character.
  std::vector<uint16_t> pair(128 * 256, 0);
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    if (single[lead - 0x80]) continue;
    for (int trail = 0; trail <= 0xFF; ++trail) {
      std::string in{static_cast<char>(lead), static_cast<char>(trail)};
      if (decode(toUnicode, in, cps) && cps.size() == 1 && cps[0] < 0x10000 && cps[0] != 0)
        pair[(lead - 0x80) * 256 + trail] = static_cast<uint16_t>(cps[0]);
    }
  }
  // Code points: 0 no GBK form ("?"), below 0x100 one byte, 0xFFFF nothing at all, else a pair.
  std::vector<uint16_t> encode(0x10000, 0);
  for (uint32_t cp = 0x80; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string in = utf8Of(cp);
    iconv(toGbk, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(toGbk, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
    size_t n = static_cast<size_t>(outPtr - buffer);
    auto byte = [&](size_t i) { return static_cast<unsigned char>(buffer[i]); };
    if (n == 0) {
      encode[cp] = 0xFFFF;
    } else if (n == 1) {
      encode[cp] = byte(0);
    } else if (n == 2 && byte(0) >= 0x81 && byte(0) <= 0xFE) {
      encode[cp] = static_cast<uint16_t>(byte(0) << 8 | byte(1));
    } else {
      std::fprintf(stderr, "qiming-gbktables: U+%04X has an unexpected GBK form\n", cp);
      return 1;
    }
  }
  iconv_close(toUnicode);
  iconv_close(toGbk);

  FILE* f = std::fopen(argv[1], "w");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(f, "// Made by tools/gbktables from the system's CP936 converter; do not edit.\n");
  writeTable(f, "kSingleByte", single);
  writeTable(f, "kPairs", pair);
  writeTable(f, "kEncode", encode);
  return std::fclose(f) == 0 ? 0 : 1;
}
