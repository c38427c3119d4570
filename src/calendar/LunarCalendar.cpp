// The lunar calendar, the four pillars and the solar-term moments over the per-year tables.
#include "calendar/LunarCalendar.h"

#include "calendar/CalendarTables.h"
#include "calendar/CivilDate.h"
#include "calendar/Cycle.h"

namespace qiming {

namespace {

using detail::SuiMonths;

// ---- The sexagenary cycle's anchors ----
constexpr unsigned kCycleLength = 60;
// The Gregorian year 4 was a 甲子 year: a year's pillar is (year - 4) mod 60.
constexpr unsigned kJiaziYear = 4;
// The month count 12 * year + 节 reached, shifted so that the 寅 month of 1984 (count
// 12 * 1984 + 2) is 丙寅 (2): (12 * 1984 + 2 + 12) mod 60 = 2.
constexpr unsigned kMonthCountOffset = 12;
static_assert((12 * 1984 + 2 + kMonthCountOffset) % kCycleLength == 2);
// The days run through the cycle without a break since antiquity: the cycle index of a day is
// (its Julian day number + 49) mod 60, so JDN 11 was 甲子 and so was 2000-01-07 (JDN 2451551).
// Our day numbers count from 0001-01-01, JDN kJdnOfDayZero.
constexpr uint64_t kCycleOffsetOfJdn = 49;
constexpr uint64_t kJdnOfDayZero = static_cast<uint64_t>(kJdOfDayZero);
constexpr int kSecondsPerDay = 86400;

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
  // The 节 reached this year (even chronological terms, 0..12): those of the months before, and
  // this month's own once its moment has come. One term is read, as each month holds its 节.
  const int intoMonth = (t.day - 1) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
  const int reached =
      t.month - 1 + (intoMonth >= detail::jieSecondsIntoMonth(t.year, t.month) ? 1 : 0);

  // The months, days and double hours each run through the cycle without a break, as the years
  // do: the rules that give a month's stem from its year's (五虎遁) and an hour's from its day's
  // (五鼠遁) say exactly that. So each pillar is a count taken mod 60, the calendar's years and
  // days all positive.
  // Year pillar: changes at 立春 (chronological term 2, the second 节).
  const unsigned pillarYear = static_cast<unsigned>(t.year - (reached < 2 ? 1 : 0));
  const int yearIndex = static_cast<int>((pillarYear - kJiaziYear) % kCycleLength);

  // Month pillar: the last 节 reached. The 寅 month of a 甲子 year (1984) is 丙寅 (2), and
  // before 小寒 it is still the 子 month that began at 大雪 of the year before: month number
  // 12 * year + reached counts them all.
  const unsigned monthCount = 12u * static_cast<unsigned>(t.year) + static_cast<unsigned>(reached);
  const int monthIndex = static_cast<int>((monthCount + kMonthCountOffset) % kCycleLength);

  // Day pillar: from 23:00 the next day's.
  const auto dayForPillar = static_cast<uint64_t>(dn + (t.hour >= 23 ? 1 : 0));
  const int dayIndex =
      static_cast<int>((dayForPillar + kJdnOfDayZero + kCycleOffsetOfJdn) % kCycleLength);

  // Hour pillar: twelve double hours a day, 子 from 23:00 (counted in the next day); the 子 hour
  // of a 甲 day is 甲子.
  const unsigned hourBranch = static_cast<unsigned>(t.hour + 1) / 2 % 12;
  const int hourIndex =
      static_cast<int>((12u * static_cast<unsigned>(dayIndex) + hourBranch) % kCycleLength);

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
