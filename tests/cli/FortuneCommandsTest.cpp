// qiming-cli almanac / birth-plan / festivals / zodiac-table, run as a separate process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CliRun.h"
#include "text/Encoding.h"

namespace {

using qiming::testing::runCli;

std::string u8(const std::string& gbk) { return qiming::gbkToUtf8(gbk); }

int lineCount(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(FortuneCli, AlmanacPrintsTheYearsTable) {
  auto r = runCli("almanac 2012");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find(u8("星期四"))),
            u8("2012年黄道吉日表\n\n2012年1月5日 农历12月(小)12日  "));
  EXPECT_EQ(lineCount(r.out), 2 + 123);
  for (const char* bad : {"1901", "2049", "abc", "''"}) {
    auto b = runCli(std::string("almanac ") + bad);
    EXPECT_EQ(b.exitCode, 2) << bad;
    EXPECT_EQ(b.out, "") << bad;
    EXPECT_NE(b.err, "") << bad;
  }
}

TEST(FortuneCli, BirthPlanGreetsAndAdvises) {
  auto r = runCli(u8("birth-plan 18 小王子 小芳"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out,
            u8("亲爱的小芳,你好\n您如果想生个小王子，那么建议您在农历 今年 ：二月 四月 五月 六月 "
               "七月 八月 九月 十月 十一月 十二月   明年：一月 三月 六月 七月 八月 九月 十月  "
               "怀孕的话机会比较大！\n"));
  for (const char* bad : {"birth-plan 17 小王子", "birth-plan 22 男", "birth-plan 22"}) {
    auto b = runCli(u8(bad));
    EXPECT_EQ(b.exitCode, 2) << bad;
    EXPECT_EQ(b.out, "") << bad;
  }
}

TEST(FortuneCli, FestivalsAndZodiacTable) {
  auto f = runCli("festivals");
  EXPECT_EQ(f.exitCode, 0);
  EXPECT_EQ(lineCount(f.out), 12);
  EXPECT_EQ(f.out.substr(0, f.out.find('\n')), u8("新年元旦[01/01] 腊八节[农历十二月初八]   "));
  auto z = runCli("zodiac-table");
  EXPECT_EQ(z.exitCode, 0);
  EXPECT_EQ(lineCount(z.out), 19);
  EXPECT_EQ(z.out.substr(z.out.size() - 26), "2099 2100 2101 2102 2103 \n");
}

}  // namespace
