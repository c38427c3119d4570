// qiming-cli lunar / pillars / terms / zodiac / month / world-clock
//
// An input that is no date (or year) gets a message on standard error; the other inputs are
// still answered, and the command then ends with exit code 2.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/CalendarClock.h"
#include "calendar/CalendarService.h"
#include "calendar/MonthGrid.h"
#include "cli/CliSupport.h"
#include "cli/LineIo.h"
#include "text/Encoding.h"

namespace qiming::cli {
namespace {

constexpr int kMalformedInput = 2;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Reads up to maxDigits decimal digits at s[i]; false when there is none.
bool readDigits(std::string_view s, size_t& i, int maxDigits, int& value) {
  size_t start = i;
  value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < size_t(maxDigits))
    value = value * 10 + (s[i++] - '0');
  return i > start;
}

// A form of a line, as a template argument: 'd' stands for a digit, any other character for
// itself.
template <size_t N>
struct LineForm {
  constexpr LineForm(const char (&text)[N]) {  // NOLINT(google-explicit-constructor): a literal
    for (size_t i = 0; i < N; ++i) c[i] = text[i];
  }
  char c[N] = {};
};

// Whether `s` is written exactly in the form `F`. Every character is looked at, without a branch,
// against its own constant.
template <LineForm F>
bool matchesForm(std::string_view s) {
  constexpr size_t kSize = sizeof(F.c) - 1;
  if (s.size() != kSize) return false;
  return [&s]<size_t... I>(std::index_sequence<I...>) {
    return ((F.c[I] == 'd' ? static_cast<unsigned char>(s[I] - '0') <= 9 : s[I] == F.c[I]) & ...);
  }
  (std::make_index_sequence<kSize>{});
}

// The two digits at s[at].
int twoDigitsAt(std::string_view s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

// YYYY-MM-DD (or with "/"); the date must exist.
bool readDate(std::string_view text, int& y, int& m, int& d) {
  if (matchesForm<"dddd-dd-dd">(text)) {  // the usual form, read at once
    y = twoDigitsAt(text, 0) * 100 + twoDigitsAt(text, 2);
    m = twoDigitsAt(text, 5);
    d = twoDigitsAt(text, 8);
    return isValidDate(y, m, d);
  }
  std::string_view s = trimmed(text);
  size_t i = 0;
  if (!readDigits(s, i, 4, y) || i >= s.size() || (s[i] != '-' && s[i] != '/')) return false;
  char sep = s[i++];
  if (!readDigits(s, i, 2, m) || i >= s.size() || s[i++] != sep) return false;
  if (!readDigits(s, i, 2, d) || i != s.size()) return false;
  return isValidDate(y, m, d);
}

// A whole number of at most six digits, with an optional minus sign.
bool readYear(std::string_view text, int& year) {
  std::string_view s = trimmed(text);
  bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  size_t i = 0;
  if (!readDigits(s, i, 6, year) || i != s.size()) return false;
  if (negative) year = -year;
  return true;
}

// Runs `answer` over the inputs; an input it refuses is reported as `what`.
int eachInput(const std::vector<std::string>& args, const char* command, const char* what,
              const std::function<bool(const std::string&)>& answer) {
  bool malformed = false;
  forEachInput(args, [&](const std::string& input) {
    if (answer(input)) return;
    malformed = true;
    printError(std::string(command) + ": not " + what + ": \"" + input + "\"");
  });
  return malformed ? kMalformedInput : 0;
}

// "%d-%02d-%02d %02d:%02d:%02d" of a moment at `o` (at most 48 bytes); the end.
char* putMoment(char* o, const DateTime& t) {
  if (t.year >= 1000 && t.year <= 9999)
    o = putTwoDigits(putTwoDigits(o, t.year / 100), t.year % 100);
  else
    o = putNumber(o, t.year);
  auto two = [&o](char before, int v) {
    *o++ = before;
    o = v >= 0 && v < 100 ? putTwoDigits(o, v) : putNumber(o, v);
  };
  two('-', t.month);
  two('-', t.day);
  two(' ', t.hour);
  two(':', t.minute);
  two(':', t.second);
  return o;
}

// The calendar's texts of the busy commands in UTF-8, made once from the named operations: a
// line is then written from typed values without a conversion.
struct CalendarTexts {
  CalendarTexts() {
    auto utf8 = [](const std::string& gbk) { return ShortText(gbkToUtf8(gbk)); };
    for (int i = 0; i < 60; ++i) {
      cycle[i] = utf8(cycleName(i + 1));
      nayin[i] = utf8(nayinOf(cycleName(i + 1)));
    }
    for (int y = kFirstLunarYear; y <= kLastLunarYear; ++y)
      lunarYear[y - kFirstLunarYear] = utf8(lunarYearText(y));
    for (int m = 1; m <= 12; ++m)
      for (bool leap : {false, true})
        for (int d = 1; d <= 30; ++d) {
          monthDay[slot(m, leap, d)] = utf8(lunarMonthDayText(m, leap, d));
          const std::string columns = "\t" + std::to_string(m) + "\t" + std::to_string(d) +
                                      (leap ? "\t1" : "\t0") + "\t1\t";
          monthDayColumns[slot(m, leap, d)] = ShortText(columns);
        }
    for (int n = 1; n <= 24; ++n) term[n - 1] = utf8(solarTermName(n));
    cycleWidth = sameSize(cycle);
    nayinWidth = sameSize(nayin);
  }
  // Every cycle name is two characters and every 纳音 three, so a line of pillars has its
  // columns at fixed places; texts of differing sizes are a fault of the tables.
  static size_t sameSize(const ShortText (&texts)[60]) {
    for (const ShortText& t : texts)
      if (t.size() != texts[0].size()) std::abort();
    return texts[0].size();
  }
  static size_t slot(int month, bool leap, int day) {
    return (static_cast<size_t>(month - 1) * 2 + (leap ? 1 : 0)) * 30 +
           static_cast<size_t>(day - 1);
  }
  ShortText cycle[60], nayin[60];
  ShortText lunarYear[kLastLunarYear - kFirstLunarYear + 1];
  ShortText monthDay[12 * 2 * 30];
  // The columns of `lunar` between the lunar year and its text: month, day, leap, success.
  ShortText monthDayColumns[12 * 2 * 30];
  ShortText term[24];
  size_t cycleWidth = 0, nayinWidth = 0;
};

// The line of `lunar`: input, lunar year, month, day, leap, success (1/0), lunar date text. A
// line that is no date is left to the general path, which refuses it with a message.
bool answerLunar(const CalendarTexts& texts, std::string_view line, OutputBuffer& out) {
  int y, m, d;
  if (!readDate(line, y, m, d)) return false;
  const std::string_view input = trimmed(line);  // digits and separators: ASCII, GBK alike
  LunarDate lunar;
  const bool ok = solarToLunar(y, m, d, lunar);
  char* o = putNumber(put(put(out.room(input.size() + 160), input), "\t"), lunar.year);
  if (ok) {
    const size_t slot = CalendarTexts::slot(lunar.month, lunar.leap, lunar.day);
    o = put(o, texts.monthDayColumns[slot]);
    o = put(o, texts.lunarYear[lunar.year - kFirstLunarYear]);
    o = put(o, texts.monthDay[slot]);
  } else {
    for (int n : {lunar.month, lunar.day}) o = putNumber(put(o, "\t"), n);
    o = put(o, lunar.leap ? "\t1\t0\t" : "\t0\t0\t");
  }
  *o++ = '\n';
  out.commit(o);
  return true;
}

// The usual form of a moment, "YYYY-MM-DD HH:MM:SS" exactly, read as parseDateTimeText reads
// it; false for any other text (which the general path reads, or refuses).
bool readMoment(std::string_view s, DateTime& t) {
  if (!matchesForm<"dddd-dd-dd dd:dd:dd">(s)) return false;
  t = {twoDigitsAt(s, 0) * 100 + twoDigitsAt(s, 2),
       twoDigitsAt(s, 5),
       twoDigitsAt(s, 8),
       twoDigitsAt(s, 11),
       twoDigitsAt(s, 14),
       twoDigitsAt(s, 17)};
  return t.year >= 100 && isValidDateTime(t);
}

// The four texts texts[at[k]], all `width` bytes, at fixed places: each followed by a space, the
// last by `end` (a text's copy runs on past its end; the next column overwrites that).
char* putFourColumns(char* o, const ShortText (&texts)[60], size_t width, const int (&at)[4],
                     char end) {
  for (size_t k = 0; k < 4; ++k) {
    put(o + k * (width + 1), texts[at[k]]);
    o[k * (width + 1) + width] = k < 3 ? ' ' : end;
  }
  return o + 4 * (width + 1);
}

// The line of `pillars`: moment, the four pillars, their four 纳音 (two empty columns outside
// the calendar's range).
bool answerPillars(const CalendarTexts& texts, std::string_view line, OutputBuffer& out) {
  DateTime t;
  if (!readMoment(line, t)) return false;
  // A four-digit year: the line is already the moment as it is written back.
  char* o = out.room(192);
  o = put(t.year >= 1000 ? put(o, line) : putMoment(o, t), "\t");
  PillarIndexes p;
  if (fourPillarIndexesOf(t, p)) {
    const int at[4] = {p.year, p.month, p.day, p.hour};
    o = putFourColumns(o, texts.cycle, texts.cycleWidth, at, '\t');
    o = putFourColumns(o, texts.nayin, texts.nayinWidth, at, '\n');
  } else {
    o = put(o, "\t\n");
  }
  out.commit(o);
  return true;
}

// The 24 lines of `terms` for a year: term number, name, moment.
bool answerTerms(const CalendarTexts& texts, std::string_view line, OutputBuffer& out) {
  int year;
  if (!readYear(line, year)) return false;
  char* o = out.room(24 * 96);
  for (int n = 1; n <= 24; ++n) {
    o = put(put(putNumber(o, n), "\t"), texts.term[n - 1]);
    o = put(putMoment(put(o, "\t"), solarTermMoment(year, n)), "\n");
  }
  out.commit(o);
  return true;
}

// Each command answers from typed values first; `general` takes what that path leaves (a line of
// other characters, or no date at all) through the GBK texts as before.
int lunarCommand(const std::vector<std::string>& args) {
  const CalendarTexts texts;
  return answerLines(
      args, "lunar", "a date (YYYY-MM-DD)",
      [&texts](std::string_view line, OutputBuffer& out) { return answerLunar(texts, line, out); },
      [](const std::string& input) {
        int y, m, d;
        if (!readDate(input, y, m, d)) return false;
        LunarDate lunar;
        bool ok = solarToLunar(y, m, d, lunar);
        Row row;
        row.add(trimmed(input)).add(lunar.year).add(lunar.month).add(lunar.day);
        row.add(lunar.leap ? "1" : "0").add(ok ? "1" : "0");
        row.add(ok ? lunarDateText(lunar) : std::string());
        row.print();
        return true;
      });
}

int pillarsCommand(const std::vector<std::string>& args) {
  const CalendarTexts texts;
  return answerLines(
      args, "pillars", "a date-time (YYYY-MM-DD HH:MM:SS)",
      [&texts](std::string_view line, OutputBuffer& out) {
        return answerPillars(texts, line, out);
      },
      [](const std::string& input) {
        DateTime t;
        if (!parseDateTimeText(input, t)) return false;
        const FourPillars p = fourPillarsOf(t);
        char moment[48];
        Row row;
        row.add(std::string_view(moment, static_cast<size_t>(putMoment(moment, t) - moment)));
        if (p.year.empty()) {
          row.add("").add("");
        } else {
          row.add(p.year).more(" ").more(p.month).more(" ").more(p.day).more(" ").more(p.hour);
          row.add(nayinOf(p.year)).more(" ").more(nayinOf(p.month)).more(" ");
          row.more(nayinOf(p.day)).more(" ").more(nayinOf(p.hour));
        }
        row.print();
        return true;
      });
}

int termsCommand(const std::vector<std::string>& args) {
  const CalendarTexts texts;
  return answerLines(
      args, "terms", "a year",
      [&texts](std::string_view line, OutputBuffer& out) { return answerTerms(texts, line, out); },
      // A year is digits alone, which the typed path reads whatever the encoding: what reaches
      // here is no year.
      [](const std::string&) { return false; });
}

int zodiacCommand(const std::vector<std::string>& args) {
  return eachInput(args, "zodiac", "a year", [](const std::string& input) {
    int year;
    if (!readYear(input, year)) return false;
    printRow({std::to_string(year), zodiacOfYear(year).animal});
    return true;
  });
}

// YYYY-MM (or YYYY/MM).
bool readMonth(std::string_view text, int& y, int& m) {
  std::string_view s = trimmed(text);
  size_t i = 0;
  if (!readDigits(s, i, 4, y) || i >= s.size() || (s[i] != '-' && s[i] != '/')) return false;
  ++i;
  if (!readDigits(s, i, 2, m) || i != s.size()) return false;
  return y >= 1 && m >= 1 && m <= 12;
}

// The month as the lunar month calendar shows it: one line a day.
int monthCommand(const std::vector<std::string>& args) {
  return eachInput(args, "month", "a month (YYYY-MM)", [](const std::string& input) {
    int y, m;
    if (!readMonth(input, y, m)) return false;
    for (int d = 1; d <= daysInMonth(y, m); ++d) {
      char date[32];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", y, m, d);
      LunarDate lunar;
      bool ok = solarToLunar(y, m, d, lunar);
      FourPillars p = fourPillarsOf(y, m, d, 12, 0, 0);
      printRow({date, weekdayName(weekdayOf(y, m, d)), ok ? lunarDateText(lunar) : std::string(),
                solarTermName(solarTermOnDay({y, m, d})), p.day});
    }
    return true;
  });
}

// YYYY-MM-DDTHH:MM:SSZ, a moment in UTC.
bool readUtcMoment(std::string_view text, std::tm& out) {
  std::string s(trimmed(text));
  if (s.size() != 20 || s[10] != 'T' || s[19] != 'Z') return false;
  s[10] = ' ';
  s.pop_back();
  DateTime t;
  if (!parseDateTimeText(s, t)) return false;
  out = std::tm{};
  out.tm_year = t.year - 1900;
  out.tm_mon = t.month - 1;
  out.tm_mday = t.day;
  out.tm_hour = t.hour;
  out.tm_min = t.minute;
  out.tm_sec = t.second;
  return true;
}

// The world clock's rows for a UTC moment, each zone's local time from the system's time-zone
// database. The command is the process's only user of TZ, so setting it is safe here.
int worldClockCommand(const std::vector<std::string>& args) {
  return eachInput(args, "world-clock", "a UTC moment (YYYY-MM-DDTHH:MM:SSZ)",
                   [](const std::string& input) {
                     std::tm utc{};
                     if (!readUtcMoment(input, utc)) return false;
                     std::time_t moment = timegm(&utc);
                     const char* saved = std::getenv("TZ");
                     std::string savedTz = saved ? saved : "";
                     for (const WorldClockZone& zone : kWorldClockZones) {
                       setenv("TZ", (std::string(":") + zone.zone).c_str(), 1);
                       tzset();
                       std::tm local{};
                       localtime_r(&moment, &local);
                       DateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                  local.tm_hour,        local.tm_min,     local.tm_sec};
                       printRow({zone.caption, worldClockValueText(t)});
                     }
                     if (saved)
                       setenv("TZ", savedTz.c_str(), 1);
                     else
                       unsetenv("TZ");
                     tzset();
                     return true;
                   });
}

CliRegistrar lunar({"lunar", "lunar YYYY-MM-DD...",
                    "date, lunar year, month, day, leap (1/0), success (1/0), lunar date text",
                    lunarCommand});
CliRegistrar pillars({"pillars", "pillars \"YYYY-MM-DD HH:MM:SS\"...",
                      "moment, year month day hour pillars, their four nayin", pillarsCommand});
CliRegistrar terms({"terms", "terms YEAR...",
                    "24 lines per year: term number, name, moment (Beijing time)", termsCommand});
CliRegistrar zodiac({"zodiac", "zodiac YEAR...", "year, zodiac animal", zodiacCommand});
CliRegistrar month({"month", "month YYYY-MM...",
                    "one line a day: date, weekday, lunar date text, solar term, day pillar",
                    monthCommand});
CliRegistrar worldClock(
    {"world-clock", "world-clock YYYY-MM-DDTHH:MM:SSZ...",
     "the world clock's four rows for a UTC moment: caption, local time and weekday",
     worldClockCommand});

}  // namespace
}  // namespace qiming::cli
