#include <gtest/gtest.h>

#include <string>

#include "online/Scrambler.h"

namespace qiming {
namespace {

TEST(Scrambler, KnownOutputsWithTheBuiltInKeys) {
  struct Case {
    std::string text, scrambled;
  };
  const Case cases[] = {
      {"", ""},
      {"2", "23A"},
      {"3", "22A"},
      {"王", "-12848A"},          // CD F5 -> -12811, XOR 37
      {"a王b", "68A-12803A95A"},  // the second character takes the second key (08 -> 8)
      {"select zuo", "86A109A81A96A61A99A5A114A72A106A"},
      {"aaaaaaa", "68A105A92A100A63A118A68A"},  // the seventh character starts the keys again
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scrambleText(c.text), c.scrambled) << c.text;
    EXPECT_EQ(scrambleText(c.text, kGatewayKeyList), c.scrambled) << c.text;
    EXPECT_EQ(unscrambleText(c.scrambled), c.text) << c.scrambled;
  }
}

TEST(Scrambler, GbkCharactersGiveOneNegativeNumberAsciiNonNegative) {
  const std::string text = "select title from poem where title like '%静夜思%'";
  const std::string scrambled = scrambleText(text);
  size_t pieces = 0, negatives = 0;
  for (size_t start = 0; start < scrambled.size();) {
    size_t a = scrambled.find('A', start);
    ASSERT_NE(a, std::string::npos);
    if (scrambled[start] == '-') ++negatives;
    ++pieces;
    start = a + 1;
  }
  EXPECT_EQ(negatives, 3u);
  EXPECT_EQ(pieces, text.size() - 3u);
}

TEST(Scrambler, KeyListsParseLeadingZerosAndFallBack) {
  EXPECT_EQ(parseKeyList(""), (std::vector<int>{37, 8, 61, 5, 94, 23}));
  EXPECT_EQ(parseKeyList("07, 010 ,x,-3"), (std::vector<int>{7, 10, 0, -3}));
  EXPECT_EQ(parseKeyList("5"), (std::vector<int>{5}));
  EXPECT_EQ(scrambleText("ab", "01,02"), "96A96A");
  EXPECT_EQ(scrambleText("ab", "1,2"), scrambleText("ab", "01,02"));
  // Another list scrambles differently and reads back only with itself.
  const std::string other = scrambleText("select 1", "11,22,33,44,55,66");
  EXPECT_NE(other, scrambleText("select 1"));
  EXPECT_EQ(unscrambleText(other, "11,22,33,44,55,66"), "select 1");
}

TEST(Scrambler, RoundTripsEveryByteString) {
  // Every ASCII byte, every GBK lead/trail pair class, a lone lead byte at the end.
  std::string all;
  for (int b = 0; b < 128; ++b) all += static_cast<char>(b);
  for (int lead = 0x81; lead <= 0xFE; lead += 7)
    for (int trail = 0x00; trail <= 0xFF; trail += 13) {
      all += static_cast<char>(lead);
      all += static_cast<char>(trail);
    }
  for (const char* keys : {"", "01,02,03", "99", "00"}) {
    EXPECT_EQ(unscrambleText(scrambleText(all, keys), keys), all) << keys;
    const std::string loneLead = "abc\xCD";
    EXPECT_EQ(unscrambleText(scrambleText(loneLead, keys), keys), loneLead) << keys;
  }
}

TEST(Scrambler, UnscrambleRefusesWhatNoScramblerWrites) {
  const char* junk[] = {
      "A",                       // no number
      "23",                      // no final A
      "23A22",                   // last piece without A
      "2 3A",                    // blank inside
      "+23A",                    // sign other than minus
      "--5A",                    // double minus
      "-A",                      // minus alone
      "12a",                     // lower-case separator
      "300A",                    // 300 XOR 37 is above one byte
      "-40000A",                 // below the two-byte range
      "99999999999A",            // more digits than any 32-bit value
      "2147483648A",             // just over the 32-bit range
      "-99999999999999999999A",  // far out of range
      "23A\xCD\xF5"
      "A",  // bytes that are not digits
  };
  for (const char* j : junk) EXPECT_EQ(unscrambleText(j), std::nullopt) << j;
  EXPECT_EQ(unscrambleText(std::string_view("23A\0A", 5)), std::nullopt);
}

}  // namespace
}  // namespace qiming
