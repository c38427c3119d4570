// The lunar calendar against the published calendar, day by day, and its conversions.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "GoldenFixtures.h"
#include "calendar/CalendarService.h"
#include "calendar/CivilDate.h"

namespace qiming {
namespace {

using testing::readLunarMonths;

TEST(LunarCalendarGolden, EveryDayMatchesThePublishedCalendar) {
  auto months = readLunarMonths();
  ASSERT_GT(months.size(), 1800u);
  const int64_t last = dayNumber(2048, 12, 31);
  int days = 0, mismatches = 0;
  int64_t expectedNext = dayNumber(1901, 2, 19);
  for (const auto& m : months) {
    int64_t first = dayNumber(m.year, m.month, m.day);
    ASSERT_EQ(first, expectedNext) << "fixture months must follow each other";
    expectedNext = first + m.length;
    for (int i = 0; i < m.length && first + i <= last; ++i) {
      int y, mo, d;
      civilFromDayNumber(first + i, y, mo, d);
      LunarDate got;
      ++days;
      bool ok = solarToLunar(y, mo, d, got);
      LunarDate want{m.lunarYear, m.lunarMonth, i + 1, m.leap};
      if (!ok || !(got == want)) {
        if (++mismatches <= 10)
          ADD_FAILURE() << y << "-" << mo << "-" << d << ": got " << got.year << "/" << got.month
                        << (got.leap ? "L" : "") << "/" << got.day << ", want " << want.year << "/"
                        << want.month << (want.leap ? "L" : "") << "/" << want.day;
      }
    }
  }
  EXPECT_EQ(days, static_cast<int>(last - dayNumber(1901, 2, 19) + 1));
  EXPECT_EQ(mismatches, 0);
  std::printf("lunar days compared: %d, mismatches: %d\n", days, mismatches);
}

TEST(LunarCalendarGolden, MonthsLengthsAndLeapMonthsOfEveryYear) {
  auto months = readLunarMonths();
  size_t i = 0;
  for (int year = 1901; year <= 2048; ++year) {
    LunarYearMonths got;
    ASSERT_TRUE(lunarYearMonths(year, got)) << year;
    int expectedLeap = 0;
    for (int j = 0; j < got.count && i < months.size(); ++j, ++i) {
      const auto& m = months[i];
      ASSERT_EQ(m.lunarYear, year);
      EXPECT_EQ(got.number[j], m.lunarMonth) << year;
      EXPECT_EQ(got.leap[j], m.leap) << year;
      EXPECT_EQ(got.length[j], m.length) << year << " month " << m.lunarMonth;
      EXPECT_EQ(lunarMonthLength(year, m.lunarMonth, m.leap), m.length);
      if (m.leap) expectedLeap = m.lunarMonth;
      int y, mo, d;
      ASSERT_TRUE(lunarToSolar({year, m.lunarMonth, 1, m.leap}, y, mo, d));
      EXPECT_EQ((DateTime{y, mo, d}), (DateTime{m.year, m.month, m.day}));
    }
    EXPECT_EQ(got.leapMonth, expectedLeap) << year;
    EXPECT_EQ(leapMonthOf(year), expectedLeap) << year;
  }
}

TEST(LunarCalendar, RangeEnds) {
  LunarDate d;
  EXPECT_TRUE(solarToLunar(1901, 2, 19, d));
  EXPECT_EQ(d, (LunarDate{1901, 1, 1, false}));
  EXPECT_TRUE(solarToLunar(2048, 12, 31, d));
  EXPECT_EQ(d, (LunarDate{2048, 11, 27, false}));
  EXPECT_FALSE(solarToLunar(1901, 2, 18, d));
  EXPECT_EQ(d, LunarDate{});
  EXPECT_FALSE(solarToLunar(2049, 1, 1, d));
  EXPECT_FALSE(solarToLunar(2014, 2, 30, d));
  EXPECT_FALSE(solarToLunar(0, 1, 1, d));
  EXPECT_EQ(leapMonthOf(1900), 0);
  EXPECT_EQ(lunarMonthLength(2049, 1, false), 0);
  LunarYearMonths months;
  EXPECT_FALSE(lunarYearMonths(2049, months));
  EXPECT_EQ(months.count, 0);
}

TEST(LunarCalendar, KnownDatesAndLeapMonths) {
  LunarDate d;
  ASSERT_TRUE(solarToLunar(2014, 3, 1, d));
  EXPECT_EQ(d, (LunarDate{2014, 2, 1, false}));
  ASSERT_TRUE(solarToLunar(2023, 4, 1, d));  // 闰二月十一
  EXPECT_EQ(d, (LunarDate{2023, 2, 11, true}));
  ASSERT_TRUE(solarToLunar(2014, 1, 30, d));  // the last day of 癸巳: 腊月三十
  EXPECT_EQ(d, (LunarDate{2013, 12, 30, false}));
  EXPECT_EQ(leapMonthOf(2014), 9);
  EXPECT_EQ(leapMonthOf(2023), 2);
  EXPECT_EQ(leapMonthOf(2033), 11);  // the leap month after the winter-solstice month
  EXPECT_EQ(leapMonthOf(2015), 0);
  EXPECT_EQ(lunarMonthLength(2015, 9, true), 0);
}

TEST(LunarCalendar, LunarToSolarRefusesDatesThatDoNotExist) {
  int y, m, d;
  EXPECT_FALSE(lunarToSolar({2015, 9, 1, true}, y, m, d));  // 2015 has no leap month
  EXPECT_FALSE(lunarToSolar({2014, 0, 1, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({2014, 13, 1, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({2014, 1, 31, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({2014, 1, 0, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({1900, 12, 1, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({2048, 12, 1, false}, y, m, d));  // 2049 in the Gregorian calendar
  int shortMonth = lunarMonthLength(2014, 1, false) == 29 ? 1 : 2;
  EXPECT_FALSE(lunarToSolar({2014, shortMonth, 30, false}, y, m, d));
  ASSERT_TRUE(lunarToSolar({2014, 9, 1, true}, y, m, d));
  EXPECT_EQ((DateTime{y, m, d}), (DateTime{2014, 10, 24}));
}

TEST(LunarCalendar, RoundTripsEveryDayOfTheRange) {
  for (int64_t n = dayNumber(1901, 2, 19); n <= dayNumber(2048, 12, 31); ++n) {
    int y, m, d, y2, m2, d2;
    civilFromDayNumber(n, y, m, d);
    LunarDate l;
    ASSERT_TRUE(solarToLunar(y, m, d, l));
    ASSERT_TRUE(lunarToSolar(l, y2, m2, d2));
    ASSERT_EQ((DateTime{y, m, d}), (DateTime{y2, m2, d2}));
  }
}

TEST(LunarCalendar, ConcurrentFirstUseGivesTheSameAnswers) {
  // Every thread starts on cold tables and walks the whole range in its own order.
  constexpr int kThreads = 6;
  const int64_t first = dayNumber(1901, 2, 19), last = dayNumber(2048, 12, 31);
  std::vector<std::vector<LunarDate>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      auto& out = results[t];
      out.resize(static_cast<size_t>((last - first) / 7 + 1));
      for (size_t j = 0; j < out.size(); ++j) {
        size_t i = (t % 2 == 0) ? j : out.size() - 1 - j;
        int y, m, d;
        civilFromDayNumber(first + static_cast<int64_t>(i) * 7, y, m, d);
        solarToLunar(y, m, d, out[i]);
        fourPillarsOf(y, m, d, 12, 0, 0);
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(results[t], results[0]);
  EXPECT_EQ(results[0].front(), (LunarDate{1901, 1, 1, false}));
}

}  // namespace
}  // namespace qiming
