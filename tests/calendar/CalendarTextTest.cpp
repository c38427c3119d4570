// Date-time texts, the text-to-date-time conversion, cycle names, nayin, zodiac and the
// Gregorian helpers.
#include <gtest/gtest.h>

#include "calendar/CalendarService.h"

namespace qiming {
namespace {

TEST(DateTimeText, WritesOnlyTheTimePartsThatAreNotZero) {
  struct Case {
    DateTime t;
    const char* text;
  } cases[] = {
      {{2014, 3, 1, 8, 5, 0}, "2014年3月1日8时5分"},
      {{2014, 3, 1, 0, 0, 0}, "2014年3月1日"},
      {{2014, 3, 1, 8, 0, 0}, "2014年3月1日8时"},
      {{2014, 3, 1, 8, 0, 7}, "2014年3月1日8时0分7秒"},
      {{2014, 3, 1, 0, 5, 0}, "2014年3月1日0时5分"},
      {{2014, 12, 31, 23, 59, 59}, "2014年12月31日23时59分59秒"},
      {{100, 1, 1, 0, 0, 0}, "100年1月1日"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTimeText(c.t), c.text);
}

TEST(DateTimeText, WorldClockRowOfTheEdgeCase) {
  // At 08:05:00 on 1 March 2014 the Beijing row reads the date-time and the weekday.
  DateTime t{2014, 3, 1, 8, 5, 0};
  EXPECT_EQ(DateTimeText(t) + " " + weekdayName(weekdayOf(2014, 3, 1)),
            "2014年3月1日8时5分 星期六");
  // At 01:30 London (-8 h) shows the previous day at 17:30 with that day's weekday.
  DateTime london = addSeconds(DateTime{2014, 3, 1, 1, 30, 0}, -8 * 3600);
  EXPECT_EQ(
      DateTimeText(london) + " " + weekdayName(weekdayOf(london.year, london.month, london.day)),
      "2014年2月28日17时30分 星期五");
}

TEST(WeekdayName, CountsFromSundayAndIsEmptyOutside) {
  const char* names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(weekdayName(n), names[n - 1]);
  EXPECT_EQ(weekdayName(0), "");
  EXPECT_EQ(weekdayName(8), "");
  EXPECT_EQ(weekdayName(-1), "");
}

TEST(LunarDateText, NamesYearMonthAndDay) {
  struct Case {
    LunarDate d;
    const char* text;
  } cases[] = {
      {{2014, 1, 1, false}, "农历:二零一四年正月初一"},
      {{2014, 1, 10, false}, "农历:二零一四年正月初十"},
      {{2014, 11, 20, false}, "农历:二零一四年十一月二十"},
      {{2014, 12, 21, false}, "农历:二零一四年腊月廿一"},
      {{2014, 10, 30, false}, "农历:二零一四年十月三十"},
      {{2014, 9, 19, false}, "农历:二零一四年九月十九"},
      {{2014, 9, 11, true}, "农历:二零一四年闰九月十一"},  // a leap month is marked
      {{2014, 9, 11, false}, "农历:二零一四年九月十一"},
      {{1900, 2, 29, false}, "农历:一九零零年二月廿九"},
  };
  for (const auto& c : cases) EXPECT_EQ(lunarDateText(c.d), c.text);
}

TEST(LunarNames, MonthAndDayNamesForTheMonthGrid) {
  const char* months[] = {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "腊"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(lunarMonthName(m), months[m - 1]);
  EXPECT_EQ(lunarMonthName(0), "");
  EXPECT_EQ(lunarMonthName(13), "");
  struct Case {
    int day;
    const char* name;
  } days[] = {{1, "初一"},  {9, "初九"},  {10, "初十"}, {11, "十一"}, {19, "十九"}, {20, "二十"},
              {21, "廿一"}, {29, "廿九"}, {30, "三十"}, {0, ""},      {31, ""}};
  for (const auto& c : days) EXPECT_EQ(lunarDayName(c.day), c.name) << c.day;
}

TEST(ParseDateTimeText, ReadsTheProgramsForms) {
  struct Case {
    const char* text;
    DateTime t;
  } cases[] = {
      {"2014年3月1日8时5分", {2014, 3, 1, 8, 5, 0}},
      {"2014年3月1日", {2014, 3, 1, 0, 0, 0}},
      {"2014年3月1日8时", {2014, 3, 1, 8, 0, 0}},
      {"2014年3月1日8时0分7秒", {2014, 3, 1, 8, 0, 7}},
      {"2014年03月01日 08时05分09秒", {2014, 3, 1, 8, 5, 9}},
      {" 2014年3月1日23时59分59秒 ", {2014, 3, 1, 23, 59, 59}},
      {"２０１４年３月１日", {2014, 3, 1, 0, 0, 0}},
      {"2014-03-01 08:05:07", {2014, 3, 1, 8, 5, 7}},
      {"2014/3/1 8:5:7", {2014, 3, 1, 8, 5, 7}},
      {"2014-3-1 8:05", {2014, 3, 1, 8, 5, 0}},
      {"2014/03/01", {2014, 3, 1, 0, 0, 0}},
      {"2000-02-29 00:00:00", {2000, 2, 29, 0, 0, 0}},
      {"9999-12-31 23:59:59", {9999, 12, 31, 23, 59, 59}},
  };
  for (const auto& c : cases) {
    DateTime t;
    EXPECT_TRUE(parseDateTimeText(c.text, t)) << c.text;
    EXPECT_EQ(t, c.t) << c.text;
  }
}

TEST(ParseDateTimeText, RefusesWhatIsNoDateTime) {
  const char* texts[] = {"",
                         "   ",
                         "abc",
                         "2014",
                         "2014年3月",
                         "2014年2月30日",
                         "1900-02-29",
                         "2014-13-01",
                         "2014-03-01 24:00:00",
                         "2014-03-01 08:60",
                         "2014-03/01",
                         "2014-03-0108:05",
                         "2014年3月1日8时5秒",
                         "2014年3月1日时分秒",
                         "99-01-01",
                         "2014-03-01 08:05:07x",
                         "12345-01-01",
                         "2014年3月1日8时5分7秒8"};
  for (const char* text : texts) {
    DateTime t{2014, 3, 1, 8, 5, 0};
    EXPECT_FALSE(parseDateTimeText(text, t)) << text;
    EXPECT_EQ(t, DateTime{}) << text;
  }
}

TEST(ParseDateTimeText, ReadsBackEveryDateTimeText) {
  for (int64_t s = toSerialSeconds({1999, 12, 31, 0, 0, 0});
       s < toSerialSeconds({2000, 1, 2, 0, 0, 0}); s += 997) {
    DateTime t = fromSerialSeconds(s), back;
    ASSERT_TRUE(parseDateTimeText(DateTimeText(t), back)) << DateTimeText(t);
    EXPECT_EQ(back, t);
  }
}

TEST(CycleName, NumbersTheSixtyPairs) {
  EXPECT_EQ(cycleName(1), "甲子");
  EXPECT_EQ(cycleName(2), "乙丑");
  EXPECT_EQ(cycleName(11), "甲戌");
  EXPECT_EQ(cycleName(31), "甲午");
  EXPECT_EQ(cycleName(60), "癸亥");
  EXPECT_EQ(cycleName(0), "");
  EXPECT_EQ(cycleName(61), "");
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(cycleIndexOf(cycleName(n)), n);
  EXPECT_EQ(cycleIndexOf("甲丑"), 0);
}

TEST(NayinOf, StandardTableWithTheProgramsSpellings) {
  struct Case {
    const char* pair;
    const char* nayin;
  } cases[] = {
      {"甲子", "海中金"}, {"乙丑", "海中金"}, {"丙寅", "炉中火"}, {"甲辰", "佛灯火"},
      {"乙巳", "佛灯火"}, {"壬寅", "金泊金"}, {"癸卯", "金泊金"}, {"壬子", "桑松木"},
      {"癸丑", "桑松木"}, {"甲午", "沙中金"}, {"戊午", "天上火"}, {"癸亥", "大海水"},
      {"甲丑", ""},       {"", ""},           {"甲子 ", ""},      {"甲", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(nayinOf(c.pair), c.nayin) << c.pair;
  // Two pairs per name, in cycle order.
  for (int n = 1; n <= 60; n += 2) EXPECT_EQ(nayinOf(cycleName(n)), nayinOf(cycleName(n + 1)));
}

TEST(ZodiacOfYear, AnimalAndPosition) {
  struct Case {
    int year;
    const char* animal;
    int position;
  } cases[] = {{2014, "马", 7}, {2020, "鼠", 1}, {2019, "猪", 12}, {1984, "鼠", 1},
               {4, "鼠", 1},    {3, "猪", 12},   {1, "鸡", 10},    {1901, "牛", 2}};
  for (const auto& c : cases) {
    Zodiac z = zodiacOfYear(c.year);
    EXPECT_EQ(z.animal, c.animal) << c.year;
    EXPECT_EQ(z.position, c.position) << c.year;
  }
}

TEST(GregorianHelpers, DaysWeekdaysAndShifts) {
  EXPECT_EQ(weekdayOf(2000, 1, 1), 7);  // Saturday
  EXPECT_EQ(weekdayOf(2014, 3, 2), 1);  // Sunday
  EXPECT_EQ(weekdayOf(1901, 2, 19), 3);
  EXPECT_TRUE(isValidDate(2000, 2, 29));
  EXPECT_FALSE(isValidDate(1900, 2, 29));
  EXPECT_FALSE(isValidDate(2014, 4, 31));
  EXPECT_EQ(daysInMonth(2014, 13), 0);
  EXPECT_EQ(addSeconds({1900, 2, 28, 12, 0, 0}, 86400), (DateTime{1900, 3, 1, 12, 0, 0}));
  EXPECT_EQ(addSeconds({2000, 2, 28, 12, 0, 0}, 86400), (DateTime{2000, 2, 29, 12, 0, 0}));
  EXPECT_EQ(addSeconds({2014, 12, 31, 23, 59, 59}, 1), (DateTime{2015, 1, 1, 0, 0, 0}));
  EXPECT_EQ(addSeconds({2015, 1, 1, 0, 0, 0}, -1), (DateTime{2014, 12, 31, 23, 59, 59}));
  EXPECT_EQ(toSerialSeconds({1, 1, 1, 0, 0, 0}), 0);
  EXPECT_EQ(fromSerialSeconds(toSerialSeconds({9999, 12, 31, 23, 59, 59})),
            (DateTime{9999, 12, 31, 23, 59, 59}));
}

}  // namespace
}  // namespace qiming
