#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/Encoding.h"
#include "text/FastGbk.h"

namespace qiming {
namespace {

// The system's converter, which the tables were made from.
std::string systemToGbk(std::string_view utf8) { return toGbk(utf8, "UTF-8"); }
std::string systemToUtf8(std::string_view gbk) { return fromGbk(gbk, "UTF-8"); }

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

TEST(TableConversion, ToGbkAgreesWithTheSystemOnEveryCharacter) {
  // Characters in runs of 64 with an ASCII letter between, so that each one is checked in
  // company as it occurs in a reply.
  for (uint32_t start = 0; start < 0x10000; start += 64) {
    std::string text;
    for (uint32_t cp = start; cp < start + 64; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      text += utf8Of(cp);
      text += 'x';
    }
    ASSERT_EQ(utf8ToGbk(text), systemToGbk(text)) << "from U+" << std::hex << start;
  }
}

TEST(TableConversion, ToGbkAgreesBeyondTheBasicPlane) {
  std::string text;
  for (uint32_t cp = 0x10000; cp <= 0x10FFFF; cp += 0x1F3) text += utf8Of(cp) + "y";
  text += utf8Of(0x10FFFF);
  for (uint32_t cp = 0xDFFF0; cp <= 0xE0090; ++cp) text += utf8Of(cp) + "z";  // tag characters
  EXPECT_EQ(utf8ToGbk(text), systemToGbk(text));
}

TEST(TableConversion, ToGbkAgreesOnMalformedAndOtherPlaneText) {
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
  for (const std::string& c : cases) EXPECT_EQ(utf8ToGbk(c), systemToGbk(c)) << c;
  EXPECT_EQ(utf8ToGbk(utf8Of(0x738B) + utf8Of(0x3005) + utf8Of(0x2606)), "王々☆");
}

TEST(TableConversion, ExactWhenTheSystemGivesTheTextBack) {
  auto exactly = [](std::string_view utf8) {
    std::string gbk;
    return appendUtf8AsGbkExactly(utf8, gbk);
  };
  for (uint32_t cp = 1; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string text = "a" + utf8Of(cp) + utf8Of(0x738B);
    ASSERT_EQ(exactly(text), systemToUtf8(systemToGbk(text)) == text) << "U+" << std::hex << cp;
  }
  for (const std::string& text : {utf8Of(0x20000), utf8Of(0xE0001), std::string("\xE7\x8E"),
                                  std::string("\xC0\xAF"), std::string("?"), std::string()})
    EXPECT_EQ(exactly(text), systemToUtf8(systemToGbk(text)) == text) << text;
}

TEST(TableConversion, ToUtf8AgreesWithTheSystemOnEveryByteAndPair) {
  for (int lead = 0; lead < 256; ++lead) {
    const std::string alone(1, static_cast<char>(lead));
    ASSERT_EQ(gbkToUtf8(alone), systemToUtf8(alone)) << lead;
    ASSERT_EQ(gbkToUtf8(alone + "a"), systemToUtf8(alone + "a")) << lead;
    for (int trail = 0; trail < 256; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      ASSERT_EQ(gbkToUtf8(pair), systemToUtf8(pair)) << lead << " " << trail;
    }
  }
}

TEST(TableConversion, BothWaysAgreeWithTheSystemOnByteSoup) {
  // Random bytes, mostly high ones, so that pairs, cut characters and resynchronisation after a
  // refused byte all occur; and every GBK text round trip of a name.
  std::mt19937 random(18);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 24, '\0');
    for (char& c : text)
      c = static_cast<char>(random() % 4 ? 0x80 + random() % 128 : random() % 128);
    ASSERT_EQ(gbkToUtf8(text), systemToUtf8(text)) << round;
    ASSERT_EQ(utf8ToGbk(text), systemToGbk(text)) << round;
    // Written into exactly the room promised (a byte more would show under the sanitizer).
    std::vector<char> room(text.size());
    ASSERT_EQ(std::string(room.data(), writeUtf8AsGbk(text, room.data())), systemToGbk(text))
        << round;
  }
  EXPECT_EQ(gbkToUtf8("王小明"), "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E");
  EXPECT_EQ(utf8ToGbk(gbkToUtf8("欧阳修")), "欧阳修");
}

}  // namespace
}  // namespace qiming
