#pragma once
// The calendar service: Chinese lunisolar calendar, sexagenary cycle, the 24 solar terms and the
// date-time texts of the calendar tools. Everything is computed from our own astronomy (the Sun
// from VSOP87 with nutation and aberration, new moons from a lunar theory, ΔT) in Beijing time;
// the per-year results are tables made from it at build time, and every function may be called
// from any thread.
//
// All texts are GBK.
#include <cstdint>
#include <string>
#include <string_view>

namespace qiming {

// A Gregorian date-time of the local clock (Beijing time). The default value, 100-01-01
// 00:00:00, is the "no date" value: solarTermMoment gives it outside its years.
struct DateTime {
  int year = 100, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

struct LunarDate {
  int year = 0;       // lunar year (the Gregorian year in which its first month begins)
  int month = 0;      // 1..12
  int day = 0;        // 1..30
  bool leap = false;  // a leap month, named like the month before it
  friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// Year, month, day and hour pillars: two-character stem-branch texts such as 甲子, or four
// empty texts for a moment outside the calendar's range.
struct FourPillars {
  std::string year, month, day, hour;
  friend bool operator==(const FourPillars&, const FourPillars&) = default;
};

struct Zodiac {
  std::string animal;  // 鼠 .. 猪
  int position = 0;    // 1 for 鼠 .. 12 for 猪
};

// The months of one lunar year in calendar order: 12 or 13 of them.
struct LunarYearMonths {
  int count = 0;
  int leapMonth = 0;    // the month number a leap month repeats, 0 when the year has none
  int number[13] = {};  // month numbers, the leap month carrying the number of its predecessor
  bool leap[13] = {};
  int length[13] = {};  // 29 or 30 days
};

// ---- range of the lunar calendar and of the pillars: 1900-01-01 .. 2100-12-31 ----
inline constexpr DateTime kCalendarFirstDay{1900, 1, 1, 0, 0, 0};
inline constexpr DateTime kCalendarLastDay{2100, 12, 31, 0, 0, 0};
// The lunar years with days in that range: 1899 (its last month starts on 1900-01-01) .. 2100
// (complete only up to 2100-12-31).
inline constexpr int kFirstLunarYear = 1899;
inline constexpr int kLastLunarYear = 2100;
// Solar terms are computed for these Gregorian years.
inline constexpr int kFirstTermYear = 1800;
inline constexpr int kLastTermYear = 2200;

// ---- Gregorian helpers ----
bool isValidDate(int year, int month, int day);
bool isValidDateTime(const DateTime& t);
int daysInMonth(int year, int month);  // 0 for a month outside 1..12
// Weekday number counted from Sunday = 1 .. Saturday = 7.
int weekdayOf(int year, int month, int day);
// Seconds since 0001-01-01 00:00:00 (proleptic Gregorian); the inverse; a shift by seconds.
int64_t toSerialSeconds(const DateTime& t);
DateTime fromSerialSeconds(int64_t seconds);
DateTime addSeconds(const DateTime& t, int64_t seconds);

// ---- lunar calendar ----
// The lunar date of a Gregorian date; false (and `out` reset) outside 1900-01-01 .. 2100-12-31
// or for a date that does not exist.
bool solarToLunar(int year, int month, int day, LunarDate& out);
// The Gregorian date of a lunar date; false for a lunar date that does not exist in the range
// (a leap flag on a month that is not leap in that year, day 30 of a short month, ...).
bool lunarToSolar(const LunarDate& lunar, int& year, int& month, int& day);
// The months of a lunar year 1899..2100 (1899 only from its last month, which starts on
// 1900-01-01, on; 2100 is complete only up to 2100-12-31; their months outside the range still
// come out); false outside.
bool lunarYearMonths(int lunarYear, LunarYearMonths& out);
// Month number repeated by the leap month of a lunar year, 0 when it has none (or outside).
int leapMonthOf(int lunarYear);
// Days of a lunar month (29 or 30), 0 when the year has no such month.
int lunarMonthLength(int lunarYear, int month, bool leap);

// ---- sexagenary cycle ----
// The n-th pair of the cycle, 1 = 甲子 .. 60 = 癸亥; empty outside 1..60.
std::string cycleName(int n);
// Position 1..60 of a pair text, 0 for any other text.
int cycleIndexOf(std::string_view pair);
// The 纳音 of a pair text; empty for any other text.
std::string nayinOf(std::string_view pair);
// The animal at (year - 4) mod 12 in 鼠牛虎兔龙蛇马羊猴鸡狗猪, and that position + 1.
Zodiac zodiacOfYear(int year);

// ---- four pillars ----
// The year pillar changes at the moment of 立春, the month pillar at the twelve 节 moments, the
// day pillar at 23:00, the hour pillar every two hours from 23:00. Four empty texts for a
// date-time that does not exist or lies outside 1900-01-01 .. 2100-12-31.
FourPillars fourPillarsOf(int year, int month, int day, int hour, int minute, int second);
FourPillars fourPillarsOf(const DateTime& t);
// The same pillars as cycle positions 0 (甲子) .. 59 (癸亥), for callers that write many of
// them: false, and `out` left alone, where fourPillarsOf gives the empty texts. The names and
// 纳音 of a position: cycleName(i + 1), nayinOf(cycleName(i + 1)).
struct PillarIndexes {
  int year = 0, month = 0, day = 0, hour = 0;
};
bool fourPillarIndexesOf(const DateTime& t, PillarIndexes& out);

// ---- solar terms ----
// Term n of a Gregorian year: 1 立春 .. 22 冬至, 23 小寒 and 24 大寒 of January of the same year.
// The moment is Beijing time rounded to the second; 100-01-01 00:00:00 outside 1800..2200 or for
// n outside 1..24.
DateTime solarTermMoment(int year, int n);
// Name of term n (1 立春 .. 24 大寒); empty outside 1..24.
std::string solarTermName(int n);

// ---- texts ----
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
