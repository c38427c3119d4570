#pragma once
// Day numbers of the proleptic Gregorian calendar, shared by the calendar's parts.
#include <cstdint>

namespace qiming {

bool isLeapYear(int year);
// Days since 0001-01-01 (which is day 0), after the well-known era-based days-from-civil
// construction.
constexpr int64_t dayNumber(int year, int month, int day) {
  int64_t y = year - (month <= 2 ? 1 : 0);
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t mp = (month + 9) % 12;
  int64_t doy = (153 * mp + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 0000-03-01 is day -306
}
void civilFromDayNumber(int64_t n, int& year, int& month, int& day);
// Julian date at noon of day number 0; 00:00 of day n is kJdOfDayZero + n - 0.5.
inline constexpr double kJdOfDayZero = 1721426.0;  // JD (noon) of 0001-01-01

}  // namespace qiming
