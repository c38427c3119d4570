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
  ASSERT_EQ(terms.size(), 200u * 24);
  double maxRecent = 0, maxAll = 0;
  for (const auto& r : terms) {
    double ours = detail::termYear(r.year).jde[detail::chronologicalTermIndex(r.n)];
    double seconds = std::fabs(ours - r.jde) * 86400;
    maxAll = std::max(maxAll, seconds);
    if (r.year >= 1900 && r.year <= 2025) maxRecent = std::max(maxRecent, seconds);
  }
  EXPECT_LE(maxRecent, 5.0);
  EXPECT_LE(maxAll, 60.0);
  std::printf("solar terms vs full VSOP87: max %.2f s in 1900-2025, %.2f s in 1880-2079\n",
              maxRecent, maxAll);
}

TEST(NewMoonsGolden, WithinSecondsOfElp) {
  auto moons = testing::readNewMoons();
  ASSERT_GT(moons.size(), 70u);
  double maxDiff = 0, sum = 0;
  for (const auto& r : moons) {
    double seconds = std::fabs(astro::newMoonJde(r.k) - r.jde) * 86400;
    maxDiff = std::max(maxDiff, seconds);
    sum += seconds;
  }
  EXPECT_LE(maxDiff, 3.0);
  std::printf("new moons vs ELP/MPP02: max %.1f s, mean %.1f s over %zu\n", maxDiff,
              sum / static_cast<double>(moons.size()), moons.size());
}

TEST(DeltaT, FollowsTheObservationsAndStaysContinuous) {
  struct Case {
    double year, seconds;
  } observed[] = {{1900, -2.7}, {1950, 29.1}, {2000, 63.8}, {2020, 69.4}};
  for (const auto& c : observed)
    EXPECT_NEAR(astro::deltaTSeconds(c.year), c.seconds, 0.5) << c.year;
  double previous = astro::deltaTSeconds(1880);
  for (double y = 1880.05; y < 2080; y += 0.05) {
    double v = astro::deltaTSeconds(y);
    EXPECT_LT(std::fabs(v - previous), 0.2) << y;
    previous = v;
  }
  EXPECT_GT(astro::deltaTSeconds(2079), astro::deltaTSeconds(2030));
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
    t.second = 0;
    EXPECT_EQ(t, c.minute) << c.year << " " << c.n;
  }
}

TEST(SolarTermMoment, YearsOutsideAndTermOrder) {
  EXPECT_EQ(solarTermMoment(1879, 1), (DateTime{100, 1, 1, 0, 0, 0}));
  EXPECT_EQ(solarTermMoment(2080, 24), (DateTime{100, 1, 1, 0, 0, 0}));
  EXPECT_EQ(solarTermMoment(2014, 0), DateTime{});
  EXPECT_EQ(solarTermMoment(2014, 25), DateTime{});
  EXPECT_EQ(solarTermMoment(1880, 23).year, 1880);
  EXPECT_EQ(solarTermMoment(2079, 22).year, 2079);
  for (int year : {1880, 1950, 2079}) {
    EXPECT_EQ(solarTermMoment(year, 23).month, 1);
    EXPECT_EQ(solarTermMoment(year, 24).month, 1);
    for (int n = 1; n < 22; ++n)
      EXPECT_LT(toSerialSeconds(solarTermMoment(year, n)),
                toSerialSeconds(solarTermMoment(year, n + 1)));
    EXPECT_LT(toSerialSeconds(solarTermMoment(year, 24)),
              toSerialSeconds(solarTermMoment(year, 1)));
  }
  EXPECT_EQ(solarTermName(1), "立春");
  EXPECT_EQ(solarTermName(22), "冬至");
  EXPECT_EQ(solarTermName(24), "大寒");
  EXPECT_EQ(solarTermName(25), "");
}

}  // namespace
}  // namespace qiming
