#pragma once
// What the calendar clock window shows, decided without the window: the calendar card's lines,
// the four-pillar converter's result, the solar-term list, the world clock's rows and the
// geometry of the analogue clock's hands. All texts are GBK.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/CalendarService.h"

namespace qiming {

// The calendar card: one reading of the clock.
struct CalendarCard {
  std::string monthLine;    // 2014年3月
  std::string dayLine;      // 1
  std::string weekdayLine;  // 星期六
  std::string lunarLine;    // lunarDateText of the day
  std::string pillarsLine;  // 四柱:甲午 丙寅 辛未 壬辰
  bool weekend = false;     // Saturday or Sunday: the day and weekday are red
};
CalendarCard calendarCardOf(const DateTime& now);

// The Gregorian month line of the card as "公历说明" writes it: 公元2014年3月.
std::string commonEraMonthLine(const DateTime& now);

// hh:mm:ss, each two digits.
std::string digitalClockText(const DateTime& now);

// The four pillars separated by single spaces; three spaces when the date is out of range.
std::string pillarsLine(const FourPillars& pillars);

// The lunar date as the converter's caption writes it: 农历日期:2014年2月1日 (闰 before a leap
// month's number).
std::string converterLunarCaption(const LunarDate& lunar);

// The solar-term list of a year: 24 lines name + ":" + DateTimeText of the moment.
std::vector<std::string> solarTermListLines(int year);

// The world clock's rows: caption and time-zone name. The times come from the time-zone
// database, daylight saving included.
struct WorldClockZone {
  const char* caption;
  const char* zone;
};
inline constexpr std::array<WorldClockZone, 4> kWorldClockZones = {{
    {"中国北京标准时间:", "Asia/Shanghai"},
    {"英国伦敦标准时间:", "Europe/London"},
    {"西雅图标准时间:", "America/Los_Angeles"},
    {"美国纽约标准时间:", "America/New_York"},
}};
// A row's value: DateTimeText of the zone's local time, a space and its weekday.
std::string worldClockValueText(const DateTime& local);

// The analogue clock: hand angles in radians, 0 pointing right, growing clockwise.
double hourHandAngle(int hour, int minute);
double minuteHandAngle(int minute);
double secondHandAngle(int second);
struct HandLine {
  int x1, y1, x2, y2;
  friend bool operator==(const HandLine&, const HandLine&) = default;
};
// The hand of inset `inset` on a canvas w × h: from the centre towards the rim.
HandLine clockHandLine(int width, int height, int inset, double angle);
// Insets of the hands: hour 51, minute 39, second 33 and the second hand's tail 93.
inline constexpr int kHourHandInset = 51;
inline constexpr int kMinuteHandInset = 39;
inline constexpr int kSecondHandInset = 33;
inline constexpr int kSecondTailInset = 93;

}  // namespace qiming
