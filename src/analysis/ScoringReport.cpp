#include "analysis/ScoringReport.h"

#include <algorithm>
#include <optional>

#include "analysis/CharacterTables.h"
#include "analysis/Grids.h"
#include "analysis/ReferenceDatabase.h"
#include "analysis/Surnames.h"
#include "text/GbkText.h"

namespace qiming {

namespace {

constexpr uint32_t kTitleColour = 0xFF0000;
constexpr uint32_t kRuleColour = 0x0000FF;
constexpr uint32_t kDataColour = 0x0088FF;
constexpr uint32_t kDescriptionColour = 0x0060C0;
constexpr uint32_t kReadingColour = 0xC06000;
constexpr uint32_t kBlankColour = 0x000000;

struct GridText {
  std::string_view description;
  const std::string GridSet::*number;
};

// The grids in the order the report explains them.
const GridText kGridTexts[5] = {
    {"天格：乃祖先留下来的，其数理对人影响不大。", &GridSet::heaven},
    {"人格：又称主运，是整个姓名的中心点，人一生的命运，均由此人格推断。", &GridSet::person},
    {"地格：由名字全部笔画数构成，称为前运，主管人中年以前的活动力。", &GridSet::earth},
    {"总格：主中年至晚年的命运，又称后运。", &GridSet::total},
    {"外格：主管命运之灵力。", &GridSet::outer},
};

class LineList {
 public:
  void add(std::string text, uint32_t colour, int size = 10) {
    lines_.push_back({std::move(text), colour, size});
  }
  void blank() { add({}, kBlankColour); }
  size_t size() const { return lines_.size(); }
  // Drops the lines from `from` on and puts one line in their place.
  void replaceFrom(size_t from, std::string text, uint32_t colour) {
    lines_.resize(from);
    add(std::move(text), colour);
  }
  std::vector<ReportLine> take() { return std::move(lines_); }

 private:
  std::vector<ReportLine> lines_;
};

// The characters of a full name of 4, 6 or 8 bytes, two bytes each; none for other lengths.
std::vector<std::string_view> nameCharacters(std::string_view fullName) {
  std::vector<std::string_view> chars;
  if (fullName.size() != 4 && fullName.size() != 6 && fullName.size() != 8) return chars;
  for (size_t i = 0; i < fullName.size(); i += 2) chars.push_back(fullName.substr(i, 2));
  return chars;
}

// A(a) B(b) for two characters; A(a)  B(b) C(c) [D(d)] for three and four, the two spaces
// after the surname (欧(ou) 阳(yang)  修(xiu) for a compound one). The surname reads as a
// surname: 曾(zeng), 单(shan).
std::string pinyinLine(std::string_view fullName, const std::vector<std::string_view>& chars) {
  size_t wideGapBefore = chars.size() == 3 && startsWithCompoundSurname(fullName) ? 2 : 1;
  std::string line;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (i > 0) line += i == wideGapBefore && chars.size() > 2 ? "  " : " ";
    line.append(chars[i]).append("(").append(fullNameReadingAt(fullName, 2 * i)).append(")");
  }
  return line;
}

// "农历： " + lunar year年 [闰]month月 day日 hour时; only the label when the birth moment is no
// date of the lunar calendar.
std::string lunarLine(const std::optional<DateTime>& birth) {
  std::string line = "农历： ";
  LunarDate lunar;
  if (!birth || !solarToLunar(birth->year, birth->month, birth->day, lunar)) return line;
  return line + std::to_string(lunar.year) + "年" + (lunar.leap ? "闰" : "") +
         std::to_string(lunar.month) + "月" + std::to_string(lunar.day) + "日" +
         std::to_string(birth->hour) + "时";
}

// A grid number with its element, "15(土)"; nothing for a name that has no grids.
std::string gridWithElement(const std::optional<GridNumbers>& grids, int GridNumbers::*grid) {
  if (!grids) return "()";
  int n = (*grids).*grid;
  return std::to_string(n) + "(" + std::string(elementName(numberElementOf(reduceNumber(n)))) + ")";
}

// The animal of the year pillar, which turns at 立春 (a baby of 2000-01-01 is 兔, born in the
// year 己卯); the year box's own animal when there are no pillars.
std::string zodiacLine(const BirthInfo& birth, const FourPillars& pillars) {
  int cycle = cycleIndexOf(pillars.year);
  // Year 4 is 甲子; the pillar's place in the cycle gives a year of the same animal.
  int year = cycle > 0 ? 4 + cycle - 1 : birthBoxNumber(birth.year);
  return "属相： " + zodiacOfYear(year).animal;
}

std::string elementLine(const std::vector<std::string_view>& chars) {
  std::string line = "名字五行属性：";
  for (size_t i = 0; i < chars.size(); ++i) {
    if (i > 0) line += "  ";
    line.append(chars[i]).append("(").append(characterElement(chars[i])).append(")");
  }
  return line;
}

// N81 has rows for 1..81 only; anything else reads as nothing.
std::string numerology(const ReferenceDatabase& db, const std::string& number, int position) {
  double n = readNumber(number);
  if (number.empty() || n < 1 - kNumberTolerance || n > 81 + kNumberTolerance) return {};
  return db.lookupNumerology(number, position);
}

}  // namespace

