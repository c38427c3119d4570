// qiming-cli report / chart
#include <cctype>
#include <string>
#include <vector>

#include "analysis/BirthChart.h"
#include "analysis/NameScore.h"
#include "analysis/ReferenceDatabase.h"
#include "analysis/ScoringReport.h"
#include "cli/CliSupport.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::cli {
namespace {

// "YYYY-MM-DD HH:MM" into the texts of the five birth boxes, each field as written. False when
// the text has another form (whether the date exists is the chart's business).
bool readBirthText(const std::string& text, BirthInfo& out) {
  std::string* fields[5] = {&out.year, &out.month, &out.day, &out.hour, &out.minute};
  const char separators[5] = {'-', '-', ' ', ':', '\0'};
  size_t i = 0;
  for (int f = 0; f < 5; ++f) {
    size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start || i - start > 4) return false;
    *fields[f] = text.substr(start, i - start);
    if (separators[f] == '\0') return i == text.size();
    if (i >= text.size() || text[i] != separators[f]) return false;
    ++i;
    if (separators[f] == ' ')
      while (i < text.size() && text[i] == ' ') ++i;
  }
  return false;
}

// Why a birth text is refused, or the empty text when it is a moment the chart can be made for.
std::string birthProblem(const std::string& text, BirthInfo& birth) {
  if (!readBirthText(text, birth)) return "not a birth moment of the form YYYY-MM-DD HH:MM";
  DateTime t;
  if (!reportDateTimeOf(birth, t)) return "no such date or time";
  if (fourPillarsOf(t).year.empty()) return "outside the calendar (1900-01-01 .. 2100-12-31)";
  return {};
}

int reportCommand(const std::vector<std::string>& args) {
  std::string name, nameUtf8, birthText;
  bool haveBirth = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--birth" && i + 1 < args.size()) {
      birthText = args[++i];
      haveBirth = true;
    } else if (name.empty()) {
      nameUtf8 = args[i];
      name = utf8ToGbk(nameUtf8);
    } else {
      name.clear();
      break;
    }
  }
  BirthInfo birth;
  if (name.empty() || !haveBirth || !readBirthText(birthText, birth)) {
    printError("usage: qiming-cli report NAME --birth \"YYYY-MM-DD HH:MM\"");
    return 2;
  }
  if (std::string problem = birthProblem(birthText, birth); !problem.empty()) {
    printError("report: " + problem + ": \"" + birthText + "\"");
    return 2;
  }
  if (!isNameOfHanzi(name, gbkToUtf8(name) == nameUtf8)) {
    printError("report: not a name of Chinese characters: \"" + name + "\"");
    return 2;
  }
  std::string path = referenceDatabasePath();
  ReferenceDatabase db;
  if (!db.open(path)) {
    printError("cannot open the reference database " + path);
    return 1;
  }
  // The score is the one the lists would hand over: with this database's three-talent luck.
  std::string subject = name + scoreTag(scoreName(name, db.threeTalentLuck()));
  for (const ReportLine& line : scoringReportLines(subject, birth, db)) {
    // Texts read from the database carry their own line breaks.
    for (const std::string& part : splitText(line.text, "\r\n")) printLine(part);
    if (line.text.empty()) printLine("");
  }
  return 0;
}

int chartCommand(const std::vector<std::string>& args) {
  int status = 0;
  forEachInput(args, [&](const std::string& text) {
    BirthInfo birth;
    if (std::string problem = birthProblem(text, birth); !problem.empty()) {
      printError("chart: " + problem + ": \"" + text + "\"");
      status = 2;
      return;
    }
    BirthChart chart = reportBirthChart(birth);
    std::vector<std::string> row{chart.pillarElements};
    for (int count : chart.counts) row.push_back(std::to_string(count));
    row.push_back(chart.missingElements);
    printRow(row);
  });
  return status;
}

CliRegistrar report({"report", "report NAME --birth \"YYYY-MM-DD HH:MM\"",
                     "the scoring report of a name, text only, one line each", reportCommand});
CliRegistrar chart({"chart", "chart \"YYYY-MM-DD HH:MM\"...",
                    "pillar elements, counts of 金 木 水 火 土, missing elements", chartCommand});

}  // namespace
}  // namespace qiming::cli
