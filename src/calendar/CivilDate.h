#pragma once
// Day numbers of the proleptic Gregorian calendar, shared by the calendar's parts.
#include <cstdint>

namespace qiming {

bool isLeapYear(int year);
// Days since 0001-01-01 (which is day 0).
int64_t dayNumber(int year, int month, int day);
void civilFromDayNumber(int64_t n, int& year, int& month, int& day);
// Julian date at noon of day number 0; 00:00 of day n is kJdOfDayZero + n - 0.5.
inline constexpr double kJdOfDayZero = 1721426.0;  // JD (noon) of 0001-01-01

}  // namespace qiming
