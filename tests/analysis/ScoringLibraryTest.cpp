// The score on its own: this program links qiming_scoring only, no database library, and hands
// the three-talent luck in as a value.
#include <gtest/gtest.h>

#include "analysis/CharacterTables.h"
#include "analysis/Element.h"
#include "analysis/Grids.h"
#include "analysis/NameScore.h"
#include "analysis/ThreeTalentLuck.h"

using namespace qiming;

TEST(ScoringLibrary, ElementsAndTheirNames) {
  for (int i = 0; i < 5; ++i) {
    Element e = kFiveElements[static_cast<size_t>(i)];
    EXPECT_EQ(elementName(e), kElementNames[i]);
    EXPECT_EQ(elementNamed(kElementNames[i]), e);
  }
  EXPECT_EQ(elementName(Element::None), "");
  EXPECT_EQ(elementNamed(""), Element::None);
  EXPECT_EQ(elementNamed("金木"), Element::None);
  EXPECT_EQ(characterElementOf("安"), Element::Earth);
  EXPECT_EQ(characterElementOf("A"), Element::None);
}

TEST(ScoringLibrary, ReductionAndElementsOfNumbers) {
  struct Case {
    int number, reduced;
    Element element;
  } cases[] = {{0, 0, Element::None},    {1, 1, Element::Wood},     {4, 4, Element::Fire},
               {10, 10, Element::Water}, {11, 1, Element::Wood},    {20, 10, Element::Water},
               {32, 2, Element::Wood},   {100, 10, Element::Water}, {57, 7, Element::Metal},
               {16, 6, Element::Earth}};
  for (const Case& c : cases) {
    EXPECT_EQ(reduceNumber(c.number), c.reduced) << c.number;
    EXPECT_EQ(numberElementOf(reduceNumber(c.number)), c.element) << c.number;
    // The text forms say the same.
    EXPECT_EQ(reduceGridNumber(std::to_string(c.number)), std::to_string(c.reduced));
    EXPECT_EQ(numberElement(c.reduced), elementName(c.element));
  }
}

TEST(ScoringLibrary, ScoreTakesTheLuckItIsGiven) {
  // 一 1, 二 2, 丈 3: 天2 人3 地5 -> 木火土.
  auto g = gridNumbers("一二丈");
  ASSERT_TRUE(g);
  TalentElements t = talentElementsOf(*g);
  EXPECT_EQ(threeTalentsOf(t).key(), "木火土");
  EXPECT_EQ(threeTalentsOf(t).key(), threeTalentsOf(computeGrids("一二丈")).key());
  struct Case {
    const char* luck;
    int penalty;
  } cases[] = {{"吉", 0}, {"平", 2}, {"凶", 29}, {"", 0}, {"大凶", 0}};
  int none = scoreNameValue("一二丈", ThreeTalentLuck{});
  for (const Case& c : cases) {
    ThreeTalentLuck luck;
    luck.setLuck(Element::Wood, Element::Fire, Element::Earth, c.luck);
    EXPECT_EQ(scoreNameValue("一二丈", luck), none - c.penalty) << c.luck;
    // Another key's luck does not touch this name.
    ThreeTalentLuck other;
    other.setLuck(Element::Wood, Element::Fire, Element::Fire, c.luck);
    EXPECT_EQ(scoreNameValue("一二丈", other), none) << c.luck;
  }
}
