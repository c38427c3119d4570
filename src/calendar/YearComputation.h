#pragma once
// The astronomy behind the calendar's per-year tables: the 24 solar terms of a Gregorian year
// and the lunar months of a sui. The tables the calendar answers from are made with these at
// build time (tools/yeartables); the benchmarks and the tables' test call them directly.
#include "calendar/CalendarTables.h"

namespace qiming::detail {

// The terms of a year (any year the astronomy covers).
void computeTermYear(int year, TermYear& out);
// The months of a sui from the terms of the year before it and of its own year.
void computeSuiFrom(const TermYear& before, const TermYear& current, SuiMonths& out);

}  // namespace qiming::detail
