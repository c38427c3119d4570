#pragma once
// Readers for the golden files in tests/fixtures/calendar (written by tools/calendar).
#include <string>
#include <vector>

namespace qiming::testing {

struct TermRecord {
  int year, n;
  double jde;
};
struct NewMoonRecord {
  int k;
  double jde;
};
struct LunarMonthRecord {
  int year, month, day;  // Gregorian first day
  int lunarYear, lunarMonth;
  bool leap;
  int length;
};
struct PillarRecord {
  int year, month, day, hour, minute, second;
  std::string pillars[4];  // GBK
  std::string nayin[4];    // GBK
};

std::vector<TermRecord> readSolarTerms();
std::vector<NewMoonRecord> readNewMoons();
std::vector<LunarMonthRecord> readLunarMonths();
std::vector<PillarRecord> readPillars();

}  // namespace qiming::testing
