#include "fortune/ZodiacYearTable.h"

#include <array>

namespace qiming {

namespace {

constexpr std::array<const char*, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                  "马", "羊", "猴", "鸡", "狗", "猪"};
constexpr std::array<const char*, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                   "午", "未", "申", "酉", "戌", "亥"};

std::string headingLine(const std::array<const char*, 12>& items) {
  std::string line;
  for (size_t i = 0; i < items.size(); ++i)
    line += std::string(items[i]) + (i + 1 < items.size() ? "   " : " ");
  return line;
}

}  // namespace

std::string zodiacYearTable() {
  std::string out = headingLine(kAnimals) + "\r\n" + headingLine(kBranches);
  for (int year = kZodiacTableFirstYear; year <= kZodiacTableLastYear; ++year) {
    if ((year - kZodiacTableFirstYear) % 12 == 0) out += "\r\n";
    out += std::to_string(year) + " ";
  }
  return out;
}

}  // namespace qiming
