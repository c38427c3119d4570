// The per-year tables made at build time hold exactly what the astronomy computes now: every
// term year and every sui, compared field by field (the moments bit for bit).
#include <gtest/gtest.h>

#include <cstring>

#include "calendar/CalendarTables.h"
#include "calendar/YearComputation.h"

namespace qiming::detail {
namespace {

TEST(YearTables, EveryTermYearIsTheAstronomysOwn) {
  for (int year = kTermYearFirst; year <= kTermYearLast; ++year) {
    TermYear fresh;
    computeTermYear(year, fresh);
    const TermYear& stored = termYear(year);
    for (int i = 0; i < 24; ++i) {
      ASSERT_EQ(std::memcmp(&stored.jde[i], &fresh.jde[i], sizeof(double)), 0)
          << year << " term " << i << ": " << stored.jde[i] << " vs " << fresh.jde[i];
      ASSERT_EQ(stored.seconds[i], fresh.seconds[i]) << year << " term " << i;
      ASSERT_EQ(stored.day[i], fresh.day[i]) << year << " term " << i;
    }
  }
}

TEST(YearTables, EverySuiIsTheAstronomysOwn) {
  for (int sui = kSuiFirst; sui <= kSuiLast; ++sui) {
    TermYear before, current;
    computeTermYear(sui - 1, before);
    computeTermYear(sui, current);
    SuiMonths fresh;
    computeSuiFrom(before, current, fresh);
    const SuiMonths& stored = suiMonths(sui);
    ASSERT_EQ(stored.count, fresh.count) << sui;
    ASSERT_TRUE(stored.count == 12 || stored.count == 13) << sui;
    ASSERT_EQ(stored.firstMonthIndex, fresh.firstMonthIndex) << sui;
    for (int i = 0; i <= stored.count; ++i) ASSERT_EQ(stored.start[i], fresh.start[i]) << sui;
    for (int i = 0; i < stored.count; ++i) {
      ASSERT_EQ(stored.number[i], fresh.number[i]) << sui << " month " << i;
      ASSERT_EQ(stored.leap[i], fresh.leap[i]) << sui << " month " << i;
    }
  }
}

}  // namespace
}  // namespace qiming::detail
