#include <gtest/gtest.h>

#include "analysis/CharacterTables.h"
#include "analysis/Grids.h"

using namespace qiming;

TEST(Grids, OfTwoThreeAndFourCharacterNames) {
  struct Case {
    const char* name;
    std::vector<int> strokes;
    GridSet grids;
    ReducedGrids reduced;
    ThreeTalents talents;
  } cases[] = {
      {"王明", {4, 8}, {"5", "12", "9", "2", "12"}, {"5", "2", "9", "2", "2"}, {"土", "木", "水"}},
      {"王上明",
       {4, 3, 8},
       {"5", "7", "11", "9", "15"},
       {"5", "7", "1", "5", "9"},
       {"土", "金", "木"}},
      {"万谢上明",
       {15, 17, 3, 8},
       {"32", "20", "11", "23", "43"},
       {"2", "10", "1", "3", "3"},
       {"木", "水", "木"}},
      // a compound surname with a one-character given name: 欧 15, 阳 17, 修 10
      {"欧阳修",
       {15, 17, 10},
       {"32", "27", "11", "16", "42"},
       {"2", "7", "1", "2", "6"},
       {"木", "金", "木"}},
      // 司 5, 马 10, 光 6
      {"司马光",
       {5, 10, 6},
       {"15", "16", "7", "6", "21"},
       {"5", "6", "7", "1", "6"},
       {"土", "土", "金"}},
      // 欧 alone is a one-character surname
      {"欧小明",
       {15, 3, 8},
       {"16", "18", "11", "9", "26"},
       {"6", "8", "1", "6", "9"},
       {"土", "金", "木"}},
      // the Kangxi count, not the modern one: 王 4, 冬 5, 梅 11
      {"王冬梅",
       {4, 5, 11},
       {"5", "9", "16", "12", "20"},
       {"5", "9", "6", "10", "2"},
       {"土", "水", "土"}},
      // a given-name character missing from the stroke table counts 0
      {"王a ", {4, 0}, {"5", "4", "1", "2", "4"}, {"5", "4", "1", "4", "2"}, {"土", "火", "木"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    for (size_t i = 0; i < c.strokes.size(); ++i)
      ASSERT_EQ(kangxiStrokes(name.substr(2 * i, 2)), c.strokes[i]);
    GridSet g = computeGrids(name);
    EXPECT_EQ(g.heaven, c.grids.heaven);
    EXPECT_EQ(g.person, c.grids.person);
    EXPECT_EQ(g.earth, c.grids.earth);
    EXPECT_EQ(g.outer, c.grids.outer);
    EXPECT_EQ(g.total, c.grids.total);
    ReducedGrids r = reduceGrids(g);
    EXPECT_EQ(r.heaven + "|" + r.person + "|" + r.earth + "|" + r.total + "|" + r.outer,
              c.reduced.heaven + "|" + c.reduced.person + "|" + c.reduced.earth + "|" +
                  c.reduced.total + "|" + c.reduced.outer);
    EXPECT_EQ(threeTalentsOf(g).key(), c.talents.key());
  }
}

TEST(Grids, OtherLengthsGiveEmptyTexts) {
  for (const char* name : {"王", "王小明明明", "", "王小a", "王小明a"}) {
    GridSet g = computeGrids(name);
    EXPECT_EQ(g.heaven + g.person + g.earth + g.outer + g.total, "") << name;
    ReducedGrids r = reduceGrids(g);
    EXPECT_EQ(r.heaven + r.person + r.earth + r.total + r.outer, "");
    EXPECT_EQ(threeTalentsOf(g).key(), "");
  }
}

TEST(Grids, ReduceAndElements) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"11", "1"},   {"20", "10"}, {"32", "2"}, {"10", "10"},
               {"100", "10"}, {"9", "9"},   {"", ""},    {"1", "1"}};
  for (const auto& c : cases) EXPECT_EQ(reduceGridNumber(c.in), c.out) << c.in;
  const char* elements[] = {"", "木", "木", "火", "火", "土", "土", "金", "金", "水", "水", ""};
  for (int n = 0; n <= 11; ++n) EXPECT_EQ(numberElement(n), elements[n]) << n;
  EXPECT_EQ(numberElement(-1), "");
  EXPECT_EQ(gridElement("2"), "木");  // a two-character name's fixed outer grid
}
