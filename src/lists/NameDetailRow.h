#pragma once
// The eight-column row every name list shows (combination, poetry, nickname and favourites
// lists): 序号 名字 汉字拼音 汉字五行 汉字笔画 康熙笔画 五格 评分. One place builds it, so every
// list shows a name the same way. All texts are GBK.
#include <array>
#include <string>
#include <string_view>

#include "analysis/ThreeTalentLuck.h"

namespace qiming {

inline constexpr int kNameDetailColumns = 8;

// Column indexes of a NameDetailRow.
enum NameDetailColumn : int {
  kColumnNumber = 0,    // 序号
  kColumnName = 1,      // 名字
  kColumnPinyin = 2,    // 汉字拼音
  kColumnElements = 3,  // 汉字五行
  kColumnStrokes = 4,   // 汉字笔画
  kColumnKangxi = 5,    // 康熙笔画
  kColumnGrids = 6,     // 五格
  kColumnScore = 7,     // 评分
};

using NameDetailRow = std::array<std::string, kNameDetailColumns>;

// The column titles, GBK.
const std::array<std::string_view, kNameDetailColumns>& nameDetailColumnTitles();

// The row of the full name `name` (surname included). `number` is column 0 as the list counts
// (1-based in the combination and poetry lists, 0-based in the favourites list).
// Columns 3 to 5 list the characters in the order the grids read them: a four-character name
// (compound surname) swaps its first two; a name of other than 2 to 4 characters leaves them empty.
NameDetailRow FillNameDetailRow(long long number, std::string_view name,
                                const ThreeTalentLuck& luck);

}  // namespace qiming
