#pragma once
// The Chinese lunisolar calendar over the per-year tables: lunar dates and their Gregorian days,
// the months of a lunar year, the four pillars (year, month, day and hour) of a moment and the
// moments of the 24 solar terms, all in Beijing time, with the years each of them covers.
#include <string>

#include "calendar/CivilDate.h"

namespace qiming {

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

}  // namespace qiming