ReportSubjectParts splitReportSubject(std::string_view subject) {
  size_t open = findText(subject, "【");
  if (open == npos) return {std::string(subject), {}};
  ReportSubjectParts parts{std::string(subject.substr(0, open)), {}};
  size_t from = open + std::string_view("【").size();
  size_t end = std::min(findText(subject, "分", from), findText(subject, "】", from));
  parts.score = std::string(subject.substr(from, end == npos ? npos : end - from));
  return parts;
}

std::vector<ReportLine> scoringReportLines(std::string_view subject, const BirthInfo& birth,
                                           const ReferenceDatabase& db) {
  if (subject.empty() || !db.isOpen()) return {};
  ReportSubjectParts parts = splitReportSubject(subject);
  const std::string& name = parts.fullName;

  std::optional<DateTime> moment = reportMomentOf(birth);  // the birth boxes, read once
  BirthChart chart = birthChartOf(moment ? fourPillarsOf(*moment) : FourPillars{});
  const FourPillars& p = chart.pillars;
  std::optional<GridNumbers> numbers = gridNumbers(name);
  GridSet grids = computeGrids(name);
  ReducedGrids reduced = reduceGrids(grids);
  ThreeTalents talents = numbers ? threeTalentsOf(talentElementsOf(*numbers)) : ThreeTalents{};
  std::vector<std::string_view> chars = nameCharacters(name);

  LineList out;
  out.add(name + "     总分：" + parts.score, kTitleColour, 12);
  out.add("----------------------基本信息--------------------------------", kRuleColour);
  if (!chars.empty()) out.add(pinyinLine(name, chars), kDataColour);
  const size_t birthLines = out.size();
  out.add(lunarLine(moment), kDataColour);
  out.add(zodiacLine(birth, p), kDataColour);
  out.add("四柱： " + p.year + "年，" + p.month + "月，" + p.day + "日，" + p.hour + "时",
          kDataColour);
  out.add("八字： " + p.year + "，" + p.month + "，" + p.day + "，" + p.hour, kDataColour);
  out.add("五行： " + chart.pillarElements, kDataColour);
  const ElementCounts& c = chart.counts;
  out.add("五行个数： 金：" + std::to_string(c[0]) + "个  木：" + std::to_string(c[1]) +
              "个  水：" + std::to_string(c[2]) + "个  火：" + std::to_string(c[3]) + "个  土：" +
              std::to_string(c[4]) + "个" + "            五行缺：" + chart.missingElements,
          kDataColour);
  out.add("纳音： " + chart.nayin[0] + "  " + chart.nayin[1] + "  " + chart.nayin[2] + "  " +
              chart.nayin[3],
          kDataColour);
  // A birth that gives no chart (unknown, invalid, out of range) says so in one line instead.
  const std::string noChart = noChartReason(birth);
  if (!noChart.empty()) out.replaceFrom(birthLines, noChart, kDataColour);
  auto withElement = [&](int GridNumbers::*grid) { return gridWithElement(numbers, grid); };
  out.add("五格： 天格" + withElement(&GridNumbers::heaven) + "   人格" +
              withElement(&GridNumbers::person) + "   地格" + withElement(&GridNumbers::earth) +
              "   总格" + withElement(&GridNumbers::total) + "   外格 " +
              withElement(&GridNumbers::outer),
          kDataColour);
  out.add("三才： 天才" + reduced.heaven + "(" + talents.heaven + ")    人才 " + reduced.person +
              "(" + talents.person + ")    地才 " + reduced.earth + "(" + talents.earth + ")",
          kDataColour);
  if (!chars.empty()) out.add(elementLine(chars), kDataColour);
  out.blank();

  out.add("----------------------五格释义--------------------------------", kRuleColour);
  for (const GridText& grid : kGridTexts) {
    const std::string& n = grids.*grid.number;
    out.blank();
    out.add(std::string(grid.description), kDescriptionColour);
    out.blank();
    out.add("第" + n + "数理:" + numerology(db, n, 2) + " (" + numerology(db, n, 3) + ")",
            kReadingColour);
    out.add("基业：" + numerology(db, n, 4), kReadingColour);
    out.add("含意：" + numerology(db, n, 5), kReadingColour);
  }
  out.blank();

  out.add("----------------------天地人三才释义--------------------------------", kRuleColour);
  ThreeTalentRecord record = db.lookupThreeTalents(talents.heaven, talents.person, talents.earth);
  out.add(record.heading + record.luck + record.explanation, kReadingColour);
  out.blank();
  if (!noChart.empty()) return out.take();

  out.add("----------------------金木水火土五行命局-----------------------------", kRuleColour);
  out.add(chart.missingElements.empty() ? std::string("此八字无喜用神")
                                        : "此八字喜用神为:" + chart.missingElements,
          kDataColour);
  return out.take();
}

std::vector<ReportLine> buildScoringReport(std::string_view subject, const BirthInfo& birth,
                                           const std::string& databasePath) {
  if (subject.empty()) return {};
  ReferenceDatabase db;
  if (!db.open(databasePath)) return {};
  return scoringReportLines(subject, birth, db);
}

}  // namespace qiming
