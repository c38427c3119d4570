#pragma once
// Day numbers of the proleptic Gregorian calendar, shared by the calendar's parts; the
// arithmetic is <chrono>'s.
#include <chrono>
#include <cstdint>

namespace qiming {

bool isLeapYear(int year);
// The first day of our day numbers.
inline constexpr std::chrono::sys_days kDayZero{std::chrono::year{1} / 1 / 1};
// Days since 0001-01-01 (which is day 0). A day past the month's end counts on into the next
// month (31 February is 3 March); the month must be 1..12.
constexpr int64_t dayNumber(int year, int month, int day) {
  using namespace std::chrono;
  sys_days date = year_month_day(std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                 std::chrono::day{1});
  return (date - kDayZero).count() + day - 1;
}
void civilFromDayNumber(int64_t n, int& year, int& month, int& day);
// Julian date at noon of day number 0; 00:00 of day n is kJdOfDayZero + n - 0.5.
inline constexpr double kJdOfDayZero = 1721426.0;  // JD (noon) of 0001-01-01

}  // namespace qiming
