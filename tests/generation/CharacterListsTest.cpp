// The built-in character lists: counts, a few positions of every line, the nickname list's make-up.
#include <gtest/gtest.h>

#include <set>

#include "analysis/CharacterTables.h"
#include "generation/CharacterLists.h"
#include "generation/Combination.h"
#include "text/GbkText.h"

using namespace qiming;

namespace {

std::string characterAt(std::string_view list, int position) {
  return std::string(list.substr(static_cast<size_t>(position - 1) * 2, 2));
}

}  // namespace

TEST(CharacterLists, CountsAndMakeUp) {
  EXPECT_EQ(characterCount(BoyCharacterList()), 995u);
  EXPECT_EQ(characterCount(GirlCharacterList()), 416u);
  EXPECT_EQ(characterCount(NicknameCharacterList()), 1411u);
  EXPECT_EQ(BoyCharacterList().size(), 1990u);
  EXPECT_EQ(GirlCharacterList().size(), 832u);
  EXPECT_EQ(std::string(NicknameCharacterList()),
            std::string(BoyCharacterList()) + std::string(GirlCharacterList()));
  // Every character is a two-byte hanzi with an element, so every one can land in a pool.
  for (std::string_view list : {BoyCharacterList(), GirlCharacterList()}) {
    for (size_t i = 0; i < list.size(); i += 2) {
      ASSERT_TRUE(
          isGbkHanzi(static_cast<unsigned char>(list[i]), static_cast<unsigned char>(list[i + 1])))
          << i;
      EXPECT_GE(characterElementIndex(list.substr(i, 2)), 0) << list.substr(i, 2);
    }
  }
}

TEST(CharacterLists, PositionsOfEveryLine) {
  struct Case {
    bool boys;
    int position;
    const char* character;
  };
  const Case cases[] = {
      {true, 1, "安"},    {true, 25, "金"},   {true, 50, "平"},   {true, 51, "奇"},
      {true, 75, "文"},   {true, 100, "诚"},  {true, 101, "春"},  {true, 125, "永"},
      {true, 150, "翦"},  {true, 151, "克"},  {true, 175, "炎"},  {true, 200, "忱"},
      {true, 201, "椿"},  {true, 225, "劲"},  {true, 250, "帆"},  {true, 251, "城"},
      {true, 275, "人"},  {true, 300, "水"},  {true, 301, "枕"},  {true, 325, "骨"},
      {true, 350, "亦"},  {true, 351, "禅"},  {true, 375, "圣"},  {true, 400, "晓"},
      {true, 401, "曜"},  {true, 425, "循"},  {true, 450, "客"},  {true, 451, "字"},
      {true, 475, "涉"},  {true, 500, "多"},  {true, 501, "烟"},  {true, 525, "描"},
      {true, 550, "击"},  {true, 551, "微"},  {true, 575, "臣"},  {true, 600, "逆"},
      {true, 601, "雨"},  {true, 625, "歌"},  {true, 650, "扰"},  {true, 651, "存"},
      {true, 675, "何"},  {true, 700, "尽"},  {true, 701, "鸽"},  {true, 725, "邑"},
      {true, 750, "涧"},  {true, 751, "溢"},  {true, 775, "给"},  {true, 800, "针"},
      {true, 801, "众"},  {true, 825, "劳"},  {true, 850, "艰"},  {true, 851, "地"},
      {true, 875, "誉"},  {true, 900, "廓"},  {true, 901, "浦"},  {true, 925, "沐"},
      {true, 950, "潇"},  {true, 951, "覃"},  {true, 973, "邓"},  {true, 995, "迪"},
      {false, 1, "爱"},   {false, 25, "蝶"},  {false, 50, "华"},  {false, 51, "骅"},
      {false, 75, "静"},  {false, 100, "露"}, {false, 101, "璐"}, {false, 125, "萍"},
      {false, 150, "瑞"}, {false, 151, "睿"}, {false, 175, "婉"}, {false, 200, "雪"},
      {false, 201, "寻"}, {false, 225, "易"}, {false, 250, "月"}, {false, 251, "悦"},
      {false, 275, "载"}, {false, 300, "孟"}, {false, 301, "楠"}, {false, 325, "芍"},
      {false, 350, "玫"}, {false, 351, "迪"}, {false, 375, "辰"}, {false, 400, "丁"},
      {false, 401, "蜜"}, {false, 408, "楚"}, {false, 416, "草"},
  };
  for (const Case& c : cases) {
    std::string_view list = c.boys ? BoyCharacterList() : GirlCharacterList();
    EXPECT_EQ(characterAt(list, c.position), c.character)
        << (c.boys ? "boys " : "girls ") << c.position;
  }
  // The nickname list's girls' part starts at 996.
  EXPECT_EQ(characterAt(NicknameCharacterList(), 996), "爱");
  EXPECT_EQ(characterAt(NicknameCharacterList(), 1411), "草");
}

TEST(CharacterLists, SharedCharactersStandInBoth) {
  std::set<std::string> boys, girls;
  for (size_t i = 0; i < BoyCharacterList().size(); i += 2)
    boys.emplace(BoyCharacterList().substr(i, 2));
  for (size_t i = 0; i < GirlCharacterList().size(); i += 2)
    girls.emplace(GirlCharacterList().substr(i, 2));
  for (const char* both : {"嘉", "佳", "安"}) {
    EXPECT_TRUE(boys.count(both)) << both;
    EXPECT_TRUE(girls.count(both)) << both;
  }
}
