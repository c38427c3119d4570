#pragma once
// Helpers of the generation tests: counting draws and judging their spread.
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "analysis/ThreeTalentLuck.h"

namespace qiming::testing {

// The three-talent luck of the reference database the build makes, as the program scores.
const ThreeTalentLuck& referenceLuck();

// Pearson's chi-square statistic of observed counts against equal expectations over `cells`
// cells (cells never drawn count with 0).
inline double chiSquare(const std::map<std::string, int>& counts, size_t cells, long draws) {
  double expected = static_cast<double>(draws) / static_cast<double>(cells);
  double sum = 0;
  size_t seen = 0;
  for (const auto& [key, n] : counts) {
    double d = n - expected;
    sum += d * d / expected;
    ++seen;
  }
  sum += static_cast<double>(cells - seen) * expected;  // the cells never drawn
  return sum;
}

// A loose upper bound for a chi-square with `df` degrees of freedom: the mean plus six standard
// deviations. A fair draw stays far below it; a rule that skips or halves characters does not.
inline double looseChiSquareBound(size_t df) {
  double d = static_cast<double>(df);
  return d + 6.0 * std::sqrt(2.0 * d);
}

// Character index of `ch` in a list of two-byte characters (searched character by character, so
// a match never straddles two characters), or npos.
inline size_t indexIn(std::string_view list, std::string_view ch) {
  for (size_t i = 0; i + 1 < list.size(); i += 2) {
    if (list.substr(i, 2) == ch) return i / 2;
  }
  return std::string_view::npos;
}

inline std::map<std::string, int> characterCounts(std::string_view list) {
  std::map<std::string, int> counts;
  for (size_t i = 0; i + 1 < list.size(); i += 2) counts[std::string(list.substr(i, 2))] = 0;
  return counts;
}

}  // namespace qiming::testing
