// Nicknames: patterns, the uniform draw over the whole list, the columns and the rating.
#include <gtest/gtest.h>

#include <set>

#include "GenerationTestSupport.h"
#include "analysis/CharacterTables.h"
#include "analysis/NameScore.h"
#include "analysis/NumberVerses.h"
#include "generation/CharacterLists.h"
#include "generation/Nickname.h"

using namespace qiming;
using namespace qiming::testing;

namespace {

std::string strokes(const char* ch) { return std::to_string(kangxiStrokes(ch)); }

}  // namespace

TEST(Nickname, PatternsAndCounts) {
  EXPECT_EQ(nicknameRowCount(NicknamePattern::AA), 360);
  EXPECT_EQ(nicknameRowCount(NicknamePattern::XiaoA), 300);
  EXPECT_EQ(nicknameRowCount(NicknamePattern::AEr), 300);
  EXPECT_EQ(nicknameText(NicknamePattern::AA, "贝"), "贝贝");
  EXPECT_EQ(nicknameText(NicknamePattern::XiaoA, "宇"), "小宇");
  EXPECT_EQ(nicknameText(NicknamePattern::AEr, "浩"), "浩 儿");
}

TEST(Nickname, DrawReachesTheWholeListUniformly) {
  // A character standing in both parts of the list (嘉, 安 …) is expected twice as often.
  std::string_view list = NicknameCharacterList();
  std::map<std::string, int> multiplicity;
  for (size_t i = 0; i < list.size(); i += 2) ++multiplicity[std::string(list.substr(i, 2))];
  std::map<std::string, int> counts;
  RandomSource random(1411);
  const long draws = 1411L * 150;
  for (long i = 0; i < draws; ++i) {
    std::string a = DrawNicknameCharacter(random);
    ASSERT_TRUE(multiplicity.count(a)) << a;
    ++counts[a];
  }
  double chi = 0;
  for (const auto& [ch, m] : multiplicity) {
    EXPECT_GT(counts[ch], 0) << "never drawn: " << ch;
    double expected = static_cast<double>(draws) * m / 1411.0;
    double d = counts[ch] - expected;
    chi += d * d / expected;
  }
  EXPECT_LT(chi, looseChiSquareBound(multiplicity.size() - 1));
  for (const char* ch : {"安", "沛", "深", "爱", "草", "蜜"}) EXPECT_GT(counts[ch], 0) << ch;
}

TEST(Nickname, RunAAWithSurnameWang) {
  RandomSource random(9);
  auto rows = NicknameRun(NicknamePattern::AA, "王", random);
  ASSERT_EQ(rows.size(), 360u);
  bool girlsPart = false;
  std::string_view girls = GirlCharacterList(), boys = BoyCharacterList();
  for (size_t k = 0; k < rows.size(); ++k) {
    const NicknameRow& r = rows[k];
    EXPECT_EQ(r[0], std::to_string(k + 1));
    ASSERT_EQ(r[1].size(), 4u);
    std::string a = r[1].substr(0, 2);
    EXPECT_EQ(r[1], a + a);
    int s = kangxiStrokes(a);
    EXPECT_EQ(r[2], pinyinOf(r[1], true));
    EXPECT_EQ(r[3], std::string(characterElement(a)) + " " + std::string(characterElement(a)));
    EXPECT_EQ(r[4], std::to_string(s) + "+" + std::to_string(s) + "=" + std::to_string(2 * s));
    int t = 4 + 2 * s;  // 王 has 4 strokes
    EXPECT_EQ(r[5], numberVerse(t));
    EXPECT_EQ(r[6], luckClassOf(std::to_string(t)));
    if (indexIn(girls, a) != std::string_view::npos && indexIn(boys, a) == std::string_view::npos)
      girlsPart = true;
  }
  EXPECT_TRUE(girlsPart) << "a run draws from the girls' part of the list too";
}

TEST(Nickname, RunXiaoAAndAErCountTheirFixedCharacters) {
  RandomSource random(10);
  auto xiao = NicknameRun(NicknamePattern::XiaoA, "王", random);
  ASSERT_EQ(xiao.size(), 300u);
  for (const auto& r : xiao) {
    ASSERT_EQ(r[1].substr(0, 2), "小");
    std::string a = r[1].substr(2);
    int sum = 3 + kangxiStrokes(a);
    EXPECT_EQ(r[4], "3+" + std::to_string(kangxiStrokes(a)) + "=" + std::to_string(sum));
    EXPECT_EQ(r[6], luckClassOf(std::to_string(4 + sum)));
  }
  auto er = NicknameRun(NicknamePattern::AEr, "李", random);
  ASSERT_EQ(er.size(), 300u);
  for (const auto& r : er) {
    ASSERT_EQ(r[1].size(), 5u);
    EXPECT_EQ(r[1].substr(2), " 儿");
    std::string a = r[1].substr(0, 2);
    EXPECT_EQ(r[3], std::string(characterElement(a)) + " " + std::string(characterElement("儿")));
    EXPECT_EQ(r[4], strokes(a.c_str()) + "+" + strokes("儿") + "=" +
                        std::to_string(kangxiStrokes(a) + kangxiStrokes("儿")));
  }
  EXPECT_EQ(er.back()[0], "300");
}

TEST(RateNickname, ByByteLength) {
  struct Case {
    const char* typed;
    std::vector<const char*> counted;  // empty: columns 3 to 6 stay empty
  };
  const std::vector<Case> cases = {
      {"小宇", {"小", "宇"}},     {"浩", {"浩"}},  {"贝贝乐", {"贝", "贝", "乐"}}, {"a", {"a"}},
      {"a宇", {"a\xD3", "\xEE"}},  // bytes, not characters, decide
      {"小宇宇宇", {}},           {"abcdefg", {}},
  };
  for (const Case& c : cases) {
    auto row = RateNickname("王", c.typed);
    ASSERT_TRUE(row.has_value()) << c.typed;
    const NicknameRow& r = *row;
    EXPECT_EQ(r[0], "1");
    EXPECT_EQ(r[1], c.typed);
    EXPECT_EQ(r[2], pinyinOf(c.typed, true));
    if (c.counted.empty()) {
      for (int col = 3; col < 7; ++col) EXPECT_EQ(r[col], "") << c.typed << " column " << col;
      continue;
    }
    std::string elements, equation;
    int sum = 0;
    for (size_t i = 0; i < c.counted.size(); ++i) {
      if (i) elements += " ", equation += "+";
      elements += characterElement(c.counted[i]);
      equation += strokes(c.counted[i]);
      sum += kangxiStrokes(c.counted[i]);
    }
    if (c.counted.size() > 1) equation += "=" + std::to_string(sum);
    EXPECT_EQ(r[3], elements) << c.typed;
    EXPECT_EQ(r[4], equation) << c.typed;
    EXPECT_EQ(r[5], numberVerse(sum + 4)) << c.typed;
    EXPECT_EQ(r[6], luckClassOf(std::to_string(sum + 4))) << c.typed;
  }
  EXPECT_FALSE(RateNickname("王", "").has_value());
  // 小宇 spelled out: 小 3 strokes, 宇 6.
  auto r = *RateNickname("王", "小宇");
  EXPECT_EQ(r[4], "3+6=9");
  EXPECT_EQ(r[2], "xiao yu ");
}

TEST(Nickname, CopyTextJoinsFourColumns) {
  NicknameRow row = {"1", "浩浩", "hao hao ", "水 水", "11+11=22", "verse", "凶"};
  EXPECT_EQ(nicknameCopyText(row), "浩浩  hao hao   verse  凶");
}
