// The lunar calendar, the four pillars and the solar-term moments over the per-year tables.
#include "calendar/LunarCalendar.h"

#include "calendar/CalendarTables.h"
#include "calendar/CivilDate.h"
#include "calendar/Cycle.h"

namespace qiming {

namespace {

using detail::SuiMonths;

// ---- The sexagenary cycle's anchors ----
constexpr int kCycleLength = 60;
// The Gregorian year 4 was a 甲子 year: a year's pillar is (year - 4) mod 60.
constexpr int kJiaziYear = 4;
// The days run through the cycle without a break since antiquity: the cycle index of a day is
// (its Julian day number + 49) mod 60, so JDN 11 was 甲子 and so was 2000-01-07 (JDN 2451551).
// Our day numbers count from 0001-01-01, JDN kJdnOfDayZero.
constexpr int64_t kCycleOffsetOfJdn = 49;
constexpr int64_t kJdnOfDayZero = static_cast<int64_t>(kJdOfDayZero);
constexpr int64_t kSecondsPerDay = 86400;

constexpr int64_t kFirstDay =
    dayNumber(kCalendarFirstDay.year, kCalendarFirstDay.month, kCalendarFirstDay.day);
constexpr int64_t kLastDay =
    dayNumber(kCalendarLastDay.year, kCalendarLastDay.month, kCalendarLastDay.day);

// Position of a Gregorian day in the sui tables: which sui and which month of it.
struct MonthRef {
  const SuiMonths* sui;
  int sunYear;
  int index;
};

MonthRef locate(int year, int64_t day) {
  const SuiMonths* s = &detail::suiMonths(year);
  int sui = year;
  if (day >= s->start[s->count]) {
    s = &detail::suiMonths(year + 1);
    sui = year + 1;
  }
  // The last month started by `day`, counted without a branch a month (the starts ascend).
  int i = 0;
  for (int k = 1; k < s->count; ++k) i += s->start[k] <= day ? 1 : 0;
  return {s, sui, i};
}

int mod(int a, int n) { return (a % n + n) % n; }

}  // namespace

bool solarToLunar(int year, int month, int day, LunarDate& out) {
  out = LunarDate{};
  if (!isValidDate(year, month, day)) return false;
  int64_t n = dayNumber(year, month, day);
  if (n < kFirstDay || n > kLastDay) return false;
  MonthRef ref = locate(year, n);
  const SuiMonths& s = *ref.sui;
  out.year = ref.index >= s.firstMonthIndex ? ref.sunYear : ref.sunYear - 1;
  out.month = s.number[ref.index];
  out.leap = s.leap[ref.index];
  out.day = static_cast<int>(n - s.start[ref.index]) + 1;
  return true;
}

namespace {

// Calls f(sui, index) for every month of a lunar year in order; the year must be in range.
template <class F>
void forEachMonth(int lunarYear, F f) {
  const SuiMonths& a = detail::suiMonths(lunarYear);
  for (int i = a.firstMonthIndex; i < a.count; ++i) f(a, i);
  const SuiMonths& b = detail::suiMonths(lunarYear + 1);
  for (int i = 0; i < b.firstMonthIndex; ++i) f(b, i);
}

bool lunarYearInRange(int lunarYear) {
  return lunarYear >= kFirstLunarYear && lunarYear <= kLastLunarYear;
}

}  // namespace

bool lunarYearMonths(int lunarYear, LunarYearMonths& out) {
  out = LunarYearMonths{};
  if (!lunarYearInRange(lunarYear)) return false;
  forEachMonth(lunarYear, [&](const SuiMonths& s, int i) {
    if (out.count >= 13) return;
    out.number[out.count] = s.number[i];
    out.leap[out.count] = s.leap[i];
    out.length[out.count] = static_cast<int>(s.start[i + 1] - s.start[i]);
    if (s.leap[i]) out.leapMonth = s.number[i];
    ++out.count;
  });
  return true;
}

int leapMonthOf(int lunarYear) {
  LunarYearMonths months;
  return lunarYearMonths(lunarYear, months) ? months.leapMonth : 0;
}

int lunarMonthLength(int lunarYear, int month, bool leap) {
  LunarYearMonths months;
  if (!lunarYearMonths(lunarYear, months)) return 0;
  for (int i = 0; i < months.count; ++i)
    if (months.number[i] == month && months.leap[i] == leap) return months.length[i];
  return 0;
}

bool lunarToSolar(const LunarDate& lunar, int& year, int& month, int& day) {
  if (!lunarYearInRange(lunar.year) || lunar.day < 1 || lunar.day > 30) return false;
  int64_t found = -1;
  forEachMonth(lunar.year, [&](const SuiMonths& s, int i) {
    if (s.number[i] == lunar.month && s.leap[i] == lunar.leap &&
        lunar.day <= s.start[i + 1] - s.start[i])
      found = s.start[i] + lunar.day - 1;
  });
  if (found < kFirstDay || found > kLastDay) return false;
  civilFromDayNumber(found, year, month, day);
  return true;
}

bool fourPillarIndexesOf(const DateTime& t, PillarIndexes& out) {
  if (!isValidDateTime(t)) return false;
  int64_t dn = dayNumber(t.year, t.month, t.day);
  if (dn < kFirstDay || dn > kLastDay) return false;
  const int64_t s = dn * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;

  // The 节 reached this year (even chronological terms, 0..12): those of the months before, and
  // this month's own once its moment has come. One term is read, as each month holds its 节.
  const int64_t jie = detail::jieSecondsOfMonth(detail::termYear(t.year), t.month);
  const int reached = t.month - 1 + (s >= jie ? 1 : 0);

  // Year pillar: changes at 立春 (chronological term 2, the second 节).
  int pillarYear = t.year - (reached < 2 ? 1 : 0);
  int yearIndex = mod(pillarYear - kJiaziYear, kCycleLength);

  // Month pillar: the last 节 reached; before 小寒 it is still the 子 month that began at 大雪
  // of the year before. Order from 寅 = 0 to 丑 = 11.
  int order = reached == 0 ? 10 : reached == 1 ? 11 : reached - 2;
  int monthStem = ((yearIndex % 10) % 5 * 2 + 2 + order) % 10;
  int monthIndex = detail::cycleIndexOfStemBranch(monthStem, (2 + order) % 12);

  // Day pillar: from 23:00 the next day's.
  int64_t dayForPillar = dn + (t.hour >= 23 ? 1 : 0);
  int dayIndex =
      static_cast<int>((dayForPillar + kJdnOfDayZero + kCycleOffsetOfJdn) % kCycleLength);

  // Hour pillar: 子 from 23:00, stems following the day stem.
  int hourBranch = (t.hour + 1) / 2 % 12;
  int hourStem = ((dayIndex % 10) % 5 * 2 + hourBranch) % 10;
  int hourIndex = detail::cycleIndexOfStemBranch(hourStem, hourBranch);

  out = {yearIndex, monthIndex, dayIndex, hourIndex};
  return true;
}

FourPillars fourPillarsOf(const DateTime& t) {
  PillarIndexes p;
  if (!fourPillarIndexesOf(t, p)) return {};
  return {detail::cycleNameAt(p.year), detail::cycleNameAt(p.month), detail::cycleNameAt(p.day),
          detail::cycleNameAt(p.hour)};
}

FourPillars fourPillarsOf(int year, int month, int day, int hour, int minute, int second) {
  return fourPillarsOf(DateTime{year, month, day, hour, minute, second});
}

DateTime solarTermMoment(int year, int n) {
  if (year < kFirstTermYear || year > kLastTermYear || n < 1 || n > 24) return DateTime{};
  return fromSerialSeconds(detail::termYear(year).seconds[detail::chronologicalTermIndex(n)]);
}

}  // namespace qiming
