#include "fortune/BirthPlanningChart.h"

#include <array>

namespace qiming {

namespace {

// Rows are the ages 18 to 45, columns the lunar months 1 to 12.
constexpr std::array<const char*, kChartLastAge - kChartFirstAge + 1> kChartRows = {
    "女男女男男男男男男男男男",  // 18
    "男女男女女男男男男男女女",  // 19
    "女男女男男男男男男女男男",  // 20
    "男女女女女女女女女女女女",  // 21
    "女男男女男女女男女女女女",  // 22
    "男男女男男男男男男男男女",  // 23
    "男女男男女男男女女女女女",  // 24
    "女男男女女男女男男男男男",  // 25
    "男女男女女男女男女女女女",  // 26
    "女男女男女女男男男男女男",  // 27
    "男女男女女女男男男男女女",  // 28
    "女男女女女男男男男女女女",  // 29
    "男女女女女女女女女女男男",  // 30
    "男女男女女女女女女女女男",  // 31
    "男女男女女女女女女女女男",  // 32
    "女男女男女女女男女女女男",  // 33
    "男女男女女女女女女女男男",  // 34
    "男男女男女女女男女女男男",  // 35
    "女男男女男女女女男男男男",  // 36
    "男女男男女男女男男男男男",  // 37
    "女男女男男女男女男女男女",  // 38
    "男女男男男女女男女男女女",  // 39
    "女男女男女男男女男女男女",  // 40
    "男女男女男女男女男男女男",  // 41
    "女男女男女男女男男女男女",  // 42
    "男女男女男女男女男男男男",  // 43
    "男男女男男男女男女男女女",  // 44
    "女男男女女女男女男女男男",  // 45
};

constexpr std::array<const char*, 12> kMonthNames = {"一月", "二月", "三月",   "四月",
                                                     "五月", "六月", "七月",   "八月",
                                                     "九月", "十月", "十一月", "十二月"};

// The age of a text "18" .. "45" written exactly so (no sign, blank or leading zero); 0 else.
int chartAgeOf(std::string_view text) {
  if (text.size() != 2 || text[0] < '1' || text[0] > '9' || text[1] < '0' || text[1] > '9')
    return 0;
  int age = (text[0] - '0') * 10 + (text[1] - '0');
  return age >= kChartFirstAge && age <= kChartLastAge ? age : 0;
}

// The months of a row holding the wanted sex, joined by single spaces; all twelve past the
// chart's last age.
std::string monthsFor(int age, ChartSex wanted) {
  std::string out;
  for (int m = 1; m <= 12; ++m) {
    if (age <= kChartLastAge && chartSexAt(age, m) != wanted) continue;
    if (!out.empty()) out += ' ';
    out += kMonthNames[m - 1];
  }
  return out;
}

}  // namespace

ChartSex chartSexAt(int age, int month) {
  if (age < kChartFirstAge || age > kChartLastAge || month < 1 || month > 12) return ChartSex::None;
  std::string_view cell =
      std::string_view(kChartRows[age - kChartFirstAge]).substr((month - 1) * 2, 2);
  return cell == "男" ? ChartSex::Boy : ChartSex::Girl;
}

std::string chartMonthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
}

std::string birthPlanningAdvice(std::string_view ageText, std::string_view sexText) {
  int age = chartAgeOf(ageText);
  ChartSex wanted = sexText == "小王子"   ? ChartSex::Boy
                    : sexText == "小公主" ? ChartSex::Girl
                                          : ChartSex::None;
  if (age == 0 || wanted == ChartSex::None) return "";
  return "您如果想生个" + std::string(sexText) + "，那么建议您在农历 今年 ：" +
         monthsFor(age, wanted) + "   明年：" + monthsFor(age + 1, wanted) +
         "  怀孕的话机会比较大！";
}

std::string birthPlanningGreeting(std::string_view name) {
  return name.empty() ? std::string("亲爱的网友,你好") : "亲爱的" + std::string(name) + ",你好";
}

std::string birthPlanningAnswer(std::string_view name, std::string_view ageText,
                                std::string_view sexText) {
  return birthPlanningGreeting(name) + "\r\n" + birthPlanningAdvice(ageText, sexText);
}

}  // namespace qiming
