#pragma once
// The lines of the scoring report 名字评分: the title with the handed-over score, the basic data
// of the name and of the birth chart, the five grids with their readings from N81, the three
// talents with their SC record and the favourable element. Each line carries its colour and
// font size, so the window only has to show them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/BirthChart.h"

namespace qiming {

class ReferenceDatabase;

struct ReportLine {
  std::string text;     // GBK; may itself hold CR LF line breaks (texts read from the database)
  uint32_t colour = 0;  // 0xRRGGBB
  int size = 10;        // font size in points
  friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

// The subject "full name【score分】" cut at "【": the full name before it and the score field after
// it up to the next "分" or "】" (for a score tag, the score with its leading space below 100). A
// subject without "【" is all name and has an empty score field.
struct ReportSubjectParts {
  std::string fullName;
  std::string score;
};
ReportSubjectParts splitReportSubject(std::string_view subject);

// The report's lines for an open database; empty for an empty subject or a closed database.
std::vector<ReportLine> scoringReportLines(std::string_view subject, const BirthInfo& birth,
                                           const ReferenceDatabase& db);

// As above, opening its own connection to the database file first (each report does); empty when
// the file cannot be opened.
std::vector<ReportLine> buildScoringReport(std::string_view subject, const BirthInfo& birth,
                                           const std::string& databasePath);

}  // namespace qiming
