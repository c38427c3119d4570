#pragma once
// The festival list of the fun-tools page: 86 festivals and commemoration days grouped by the
// Gregorian month they fall in (a lunar festival under the month it mostly falls in), one line
// a month. An entry is the name and its date in square brackets: a Gregorian date "MM/DD", or
// a rule such as 农历十二月初八, 五月第二个星期日 or 清明节气日. Texts are GBK.
#include <string>
#include <vector>

namespace qiming {

// The twelve month lines, entries separated by one space and each line ending in three spaces
// and CR LF; the first line is "新年元旦[01/01] 腊八节[农历十二月初八]   ".
const std::string& festivalListText();

struct FestivalEntry {
  int month = 0;     // the line it stands on, 1 .. 12
  std::string name;  // 新年元旦
  std::string date;  // 01/01, 农历十二月初八, ...
};

// The entries of the list in order.
std::vector<FestivalEntry> festivalEntries();

}  // namespace qiming
