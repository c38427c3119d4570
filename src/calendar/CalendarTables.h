#pragma once
// Per-year results of the astronomy, made at build time (tools/yeartables) over the years below:
// read-only tables, safe to use from every thread.
#include <cstdint>

namespace qiming::detail {

// The 24 solar terms of a Gregorian year in the order they happen: 0 小寒, 1 大寒, 2 立春, ...,
// 23 冬至 (longitude 285° + 15° * i).
struct TermYear {
  double jde[24];       // TT moment
  int64_t seconds[24];  // Beijing time, whole seconds since 0001-01-01 00:00:00, rounded
  int64_t day[24];      // calendar day number of the exact moment (see calendarDayOfJde)
};

// The lunar months between the month of one winter solstice and the next: "sui" S runs from the
// month that holds the solstice of December S-1 (month 11) up to, not including, the month that
// holds the solstice of December S.
struct SuiMonths {
  int count = 0;            // 12 or 13
  int firstMonthIndex = 0;  // index of 正月; the months before it belong to lunar year S-1
  int64_t start[14] = {};   // first day (day number) of each month; start[count] ends the last
  int number[13] = {};
  bool leap[13] = {};
};

inline constexpr int kTermYearFirst = 1800;
inline constexpr int kTermYearLast = 2200;
// The suis that hold the lunar years kFirstLunarYear..kLastLunarYear: a lunar year's months lie in
// its own sui and the next.
inline constexpr int kSuiFirst = 1899;
inline constexpr int kSuiLast = 2101;

// Terms of a year in kTermYearFirst..kTermYearLast (the caller checks).
const TermYear& termYear(int year);
// When the one 节 of a month comes, in seconds from the month's first midnight (Beijing time):
// 小寒 in January, 立春 in February, ... 大雪 in December, of a year in kTermYearFirst..
// kTermYearLast (the caller checks). Every 节 of the tables lies in its month (checked when the
// tables are compiled); these few kilobytes are what the four pillars read for every moment.
int jieSecondsIntoMonth(int year, int month);
// Months of a sui in kSuiFirst..kSuiLast (the caller checks).
const SuiMonths& suiMonths(int sui);

// The computations behind the two tables (for measuring and checking them); computeSui takes
// the terms of its two years from the table.
void computeTermYear(int year, TermYear& out);
void computeSui(int sui, SuiMonths& out);

// Chronological index of term n in the interface numbering (1 立春 .. 22 冬至, 23 小寒, 24 大寒).
inline int chronologicalTermIndex(int n) { return n >= 23 ? n - 23 : n + 1; }

}  // namespace qiming::detail
