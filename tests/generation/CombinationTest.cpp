// Combination mode: what the box keeps, which characters take part, and the n × n order.
#include <gtest/gtest.h>

#include "generation/Combination.h"

using namespace qiming;

TEST(Combination, DefaultTextGives441InOrder) {
  const char* text = "圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇";
  auto characters = combinationCharacters(combinationShownText(text));
  ASSERT_EQ(characters.size(), 21u);
  auto names = CombinationCandidates("王", characters);
  ASSERT_EQ(names.size(), 441u);
  EXPECT_EQ(names[0], "王圣圣");
  EXPECT_EQ(names[1], "王圣诚");
  EXPECT_EQ(names[20], "王圣宇");
  EXPECT_EQ(names[21], "王诚圣");  // row 22
  EXPECT_EQ(names[440], "王宇宇");
}

TEST(Combination, WhatTheBoxKeepsAndWhatTakesPart) {
  struct Case {
    const char* typed;
    const char* shown;       // written back into 编辑框名字
    const char* characters;  // taking part, concatenated
  };
  const Case cases[] = {
      {"浩然 hao ran，", "浩然，", "浩然"},
      {"", "", ""},
      {"hello world 123 !?", "", ""},
      {"浩、然！“轩”", "浩、然！“轩”", "浩然轩"},                // full-width punctuation dropped
      {"浩\r\n然\n轩\r宇\t", "浩\r\n然\n轩\r宇\t", "浩然轩宇"},  // line breaks of every kind
      {"浩。然；轩？宇\\", "浩。然；轩？宇", "浩然轩宇"},
      {"浩浩", "浩浩", "浩浩"},                  // typed twice, taking part twice
      {"ＡＢ浩１", "ＡＢ浩１", "浩"},            // full-width letters and digits
      {"喆", "喆", "喆"},                        // a GBK hanzi outside GB2312
      {"浩\xA1\xA1然", "浩\xA1\xA1然", "浩然"},  // the ideographic space
  };
  for (const Case& c : cases) {
    std::string shown = combinationShownText(c.typed);
    EXPECT_EQ(shown, c.shown) << c.typed;
    std::string joined;
    for (const std::string& ch : combinationCharacters(shown)) joined += ch;
    EXPECT_EQ(joined, c.characters) << c.typed;
  }
}

TEST(Combination, SmallCandidateSets) {
  auto names =
      CombinationCandidates("王", combinationCharacters(combinationShownText("浩然 hao ran，")));
  EXPECT_EQ(names, (std::vector<std::string>{"王浩浩", "王浩然", "王然浩", "王然然"}));
  EXPECT_TRUE(CombinationCandidates("王", {}).empty());
  EXPECT_EQ(CombinationCandidates("欧阳", {"浩"}), std::vector<std::string>{"欧阳浩浩"});
}

TEST(Combination, HanziRanges) {
  struct Case {
    unsigned char lead, trail;
    bool hanzi;
  };
  const Case cases[] = {{0xB0, 0xA1, true},  {0xF7, 0xFE, true},  {0x81, 0x40, true},
                        {0xA0, 0xFE, true},  {0xAA, 0x40, true},  {0xFE, 0xA0, true},
                        {0xA1, 0xA2, false}, {0xA3, 0xC1, false}, {0xA8, 0x40, false},
                        {0xB0, 0x7F, false}, {0xB0, 0x41, false}, {0xAA, 0xA1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(isGbkHanzi(c.lead, c.trail), c.hanzi) << int(c.lead) << " " << int(c.trail);
}
