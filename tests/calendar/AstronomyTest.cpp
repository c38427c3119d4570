// Solar terms and new moons against full VSOP87 and ELP/MPP02, ΔT, and solarTermMoment.
#include <gtest/gtest.h>

#include <cmath>

#include "GoldenFixtures.h"
#include "calendar/Astronomy.h"
#include "calendar/CalendarService.h"
#include "calendar/CalendarTables.h"

namespace qiming {
namespace {

TEST(SolarTermsGolden, EveryMomentWithinSecondsOfFullVsop87) {
  auto terms = testing::readSolarTerms();
  // 401 years (1800 to 2200) times 24 terms each.
  ASSERT_EQ(terms.size(), 401u * 24);  // 1800..2200
  double maxCentral = 0, maxAll = 0;
  for (const auto& r : terms) {
    // The fixture numbers terms by r.n, which is mapped to the index used in termYear's array.
    double ours = detail::termYear(r.year).jde[detail::chronologicalTermIndex(r.n)];
    // Julian-day differences are converted to seconds (86400 per day).
    double seconds = std::fabs(ours - r.jde) * 86400;
    maxAll = std::max(maxAll, seconds);
    // The years 1900 to 2100 are tracked separately, with a tighter bound than the full range.
    if (r.year >= 1900 && r.year <= 2100) maxCentral = std::max(maxCentral, seconds);
  }
  // The figures Astronomy.h states (measured: 1.5 s and 2.7 s).
  EXPECT_LE(maxCentral, 2.0);
  EXPECT_LE(maxAll, 3.0);
  std::printf("solar terms vs full VSOP87: max %.2f s in 1900-2100, %.2f s in 1800-2200\n",
              maxCentral, maxAll);
}

TEST(NewMoonsGolden, WithinSecondsOfElp) {
  auto moons = testing::readNewMoons();
  ASSERT_GT(moons.size(), 2490u);  // 1899..2101
  double maxDiff = 0, sum = 0;
  for (const auto& r : moons) {
    // Each fixture row gives lunation number k and its reference moment.
    double seconds = std::fabs(astro::newMoonJde(r.k) - r.jde) * 86400;
    maxDiff = std::max(maxDiff, seconds);
    sum += seconds;
  }
  EXPECT_LE(maxDiff, 2.0);
  std::printf("new moons vs ELP/MPP02: max %.1f s, mean %.1f s over %zu\n", maxDiff,
              sum / static_cast<double>(moons.size()), moons.size());
}

TEST(FindRoot, ConvergesWithinTheToleranceAndSavesEvaluations) {
  struct Case {
    const char* what;
    double (*f)(double);
    double root;
    astro::RootSearch search;
    int maxCalls;
  } cases[] = {
      // An exact slope: one evaluation, and the step from it is the answer.
      {"linear", [](double x) { return 2 * (x - 1); }, 1, {0, 3, 0.5, 2, 0, 0, 1e-12}, 1},
      // A poor first slope (the true one is 4 at the root), then secant steps.
      {"cubic",
       [](double x) { return x * x * x + x - 3; },
       1.2134116627622298,
       {0, 2, 1.5, 1, 3, 3, 1e-10},
       8},
      // A slope far too small throws the first steps out of the bracket: bisection takes over.
      {"steep",
       [](double x) { return std::tanh(50 * (x - 0.3)); },
       0.3,
       {-1, 1, 0.9, 0.01, 100, 100, 1e-9},
       40},
      // The shape of the events: an angle increasing at a slowly changing rate.
      {"angle",
       [](double x) { return 0.2 * x + 0.01 * std::sin(x) - 0.5; },
       2.468843058546086,
       {0, 5, 2.2, 0.2, 0.06, 0.05, 1e-9},
       5},
  };
  for (const auto& c : cases) {
    // Statics let the capture-free lambda reach the counter and the current function.
    static int calls;
    static double (*fn)(double);
    calls = 0;
    fn = c.f;
    // The comma expression counts each evaluation, then returns the function's value.
    double x = astro::findRoot([](double v) { return ++calls, fn(v); }, c.search);
    EXPECT_NEAR(x, c.root, c.search.tolerance) << c.what;
    // The bound on evaluations checks that the search saves work, not only that it converges.
    EXPECT_LE(calls, c.maxCalls) << c.what;
  }
}

TEST(DeltaT, FollowsTheObservationsAndStaysContinuous) {
  struct Case {
    double year, seconds;
  } observed[] = {{1800, 12.6}, {1850, 6.6},  {1900, -2.7},
                  {1950, 29.1}, {2000, 63.8}, {2020, 69.4}};
  // Each reference value must agree within half a second.
  for (const auto& c : observed)
    EXPECT_NEAR(astro::deltaTSeconds(c.year), c.seconds, 0.5) << c.year;
  double previous = astro::deltaTSeconds(1800);
  // Steps of 0.05 years across the whole range must never change the value by 0.2 s or more, so
  // there is no jump where pieces meet.
  for (double y = 1800.05; y < 2201; y += 0.05) {
    double v = astro::deltaTSeconds(y);
    EXPECT_LT(std::fabs(v - previous), 0.2) << y;
    previous = v;
  }
  // Past 2030 the value keeps rising through 2100 and 2200.
  EXPECT_GT(astro::deltaTSeconds(2200), astro::deltaTSeconds(2100));
  EXPECT_GT(astro::deltaTSeconds(2100), astro::deltaTSeconds(2030));
}

TEST(SolarTermMoment, PublishedMomentsToTheMinute) {
  struct Case {
    int year, n;
    DateTime minute;
  } cases[] = {
      {2014, 1, {2014, 2, 4, 6, 3, 0}},                                           // 立春
      {2000, 4, {2000, 3, 20, 15, 35, 0}},                                        // 春分
      {2023, 1, {2023, 2, 4, 10, 42, 0}},  {2025, 22, {2025, 12, 21, 23, 3, 0}},  // 冬至
      {2014, 23, {2014, 1, 5, 18, 24, 0}},  // 小寒, January of the same year
  };
  for (const auto& c : cases) {
    DateTime t = solarTermMoment(c.year, c.n);
    // Seconds are zeroed, so the comparison is to the minute.
    t.second = 0;
    EXPECT_EQ(t, c.minute) << c.year << " " << c.n;
  }
}

TEST(SolarTermMoment, YearsOutsideAndTermOrder) {
  // Years outside 1800 to 2200 give the date 100-01-01 00:00:00.
  EXPECT_EQ(solarTermMoment(1799, 22), (DateTime{100, 1, 1, 0, 0, 0}));
  EXPECT_EQ(solarTermMoment(2201, 23), (DateTime{100, 1, 1, 0, 0, 0}));
  // Term numbers outside 1 to 24 give a default DateTime.
  EXPECT_EQ(solarTermMoment(2014, 0), DateTime{});
  EXPECT_EQ(solarTermMoment(2014, 25), DateTime{});
  EXPECT_EQ(solarTermMoment(1800, 23).year, 1800);
  EXPECT_EQ(solarTermMoment(2200, 22).year, 2200);
  for (int year : {1800, 1899, 1950, 2101, 2200}) {
    // Terms 23 and 24 fall in January of the same calendar year.
    EXPECT_EQ(solarTermMoment(year, 23).month, 1);
    EXPECT_EQ(solarTermMoment(year, 24).month, 1);
    for (int n = 1; n < 22; ++n)
      EXPECT_LT(toSerialSeconds(solarTermMoment(year, n)),
                toSerialSeconds(solarTermMoment(year, n + 1)));
    // Term 24, in January, comes before term 1 of the same year.
    EXPECT_LT(toSerialSeconds(solarTermMoment(year, 24)),
              toSerialSeconds(solarTermMoment(year, 1)));
  }
  EXPECT_EQ(solarTermName(1), "立春");
  EXPECT_EQ(solarTermName(22), "冬至");
  EXPECT_EQ(solarTermName(24), "大寒");
  // An out-of-range number has an empty name.
  EXPECT_EQ(solarTermName(25), "");
}

}  // namespace
}  // namespace qiming
