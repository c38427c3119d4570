// The eight columns of a listed name, by name length.
#include <gtest/gtest.h>

#include "lists/NameDetailRow.h"

namespace qiming {
namespace {

struct RowCase {
  const char* name;
  const char* pinyin;
  const char* elements;
  const char* strokes;
  const char* kangxi;
  const char* grids;
};

// Stroke counts that any dictionary confirms: 王 4/4, 浩 10/11 (氵 counts as 水), 然 12/12,
// 李 7/7, 明 8/8, 欧 8 (歐 15), 阳 6 (陽 17), 月 4/4.
const RowCase kCases[] = {
    {"李明", "li ming ", "木-火", "7-8", "7-8", "8,15,9,2,15"},
    {"王浩然", "wang hao ran ", "金-水-火", "4-10-12", "4-11-12", "5,15,23,13,27"},
    // A compound surname: the grids read 欧阳 as the surname, columns 3-5 list 阳 before 欧.
    {"欧阳明月", "ou yang ming yue ", "土-土-火-土", "6-8-8-4", "17-15-8-4", "32,25,12,19,44"},
    // One and five characters: no per-character columns and no grids.
    {"王", "wang ", "", "", "", ",,,,"},
    {"王浩然明月", "wang hao ran ming yue ", "", "", "", ",,,,"},
};

TEST(NameDetailRow, ColumnsByNameLength) {
  for (const RowCase& c : kCases) {
    SCOPED_TRACE(c.name);
    NameDetailRow row = FillNameDetailRow(3, c.name, ThreeTalentLuck{});
    EXPECT_EQ(row[kColumnNumber], "3");
    EXPECT_EQ(row[kColumnName], c.name);
    EXPECT_EQ(row[kColumnPinyin], c.pinyin);
    EXPECT_EQ(row[kColumnElements], c.elements);
    EXPECT_EQ(row[kColumnStrokes], c.strokes);
    EXPECT_EQ(row[kColumnKangxi], c.kangxi);
    EXPECT_EQ(row[kColumnGrids], c.grids);
    EXPECT_FALSE(row[kColumnScore].empty());
  }
}

TEST(NameDetailRow, ScoreIsThePlainNumber) {
  // No three-talent table is installed here: 王 (one character) scores 100-19-17-13-17.
  EXPECT_EQ(FillNameDetailRow(0, "王", ThreeTalentLuck{})[kColumnScore], "34");
  const std::string score = FillNameDetailRow(0, "王浩然", ThreeTalentLuck{})[kColumnScore];
  EXPECT_EQ(score.find("分"), std::string::npos);
  EXPECT_GE(std::stoi(score), 0);
  EXPECT_LE(std::stoi(score), 100);
}

TEST(NameDetailRow, NumberAsGivenAndTitles) {
  EXPECT_EQ(FillNameDetailRow(0, "王浩然", ThreeTalentLuck{})[kColumnNumber], "0");
  EXPECT_EQ(FillNameDetailRow(12345, "王浩然", ThreeTalentLuck{})[kColumnNumber], "12345");
  const auto& titles = nameDetailColumnTitles();
  EXPECT_EQ(titles[0], "序号");
  EXPECT_EQ(titles[1], "名字");
  EXPECT_EQ(titles[3], "汉字五行");
  EXPECT_EQ(titles[6], "五格");
  EXPECT_EQ(titles[7], "评分");
}

}  // namespace
}  // namespace qiming
