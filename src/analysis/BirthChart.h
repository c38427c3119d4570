#pragma once
// The birth chart of the baby: the four pillars of the birth moment, the five elements of their
// eight characters, how often each element occurs and which are missing, the nayin of each
// pillar, and why a birth gives no chart. Everything here is plain computation; the windows
// only show the results.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/CalendarService.h"

namespace qiming {

// The texts of the main window's birth-date boxes (年 月 日 时 分) and the chosen sex, read at the
// moment a chart or a report is made. GBK, exactly as entered (for example "2014", "03", "01").
struct BirthInfo {
  std::string year, month, day, hour, minute;
  std::string sex;
  // The date kind box: 生日, 预产期 or 未知 (the parents do not know the birth time).
  std::string dateKind{};
};

// The date kind that means the birth time is unknown.
inline constexpr const char* kUnknownBirthKind = "未知";

// Element counts in the order 金 木 水 火 土.
using ElementCounts = std::array<int, 5>;

// The 60 rows of stem and branch elements, one per pair of the cycle in cycle order, each
// "stem element,branch element," and separated by CR LF (none after the last).
const std::string& stemBranchElementTable();
// Row k (1..60) of that table, e.g. row 1 "木,水,"; empty outside 1..60.
std::string_view stemBranchElementRow(int k);

// The rows of the four pillars in the order year, month, day, hour; an empty pillar (or a text
// that is no pair of the cycle) adds nothing.
std::string pillarElementsOf(const FourPillars& pillars);
// How often each element character occurs in a PillarElements text.
ElementCounts elementCountsOf(std::string_view pillarElements);
// Each element with count 0, in the order 金 木 水 火 土, followed by two spaces; empty when
// none is missing.
std::string missingElementsOf(const ElementCounts& counts);

struct BirthChart {
  FourPillars pillars;         // four empty texts when the moment is not in the calendar
  std::string pillarElements;  // e.g. "木,水,火,木,土,土,金,火,"
  ElementCounts counts{};
  std::string missingElements;       // the favourable element; empty when nothing is missing
  std::array<std::string, 4> nayin;  // of the year, month, day and hour pillar
};

BirthChart birthChartOf(const FourPillars& pillars);

// A box text read as an integer the way the program reads numbers from texts (no number reads
// as 0); far too large values are held at ±1e9 so that they stay integers.
int birthBoxNumber(std::string_view text);

// The report's birth moment: the text year年month月day日hour时minute分 read as a date-time.
// False (and `out` the default value) when the boxes do not form a date-time.
bool reportDateTimeOf(const BirthInfo& birth, DateTime& out);
// The chart window's birth moment: year, month and day from the boxes, the hour box read as an
// integer, minutes and seconds 0. False when that is no date-time.
bool chartWindowDateTimeOf(const BirthInfo& birth, DateTime& out);

// The report's birth moment parsed once from the boxes; nothing when they form no date-time.
std::optional<DateTime> reportMomentOf(const BirthInfo& birth);

// The chart of a BirthInfo as the report computes it (empty pillars when the boxes are invalid
// or out of the calendar's range).
BirthChart reportBirthChart(const BirthInfo& birth);

// Why no chart can be made for a birth, as one line for the report and the birth-chart window:
// the birth time is unknown (date kind 未知), the boxes form no date-time (as the report reads
// them, or as the chart window does when `chartWindow`), or the moment lies outside the
// calendar's range. Empty when the chart can be made.
std::string noChartReason(const BirthInfo& birth, bool chartWindow = false);

}  // namespace qiming
