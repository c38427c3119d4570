#pragma once
// The month page of the lunar month calendar: which 42 days it shows (six weeks from Sunday),
// what each day's cell says, the page's title lines and the line about the selected day. The
// calendar widget only paints a MonthPage; every date decision is made here, so the page can be
// checked against the calendar service without a window.
//
// Two views: the Gregorian view lays out a Gregorian month and notes each day's lunar day; the
// lunar view lays out one lunar month (初一 to its last day) and notes each day's Gregorian date.
// All texts are GBK.
#include <array>
#include <string>

#include "calendar/CalendarService.h"

namespace qiming {

enum class MonthView { Lunar = 0, Gregorian = 1 };

// A plain Gregorian date.
struct CivilDay {
  int year = 0, month = 0, day = 0;
  friend bool operator==(const CivilDay&, const CivilDay&) = default;
};

struct MonthCell {
  CivilDay date;
  int weekday = 0;        // 1 星期日 .. 7 星期六
  bool hasLunar = false;  // false outside the lunar calendar's range
  LunarDate lunar;
  std::string mainText;     // the large text: the Gregorian day (lunar view: the lunar day name)
  std::string noteText;     // the small text: lunar day, month name on 初一, or the solar term
  std::string termName;     // the solar term that falls on this day, or empty
  bool monthStart = false;  // 初一 of a lunar month (the note names the month, 闰 included)
  bool inMonth = false;     // the day belongs to the month the page shows
  bool weekend = false;
  bool today = false;
  bool selected = false;
};

struct MonthPage {
  MonthView view = MonthView::Gregorian;
  std::string title;           // 2014年3月 / 农历甲午年 闰九月
  std::string subtitle;        // the other calendar's view of the same page
  std::string selectedDetail;  // the selected day in both calendars with its pillars
  std::array<MonthCell, 42> cells;
  int selectedIndex = -1;
  int todayIndex = -1;
};

inline constexpr int kMonthPageCells = 42;

// The page of `view` that holds `selected`, marking `today`. A selected day outside the lunar
// calendar's range shows its Gregorian month in either view.
MonthPage monthPageOf(MonthView view, const CivilDay& selected, const CivilDay& today);

// The day `months` months before (negative) or after `from` in the view's own calendar, its day
// of month kept where the target month has it and otherwise the month's last day. The lunar view
// steps through leap months too. The result stays inside the range the calendar can show.
CivilDay stepMonths(MonthView view, const CivilDay& from, int months);
// The same day `years` years before or after (lunar view: the same lunar month and day).
CivilDay stepYears(MonthView view, const CivilDay& from, int years);
// The first and last day the month calendar offers.
CivilDay firstShownDay();
CivilDay lastShownDay();

// The solar term whose moment falls on a Gregorian day (1 立春 .. 24 大寒), 0 when none.
int solarTermOnDay(const CivilDay& day);
// The name of a lunar year in the cycle with its animal: 甲午年(马); empty outside the range.
std::string lunarYearName(int lunarYear);
// A lunar month's name with 闰 when leap and "月": 正月, 闰九月, 腊月.
std::string lunarMonthTitle(int month, bool leap);

}  // namespace qiming
