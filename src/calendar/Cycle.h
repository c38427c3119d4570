#pragma once
// The sexagenary cycle: the sixty stem-branch pairs (甲子 .. 癸亥), their 纳音, the zodiac
// animal of a year and the names of the 24 solar terms; plus, for the calendar's own parts,
// access to the pair names without copying them.
#include <string>
#include <string_view>

namespace qiming {

struct Zodiac {
  std::string animal;  // 鼠 .. 猪
  int position = 0;    // 1 for 鼠 .. 12 for 猪
};

// The n-th pair of the cycle, 1 = 甲子 .. 60 = 癸亥; empty outside 1..60.
std::string cycleName(int n);
// Position 1..60 of a pair text, 0 for any other text.
int cycleIndexOf(std::string_view pair);
// The 纳音 of a pair text; empty for any other text.
std::string nayinOf(std::string_view pair);
// The animal at (year - 4) mod 12 in 鼠牛虎兔龙蛇马羊猴鸡狗猪, and that position + 1.
Zodiac zodiacOfYear(int year);

// Name of term n (1 立春 .. 24 大寒); empty outside 1..24.
std::string solarTermName(int n);

}  // namespace qiming

// Internal access to the cycle names without copying them.
namespace qiming::detail {

// Name of the pair at 0-based cycle index 0 (甲子) .. 59 (癸亥).
const std::string& cycleNameAt(int index0);

}  // namespace qiming::detail
