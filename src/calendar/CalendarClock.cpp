// The calendar clock window's texts and the analogue clock's geometry.
#include "calendar/CalendarClock.h"

#include <cmath>
#include <cstdio>

namespace qiming {

namespace {
std::string decimal(int n) { return std::to_string(n); }
}  // namespace

CalendarCard calendarCardOf(const DateTime& now) {
  CalendarCard card;
  card.monthLine = decimal(now.year) + "年" + decimal(now.month) + "月";
  card.dayLine = decimal(now.day);
  int weekday = weekdayOf(now.year, now.month, now.day);
  card.weekdayLine = weekdayName(weekday);
  card.weekend = weekday == 1 || weekday == 7;
  LunarDate lunar;
  // Outside the lunar calendar's range the card says nothing rather than a made-up date.
  if (solarToLunar(now.year, now.month, now.day, lunar)) card.lunarLine = lunarDateText(lunar);
  card.pillarsLine = "四柱:" + pillarsLine(fourPillarsOf(now));
  return card;
}

std::string commonEraMonthLine(const DateTime& now) {
  return "公元" + decimal(now.year) + "年" + decimal(now.month) + "月";
}

std::string digitalClockText(const DateTime& now) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
                now.second % 100);
  return buf;
}

std::string pillarsLine(const FourPillars& p) {
  return p.year + " " + p.month + " " + p.day + " " + p.hour;
}

std::string converterLunarCaption(const LunarDate& lunar) {
  return "农历日期:" + decimal(lunar.year) + "年" + (lunar.leap ? "闰" : "") +
         decimal(lunar.month) + "月" + decimal(lunar.day) + "日";
}

std::vector<std::string> solarTermListLines(int year) {
  std::vector<std::string> lines;
  lines.reserve(24);
  for (int n = 1; n <= 24; ++n)
    lines.push_back(solarTermName(n) + ":" + DateTimeText(solarTermMoment(year, n)));
  return lines;
}

std::string worldClockValueText(const DateTime& local) {
  return DateTimeText(local) + " " + weekdayName(weekdayOf(local.year, local.month, local.day));
}

double hourHandAngle(int hour, int minute) {
  int p = (hour <= 12 ? hour : hour - 12) * 10 + minute / 6 - 30;
  return p * 9.4247779605 / 180;
}

double minuteHandAngle(int minute) { return (minute - 15) * 18.849555921 / 180; }

double secondHandAngle(int second) { return (second - 15) * 18.849555921 / 180; }

HandLine clockHandLine(int width, int height, int inset, double angle) {
  int cx = width / 2, cy = height / 2;
  return {cx, cy, cx + static_cast<int>(std::lround((cx - inset) * std::cos(angle))),
          cy + static_cast<int>(std::lround((cy - inset) * std::sin(angle)))};
}

}  // namespace qiming
