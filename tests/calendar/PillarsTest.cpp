// The four pillars: rules at their boundaries and agreement with an independent reference.
#include <gtest/gtest.h>

#include "GoldenFixtures.h"
#include "calendar/CalendarService.h"

namespace qiming {
namespace {

FourPillars pillarsAt(const DateTime& t) { return fourPillarsOf(t); }
std::string joined(const FourPillars& p) {
  return p.year + " " + p.month + " " + p.day + " " + p.hour;
}

TEST(PillarsGolden, AgreeWithTheReferenceForRandomMoments) {
  auto records = testing::readPillars();
  ASSERT_GT(records.size(), 100u);
  int pillarMismatches = 0, nayinMismatches = 0;
  for (const auto& r : records) {
    FourPillars p = fourPillarsOf(r.year, r.month, r.day, r.hour, r.minute, r.second);
    const std::string* got[4] = {&p.year, &p.month, &p.day, &p.hour};
    for (int i = 0; i < 4; ++i) {
      if (*got[i] != r.pillars[i]) ++pillarMismatches;
      if (nayinOf(*got[i]) != r.nayin[i]) ++nayinMismatches;
    }
    if (pillarMismatches > 0 && pillarMismatches < 5) {
      EXPECT_EQ(joined(p),
                r.pillars[0] + " " + r.pillars[1] + " " + r.pillars[2] + " " + r.pillars[3])
          << r.year << "-" << r.month << "-" << r.day << " " << r.hour << ":" << r.minute;
    }
  }
  EXPECT_EQ(pillarMismatches, 0);
  EXPECT_EQ(nayinMismatches, 0);
  std::printf("pillars compared: %zu moments, %d pillar and %d nayin mismatches\n", records.size(),
              pillarMismatches, nayinMismatches);
}

TEST(Pillars, HourTwentyThreeStartsTheNextDaysZiHour) {
  // 2014-03-01 is a 辛未 day, 2014-03-02 a 壬申 day.
  EXPECT_EQ(joined(pillarsAt({2014, 3, 1, 0, 30, 0})), "甲午 丙寅 辛未 戊子");
  EXPECT_EQ(joined(pillarsAt({2014, 3, 1, 1, 0, 0})), "甲午 丙寅 辛未 己丑");
  EXPECT_EQ(joined(pillarsAt({2014, 3, 1, 8, 5, 0})), "甲午 丙寅 辛未 壬辰");
  EXPECT_EQ(joined(pillarsAt({2014, 3, 1, 22, 59, 59})), "甲午 丙寅 辛未 己亥");
  EXPECT_EQ(joined(pillarsAt({2014, 3, 1, 23, 0, 0})), "甲午 丙寅 壬申 庚子");
  EXPECT_EQ(joined(pillarsAt({2014, 3, 2, 0, 59, 59})), "甲午 丙寅 壬申 庚子");
}

TEST(Pillars, YearAndMonthChangeAtTheTermMoments) {
  // Both sides of 立春 2014: the year 癸巳 with its 乙丑 month, then 甲午 with 丙寅.
  DateTime lichun = solarTermMoment(2014, 1);
  FourPillars before = pillarsAt(addSeconds(lichun, -1));
  FourPillars after = pillarsAt(lichun);
  EXPECT_EQ(before.year + before.month, "癸巳乙丑");
  EXPECT_EQ(after.year + after.month, "甲午丙寅");
  // Both sides of 惊蛰 (term 3) and 大雪 (term 21); 冬至 (a principal term) changes nothing.
  EXPECT_EQ(pillarsAt(addSeconds(solarTermMoment(2014, 3), -1)).month, "丙寅");
  EXPECT_EQ(pillarsAt(solarTermMoment(2014, 3)).month, "丁卯");
  EXPECT_EQ(pillarsAt(addSeconds(solarTermMoment(2014, 21), -1)).month, "乙亥");
  EXPECT_EQ(pillarsAt(solarTermMoment(2014, 21)).month, "丙子");
  EXPECT_EQ(pillarsAt(solarTermMoment(2014, 22)).month, "丙子");
  // 小寒 of 2015 starts the 丑 month, still in the year 甲午: 丁丑.
  EXPECT_EQ(pillarsAt(addSeconds(solarTermMoment(2015, 23), -1)).month, "丙子");
  FourPillars xiaohan = pillarsAt(solarTermMoment(2015, 23));
  EXPECT_EQ(xiaohan.year + xiaohan.month, "甲午丁丑");
  // A 甲 or 己 year has 丙寅 as its 寅 month (2019 is 己亥).
  EXPECT_EQ(pillarsAt(addSeconds(solarTermMoment(2019, 1), 60)).month, "丙寅");
}

TEST(Pillars, EmptyOutsideTheRangeAndForMomentsThatDoNotExist) {
  // The last second before the range, though its day pillar (from 23:00) is the first day's.
  EXPECT_EQ(pillarsAt({1899, 12, 31, 23, 59, 59}), FourPillars{});
  EXPECT_EQ(pillarsAt({2101, 1, 1, 0, 0, 0}), FourPillars{});
  EXPECT_EQ(pillarsAt({2014, 2, 29, 12, 0, 0}), FourPillars{});
  EXPECT_EQ(pillarsAt({2014, 3, 1, 24, 0, 0}), FourPillars{});
  EXPECT_EQ(pillarsAt({2014, 3, 1, 12, 60, 0}), FourPillars{});
  // The first and last seconds of the range (lunar-javascript gives the same pillars).
  EXPECT_EQ(joined(pillarsAt({1900, 1, 1, 0, 0, 0})), "己亥 丙子 甲戌 甲子");
  FourPillars last = pillarsAt({2100, 12, 31, 23, 59, 59});
  EXPECT_EQ(joined(last), "庚申 戊子 戊申 壬子");
  EXPECT_EQ(nayinOf(last.day), "大驿土");
}

}  // namespace
}  // namespace qiming
