// What the calendar clock window shows: the card, the converter, the solar-term list, the world
// clock's text and the analogue clock's hands; and the explanations.
#include <gtest/gtest.h>

#include "calendar/CalendarClock.h"
#include "calendar/CalendarExplanations.h"

namespace qiming {
namespace {

TEST(CalendarCard, LinesOfOneReading) {
  // This reading is 2014-03-01 at 08:05:00, a Saturday.
  CalendarCard card = calendarCardOf({2014, 3, 1, 8, 5, 0});
  EXPECT_EQ(card.monthLine, "2014年3月");
  EXPECT_EQ(card.dayLine, "1");
  EXPECT_EQ(card.weekdayLine, "星期六");
  EXPECT_EQ(card.lunarLine, "农历:二零一四年二月初一");
  EXPECT_EQ(card.pillarsLine, "四柱:甲午 丙寅 辛未 壬辰");
  EXPECT_TRUE(card.weekend);
  EXPECT_FALSE(calendarCardOf({2014, 3, 3, 8, 5, 0}).weekend);  // Monday
  EXPECT_TRUE(calendarCardOf({2014, 3, 2, 8, 5, 0}).weekend);   // Sunday
  // A date that falls in a leap month shows 闰 before the month.
  EXPECT_EQ(calendarCardOf({2014, 11, 1, 8, 0, 0}).lunarLine, "农历:二零一四年闰九月初九");
  EXPECT_EQ(commonEraMonthLine({2014, 3, 1, 8, 5, 0}), "公元2014年3月");
  EXPECT_EQ(digitalClockText({2014, 3, 1, 8, 5, 0}), "08:05:00");
  EXPECT_EQ(digitalClockText({2014, 3, 1, 23, 59, 9}), "23:59:09");
}

TEST(Converter, PillarsOrThreeSpaces) {
  struct Case {
    DateTime t;
    const char* line;
  } cases[] = {
      {{2014, 3, 1, 8, 5, 0}, "甲午 丙寅 辛未 壬辰"},
      {{2014, 3, 1, 22, 59, 59}, "甲午 丙寅 辛未 己亥"},
      {{2014, 3, 1, 23, 0, 0}, "甲午 丙寅 壬申 庚子"},  // 23:00: the next day's 子 hour
      {{1899, 12, 31, 12, 0, 0}, "   "},                // before the range
      {{2101, 1, 1, 12, 0, 0}, "   "},
      {{2014, 3, 1, 25, 0, 0}, "   "},  // no such hour
  };
  // Every out-of-range or invalid time gives three spaces instead of pillars.
  for (const Case& c : cases) EXPECT_EQ(pillarsLine(fourPillarsOf(c.t)), c.line) << c.line;
  EXPECT_EQ(converterLunarCaption({2014, 2, 1, false}), "农历日期:2014年2月1日");
  EXPECT_EQ(converterLunarCaption({2014, 9, 11, true}), "农历日期:2014年闰9月11日");
}

TEST(SolarTermList, TwentyFourLinesOrTheNoDateValue) {
  std::vector<std::string> lines = solarTermListLines(2014);
  ASSERT_EQ(lines.size(), 24u);
  for (int n = 1; n <= 24; ++n)
    EXPECT_EQ(lines[n - 1], solarTermName(n) + ":" + DateTimeText(solarTermMoment(2014, n)));
  EXPECT_EQ(lines[0].substr(0, 5), "立春:");
  EXPECT_EQ(lines[0].substr(0, 15), "立春:2014年2月4");
  // For 1799, which is out of range, every line ends with the no-date value 100年1月1日.
  for (const std::string& line : solarTermListLines(1799))
    EXPECT_EQ(line.substr(line.find(':')), ":100年1月1日");
}

TEST(WorldClock, ValueTextsOfTheEdgeCases) {
  EXPECT_EQ(worldClockValueText({2014, 3, 1, 8, 5, 0}), "2014年3月1日8时5分 星期六");
  // At exactly midnight the time part is left out.
  EXPECT_EQ(worldClockValueText({2014, 3, 1, 0, 0, 0}), "2014年3月1日 星期六");
  EXPECT_EQ(worldClockValueText({2014, 2, 28, 17, 30, 0}), "2014年2月28日17时30分 星期五");
  EXPECT_EQ(std::string(kWorldClockZones[1].zone), "Europe/London");
}

TEST(AnalogueClock, HandsOnTheSmallCanvas) {
  struct Case {
    int inset;
    double angle;
    HandLine line;
  } cases[] = {
      {kHourHandInset, hourHandAngle(3, 0), {80, 80, 109, 80}},   // 29 px to the right
      {kHourHandInset, hourHandAngle(15, 0), {80, 80, 109, 80}},  // 15 h is 3 h
      {kHourHandInset, hourHandAngle(12, 0), {80, 80, 80, 51}},
      {kHourHandInset, hourHandAngle(6, 0), {80, 80, 80, 109}},
      {kMinuteHandInset, minuteHandAngle(0), {80, 80, 80, 39}},  // 41 px up
      {kMinuteHandInset, minuteHandAngle(45), {80, 80, 39, 80}},
      {kSecondHandInset, secondHandAngle(15), {80, 80, 127, 80}},  // 47 px
      {kSecondTailInset, secondHandAngle(15), {80, 80, 67, 80}},   // 13 px the other way
  };
  for (const Case& c : cases) {
    // A 160×160 canvas puts the centre at (80, 80). Each hand ends its length away from the centre
    // along the given angle.
    HandLine got = clockHandLine(160, 160, c.inset, c.angle);
    EXPECT_EQ(got, c.line) << c.inset << " " << c.angle << ": " << got.x2 << "," << got.y2;
  }
  // Half past: the hour hand stands halfway (3° per tenth of an hour).
  EXPECT_NEAR(hourHandAngle(3, 30), 15 * 3.14159265358979 / 180, 1e-9);
}

TEST(Explanations, TenAndSixParagraphsStartingAsGiven) {
  // Both lists are returned by reference.
  const auto& lunar = lunarCalendarExplanation();
  const auto& gregorian = gregorianCalendarExplanation();
  ASSERT_EQ(lunar.size(), 10u);
  ASSERT_EQ(gregorian.size(), 6u);
  EXPECT_EQ(
      lunar[0],
      "    中国是世界上最古老的文明国家之一，农历又称阴历、太阴历，是我国除四大发明之外的另一项伟大的发明。");
  EXPECT_EQ(
      gregorian[0],
      "    公历传自欧洲，又称阳历，公元，西元，以西元的称法更为准确一些。西方人将基督的诞生年定为公元一年。");
  for (const auto* all : {&lunar, &gregorian})
    for (const std::string& p : *all) EXPECT_EQ(p.substr(0, 4), "    ");
  std::string joined = joinParagraphs(gregorian);
  // joinParagraphs puts \r\n\r\n straight after the first paragraph.
  EXPECT_EQ(joined.find("\r\n\r\n"), gregorian[0].size());
}

}  // namespace
}  // namespace qiming
