#include "online/GatewayClock.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "text/GbkText.h"

namespace qiming {
namespace {

constexpr int kSecondsPerDay = 24 * 3600;

// Non-negative decimal numbers separated by any one of `separators`; nullopt on anything else.
std::optional<std::vector<int>> readFields(std::string_view text, std::string_view separators) {
  std::vector<int> fields;
  int value = 0, digits = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      if (++digits > 6) return std::nullopt;
      value = value * 10 + (text[i] - '0');
      continue;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && separators.find(text[i]) == std::string_view::npos) return std::nullopt;
    fields.push_back(value);
    value = digits = 0;
  }
  return fields;
}

std::string trimmed(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

}  // namespace

void GatewayClock::setTime(int hour, int minute, int second) {
  int s = ((hour * 3600 + minute * 60 + second) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
  secondOfDay_ = s;
}

bool GatewayClock::setFromServerText(std::string_view textIn) {
  reset();
  std::string text(textIn);
  bool afternoon = false;
  if (containsText(text, "上午")) {
    text = replaceText(replaceText(text, "上午 ", ""), "上午", "");
  } else if (containsText(text, "下午")) {
    text = replaceText(replaceText(text, "下午 ", ""), "下午", "");
    afternoon = true;
  }
  text = trimmed(text);
  std::string datePart, timeText = text;
  if (size_t space = text.find(' '); space != npos) {
    datePart = text.substr(0, space);
    timeText = trimmed(std::string_view(text).substr(space + 1));
  } else if (text.find(':') == npos) {
    datePart = text;
    timeText.clear();
  }

  int year = year_, month = month_, day = day_;
  if (!datePart.empty()) {
    auto d = readFields(datePart, "-/");
    if (!d || d->size() != 3 || (*d)[1] < 1 || (*d)[1] > 12 || (*d)[2] < 1 || (*d)[2] > 31)
      return false;
    year = (*d)[0], month = (*d)[1], day = (*d)[2];
  }
  int h = 0, m = 0, s = 0;
  if (!timeText.empty()) {
    auto t = readFields(timeText, ":");
    if (!t || t->size() < 2 || t->size() > 3) return false;
    h = (*t)[0], m = (*t)[1], s = t->size() == 3 ? (*t)[2] : 0;
    if (h > 23 || m > 59 || s > 59) return false;
  } else if (datePart.empty()) {
    return false;
  }
  year_ = year, month_ = month, day_ = day;
  setTime(afternoon ? h + 12 : h, m, s);
  return true;
}

void GatewayClock::tick() { secondOfDay_ = (secondOfDay_ + 1) % kSecondsPerDay; }

std::string GatewayClock::dateTimeText() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d年%d月%d日", year_, month_, day_);
  std::string out = buf;
  if (second() != 0)
    std::snprintf(buf, sizeof buf, "%d时%d分%d秒", hour(), minute(), second());
  else if (minute() != 0)
    std::snprintf(buf, sizeof buf, "%d时%d分", hour(), minute());
  else if (hour() != 0)
    std::snprintf(buf, sizeof buf, "%d时", hour());
  else
    buf[0] = '\0';
  return out + buf;
}

}  // namespace qiming
