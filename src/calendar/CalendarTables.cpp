// The solar terms of each year and the lunar months of each sui, as made at build time by
// tools/yeartables from the calendar's astronomy (YearComputation.cpp): a first use of a year
// costs no astronomy, and the tables are read-only data shared by every thread.
#include "calendar/CalendarTables.h"

#include <iterator>

#include "calendar/YearComputation.h"

namespace qiming::detail {

namespace {

// kTermYears[year - kTermYearFirst], kSuis[sui - kSuiFirst].
#include "YearTables.inc"

static_assert(std::size(kTermYears) == kTermYearLast - kTermYearFirst + 1);
static_assert(std::size(kSuis) == kSuiLast - kSuiFirst + 1);
static_assert(kSuiFirst - 1 >= kTermYearFirst && kSuiLast <= kTermYearLast,
              "a sui needs the solar terms of its own year and the year before");

}  // namespace

const TermYear& termYear(int year) { return kTermYears[year - kTermYearFirst]; }

const SuiMonths& suiMonths(int sui) { return kSuis[sui - kSuiFirst]; }

void computeSui(int sui, SuiMonths& out) { computeSuiFrom(termYear(sui - 1), termYear(sui), out); }

}  // namespace qiming::detail
