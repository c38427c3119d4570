#pragma once
// The birth-planning chart: for a mother's nominal age (虚岁) 18 to 45 and a lunar month of
// conception 1 to 12, the sex the chart gives the baby. One copy of the chart serves the
// planning advice of the fun-tools page (which months to try for the sex one wants, this year
// and next) and the birth-sex prediction of the online service.
//
// Texts are GBK.
#include <string>
#include <string_view>

namespace qiming {

enum class ChartSex { None, Boy, Girl };

inline constexpr int kChartFirstAge = 18;
inline constexpr int kChartLastAge = 45;

// The chart's cell; None outside ages 18..45 or months 1..12.
ChartSex chartSexAt(int age, int month);

// 一月 .. 十二月; empty outside 1..12.
std::string chartMonthName(int month);

// The advice for the age and wanted-sex texts as the form holds them: the age must be one of
// the texts "18" to "45" and the sex "小王子" or "小公主", exactly; anything else gives the empty
// text. This year's months are those of the age's row holding the wanted sex, next year's those
// of the row of age + 1 (all twelve after 45, when the chart has no further row).
std::string birthPlanningAdvice(std::string_view ageText, std::string_view sexText);

// "亲爱的" + name + ",你好", or "亲爱的网友,你好" for an empty name.
std::string birthPlanningGreeting(std::string_view name);

// What the answer box shows: greeting, CR LF, advice.
std::string birthPlanningAnswer(std::string_view name, std::string_view ageText,
                                std::string_view sexText);

}  // namespace qiming
