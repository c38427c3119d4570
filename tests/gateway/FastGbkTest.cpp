#include <gtest/gtest.h>

#include <string>

#include "FastGbk.h"
#include "text/Encoding.h"

namespace qiming::gateway {
namespace {

std::string utf8Of(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

TEST(ReplyConversion, AgreesWithTheGeneralConverterOnEveryCharacter) {
  // Characters in runs of 64 with an ASCII letter between, so that each one is checked in
  // company as it occurs in a reply.
  for (uint32_t start = 0; start < 0x10000; start += 64) {
    std::string text;
    for (uint32_t cp = start; cp < start + 64; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      text += utf8Of(cp);
      text += 'x';
    }
    ASSERT_EQ(replyToGbk(text), utf8ToGbk(text)) << "from U+" << std::hex << start;
  }
}

TEST(ReplyConversion, AgreesBeyondTheBasicPlane) {
  std::string text;
  for (uint32_t cp = 0x10000; cp <= 0x10FFFF; cp += 0x1F3) text += utf8Of(cp) + "y";
  text += utf8Of(0x10FFFF);
  for (uint32_t cp = 0xDFFF0; cp <= 0xE0090; ++cp) text += utf8Of(cp) + "z";  // tag characters
  EXPECT_EQ(replyToGbk(text), utf8ToGbk(text));
}

TEST(ReplyConversion, AgreesOnMalformedAndOtherPlaneText) {
  const std::string cases[] = {
      "",
      utf8Of(0x738B) + utf8Of(0x20000) + "a",    // a character beyond the BMP
      "\xE3" + utf8Of(0x3005) + utf8Of(0x2606),  // a cut character before the separator
      "\xC0\xAF",                                // overlong
      "\xED\xA0\x80",                            // a surrogate
      "\xE7\x8E",                                // cut at the end
      "\x80\x80 abc",                            // stray continuation bytes
      "\xF8\x88\x80\x80\x80",                    // five-byte form
      "\xF4\x90\x80\x80",                        // beyond U+10FFFF
      "\xF0\x8F\xBF\xBF",                        // overlong four-byte form
  };
  for (const std::string& c : cases) EXPECT_EQ(replyToGbk(c), utf8ToGbk(c)) << c;
  EXPECT_EQ(replyToGbk(utf8Of(0x738B) + utf8Of(0x3005) + utf8Of(0x2606)), "王々☆");
}

}  // namespace
}  // namespace qiming::gateway
