// The solar terms of each year and the lunar months of each sui, as made at build time by
// tools/yeartables from the calendar's astronomy (YearComputation.cpp): a first use of a year
// costs no astronomy, and the tables are read-only data shared by every thread.
#include "calendar/CalendarTables.h"

#include <array>
#include <iterator>

#include "calendar/CivilDate.h"
#include "calendar/YearComputation.h"

namespace qiming::detail {

namespace {

// kTermYears[year - kTermYearFirst], kSuis[sui - kSuiFirst].
#include "YearTables.inc"

static_assert(std::size(kTermYears) == kTermYearLast - kTermYearFirst + 1);
static_assert(std::size(kSuis) == kSuiLast - kSuiFirst + 1);
static_assert(kSuiFirst - 1 >= kTermYearFirst && kSuiLast <= kTermYearLast,
              "a sui needs the solar terms of its own year and the year before");

// Each 节 (even chronological index) falls in its own Gregorian month, 小寒 in January ... 大雪
// in December (in fact between the 3rd and the 9th), so that the four pillars find a moment's
// month pillar from its month and that one term: its seconds into the month, per year.
using JieOfMonths = std::array<int32_t, 12>;
constexpr int64_t kSecondsPerDay = 86400;

constexpr int64_t secondsIntoMonth(int64_t seconds, int year, int month) {
  return seconds - dayNumber(year, month, 1) * kSecondsPerDay;
}

constexpr bool everyJieInItsMonth() {
  for (int year = kTermYearFirst; year <= kTermYearLast; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int64_t into =
          secondsIntoMonth(kTermYears[year - kTermYearFirst].seconds[2 * (month - 1)], year, month);
      if (into < 0 || into >= daysInMonth(year, month) * kSecondsPerDay) return false;
    }
  }
  return true;
}
static_assert(everyJieInItsMonth(), "a 节 of the tables lies outside its Gregorian month");

constexpr std::array<JieOfMonths, kTermYearLast - kTermYearFirst + 1> jieTable() {
  std::array<JieOfMonths, kTermYearLast - kTermYearFirst + 1> table{};
  for (int year = kTermYearFirst; year <= kTermYearLast; ++year)
    for (int month = 1; month <= 12; ++month)
      table[year - kTermYearFirst][month - 1] = static_cast<int32_t>(secondsIntoMonth(
          kTermYears[year - kTermYearFirst].seconds[2 * (month - 1)], year, month));
  return table;
}
constexpr auto kJieSecondsIntoMonth = jieTable();

}  // namespace

const TermYear& termYear(int year) { return kTermYears[year - kTermYearFirst]; }

int jieSecondsIntoMonth(int year, int month) {
  return kJieSecondsIntoMonth[year - kTermYearFirst][month - 1];
}

const SuiMonths& suiMonths(int sui) { return kSuis[sui - kSuiFirst]; }

void computeSui(int sui, SuiMonths& out) { computeSuiFrom(termYear(sui - 1), termYear(sui), out); }

}  // namespace qiming::detail
