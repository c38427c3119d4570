// Date-time texts of the calendar tools and the program's text-to-date-time conversion.
#include "calendar/DateTimeText.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "text/GbkText.h"

namespace qiming {

namespace {

constexpr std::array<const char*, 10> kDigits = {"零", "一", "二", "三", "四",
                                                 "五", "六", "七", "八", "九"};
constexpr std::array<const char*, 12> kMonthNames = {"正", "二", "三", "四", "五",   "六",
                                                     "七", "八", "九", "十", "十一", "腊"};
constexpr std::array<const char*, 7> kWeekdays = {"星期日", "星期一", "星期二", "星期三",
                                                  "星期四", "星期五", "星期六"};

}  // namespace

std::string lunarMonthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[month - 1];
}

std::string lunarDayName(int day) {
  static constexpr std::array<const char*, 10> kUnits = {"",   "一", "二", "三", "四",
                                                         "五", "六", "七", "八", "九"};
  if (day < 1 || day > 30) return {};
  if (day == 10) return "初十";
  if (day == 20) return "二十";
  if (day == 30) return "三十";
  static constexpr std::array<const char*, 3> kTens = {"初", "十", "廿"};
  return std::string(kTens[day / 10]) + kUnits[day % 10];
}

namespace {

// A small cursor over the text for the parser.
struct Reader {
  std::string_view s;
  size_t i = 0;

  void skipBlanks() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool atEnd() const { return i >= s.size(); }
  // Up to `maxDigits` decimal digits; false when there is none.
  bool number(int& value, int maxDigits) {
    size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < size_t(maxDigits))
      value = value * 10 + (s[i++] - '0');
    if (i < s.size() && s[i] >= '0' && s[i] <= '9') return false;  // too many digits
    return i > start;
  }
  bool literal(std::string_view lit) {
    if (s.substr(i, lit.size()) != lit) return false;
    i += lit.size();
    return true;
  }
};

// 2014年3月1日[8时[5分[3秒]]], blanks allowed around the numbers.
bool parseChinese(Reader& r, DateTime& t) {
  static constexpr std::array<const char*, 6> kUnits = {"年", "月", "日", "时", "分", "秒"};
  int* fields[6] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
  for (int k = 0; k < 6; ++k) {
    r.skipBlanks();
    if (k >= 3 && r.atEnd()) return true;
    int v;
    if (!r.number(v, k == 0 ? 4 : 2)) return false;
    r.skipBlanks();
    if (!r.literal(kUnits[k])) return false;
    *fields[k] = v;
  }
  r.skipBlanks();
  return r.atEnd();
}

// YYYY-MM-DD[ HH:MM[:SS]] or with "/" between the date's fields.
bool parseNumeric(Reader& r, DateTime& t) {
  if (!r.number(t.year, 4)) return false;
  if (r.atEnd() || (r.s[r.i] != '-' && r.s[r.i] != '/')) return false;
  char sep = r.s[r.i++];
  if (!r.number(t.month, 2)) return false;
  if (r.atEnd() || r.s[r.i] != sep) return false;
  ++r.i;
  if (!r.number(t.day, 2)) return false;
  size_t beforeBlank = r.i;
  r.skipBlanks();
  if (r.atEnd()) return true;
  if (r.i == beforeBlank) return false;  // the time is set off by a blank
  if (!r.number(t.hour, 2) || !r.literal(":") || !r.number(t.minute, 2)) return false;
  if (r.literal(":") && !r.number(t.second, 2)) return false;
  r.skipBlanks();
  return r.atEnd();
}

}  // namespace

std::string DateTimeText(const DateTime& t) {
  char buf[96];
  int n = std::snprintf(buf, sizeof buf, "%d年%d月%d日", t.year, t.month, t.day);
  if (t.second != 0)
    n += std::snprintf(buf + n, sizeof buf - n, "%d时%d分%d秒", t.hour, t.minute, t.second);
  else if (t.minute != 0)
    n += std::snprintf(buf + n, sizeof buf - n, "%d时%d分", t.hour, t.minute);
  else if (t.hour != 0)
    n += std::snprintf(buf + n, sizeof buf - n, "%d时", t.hour);
  return std::string(buf, static_cast<size_t>(n));
}

std::string lunarYearText(int lunarYear) {
  std::string text = "农历:";
  std::string digits = std::to_string(lunarYear < 0 ? -lunarYear : lunarYear);
  for (char c : digits) text += kDigits[c - '0'];
  text += "年";
  return text;
}

std::string lunarMonthDayText(int month, bool leap, int day) {
  // A leap month is marked: without 闰 two different days would read the same.
  std::string text = leap ? "闰" : "";
  text += lunarMonthName(month);
  text += "月";
  text += lunarDayName(day);
  return text;
}

std::string lunarDateText(const LunarDate& lunar) {
  return lunarYearText(lunar.year) + lunarMonthDayText(lunar.month, lunar.leap, lunar.day);
}

std::string weekdayName(int n) {
  if (n < 1 || n > 7) return {};
  return kWeekdays[n - 1];
}

bool parseDateTimeText(std::string_view text, DateTime& out) {
  out = DateTime{};
  // Full-width digits and blanks read as their ASCII forms; a text of ASCII alone is its own
  // folding, and the command line's per-line path reads it without a copy.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string folded;
  if (!ascii) folded = toHalfWidth(text);
  Reader r{ascii ? text : std::string_view(folded)};
  r.skipBlanks();
  DateTime t{0, 0, 0, 0, 0, 0};
  Reader numeric = r;
  bool ok = parseNumeric(numeric, t);
  if (!ok) {
    t = DateTime{0, 0, 0, 0, 0, 0};
    ok = parseChinese(r, t);
  }
  if (!ok || t.year < 100 || !isValidDateTime(t)) return false;
  out = t;
  return true;
}

}  // namespace qiming
