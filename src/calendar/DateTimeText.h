#pragma once
// Texts of dates and date-times for the calendar tools (年月日时分秒, 农历 dates, month, day and
// weekday names) and the program's reading of a typed date-time text.
#include <string>
#include <string_view>

#include "calendar/CivilDate.h"
#include "calendar/LunarCalendar.h"

namespace qiming {

// "%d年%d月%d日" then "%d时%d分%d秒" when the second is not 0, else "%d时%d分" when the minute is
// not 0, else "%d时" when the hour is not 0, else nothing.
std::string DateTimeText(const DateTime& t);
// "农历:" + year digit by digit + "年" + month name + "月" + day name, e.g.
// 农历:二零一四年正月初一; a leap month is written 闰 + its month's name
// (农历:二零一四年闰九月十一).
std::string lunarDateText(const LunarDate& lunar);
// The two halves of lunarDateText: "农历:" + the year digit by digit + "年"; then 闰 for a
// leap month, the month's name, "月" and the day's name.
std::string lunarYearText(int lunarYear);
std::string lunarMonthDayText(int month, bool leap, int day);
// Month name without "月": 正, 二 .. 十, 十一, 腊; empty outside 1..12 (the 闰 of a leap month is
// the caller's to add).
std::string lunarMonthName(int month);
// Day name: 初一 .. 初十, 十一 .. 十九, 二十, 廿一 .. 廿九, 三十; empty outside 1..30.
std::string lunarDayName(int day);
// 1 星期日 .. 7 星期六; empty for any other n.
std::string weekdayName(int n);

// Reads a date-time text: the forms DateTimeText writes ("2014年3月1日8时5分", with or without
// each time part, leading zeros and surrounding blanks allowed) and "YYYY-MM-DD HH:MM:SS" or
// "YYYY/M/D H:M:S" (the time, or its seconds, may be left out). False for anything else and for
// a date-time that does not exist (years 100..9999); `out` then holds the default DateTime.
bool parseDateTimeText(std::string_view text, DateTime& out);

}  // namespace qiming
