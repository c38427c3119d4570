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
  ASSERT_GT(months.size(), 2400u);
  const int64_t begin = dayNumber(1900, 1, 1), last = dayNumber(2100, 12, 31);
  int days = 0, mismatches = 0;
  int64_t expectedNext = dayNumber(months[0].year, months[0].month, months[0].day);
  ASSERT_LE(expectedNext, begin);
  for (const auto& m : months) {
    int64_t first = dayNumber(m.year, m.month, m.day);
    ASSERT_EQ(first, expectedNext) << "fixture months must follow each other";
    expectedNext = first + m.length;
    for (int i = 0; i < m.length && first + i <= last; ++i) {
      if (first + i < begin) continue;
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
  ASSERT_GT(expectedNext, last) << "the fixture must reach the range's last day";
  EXPECT_EQ(days, 73414);  // 1900-01-01 .. 2100-12-31
  EXPECT_EQ(mismatches, 0);
  std::printf("lunar days compared: %d, mismatches: %d\n", days, mismatches);
}

TEST(LunarCalendarGolden, MonthsLengthsAndLeapMonthsOfEveryYear) {
  // The fixture holds 1899's last month only; every other year 1900..2100 completely.
  auto months = readLunarMonths();
  size_t i = 0;
  for (int year = 1899; year <= 2100; ++year) {
    LunarYearMonths got;
    ASSERT_TRUE(lunarYearMonths(year, got)) << year;
    int expectedLeap = 0, j = 0;
    if (year == 1899) {
      j = got.count - 1;
      expectedLeap = got.leapMonth;  // not in the fixture
    }
    for (; j < got.count; ++j, ++i) {
      ASSERT_LT(i, months.size()) << year;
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
  EXPECT_EQ(i, months.size());
}

TEST(LunarCalendar, RangeEndsAndTheDaysJustOutside) {
  struct Case {
    int year, month, day;
    bool ok;
    LunarDate want;
  } cases[] = {
      {1899, 12, 31, false, {}},
      {1900, 1, 1, true, {1899, 12, 1, false}},  // 己亥's last month starts on the first day
      {1900, 1, 31, true, {1900, 1, 1, false}},
      {2100, 12, 31, true, {2100, 12, 1, false}},
      {2101, 1, 1, false, {}},
      {2014, 2, 30, false, {}},
      {0, 1, 1, false, {}},
  };
  for (const auto& c : cases) {
    LunarDate d{1, 1, 1, true};
    EXPECT_EQ(solarToLunar(c.year, c.month, c.day, d), c.ok) << c.year << "-" << c.month;
    EXPECT_EQ(d, c.want) << c.year << "-" << c.month << "-" << c.day;
  }
  LunarYearMonths months;
  EXPECT_FALSE(lunarYearMonths(1898, months));
  EXPECT_EQ(months.count, 0);
  EXPECT_FALSE(lunarYearMonths(2101, months));
  EXPECT_TRUE(lunarYearMonths(1899, months));
  EXPECT_TRUE(lunarYearMonths(2100, months));
  EXPECT_EQ(leapMonthOf(1898), 0);
  EXPECT_EQ(lunarMonthLength(2101, 1, false), 0);
  // Lunar dates whose day lies outside the range, though their year is inside.
  int y, m, d;
  EXPECT_FALSE(lunarToSolar({1899, 11, 29, false}, y, m, d));  // 1899-12-31
  EXPECT_TRUE(lunarToSolar({1899, 12, 1, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({2100, 12, 2, false}, y, m, d));  // 2101-01-01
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
  EXPECT_EQ(leapMonthOf(1900), 8);
  EXPECT_EQ(leapMonthOf(2099), 2);
  // The two months of the range whose first day turns on seconds: the new moons of
  // 2057-09-29 00:00:05 and 2097-08-07 23:59:43 (Beijing time, by our ΔT).
  ASSERT_TRUE(solarToLunar(2057, 9, 29, d));
  EXPECT_EQ(d, (LunarDate{2057, 9, 1, false}));
  ASSERT_TRUE(solarToLunar(2097, 8, 7, d));
  EXPECT_EQ(d, (LunarDate{2097, 7, 1, false}));
  EXPECT_EQ(lunarMonthLength(2015, 9, true), 0);
}

TEST(LunarCalendar, LunarToSolarRefusesDatesThatDoNotExist) {
  int y, m, d;
  EXPECT_FALSE(lunarToSolar({2015, 9, 1, true}, y, m, d));  // 2015 has no leap month
  EXPECT_FALSE(lunarToSolar({2014, 0, 1, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({2014, 13, 1, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({2014, 1, 31, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({2014, 1, 0, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({1898, 12, 1, false}, y, m, d));
  EXPECT_FALSE(lunarToSolar({2101, 1, 1, false}, y, m, d));
  int shortMonth = lunarMonthLength(2014, 1, false) == 29 ? 1 : 2;
  EXPECT_FALSE(lunarToSolar({2014, shortMonth, 30, false}, y, m, d));
  ASSERT_TRUE(lunarToSolar({2014, 9, 1, true}, y, m, d));
  EXPECT_EQ((DateTime{y, m, d}), (DateTime{2014, 10, 24}));
}

TEST(LunarCalendar, RoundTripsEveryDayOfTheRange) {
  for (int64_t n = dayNumber(1900, 1, 1); n <= dayNumber(2100, 12, 31); ++n) {
    int y, m, d, y2, m2, d2;
    civilFromDayNumber(n, y, m, d);
    LunarDate l;
    ASSERT_TRUE(solarToLunar(y, m, d, l));
    ASSERT_TRUE(lunarToSolar(l, y2, m2, d2));
    ASSERT_EQ((DateTime{y, m, d}), (DateTime{y2, m2, d2}));
  }
}

TEST(LunarCalendar, ConcurrentFirstUseGivesTheSameAnswers) {
  // Every thread walks the whole range in its own order over the shared tables.
  constexpr int kThreads = 6;
  const int64_t first = dayNumber(1900, 1, 1), last = dayNumber(2100, 12, 31);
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
  EXPECT_EQ(results[0].front(), (LunarDate{1899, 12, 1, false}));
}

}  // namespace
}  // namespace qiming
