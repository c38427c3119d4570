#include "fortune/BirthSexPrediction.h"

#include "fortune/BirthPlanningChart.h"

namespace qiming {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A number of one to three digits; -1 for anything else.
int smallNumber(std::string_view text) {
  text = trimmed(text);
  if (text.empty() || text.size() > 3) return -1;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The first characters of the name: whole GBK characters and printable ASCII only, so that a
// stray byte (which would pair with whatever text follows it) never reaches the answer.
std::string shortened(std::string_view name) {
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < name.size() && count < kPredictionNameCharacters; ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x81 && c <= 0xFE) {
      auto t = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
      if (t >= 0x40 && t <= 0xFE && t != 0x7F) {
        out.append(name.substr(i++, 2));
        ++count;
      }
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++count;
    }
  }
  return std::string(trimmed(out));
}

}  // namespace

BirthSexAnswer predictBirthSex(std::string_view motherName, std::string_view ageText,
                               std::string_view monthText) {
  BirthSexAnswer answer;
  std::string name = shortened(motherName);
  answer.greeting = "亲爱的" + (name.empty() ? std::string("网友") : name) + "：";
  int age = smallNumber(ageText), month = smallNumber(monthText);
  ChartSex sex = chartSexAt(age, month);
  if (sex == ChartSex::None) {
    answer.note = "清宫图只推算虚岁18岁到45岁、农历一月到十二月受孕的情形，请重新选择。";
    return answer;
  }
  answer.question =
      "您的虚岁：" + std::to_string(age) + "岁，受孕月份：农历" + chartMonthName(month);
  answer.sex = sex == ChartSex::Boy ? "男孩" : "女孩";
  return answer;
}

}  // namespace qiming
