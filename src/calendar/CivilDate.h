#pragma once
// Dates and date-times of the proleptic Gregorian calendar on the local clock (Beijing time):
// the DateTime value every calendar piece speaks, its checks, weekdays and second counts, and
// the day numbers (days since 0001-01-01) the calendar's parts compute with; the arithmetic is
// <chrono>'s.
#include <chrono>
#include <cstdint>

namespace qiming {

// A Gregorian date-time of the local clock (Beijing time). The default value, 100-01-01
// 00:00:00, is the "no date" value: solarTermMoment gives it outside its years.
struct DateTime {
  int year = 100, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// ---- Gregorian helpers ----
// Inline: the per-line commands and the calendar grids ask them for every date they read.
constexpr bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
constexpr int daysInMonth(int year, int month) {  // 0 for a month outside 1..12
  if (month < 1 || month > 12) return 0;
  if (month == 2) return isLeapYear(year) ? 29 : 28;
  // 31 days in the odd months up to July and in the even ones from August (no table: a local
  // one is built on the stack at every call).
  return 30 + ((month ^ (month >> 3)) & 1);
}
constexpr bool isValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month);
}
constexpr bool isValidDateTime(const DateTime& t) {
  return isValidDate(t.year, t.month, t.day) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}
// Weekday number counted from Sunday = 1 .. Saturday = 7.
int weekdayOf(int year, int month, int day);
// Seconds since 0001-01-01 00:00:00 (proleptic Gregorian); the inverse; a shift by seconds.
int64_t toSerialSeconds(const DateTime& t);
DateTime fromSerialSeconds(int64_t seconds);
DateTime addSeconds(const DateTime& t, int64_t seconds);

// ---- day numbers ----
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
