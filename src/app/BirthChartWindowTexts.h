#pragma once
// The wording of the birth-chart window (生辰八字): the analysis box, the naming hint of the year
// pillar, the element list with the missing elements selected, and the label that names them,
// made from the birth boxes with the analysis core's chart. Plain computation on GBK texts, so
// the window's worker thread can call it; the window only shows the result.
#include <string>
#include <vector>

#include "analysis/BirthChart.h"

namespace qiming {

// What the birth-chart window shows. Line breaks are CR LF.
struct BirthChartWindowTexts {
  std::string analysis;                // 编辑框_分析
  std::string namingHint;              // 编辑框_姓
  std::vector<std::string> listItems;  // 列表框_五行: "--------", 【金】n … 【土】n, "--------"
  std::vector<int> selectedItems;  // indexes into listItems of the missing elements' items
  std::string labelText;           // 标签_五行, e.g. "五行缺： 水 火"
  bool labelVisible = false;       // shown only when some element is missing
};

BirthChartWindowTexts birthChartWindowTexts(const BirthInfo& birth);

}  // namespace qiming
