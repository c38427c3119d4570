// qiming-cli lunar / pillars / terms / zodiac / month / world-clock, run as a separate process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CliRun.h"
#include "text/Encoding.h"

namespace {

using CliRun = qiming::testing::CliResult;
using qiming::testing::runCli;

// The CLI speaks UTF-8; literals here are GBK.
std::string u8(const std::string& gbk) { return qiming::gbkToUtf8(gbk); }

int lineCount(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(CalendarCli, LunarAnswersGoodLinesAndReportsBadOnes) {
  CliRun r = runCli("lunar", "2014-03-01\nabc\n\n2023-04-01\n2014-02-30\n1899-12-31\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, u8("2014-03-01\t2014\t2\t1\t0\t1\t农历:二零一四年二月初一\n"
                      "2023-04-01\t2023\t2\t11\t1\t1\t农历:二零二三年闰二月十一\n"
                      "1899-12-31\t0\t0\t0\t0\t0\t\n"));
  EXPECT_EQ(lineCount(r.err), 3);
  EXPECT_NE(r.err.find("abc"), std::string::npos);
  EXPECT_NE(r.err.find("2014-02-30"), std::string::npos);
}

TEST(CalendarCli, PillarsAndTheirNayin) {
  CliRun r =
      runCli("pillars '2014-03-01 08:05:00' '2014-03-01 23:30:00' '2101-01-01 00:00:00'", "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, u8("2014-03-01 08:05:00\t甲午 丙寅 辛未 壬辰\t沙中金 炉中火 路旁土 长流水\n"
                      "2014-03-01 23:30:00\t甲午 丙寅 壬申 庚子\t沙中金 炉中火 剑锋金 壁上土\n"
                      "2101-01-01 00:00:00\t\t\n"));
  EXPECT_EQ(r.err, "");
  CliRun bad = runCli("pillars", "2014-03-01 25:00:00\n2014-03-01 08:05:00\n");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(lineCount(bad.out), 1);
  EXPECT_EQ(lineCount(bad.err), 1);
}

TEST(CalendarCli, TermsAndZodiac) {
  CliRun r = runCli("terms 2014 1799", "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(lineCount(r.out), 48);
  EXPECT_EQ(r.out.substr(0, r.out.find(u8("06:03:"))), u8("1\t立春\t2014-02-04 "));
  EXPECT_NE(r.out.find(u8("24\t大寒\t100-01-01 00:00:00\n")), std::string::npos);
  CliRun z = runCli("zodiac", "2014\nx\n2020\n");
  EXPECT_EQ(z.exitCode, 2);
  EXPECT_EQ(z.out, u8("2014\t马\n2020\t鼠\n"));
}

}  // namespace

namespace {

TEST(CalendarCli, MonthOneLineADayWithLeapMonthsAndTerms) {
  CliRun r = runCli("month 2014-10 2014-13", "");
  EXPECT_EQ(r.exitCode, 2);
  ASSERT_EQ(lineCount(r.out), 31);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1),
            u8("2014-10-01\t星期三\t农历:二零一四年九月初八\t\t乙巳\n"));
  EXPECT_NE(r.out.find(u8("2014-10-08\t星期三\t农历:二零一四年九月十五\t寒露\t")),
            std::string::npos);
  EXPECT_NE(r.out.find(u8("2014-10-24\t星期五\t农历:二零一四年闰九月初一\t\t戊辰\n")),
            std::string::npos);
  EXPECT_NE(r.err.find("2014-13"), std::string::npos);
  // Days before the lunar calendar's first have no lunar text.
  CliRun early = runCli("month 1899-12", "");
  EXPECT_EQ(early.exitCode, 0);
  EXPECT_EQ(lineCount(early.out), 31);
  EXPECT_EQ(early.out.substr(0, early.out.find('\n') + 1), u8("1899-12-01\t星期五\t\t\t\n"));
  // A month far outside the calendar's range is still its own month.
  CliRun old = runCli("month 1700-01", "");
  EXPECT_EQ(lineCount(old.out), 31);
  EXPECT_EQ(old.out.substr(0, old.out.find('\n') + 1), u8("1700-01-01\t星期五\t\t\t\n"));
}

TEST(CalendarCli, WorldClockUsesTheTimeZonesInJanuaryAndJuly) {
  CliRun r = runCli("world-clock 2014-01-15T12:00:00Z 2014-07-15T02:30:15Z", "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, u8("中国北京标准时间:\t2014年1月15日20时 星期三\n"
                      "英国伦敦标准时间:\t2014年1月15日12时 星期三\n"
                      "西雅图标准时间:\t2014年1月15日4时 星期三\n"
                      "美国纽约标准时间:\t2014年1月15日7时 星期三\n"
                      "中国北京标准时间:\t2014年7月15日10时30分15秒 星期二\n"
                      "英国伦敦标准时间:\t2014年7月15日3时30分15秒 星期二\n"
                      "西雅图标准时间:\t2014年7月14日19时30分15秒 星期一\n"
                      "美国纽约标准时间:\t2014年7月14日22时30分15秒 星期一\n"));
  CliRun bad = runCli("world-clock", "2014-07-15 02:30:15\n");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.out, "");
}

}  // namespace
