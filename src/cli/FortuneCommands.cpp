// qiming-cli almanac / birth-plan / festivals / zodiac-table: the fun tools' texts as the
// program shows them, one line of the text per output line (CR LF becomes a plain line end).
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliSupport.h"
#include "fortune/Almanac.h"
#include "fortune/BirthPlanningChart.h"
#include "fortune/Festivals.h"
#include "fortune/ZodiacYearTable.h"
#include "text/Encoding.h"
#include "text/GbkText.h"

namespace qiming::cli {
namespace {

// Prints a CR LF text line by line; blank lines at its end are left out.
void printText(std::string_view text) {
  // The split removes the CR LF separators. Trailing empty pieces are popped, so a text ending in
  // CR LF prints no blank last line.
  std::vector<std::string> lines = splitText(text, "\r\n");
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (const std::string& line : lines) printLine(line);
}

// Accepts one to four ASCII digits and nothing else, so no sign or spaces are allowed. For
// example, "2024" gives 2024 and "02024" is refused by its length, while the caller checks the
// almanac range.
bool readYear(const std::string& text, int& year) {
  if (text.empty() || text.size() > 4) return false;
  year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    year = year * 10 + (c - '0');
  }
  return true;
}

int almanacCommand(const std::vector<std::string>& args) {
  if (args.empty()) {
    printError("almanac: missing YEAR");
    return kExitMalformed;
  }
  int status = 0;
  for (const std::string& arg : args) {
    int year = 0;
    // Each year is checked on its own: a bad one is reported and sets exit code 2, while the good
    // ones are still printed.
    if (!readYear(arg, year) || year < kFirstAlmanacYear || year > kLastAlmanacYear) {
      printError("almanac: not a year " + std::to_string(kFirstAlmanacYear) + ".." +
                 std::to_string(kLastAlmanacYear) + ": \"" + utf8ToGbk(arg) + "\"");
      status = kExitMalformed;
      continue;
    }
    printText(auspiciousDaysTable(year));
  }
  return status;
}

int birthPlanCommand(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 3) {
    printError("birth-plan: usage: birth-plan AGE 小王子|小公主 [NAME]");
    return kExitMalformed;
  }
  // Arguments are converted to GBK because the chart functions compare against GBK texts such as
  // 小公主.
  std::string age = utf8ToGbk(args[0]), sex = utf8ToGbk(args[1]);
  std::string name = args.size() == 3 ? utf8ToGbk(args[2]) : "";
  // An empty advice for this age and sex is how bad input is recognised here. The name is optional
  // and stays empty without a third argument.
  if (birthPlanningAdvice(age, sex).empty()) {
    printError("birth-plan: the age must be 18..45 and the sex 小王子 or 小公主");
    return kExitMalformed;
  }
  printText(birthPlanningAnswer(name, age, sex));
  return 0;
}

int festivalsCommand(const std::vector<std::string>&) {
  printText(festivalListText());
  return 0;
}

int zodiacTableCommand(const std::vector<std::string>&) {
  printText(zodiacYearTable());
  return 0;
}

// Each registrar's constructor adds its command to the registry during static initialisation, and
// within this file they register in declaration order.
const CliRegistrar kAlmanac({"almanac", "almanac YEAR...",
                             "the table of auspicious days (黄道吉日) of the year",
                             almanacCommand});
const CliRegistrar kBirthPlan({"birth-plan", "birth-plan AGE 小王子|小公主 [NAME]",
                               "the birth-planning chart's advice for the mother's age",
                               birthPlanCommand});
const CliRegistrar kFestivals({"festivals", "festivals", "the festival list, a line a month",
                               festivalsCommand});
const CliRegistrar kZodiacTable({"zodiac-table", "zodiac-table", "the zodiac-year table 1900..2103",
                                 zodiacTableCommand});

}  // namespace
}  // namespace qiming::cli
