#include "lists/ReportSubject.h"

#include "analysis/NameScore.h"
#include "text/GbkText.h"

namespace qiming {

std::string reportSubject(std::string_view name, std::string_view scoreText) {
  return std::string(name) + scoreTag(scoreText);
}

std::string freshReportSubject(std::string_view name, const ThreeTalentLuck& luck) {
  return reportSubject(name, scoreName(name, luck));
}

int scoreOfRowText(std::string_view rowText) {
  const size_t open = findText(rowText, "【");
  if (open == std::string_view::npos) return -1;
  const size_t start = open + std::string_view("【").size();
  const size_t close = findText(rowText, "分】", start);
  if (close == std::string_view::npos) return -1;
  int value = 0;
  bool digits = false;
  for (char c : rowText.substr(start, close - start)) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return -1;
    if (value > 99999) return -1;
    value = value * 10 + (c - '0');
    digits = true;
  }
  return digits ? value : -1;
}

}  // namespace qiming
