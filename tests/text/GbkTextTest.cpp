#include <gtest/gtest.h>

#include "text/GbkText.h"

using namespace qiming;

// 蚕 is D0 51: its trail byte is the ASCII letter Q. A search for "Q" must not find it.
static const std::string kTrailQ = "\xD0\x51";

TEST(GbkText, SplitCharactersKeepsOrderRepeatsAndFoldsFullWidth) {
  auto chars = SplitCharacters("王Ａ1王 b");
  std::vector<std::string> expected = {"王", "A", "1", "王", " ", "b"};
  EXPECT_EQ(chars, expected);
  EXPECT_TRUE(SplitCharacters("").empty());
  // A lone lead byte at the end is a character of its own.
  auto tail = SplitCharacters("a\xCD");
  ASSERT_EQ(tail.size(), 2u);
  EXPECT_EQ(tail[1], "\xCD");
}

TEST(GbkText, WidthFolding) {
  EXPECT_EQ(toFullWidth("A b"), "Ａ\xA1\xA1ｂ");
  EXPECT_EQ(toHalfWidth("Ａ\xA1\xA1ｂ王"), "A b王");
  EXPECT_EQ(toHalfWidth(toFullWidth("Hello, 王!")), "Hello, 王!");
}

TEST(GbkText, FindNeverStartsInsideACharacter) {
  struct Case {
    std::string hay, needle;
    size_t from;
    bool ignoreCase;
    size_t expected;
  } cases[] = {
      {kTrailQ, "Q", 0, false, npos},
      {kTrailQ + "Q", "Q", 0, false, 2},
      {kTrailQ, "q", 0, true, npos},
      {"abQ", "q", 0, true, 2},
      {"abQ", "q", 0, false, npos},
      // 辈 B1B2 contains the bytes B2 B1 of 脖 only across the character boundary
      {"\xB1\xB2\xB1\xB2", "\xB2\xB1", 0, false, npos},
      {"王王", "王", 1 * 2, false, 2},
      {"王", "", 0, false, npos},
      {"", "王", 0, false, npos},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findText(c.hay, c.needle, c.from, c.ignoreCase), c.expected)
        << c.hay << " / " << c.needle;
  }
  EXPECT_EQ(findLastText("ab王ab", "ab"), 4u);
}

TEST(GbkText, SplitTextKeepsEmptyPieces) {
  std::vector<std::string> expected = {"a", "", "王"};
  EXPECT_EQ(splitText("a，，王", "，"), expected);
  EXPECT_EQ(splitText(kTrailQ + "Qx", "Q"), (std::vector<std::string>{kTrailQ, "x"}));
  EXPECT_TRUE(splitText("", ",").empty());
}

TEST(GbkText, ReplaceTextCountsStartAndCase) {
  EXPECT_EQ(replaceText("a<BR>b<br>c", "<br>", "\r\n", 1, -1, false), "a\r\nb\r\nc");
  EXPECT_EQ(replaceText("a<BR>b<br>c", "<br>", "\r\n", 1, -1, true), "a<BR>b\r\nc");
  EXPECT_EQ(replaceText("xxxx", "x", "y", 0, 2), "yyxx");
  EXPECT_EQ(replaceText("xxxx", "x", "y", 3), "xxyy");
  EXPECT_EQ(replaceText("xxxx", "", "y"), "xxxx");
  EXPECT_EQ(replaceText(kTrailQ + "Q", "Q", "!"), kTrailQ + "!");
}

TEST(GbkText, ReplacePairsAppliesInTurn) {
  // the first pair does not match the slashed form; the second one does
  std::string in = "甲<br />乙<BR>丙<Br />丁";
  EXPECT_EQ(replacePairs(in, {{"<BR>", "\r\n"}, {"<br />", "\r\n"}}, 1, -1, false),
            "甲\r\n乙\r\n丙\r\n丁");
  EXPECT_EQ(replacePairs("abc", {{"a", "b"}, {"b", "c"}}), "ccc");
  EXPECT_EQ(
      replacePairs("a", {{"a", "1"}, {"1", "2"}, {"2", "3"}, {"3", "4"}, {"4", "5"}, {"5", "6"}}),
      "5");
}

TEST(GbkText, ReadNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"15", 15},    {"", 0},   {"abc", 0},  {" 7x", 7}, {"-2.5", -2.5}, {"05", 5},
               {"1e3", 1000}, {"3.", 3}, {".5", 0.5}, {"1e", 1},  {"+4", 4},      {" 95", 95}};
  for (const auto& c : cases) EXPECT_TRUE(numbersEqual(readNumber(c.text), c.value)) << c.text;
  EXPECT_TRUE(numbersEqual(100.00000001, 100));
  EXPECT_FALSE(numbersEqual(100.001, 100));
}
