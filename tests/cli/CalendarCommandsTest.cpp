// qiming-cli lunar / pillars / terms / zodiac / month / world-clock, run as a separate process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CliRun.h"
#include "calendar/CalendarService.h"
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

namespace {

// "%04d-%02d-%02d" of a day number's date, and the day after.
struct Day {
  int y, m, d;
  std::string text() const {
    char buf[40];  // room for any three ints, which the compiler asks for
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
  }
  void next() {
    if (++d > qiming::daysInMonth(y, m)) d = 1, m = m % 12 + 1, y += m == 1;
  }
};

// The busy commands write their lines from typed values and tables of their own; every day of
// the calendar's range and a week beyond each end must read as the named operations give it.
// A full-width line among them goes the general way and keeps its place.
TEST(CalendarCli, LunarOfEveryDayIsTheNamedOperations) {
  std::string input, expected;
  for (Day day{1899, 12, 25}; day.y < 2101 || day.d < 8; day.next()) {
    const std::string date = day.text();
    qiming::LunarDate lunar;
    const bool ok = qiming::solarToLunar(day.y, day.m, day.d, lunar);
    input += date + (day.d == 15 ? "\r\n" : "\n");
    expected += date + "\t" + std::to_string(lunar.year) + "\t" + std::to_string(lunar.month) +
                "\t" + std::to_string(lunar.day) + "\t" + (lunar.leap ? "1" : "0") + "\t" +
                (ok ? "1" : "0") + "\t" + (ok ? u8(qiming::lunarDateText(lunar)) : "") + "\n";
    if (date == "2023-04-01") {
      input += u8(" ２０２３-04-01 ") + "\n";  // full-width digits: no date, refused in place
      input += "\t2023/04/01 \n";
      expected += "2023/04/01\t2023\t2\t11\t1\t1\t" + u8("农历:二零二三年闰二月十一") + "\n";
    }
  }
  CliRun r = runCli("lunar", input);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(lineCount(r.err), 1);
  ASSERT_EQ(lineCount(r.out), lineCount(expected));
  EXPECT_TRUE(r.out == expected)
      << "first difference at byte "
      << std::mismatch(r.out.begin(), r.out.end(), expected.begin()).first - r.out.begin();
}

TEST(CalendarCli, PillarsOfEveryDayAroundItsBoundariesAreTheNamedOperations) {
  std::string input, expected;
  auto line = [](const qiming::DateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return std::string(buf);
  };
  auto add = [&](const qiming::DateTime& t) {
    input += line(t) + "\n";
    qiming::FourPillars p = qiming::fourPillarsOf(t);
    expected += line(t) + "\t";
    if (p.year.empty())
      expected += "\t\n";
    else
      expected += u8(p.year + " " + p.month + " " + p.day + " " + p.hour) + "\t" +
                  u8(qiming::nayinOf(p.year) + " " + qiming::nayinOf(p.month) + " " +
                     qiming::nayinOf(p.day) + " " + qiming::nayinOf(p.hour)) +
                  "\n";
  };
  // Every day at the hours around the day pillar's change at 23:00.
  for (Day day{1899, 12, 30}; day.y < 2101 || day.d < 3; day.next()) {
    add({day.y, day.m, day.d, 22, 59, 59});
    add({day.y, day.m, day.d, 23, 0, 0});
  }
  // Each term moment of some years and the second before it (the year and month pillars turn).
  for (int year : {1900, 1929, 2014, 2033, 2100}) {
    for (int n = 1; n <= 24; ++n) {
      const qiming::DateTime t = qiming::solarTermMoment(year, n);
      add(t);
      add(qiming::addSeconds(t, -1));
    }
  }
  CliRun r = runCli("pillars", input);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(lineCount(r.out), lineCount(expected));
  EXPECT_TRUE(r.out == expected)
      << "first difference at byte "
      << std::mismatch(r.out.begin(), r.out.end(), expected.begin()).first - r.out.begin();
}

TEST(CalendarCli, TermsOfEveryYearAreTheNamedOperations) {
  std::string input, expected;
  for (int year = qiming::kFirstTermYear - 2; year <= qiming::kLastTermYear + 2; ++year) {
    input += std::to_string(year) + "\n";
    for (int n = 1; n <= 24; ++n) {
      const qiming::DateTime t = qiming::solarTermMoment(year, n);
      char moment[48];
      std::snprintf(moment, sizeof moment, "%d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                    t.hour, t.minute, t.second);
      expected += std::to_string(n) + "\t" + u8(qiming::solarTermName(n)) + "\t" + moment + "\n";
    }
  }
  CliRun r = runCli("terms", input + u8("２０１４") + "\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.out == expected);
  EXPECT_NE(r.err.find(u8("２０１４")), std::string::npos);
}

}  // namespace
