// Writes the calendar's per-year tables (src/calendar/CalendarTables.cpp) from its astronomy:
// the 24 solar terms of every year kTermYearFirst..kTermYearLast and the lunar months of every
// sui kSuiFirst..kSuiLast, as C++ initialisers. Moments are written as hexadecimal floating-point
// literals, so the tables hold the very values the astronomy computes.
//   qiming-yeartables OUTPUT.inc
#include <cstdio>
#include <string>
#include <vector>

#include "calendar/YearComputation.h"

namespace {

using qiming::detail::SuiMonths;
using qiming::detail::TermYear;

void writeTermYear(std::FILE* f, int year, const TermYear& t) {
  std::fprintf(f, "    // %d\n    {{", year);
  for (int i = 0; i < 24; ++i) std::fprintf(f, "%s%a", i ? ", " : "", t.jde[i]);
  std::fprintf(f, "},\n     {");
  for (int i = 0; i < 24; ++i) std::fprintf(f, "%s%lld", i ? ", " : "", (long long)t.seconds[i]);
  std::fprintf(f, "},\n     {");
  for (int i = 0; i < 24; ++i) std::fprintf(f, "%s%lld", i ? ", " : "", (long long)t.day[i]);
  std::fprintf(f, "}},\n");
}

void writeSui(std::FILE* f, int sui, const SuiMonths& s) {
  std::fprintf(f, "    // %d\n    {%d, %d, {", sui, s.count, s.firstMonthIndex);
  for (int i = 0; i < 14; ++i) std::fprintf(f, "%s%lld", i ? ", " : "", (long long)s.start[i]);
  std::fprintf(f, "},\n     {");
  for (int i = 0; i < 13; ++i) std::fprintf(f, "%s%d", i ? ", " : "", s.number[i]);
  std::fprintf(f, "},\n     {");
  for (int i = 0; i < 13; ++i) std::fprintf(f, "%s%s", i ? ", " : "", s.leap[i] ? "true" : "false");
  std::fprintf(f, "}},\n");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qiming::detail;
  if (argc != 2) {
    std::fprintf(stderr, "usage: qiming-yeartables OUTPUT.inc\n");
    return 2;
  }
  std::vector<TermYear> terms(kTermYearLast - kTermYearFirst + 1);
  for (int y = kTermYearFirst; y <= kTermYearLast; ++y)
    computeTermYear(y, terms[y - kTermYearFirst]);

  // Written beside the output first and renamed, so that an interrupted run leaves no half table.
  const std::string partial = std::string(argv[1]) + ".part";
  std::FILE* f = std::fopen(partial.c_str(), "w");
  if (!f) {
    std::perror(partial.c_str());
    return 1;
  }
  std::fprintf(f, "// Made by qiming-yeartables (tools/yeartables) at build time; do not edit.\n");
  std::fprintf(f, "constexpr TermYear kTermYears[] = {\n");
  for (int y = kTermYearFirst; y <= kTermYearLast; ++y)
    writeTermYear(f, y, terms[y - kTermYearFirst]);
  std::fprintf(f, "};\n\nconstexpr SuiMonths kSuis[] = {\n");
  for (int sui = kSuiFirst; sui <= kSuiLast; ++sui) {
    SuiMonths months;
    computeSuiFrom(terms[sui - 1 - kTermYearFirst], terms[sui - kTermYearFirst], months);
    writeSui(f, sui, months);
  }
  std::fprintf(f, "};\n");
  if (std::fclose(f) != 0 || std::rename(partial.c_str(), argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
