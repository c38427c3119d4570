#pragma once
// The yearly fortunes of 2012 (the dragon year 壬辰) for the twelve animals: the items of the
// fun-tools page's list and the text each item shows. The texts are compiled in from
// data/fortune/zodiac-2012/. Texts are GBK.
#include <string>
#include <string_view>
#include <vector>

namespace qiming {

// "生肖" + animal + "的2012年的运程 " (ending in one space) for 鼠 .. 猪, in that order.
const std::vector<std::string>& zodiacFortuneItems();

// The fortune text of the animal 0 (鼠) .. 11 (猪), lines ending in CR LF; empty outside.
const std::string& zodiacFortuneText(int animal);

// The animal of an item text, compared whole and exactly; -1 when the text is no item.
int zodiacFortuneAnimalOf(std::string_view itemText);

}  // namespace qiming
