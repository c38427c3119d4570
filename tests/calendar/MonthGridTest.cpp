// The month model of the lunar month calendar against the calendar service: which days a page
// shows, what each cell says, and how the navigator steps.
#include <gtest/gtest.h>

#include "calendar/CivilDate.h"
#include "calendar/MonthGrid.h"

namespace qiming {
namespace {

CivilDay civil(int64_t n) {
  CivilDay d;
  civilFromDayNumber(n, d.year, d.month, d.day);
  return d;
}
int64_t number(const CivilDay& d) { return dayNumber(d.year, d.month, d.day); }

// What a cell's small text must be by the service: the term on its day, else the month's name
// on 初一 (闰 included), else the lunar day's name.
std::string expectedNote(const MonthCell& c) {
  int term = solarTermOnDay(c.date);
  if (term) return solarTermName(term);
  LunarDate l;
  if (!solarToLunar(c.date.year, c.date.month, c.date.day, l)) return "";
  return l.day == 1 ? lunarMonthTitle(l.month, l.leap) : lunarDayName(l.day);
}

TEST(MonthGrid, EveryGregorianPageAgreesWithTheCalendarService) {
  int pages = 0;
  for (int year = 1900; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      MonthPage page = monthPageOf(MonthView::Gregorian, {year, month, 1}, {year, month, 15});
      ++pages;
      const MonthCell& first = page.cells[0];
      ASSERT_EQ(first.weekday, 1) << year << "-" << month << ": a page starts on a Sunday";
      int64_t start = number(first.date);
      int inMonth = 0;
      for (int i = 0; i < kMonthPageCells; ++i) {
        const MonthCell& c = page.cells[static_cast<size_t>(i)];
        ASSERT_EQ(number(c.date), start + i);
        ASSERT_EQ(c.weekday, weekdayOf(c.date.year, c.date.month, c.date.day));
        ASSERT_EQ(c.weekend, c.weekday == 1 || c.weekday == 7);
        ASSERT_EQ(c.inMonth, c.date.year == year && c.date.month == month);
        inMonth += c.inMonth;
        LunarDate l;
        bool ok = solarToLunar(c.date.year, c.date.month, c.date.day, l);
        ASSERT_EQ(c.hasLunar, ok);
        if (ok) {
          ASSERT_EQ(c.lunar, l) << year << "-" << month << " cell " << i;
        }
        ASSERT_EQ(c.mainText, std::to_string(c.date.day));
        ASSERT_EQ(c.noteText, expectedNote(c))
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
        ASSERT_EQ(c.today, c.date == (CivilDay{year, month, 15}));
      }
      ASSERT_EQ(inMonth, daysInMonth(year, month));
      ASSERT_EQ(page.todayIndex >= 0, true);
      ASSERT_EQ(page.cells[static_cast<size_t>(page.selectedIndex)].date,
                (CivilDay{year, month, 1}));
    }
  }
  EXPECT_EQ(pages, 201 * 12);
}

TEST(MonthGrid, NamedDaysOfTheGregorianView) {
  struct Case {
    CivilDay day;
    const char* note;
  } cases[] = {
      {{2014, 1, 31}, "正月"},     // 春节
      {{2014, 10, 24}, "闰九月"},  // the first day of a leap month is marked
      {{2014, 10, 25}, "初二"},   {{2014, 3, 6}, "惊蛰"},
      {{2014, 3, 21}, "春分"},    {{2014, 3, 10}, "初十"},
      {{2014, 4, 19}, "二十"},    {{2014, 4, 20}, "谷雨"},
      {{2014, 4, 21}, "廿二"},    {{2014, 12, 22}, "冬至"},
      {{2015, 1, 20}, "大寒"},  // also 腊月初一: the term is named
      {{2015, 1, 21}, "初二"},    {{2023, 3, 22}, "闰二月"},
  };
  for (const Case& c : cases) {
    MonthPage page = monthPageOf(MonthView::Gregorian, c.day, {2000, 1, 1});
    const MonthCell& cell = page.cells[static_cast<size_t>(page.selectedIndex)];
    EXPECT_EQ(cell.noteText, c.note) << c.day.year << "-" << c.day.month << "-" << c.day.day;
  }
}

TEST(MonthGrid, TitlesAndTheSelectedDay) {
  MonthPage page = monthPageOf(MonthView::Gregorian, {2014, 3, 1}, {2014, 3, 1});
  EXPECT_EQ(page.title, "2014年3月");
  EXPECT_EQ(page.subtitle, "农历甲午年(马) 二月至三月");
  EXPECT_EQ(page.selectedDetail,
            "2014年3月1日 星期六  农历:二零一四年二月初一  甲午年 丙寅月 辛未日");
  EXPECT_EQ(page.selectedIndex, page.todayIndex);
  EXPECT_EQ(page.selectedIndex, 6);  // 1 March 2014 was a Saturday

  MonthPage leap = monthPageOf(MonthView::Lunar, {2014, 11, 1}, {2014, 3, 1});
  EXPECT_EQ(leap.title, "农历甲午年(马) 闰九月(小)");
  EXPECT_EQ(leap.subtitle, "公历2014年10月24日至11月21日");
  EXPECT_EQ(leap.todayIndex, -1);

  MonthPage turn = monthPageOf(MonthView::Gregorian, {2014, 1, 15}, {2014, 1, 1});
  EXPECT_EQ(turn.subtitle, "农历癸巳年(蛇) 腊月至甲午年(马) 正月");
}

TEST(MonthGrid, LunarPagesHoldExactlyOneLunarMonth) {
  for (int lunarYear : {1900, 1984, 2014, 2017, 2020, 2023, 2057, 2099}) {
    LunarYearMonths months;
    ASSERT_TRUE(lunarYearMonths(lunarYear, months));
    for (int i = 0; i < months.count; ++i) {
      LunarDate first{lunarYear, months.number[i], 1, months.leap[i]};
      CivilDay day;
      ASSERT_TRUE(lunarToSolar(first, day.year, day.month, day.day));
      // Any day of the month selects the same page.
      CivilDay middle = civil(number(day) + 12);
      MonthPage page = monthPageOf(MonthView::Lunar, middle, {});
      ASSERT_EQ(page.view, MonthView::Lunar);
      int inMonth = 0;
      for (const MonthCell& c : page.cells) {
        if (!c.inMonth) continue;
        ++inMonth;
        ASSERT_EQ(c.lunar.year, lunarYear);
        ASSERT_EQ(c.lunar.month, months.number[i]);
        ASSERT_EQ(c.lunar.leap, months.leap[i]);
        ASSERT_EQ(c.lunar.day, inMonth);
        // The lunar view writes the lunar day large and the Gregorian day (or the term) small.
        std::string main = c.lunar.day == 1 ? lunarMonthTitle(c.lunar.month, c.lunar.leap)
                                            : lunarDayName(c.lunar.day);
        ASSERT_EQ(c.mainText, main);
        int term = solarTermOnDay(c.date);
        std::string note = term              ? solarTermName(term)
                           : c.date.day == 1 ? std::to_string(c.date.month) + "月"
                                             : std::to_string(c.date.day);
        ASSERT_EQ(c.noteText, note);
      }
      ASSERT_EQ(inMonth, months.length[i]) << lunarYear << " month " << i;
    }
  }
}

TEST(MonthGrid, DaysOutsideTheRangeHaveNoLunarNotes) {
  // Selecting a day before the range selects its first day, 1900-01-01 (腊月初一 of 己亥).
  MonthPage page = monthPageOf(MonthView::Gregorian, {1899, 12, 15}, {});
  EXPECT_EQ(page.cells[static_cast<size_t>(page.selectedIndex)].date, (CivilDay{1900, 1, 1}));
  for (const MonthCell& c : page.cells) {
    bool before = number(c.date) < dayNumber(1900, 1, 1);
    EXPECT_EQ(c.hasLunar, !before);
    if (before) {
      EXPECT_EQ(c.noteText, solarTermName(solarTermOnDay(c.date)));
    }
  }
  MonthPage lunar = monthPageOf(MonthView::Lunar, {1900, 1, 1}, {});
  EXPECT_EQ(lunar.view, MonthView::Lunar);
  EXPECT_EQ(lunar.title, "农历己亥年(猪) 腊月(大)");
  MonthPage end = monthPageOf(MonthView::Gregorian, {2101, 1, 15}, {});
  EXPECT_EQ(end.cells[static_cast<size_t>(end.selectedIndex)].date, (CivilDay{2100, 12, 31}));
  for (const MonthCell& c : end.cells)
    EXPECT_EQ(c.hasLunar, number(c.date) <= dayNumber(2100, 12, 31));
}

TEST(MonthGrid, StepsInTheViewsOwnCalendar) {
  struct Case {
    MonthView view;
    CivilDay from;
    int months;
    CivilDay to;
  } cases[] = {
      {MonthView::Gregorian, {2014, 1, 31}, 1, {2014, 2, 28}},
      {MonthView::Gregorian, {2016, 3, 31}, -1, {2016, 2, 29}},
      {MonthView::Gregorian, {2014, 12, 5}, 1, {2015, 1, 5}},
      {MonthView::Gregorian, {1900, 2, 1}, -1, {1900, 1, 1}},
      {MonthView::Gregorian, {1900, 1, 15}, -1, {1900, 1, 1}},  // kept in the range
      {MonthView::Gregorian, {2100, 12, 1}, 1, {2100, 12, 31}},
      {MonthView::Lunar, {1900, 1, 10}, -1, {1900, 1, 1}},  // 1899's 冬月 is outside
      {MonthView::Lunar, {2100, 12, 20}, 1, {2100, 12, 31}},
      // Lunar view: 2014-10-20 is 九月廿七; the next month is 闰九月, then 十月.
      {MonthView::Lunar, {2014, 10, 20}, 1, {2014, 11, 19}},  // 闰九月廿七
      {MonthView::Lunar, {2014, 10, 20}, 2, {2014, 12, 18}},  // 十月廿七
      {MonthView::Lunar, {2014, 11, 19}, -1, {2014, 10, 20}},
      {MonthView::Lunar, {2014, 1, 31}, -1, {2014, 1, 1}},  // 正月初一 -> 腊月初一
  };
  for (const Case& c : cases) {
    CivilDay got = stepMonths(c.view, c.from, c.months);
    EXPECT_EQ(got, c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day << " by "
                         << c.months << ": " << got.year << "-" << got.month << "-" << got.day;
  }
  // A leap month's day steps a year to the same month, which is not leap there.
  CivilDay y = stepYears(MonthView::Lunar, {2014, 11, 19}, 1);
  LunarDate l;
  ASSERT_TRUE(solarToLunar(y.year, y.month, y.day, l));
  EXPECT_EQ(l, (LunarDate{2015, 9, 27, false}));
  EXPECT_EQ(stepYears(MonthView::Gregorian, {2016, 2, 29}, 1), (CivilDay{2017, 2, 28}));
  EXPECT_EQ(stepYears(MonthView::Lunar, {1902, 3, 1}, -5), firstShownDay());
}

}  // namespace
}  // namespace qiming
