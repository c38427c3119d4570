// The month pages of the lunar month calendar, from the lunar calendar and the solar terms.
#include "calendar/MonthGrid.h"

#include <algorithm>

#include "calendar/CivilDate.h"

namespace qiming {

namespace {

constexpr const char* kDash = "至";

int64_t dayNumberOf(const CivilDay& d) { return dayNumber(d.year, d.month, d.day); }

CivilDay civilDayOf(int64_t n) {
  CivilDay d;
  civilFromDayNumber(n, d.year, d.month, d.day);
  return d;
}

CivilDay clampToShown(const CivilDay& d) {
  int64_t n = std::clamp(dayNumberOf(d), dayNumberOf(firstShownDay()), dayNumberOf(lastShownDay()));
  return civilDayOf(n);
}

std::string decimal(int n) { return std::to_string(n); }

std::string civilText(const CivilDay& d) {
  return decimal(d.year) + "年" + decimal(d.month) + "月" + decimal(d.day) + "日";
}

// The days a page shows: its month's first day and length in the view's calendar.
struct PageSpan {
  int64_t first = 0;
  int length = 0;
  bool lunar = false;
  LunarDate lunarMonth;  // day 1 of the lunar month shown (lunar pages only)
};

PageSpan spanOf(MonthView view, const CivilDay& selected) {
  LunarDate lunar;
  if (view == MonthView::Lunar &&
      solarToLunar(selected.year, selected.month, selected.day, lunar)) {
    int y, m, d;
    LunarDate first{lunar.year, lunar.month, 1, lunar.leap};
    if (lunarToSolar(first, y, m, d))
      return {dayNumber(y, m, d), lunarMonthLength(lunar.year, lunar.month, lunar.leap), true,
              first};
  }
  return {dayNumber(selected.year, selected.month, 1),
          daysInMonth(selected.year, selected.month),
          false,
          {}};
}

// Solar terms of the 42 days from `start`: term number per cell, 0 for none.
std::array<int, kMonthPageCells> termsFrom(int64_t start) {
  std::array<int, kMonthPageCells> terms{};
  CivilDay a = civilDayOf(start), b = civilDayOf(start + kMonthPageCells - 1);
  for (int year = a.year; year <= b.year; ++year) {
    for (int n = 1; n <= 24; ++n) {
      DateTime t = solarTermMoment(year, n);
      if (t.year != year) continue;  // outside the years the terms are computed for
      int64_t i = dayNumber(t.year, t.month, t.day) - start;
      if (i >= 0 && i < kMonthPageCells) terms[static_cast<size_t>(i)] = n;
    }
  }
  return terms;
}

void fillCell(MonthCell& c, MonthView view, int64_t n, int term) {
  c.date = civilDayOf(n);
  c.weekday = weekdayOf(c.date.year, c.date.month, c.date.day);
  c.weekend = c.weekday == 1 || c.weekday == 7;
  c.hasLunar = solarToLunar(c.date.year, c.date.month, c.date.day, c.lunar);
  c.monthStart = c.hasLunar && c.lunar.day == 1;
  c.termName = solarTermName(term);
  std::string lunarNote = !c.hasLunar    ? std::string()
                          : c.monthStart ? lunarMonthTitle(c.lunar.month, c.lunar.leap)
                                         : lunarDayName(c.lunar.day);
  if (view == MonthView::Gregorian || !c.hasLunar) {
    c.mainText = decimal(c.date.day);
    c.noteText = term ? c.termName : lunarNote;
  } else {
    c.mainText = lunarNote;
    c.noteText = term              ? c.termName
                 : c.date.day == 1 ? decimal(c.date.month) + "月"
                                   : decimal(c.date.day);
  }
}

std::string gregorianSubtitle(const MonthPage& page) {
  const MonthCell* first = nullptr;
  const MonthCell* last = nullptr;
  for (const MonthCell& c : page.cells) {
    if (!c.inMonth || !c.hasLunar) continue;
    if (!first) first = &c;
    last = &c;
  }
  if (!first) return {};
  std::string text = "农历" + lunarYearName(first->lunar.year) + " " +
                     lunarMonthTitle(first->lunar.month, first->lunar.leap);
  if (last->lunar.month != first->lunar.month || last->lunar.leap != first->lunar.leap) {
    text += kDash;
    if (last->lunar.year != first->lunar.year) text += lunarYearName(last->lunar.year) + " ";
    text += lunarMonthTitle(last->lunar.month, last->lunar.leap);
  }
  return text;
}

std::string lunarSubtitle(const PageSpan& span) {
  CivilDay a = civilDayOf(span.first), b = civilDayOf(span.first + span.length - 1);
  std::string text = "公历" + civilText(a) + kDash;
  if (b.year != a.year) text += decimal(b.year) + "年";
  text += decimal(b.month) + "月" + decimal(b.day) + "日";
  return text;
}

std::string detailOf(const MonthCell& c) {
  std::string text = civilText(c.date) + " " + weekdayName(c.weekday);
  if (!c.hasLunar) return text;
  text += "  " + lunarDateText(c.lunar);
  FourPillars p = fourPillarsOf(c.date.year, c.date.month, c.date.day, 12, 0, 0);
  if (!p.year.empty()) text += "  " + p.year + "年 " + p.month + "月 " + p.day + "日";
  if (!c.termName.empty()) text += "  " + c.termName;
  return text;
}

}  // namespace

CivilDay firstShownDay() {
  return {kCalendarFirstDay.year, kCalendarFirstDay.month, kCalendarFirstDay.day};
}

CivilDay lastShownDay() {
  return {kCalendarLastDay.year, kCalendarLastDay.month, kCalendarLastDay.day};
}

std::string lunarYearName(int lunarYear) {
  if (lunarYear < kFirstLunarYear || lunarYear > kLastLunarYear) return {};
  return cycleName((lunarYear - 4) % 60 + 1) + "年(" + zodiacOfYear(lunarYear).animal + ")";
}

std::string lunarMonthTitle(int month, bool leap) {
  std::string name = lunarMonthName(month);
  if (name.empty()) return {};
  return (leap ? "闰" : "") + name + "月";
}

int solarTermOnDay(const CivilDay& day) {
  if (!isValidDate(day.year, day.month, day.day)) return 0;
  for (int n = 1; n <= 24; ++n) {
    DateTime t = solarTermMoment(day.year, n);
    if (t.month == day.month && t.day == day.day && t.year == day.year) return n;
  }
  return 0;
}

MonthPage monthPageOf(MonthView view, const CivilDay& selectedDay, const CivilDay& today) {
  MonthPage page;
  CivilDay selected = clampToShown(selectedDay);
  PageSpan span = spanOf(view, selected);
  page.view = span.lunar ? MonthView::Lunar : MonthView::Gregorian;

  int64_t first = span.first;
  CivilDay firstDay = civilDayOf(first);
  int64_t start = first - (weekdayOf(firstDay.year, firstDay.month, firstDay.day) - 1);
  std::array<int, kMonthPageCells> terms = termsFrom(start);
  int64_t selectedN = dayNumberOf(selected), todayN = dayNumberOf(today);
  for (int i = 0; i < kMonthPageCells; ++i) {
    MonthCell& c = page.cells[static_cast<size_t>(i)];
    int64_t n = start + i;
    fillCell(c, page.view, n, terms[static_cast<size_t>(i)]);
    c.inMonth = n >= first && n < first + span.length;
    c.selected = n == selectedN;
    c.today = n == todayN;
    if (c.selected) page.selectedIndex = i;
    if (c.today) page.todayIndex = i;
  }

  if (span.lunar) {
    const LunarDate& m = span.lunarMonth;
    page.title = "农历" + lunarYearName(m.year) + " " + lunarMonthTitle(m.month, m.leap) +
                 (span.length == 30 ? "(大)" : "(小)");
    page.subtitle = lunarSubtitle(span);
  } else {
    page.title = decimal(selected.year) + "年" + decimal(selected.month) + "月";
    page.subtitle = gregorianSubtitle(page);
  }
  if (page.selectedIndex >= 0)
    page.selectedDetail = detailOf(page.cells[static_cast<size_t>(page.selectedIndex)]);
  return page;
}

namespace {

// The lunar months of kFirstLunarYear..kLastLunarYear in order, as (year, month, leap).
struct LunarMonthRef {
  int year, month;
  bool leap;
};

bool lunarMonthAt(int order, LunarMonthRef& out) {
  // `order` counts months from the first lunar year's 正月; walk the years (at most 202).
  int year = kFirstLunarYear;
  while (year <= kLastLunarYear) {
    LunarYearMonths months;
    lunarYearMonths(year, months);
    if (order < months.count) {
      out = {year, months.number[order], months.leap[order]};
      return true;
    }
    order -= months.count;
    ++year;
  }
  return false;
}

int lunarMonthOrder(const LunarDate& d) {
  int order = 0;
  for (int year = kFirstLunarYear; year < d.year; ++year) {
    LunarYearMonths months;
    lunarYearMonths(year, months);
    order += months.count;
  }
  LunarYearMonths months;
  lunarYearMonths(d.year, months);
  for (int i = 0; i < months.count; ++i)
    if (months.number[i] == d.month && months.leap[i] == d.leap) return order + i;
  return order;
}

// The Gregorian day of a lunar date whose day may be beyond its month's end (then the month's
// last day), clamped to the shown range.
CivilDay civilOfLunar(int year, int month, bool leap, int day) {
  int length = lunarMonthLength(year, month, leap);
  if (length == 0) return day < 15 ? firstShownDay() : lastShownDay();
  LunarDate d{year, month, std::min(day, length), leap};
  CivilDay out;
  if (lunarToSolar(d, out.year, out.month, out.day)) return out;
  return year <= kFirstLunarYear ? firstShownDay() : lastShownDay();
}

CivilDay gregorianShift(const CivilDay& from, int months) {
  int index = from.year * 12 + (from.month - 1) + months;
  int year = index / 12, month = index % 12 + 1;
  return clampToShown({year, month, std::min(from.day, daysInMonth(year, month))});
}

}  // namespace

CivilDay stepMonths(MonthView view, const CivilDay& fromDay, int months) {
  CivilDay from = clampToShown(fromDay);
  LunarDate lunar;
  if (view == MonthView::Gregorian || !solarToLunar(from.year, from.month, from.day, lunar))
    return gregorianShift(from, months);
  LunarMonthRef target{};
  int order = lunarMonthOrder(lunar) + months;
  if (order < 0) return firstShownDay();
  if (!lunarMonthAt(order, target)) return lastShownDay();
  return civilOfLunar(target.year, target.month, target.leap, lunar.day);
}

CivilDay stepYears(MonthView view, const CivilDay& fromDay, int years) {
  CivilDay from = clampToShown(fromDay);
  LunarDate lunar;
  if (view == MonthView::Gregorian || !solarToLunar(from.year, from.month, from.day, lunar))
    return gregorianShift(from, years * 12);
  int year = lunar.year + years;
  if (year < kFirstLunarYear) return firstShownDay();
  if (year > kLastLunarYear) return lastShownDay();
  bool leap = lunar.leap && leapMonthOf(year) == lunar.month;
  return civilOfLunar(year, lunar.month, leap, lunar.day);
}

}  // namespace qiming
