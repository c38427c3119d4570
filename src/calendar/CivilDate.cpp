// Proleptic Gregorian arithmetic on day numbers (days since 0001-01-01 = 0).
#include "calendar/CivilDate.h"

namespace qiming {

namespace {
constexpr int64_t kSecondsPerDay = 86400;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month);
}

bool isValidDateTime(const DateTime& t) {
  return isValidDate(t.year, t.month, t.day) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

void civilFromDayNumber(int64_t n, int& year, int& month, int& day) {
  std::chrono::year_month_day date{kDayZero + std::chrono::days{n}};
  year = static_cast<int>(date.year());
  month = static_cast<int>(static_cast<unsigned>(date.month()));
  day = static_cast<int>(static_cast<unsigned>(date.day()));
}

int weekdayOf(int year, int month, int day) {
  // 1 is Sunday, 7 Saturday.
  std::chrono::weekday w{kDayZero + std::chrono::days{dayNumber(year, month, day)}};
  return static_cast<int>(w.c_encoding()) + 1;
}

int64_t toSerialSeconds(const DateTime& t) {
  return dayNumber(t.year, t.month, t.day) * kSecondsPerDay + int64_t{t.hour} * 3600 +
         int64_t{t.minute} * 60 + t.second;
}

DateTime fromSerialSeconds(int64_t seconds) {
  DateTime t;
  int64_t days = floorDiv(seconds, kSecondsPerDay);
  int64_t rest = seconds - days * kSecondsPerDay;
  civilFromDayNumber(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

DateTime addSeconds(const DateTime& t, int64_t seconds) {
  return fromSerialSeconds(toSerialSeconds(t) + seconds);
}

}  // namespace qiming
