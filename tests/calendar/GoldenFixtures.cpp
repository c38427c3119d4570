#include "GoldenFixtures.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "text/Encoding.h"

namespace qiming::testing {

namespace {

// The data lines of a fixture (comment lines start with '#').
std::vector<std::string> dataLines(const char* name) {
  std::string path = std::string(QIMING_FIXTURES) + "/calendar/" + name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("missing fixture " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<TermRecord> readSolarTerms() {
  std::vector<TermRecord> out;
  for (const auto& line : dataLines("solar_terms.txt")) {
    TermRecord r{};
    if (std::sscanf(line.c_str(), "%d %d %lf", &r.year, &r.n, &r.jde) == 3) out.push_back(r);
  }
  return out;
}

std::vector<NewMoonRecord> readNewMoons() {
  std::vector<NewMoonRecord> out;
  for (const auto& line : dataLines("new_moons.txt")) {
    NewMoonRecord r{};
    if (std::sscanf(line.c_str(), "%d %lf", &r.k, &r.jde) == 2) out.push_back(r);
  }
  return out;
}

std::vector<LunarMonthRecord> readLunarMonths() {
  std::vector<LunarMonthRecord> out;
  for (const auto& line : dataLines("lunar_months.txt")) {
    LunarMonthRecord r{};
    int leap = 0;
    if (std::sscanf(line.c_str(), "%d-%d-%d %d %d %d %d", &r.year, &r.month, &r.day, &r.lunarYear,
                    &r.lunarMonth, &leap, &r.length) == 7) {
      r.leap = leap != 0;
      out.push_back(r);
    }
  }
  return out;
}

std::vector<PillarRecord> readPillars() {
  std::vector<PillarRecord> out;
  for (const auto& line : dataLines("pillars.txt")) {
    PillarRecord r{};
    if (std::sscanf(line.c_str(), "%d-%d-%d %d:%d:%d", &r.year, &r.month, &r.day, &r.hour,
                    &r.minute, &r.second) != 6)
      continue;
    std::istringstream words(utf8ToGbk(line.substr(20)));
    for (auto& p : r.pillars) words >> p;
    for (auto& n : r.nayin) words >> n;
    out.push_back(r);
  }
  return out;
}

}  // namespace qiming::testing
