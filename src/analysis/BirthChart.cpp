#include "analysis/BirthChart.h"

#include "analysis/CharacterTables.h"
#include "text/GbkText.h"

namespace qiming {

namespace {

// Elements of the ten stems and the twelve branches, in cycle order.
constexpr std::string_view kStemElements[10] = {"木", "木", "火", "火", "土",
                                                "土", "金", "金", "水", "水"};
constexpr std::string_view kBranchElements[12] = {"水", "土", "木", "木", "土", "火",
                                                  "火", "土", "金", "金", "土", "水"};

constexpr const char* kCrLf = "\r\n";

std::string buildStemBranchElementTable() {
  std::string table;
  for (int k = 0; k < 60; ++k) {
    if (k > 0) table += kCrLf;
    table.append(kStemElements[k % 10]).append(",");
    table.append(kBranchElements[k % 12]).append(",");
  }
  return table;
}

// A pillar's row: the first pair of the cycle whose name equals it.
std::string_view pillarRow(std::string_view pillar) {
  for (int k = 1; k <= 60; ++k)
    if (cycleName(k) == pillar) return stemBranchElementRow(k);
  return {};
}

std::string decimal(int n) { return std::to_string(n); }

}  // namespace

const std::string& stemBranchElementTable() {
  static const std::string table = buildStemBranchElementTable();
  return table;
}

std::string_view stemBranchElementRow(int k) {
  if (k < 1 || k > 60) return {};
  // Every row is two element characters and two commas (6 bytes), rows joined by CR LF.
  constexpr size_t kRowBytes = 6, kStride = kRowBytes + 2;
  return std::string_view(stemBranchElementTable()).substr((k - 1) * kStride, kRowBytes);
}

std::string pillarElementsOf(const FourPillars& p) {
  std::string text;
  for (const std::string* pillar : {&p.year, &p.month, &p.day, &p.hour})
    text.append(pillarRow(*pillar));
  return text;
}

ElementCounts elementCountsOf(std::string_view pillarElements) {
  ElementCounts counts{};
  for (size_t i = 0; i < pillarElements.size(); i += charLengthAt(pillarElements, i)) {
    std::string_view ch = pillarElements.substr(i, charLengthAt(pillarElements, i));
    for (int e = 0; e < 5; ++e)
      if (ch == kElementNames[e]) ++counts[e];
  }
  return counts;
}

std::string missingElementsOf(const ElementCounts& counts) {
  std::string text;
  for (int e = 0; e < 5; ++e)
    if (counts[e] == 0) text.append(kElementNames[e]).append("  ");
  return text;
}

BirthChart birthChartOf(const FourPillars& pillars) {
  BirthChart chart;
  chart.pillars = pillars;
  chart.pillarElements = pillarElementsOf(pillars);
  chart.counts = elementCountsOf(chart.pillarElements);
  chart.missingElements = missingElementsOf(chart.counts);
  chart.nayin = {nayinOf(pillars.year), nayinOf(pillars.month), nayinOf(pillars.day),
                 nayinOf(pillars.hour)};
  return chart;
}

int birthBoxNumber(std::string_view text) {
  double n = readNumber(text);
  if (!(n > -1e9)) return -1000000000;  // also NaN
  if (n > 1e9) return 1000000000;
  return static_cast<int>(n);
}

bool reportDateTimeOf(const BirthInfo& b, DateTime& out) {
  std::string text =
      b.year + "年" + b.month + "月" + b.day + "日" + b.hour + "时" + b.minute + "分";
  return parseDateTimeText(text, out);
}

bool chartWindowDateTimeOf(const BirthInfo& b, DateTime& out) {
  DateTime date;
  if (!parseDateTimeText(b.year + "年" + b.month + "月" + b.day + "日", date)) {
    out = DateTime{};
    return false;
  }
  date.hour = birthBoxNumber(b.hour);
  if (!isValidDateTime(date)) {
    out = DateTime{};
    return false;
  }
  out = date;
  return true;
}

std::optional<DateTime> reportMomentOf(const BirthInfo& birth) {
  DateTime t;
  if (!reportDateTimeOf(birth, t)) return std::nullopt;
  return t;
}

BirthChart reportBirthChart(const BirthInfo& birth) {
  std::optional<DateTime> moment = reportMomentOf(birth);
  return birthChartOf(moment ? fourPillarsOf(*moment) : FourPillars{});
}

std::string noChartReason(const BirthInfo& b, bool chartWindow) {
  if (b.dateKind == kUnknownBirthKind) return "出生时间未知，未排生辰八字。";
  std::string typed = b.year + "年" + b.month + "月" + b.day + "日" + b.hour + "时";
  if (!chartWindow) typed += b.minute + "分";
  DateTime t;
  if (!(chartWindow ? chartWindowDateTimeOf(b, t) : reportDateTimeOf(b, t)))
    return "出生时间“" + typed + "”不是有效的日期和时间，请在宝宝生日中改正。";
  if (fourPillarsOf(t).year.empty()) {
    const DateTime& from = kCalendarFirstDay;
    const DateTime& to = kCalendarLastDay;
    return "出生时间“" + typed + "”超出历法范围（" + decimal(from.year) + "年" +
           decimal(from.month) + "月" + decimal(from.day) + "日至" + decimal(to.year) + "年" +
           decimal(to.month) + "月" + decimal(to.day) + "日），无法排八字。";
  }
  return {};
}

}  // namespace qiming
