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
#include <vector>

#include "calendar/CalendarClock.h"
#include "calendar/CalendarService.h"
#include "calendar/MonthGrid.h"
#include "cli/CliSupport.h"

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

// YYYY-MM-DD (or with "/"); the date must exist.
bool readDate(std::string_view text, int& y, int& m, int& d) {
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

// "%d-%02d-%02d %02d:%02d:%02d" of the moment, written without printf (a line each).
std::string_view momentText(const DateTime& t, char (&buf)[48]) {
  char* o = std::to_chars(buf, buf + 12, t.year).ptr;
  auto two = [&o](char before, int v) {
    *o++ = before;
    if (v >= 0 && v < 100) {
      *o++ = static_cast<char>('0' + v / 10);
      *o++ = static_cast<char>('0' + v % 10);
    } else {
      o = std::to_chars(o, o + 12, v).ptr;
    }
  };
  two('-', t.month);
  two('-', t.day);
  two(' ', t.hour);
  two(':', t.minute);
  two(':', t.second);
  return std::string_view(buf, static_cast<size_t>(o - buf));
}

// The 纳音 of a pillar, looked up by the pillar's four bytes among the sixty pairs (nayinOf
// searches the cycle by text on every call).
class NayinTable {
 public:
  NayinTable() {
    for (int n = 1; n <= 60; ++n) {
      const std::string pair = cycleName(n);
      entries_.push_back({key(pair), nayinOf(pair)});
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
  }
  std::string_view of(std::string_view pair) const {
    if (pair.size() != 4) return nayinLookup(pair);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key(pair),
                               [](const Entry& e, uint32_t k) { return e.key < k; });
    if (it == entries_.end() || it->key != key(pair)) return nayinLookup(pair);
    return it->nayin;
  }

 private:
  struct Entry {
    uint32_t key;
    std::string nayin;
  };
  static uint32_t key(std::string_view s) {
    uint32_t k = 0;
    for (char c : s.substr(0, 4)) k = k << 8 | static_cast<unsigned char>(c);
    return k;
  }
  std::string_view nayinLookup(std::string_view pair) const {
    thread_local std::string other;
    other = nayinOf(pair);
    return other;
  }
  std::vector<Entry> entries_;
};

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

int lunarCommand(const std::vector<std::string>& args) {
  return eachInput(args, "lunar", "a date (YYYY-MM-DD)", [](const std::string& input) {
    int y, m, d;
    if (!readDate(input, y, m, d)) return false;
    LunarDate lunar;
    bool ok = solarToLunar(y, m, d, lunar);
    Row row;
    row.add(trimmed(input)).add(lunar.year).add(lunar.month).add(lunar.day);
    row.add(lunar.leap ? "1" : "0").add(ok ? "1" : "0");
    if (ok)
      row.add(lunarDateText(lunar));
    else
      row.add("");
    row.print();
    return true;
  });
}

int pillarsCommand(const std::vector<std::string>& args) {
  const NayinTable nayin;
  return eachInput(args, "pillars", "a date-time (YYYY-MM-DD HH:MM:SS)",
                   [&nayin](const std::string& input) {
                     DateTime t;
                     if (!parseDateTimeText(input, t)) return false;
                     FourPillars p = fourPillarsOf(t);
                     char moment[48];
                     Row row;
                     row.add(momentText(t, moment));
                     if (p.year.empty()) {
                       row.add("").add("");
                     } else {
                       row.add(p.year).more(" ").more(p.month).more(" ").more(p.day).more(" ");
                       row.more(p.hour);
                       row.add(nayin.of(p.year)).more(" ").more(nayin.of(p.month)).more(" ");
                       row.more(nayin.of(p.day)).more(" ").more(nayin.of(p.hour));
                     }
                     row.print();
                     return true;
                   });
}

int termsCommand(const std::vector<std::string>& args) {
  std::vector<std::string> termNames;
  for (int n = 1; n <= 24; ++n) termNames.push_back(solarTermName(n));
  return eachInput(args, "terms", "a year", [&termNames](const std::string& input) {
    int year;
    if (!readYear(input, year)) return false;
    for (int n = 1; n <= 24; ++n) {
      char moment[48];
      Row row;
      row.add(n).add(termNames[n - 1]).add(momentText(solarTermMoment(year, n), moment));
      row.print();
    }
    return true;
  });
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
                     std::tm utc;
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
