#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "analysis/CharacterTables.h"
#include "analysis/Grids.h"
#include "analysis/NameScore.h"
#include "analysis/ReferenceDatabase.h"

using namespace qiming;
using namespace qiming::testing;

TEST(LuckClass, OfNumberTexts) {
  struct Case {
    const char* number;
    const char* luck;
  } cases[] = {{"5", "大吉"}, {"05", ""},    {"1", "大吉"}, {"81", "大吉"}, {"34", "大凶"},
               {"2", "大凶"}, {"45", ""},    {"47", ""},    {"82", ""},     {"100", ""},
               {"", "大凶"},  {"6", "半吉"}, {"7", "吉"},   {"8", "吉"},    {"4", "凶"},
               {"80", "凶"},  {"0", ""},     {"10", "凶"},  {"77", "半吉"}, {"9", "凶"}};
  // "05" reads as 5 and so becomes "005", which no list holds.
  for (const auto& c : cases)
    EXPECT_EQ(luckClassOf(c.number), std::string_view(c.luck)) << c.number;
}

TEST(LuckClass, EveryNumberUpTo81HasOneExceptTheGaps) {
  for (int n = 1; n <= 81; ++n) {
    bool gap = n == 45 || n == 47;
    EXPECT_EQ(luckClassOf(std::to_string(n)).empty(), gap) << n;
  }
}

TEST(ScoreTag, Forms) {
  EXPECT_EQ(scoreTag("100"), "【100分】");
  EXPECT_EQ(scoreTag("95"), "【 95分】");
  EXPECT_EQ(scoreTag("5"), "【 5分】");
}

class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("data.dll");
    makeReferenceDatabase(
        path, {},
        {{"木火火", "h", "吉", ""}, {"金金金", "h", "平", ""}, {"木火土", "h", "凶", ""}});
    ASSERT_TRUE(db.open(path));
    luck = db.threeTalentLuck();
  }
  TempDir dir;
  std::string path;
  ReferenceDatabase db;
  ThreeTalentLuck luck;
};

TEST_F(ScoreTest, PenaltiesOfTheGridsAndTheThreeTalents) {
  // 一 1, 二 2: person 3, earth 3, total 3 (all 大吉), talents 木火火 (吉): the full score,
  // whatever the fixed outer grid of a two-character name says.
  EXPECT_EQ(scoreName("一二", luck), "100");
  // 谢 17, 张 11, 竹 6: person 28 凶 (12), earth 17 半吉 (1), total 34 大凶 (13), outer 7 吉,
  // talents 金金金 平 (2).
  ASSERT_EQ(kangxiStrokes("谢"), 17);
  ASSERT_EQ(kangxiStrokes("张"), 11);
  ASSERT_EQ(kangxiStrokes("竹"), 6);
  EXPECT_EQ(scoreName("谢张竹", luck), "72");
  // Names that are not analysed: every scored grid is 大凶 and there is no three-talent record.
  EXPECT_EQ(scoreName("王", luck), "34");
  EXPECT_EQ(scoreName("王一二三四", luck), "34");
  EXPECT_EQ(scoreName("", luck), "34");
}

TEST(NameScore, EveryGridNumberWeighsAsItsLuckClassText) {
  // Each grid in turn takes every number, the table's end and beyond included, while the others
  // stay 3 (大吉) and no three-talent luck counts: the score falls by the penalty of the class
  // luckClassOf gives that number's text.
  auto penalty = [](int n, int half, int bad, int worst) {
    const std::string_view cls = luckClassOf(std::to_string(n));
    return cls == "半吉" ? half : cls == "凶" ? bad : cls == "大凶" ? worst : 0;
  };
  for (int n = 0; n < 300; ++n) {
    EXPECT_EQ(scoreNameValue("一二丈", GridNumbers{3, n, 3, 3, 3}, {}), 100 - penalty(n, 1, 12, 19))
        << "person " << n;
    EXPECT_EQ(scoreNameValue("一二丈", GridNumbers{3, 3, n, 3, 3}, {}), 100 - penalty(n, 1, 12, 17))
        << "earth " << n;
    EXPECT_EQ(scoreNameValue("一二丈", GridNumbers{3, 3, 3, n, 3}, {}), 100 - penalty(n, 1, 12, 17))
        << "outer " << n;
    EXPECT_EQ(scoreNameValue("一二丈", GridNumbers{3, 3, 3, 3, n}, {}), 100 - penalty(n, 1, 11, 13))
        << "total " << n;
  }
}

