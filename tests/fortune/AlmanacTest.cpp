// The almanac of auspicious days against an independent calendar's facts for every day of
// 2012, 2023 and 2033 (tests/fixtures/fortune/almanac_days.txt, from lunar-javascript).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fortune/Almanac.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

struct OracleDay {
  int year, month, day;
  int lunarMonth, leap, monthLength, lunarDay, weekday;           // weekday 0 = Sunday
  std::string pillar, clashAnimal, clashPillar, sha, god, value;  // GBK
};

std::vector<OracleDay> readOracle() {
  std::ifstream in(std::string(QIMING_FIXTURES) + "/fortune/almanac_days.txt");
  std::vector<OracleDay> days;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(utf8ToGbk(line));
    OracleDay d{};
    char dash1, dash2;
    fields >> d.year >> dash1 >> d.month >> dash2 >> d.day >> d.lunarMonth >> d.leap >>
        d.monthLength >> d.lunarDay >> d.weekday >> d.pillar >> d.clashAnimal >> d.clashPillar >>
        d.sha >> d.god >> d.value;
    if (fields) days.push_back(d);
  }
  return days;
}

TEST(Almanac, EveryFieldAgreesWithTheOracle) {
  std::vector<OracleDay> oracle = readOracle();
  ASSERT_EQ(oracle.size(), 366u + 365u + 365u);
  int mismatches = 0;
  for (const OracleDay& o : oracle) {
    AlmanacDay d;
    ASSERT_TRUE(almanacDayOf(o.year, o.month, o.day, d));
    bool same = d.lunar.month == o.lunarMonth && d.lunar.leap == (o.leap == 1) &&
                d.lunarMonthLength == o.monthLength && d.lunar.day == o.lunarDay &&
                d.weekday == o.weekday + 1 && d.dayPillar == o.pillar &&
                d.clashAnimal == o.clashAnimal && d.clashPillar == o.clashPillar &&
                d.shaDirection == o.sha && d.dayGod == o.god && d.buildValue == o.value;
    if (!same && ++mismatches <= 5)
      ADD_FAILURE() << o.year << "-" << o.month << "-" << o.day << ": " << gbkToUtf8(almanacLine(d))
                    << " " << gbkToUtf8(d.dayGod + d.buildValue) << " vs "
                    << gbkToUtf8(o.god + o.value);
  }
  EXPECT_EQ(mismatches, 0);
}

// The written rule applied to the oracle's own gods and values picks the very days we list.
TEST(Almanac, AuspiciousDaysFollowTheWrittenRule) {
  const std::set<std::string> yellow = {"青龙", "明堂", "金匮", "天德", "玉堂", "司命"};
  const std::set<std::string> vetoes = {"建", "破", "收", "闭"};
  for (const OracleDay& o : readOracle()) {
    AlmanacDay d;
    ASSERT_TRUE(almanacDayOf(o.year, o.month, o.day, d));
    bool expected = yellow.count(o.god) && !vetoes.count(o.value);
    EXPECT_EQ(d.auspicious, expected) << o.year << "-" << o.month << "-" << o.day;
    EXPECT_EQ(d.yellowPath, yellow.count(o.god) == 1);
  }
}

TEST(Almanac, TableOf2012) {
  std::string table = auspiciousDaysTable(2012);
  std::vector<std::string> lines = splitText(table, "\r\n");
  // Heading, empty line, the days, then the three empty pieces of the closing CR LFs.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "2012年黄道吉日表");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "2012年1月5日 农历12月(小)12日  星期四 冲羊(己未)煞东  ");
  EXPECT_EQ(table.substr(table.size() - 6), "\r\n\r\n\r\n");
  size_t last = lines.size() - 4;
  EXPECT_EQ(lines[last], "2012年12月30日 农历11月(大)18日  星期日 冲羊(己未)煞东  ");
  EXPECT_EQ(last - 2 + 1, 123u);
}

TEST(Almanac, LinesOfLeapAndLongMonths) {
  struct Case {
    int y, m, d;
    const char* line;
  };
  const Case cases[] = {
      {2023, 3, 22, "2023年3月22日 农历02月(闰)01日  星期三 冲鸡(癸酉)煞西  "},
      {2033, 12, 22, "2033年12月22日 农历11月(闰)01日  星期四 冲牛(辛丑)煞西  "},
      {2012, 1, 23, "2012年1月23日 农历01月(大)01日  星期一 冲牛(丁丑)煞西  "},
  };
  for (const auto& c : cases) {
    AlmanacDay d;
    ASSERT_TRUE(almanacDayOf(c.y, c.m, c.d, d));
    EXPECT_EQ(almanacLine(d), c.line) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(Almanac, YearsOutsideTheCalendarGiveNoTable) {
  EXPECT_EQ(auspiciousDaysTable(kFirstAlmanacYear - 1), "");
  EXPECT_EQ(auspiciousDaysTable(kLastAlmanacYear + 1), "");
  EXPECT_NE(auspiciousDaysTable(kLastAlmanacYear), "");
  AlmanacDay d;
  EXPECT_FALSE(almanacDayOf(2012, 2, 30, d));
  EXPECT_FALSE(almanacDayOf(2049, 1, 1, d));
}

}  // namespace
}  // namespace qiming
