// Proleptic Gregorian arithmetic on day numbers (days since 0001-01-01 = 0).
#include "calendar/CivilDate.h"

namespace qiming {

namespace {
constexpr int64_t kSecondsPerDay = 86400;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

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