TEST_F(ScoreTest, ThreeTalentPenaltyComesOnlyFromTheLuckHandedIn) {
  // 一 1, 二 2, 丈 3: grids 天2 人3 地5 外4 总6 -> 木火土, which the fixture marks 凶 (29).
  EXPECT_EQ(scoreNameValue("一二丈", luck) + 29, scoreNameValue("一二丈", ThreeTalentLuck{}));
  EXPECT_EQ(scoreName("一二丈", luck), std::to_string(scoreNameValue("一二丈", luck)));
  EXPECT_EQ(luck.penalty(Element::Wood, Element::Fire, Element::Earth), 29);
  EXPECT_EQ(luck.penalty(Element::Metal, Element::Metal, Element::Metal), 2);
  EXPECT_EQ(luck.penalty(Element::Wood, Element::Fire, Element::Fire), 0);
  EXPECT_EQ(luck.penalty(Element::None, Element::Fire, Element::Fire), 0);
  // The luck texts by key are those of the records, the keys with no element included.
  constexpr Element kAll[] = {Element::Metal, Element::Wood,  Element::Water,
                              Element::Fire,  Element::Earth, Element::None};
  for (Element h : kAll)
    for (Element p : kAll)
      for (Element e : kAll)
        EXPECT_EQ(db.threeTalentLuckText(h, p, e),
                  db.lookupThreeTalents(elementName(h), elementName(p), elementName(e)).luck);
  EXPECT_EQ(db.threeTalentLuckText(Element::Wood, Element::Fire, Element::Earth), "凶");
  // A closed database knows no luck.
  db.close();
  EXPECT_EQ(db.threeTalentLuck(), ThreeTalentLuck{});
  EXPECT_EQ(db.threeTalentLuckText(Element::Wood, Element::Fire, Element::Earth), "");
}

TEST_F(ScoreTest, FastScoreAgreesWithTheTextRules) {
  // The score built from texts, step by step, for a spread of names of every length.
  auto slow = [&](const std::string& name) {
    GridSet g = computeGrids(name);
    auto penalty = [](std::string_view cls, int half, int bad, int worst) {
      if (cls == "半吉") return half;
      if (cls == "凶") return bad;
      if (cls == "大凶") return worst;
      return 0;
    };
    int p = penalty(luckClassOf(g.person), 1, 12, 19) + penalty(luckClassOf(g.earth), 1, 12, 17) +
            penalty(luckClassOf(g.total), 1, 11, 13);
    if (name.size() != 4) p += penalty(luckClassOf(g.outer), 1, 12, 17);
    ThreeTalents t = threeTalentsOf(g);
    std::string luck = db.lookupThreeTalents(t.heaven, t.person, t.earth).luck;
    p += luck == "平" ? 2 : luck == "凶" ? 29 : 0;
    return 100 - p;
  };
  const std::string chars[] = {"一", "二", "丈", "王", "明", "谢", "张", "竹",
                               "麤", "吁", "鲡", "a",  "万", "千", "郁", "云"};
  int checked = 0;
  for (const auto& a : chars)
    for (const auto& b : chars) {
      for (const std::string& name : {a + b, a + b + a, a + b + b + a, a + b + "明"}) {
        EXPECT_EQ(scoreNameValue(name, luck), slow(name)) << name;
        EXPECT_EQ(scoreNameValue(name, gridNumbers(name), luck), slow(name)) << name;
        ++checked;
      }
    }
  EXPECT_EQ(checked, 16 * 16 * 4);
}
