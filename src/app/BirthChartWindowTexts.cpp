#include "BirthChartWindowTexts.h"

#include "analysis/Element.h"
#include "analysis/YearPillarNaming.h"
#include "calendar/CalendarService.h"
#include "text/GbkText.h"

namespace qiming {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kListRule = "--------";

std::string decimal(int n) { return std::to_string(n); }

}  // namespace

BirthChartWindowTexts birthChartWindowTexts(const BirthInfo& b) {
  DateTime t;
  FourPillars pillars = chartWindowDateTimeOf(b, t) ? fourPillarsOf(t) : FourPillars{};
  BirthChart chart = birthChartOf(pillars);

  LunarDate lunar;
  DateTime date;
  if (parseDateTimeText(b.year + "年" + b.month + "月" + b.day + "日", date))
    solarToLunar(date.year, date.month, date.day, lunar);

  BirthChartWindowTexts w;
  w.analysis = kCrLf;
  w.analysis +=
      "公历日期:" + b.year + "年" + b.month + "月" + b.day + "日 " + b.hour + "时" + kCrLf;
  w.analysis += "农历日期:" + decimal(lunar.year) + "年" + decimal(lunar.month) + "月" +
                decimal(lunar.day) + "日 " + b.hour + "时" + kCrLf + kCrLf;
  w.analysis += "八字四柱:" + pillars.year + " " + pillars.month + " " + pillars.day + " " +
                pillars.hour + kCrLf;
  w.analysis += "八字五行:" + chart.pillarElements;

  w.namingHint =
      kCrLf + replaceText(yearPillarNamingEntry(cycleIndexOf(pillars.year)), "<br>", kCrLf);

  std::string missing;
  w.listItems.emplace_back(kListRule);
  for (int e = 0; e < 5; ++e) {
    w.listItems.push_back(std::string("【") + std::string(kElementNames[e]) + "】" +
                          decimal(chart.counts[e]));
    if (chart.counts[e] == 0) {
      missing.append(" ").append(kElementNames[e]);
      w.labelVisible = true;
      w.selectedItems.push_back(static_cast<int>(w.listItems.size()) - 1);
    }
  }
  w.listItems.emplace_back(kListRule);
  w.labelText = "五行缺：" + missing;
  return w;
}

}  // namespace qiming
