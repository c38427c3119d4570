#pragma once
// The text that opens the scoring report: a full name followed by its score tag, e.g.
// 王浩然【 95分】. The lists build it from a row; the report reads the name before the first "【".
#include <string>
#include <string_view>

#include "analysis/ThreeTalentLuck.h"

namespace qiming {

// name + scoreTag(scoreText).
std::string reportSubject(std::string_view name, std::string_view scoreText);
// name + the tag of a score computed now with the caller's three-talent luck.
std::string freshReportSubject(std::string_view name, const ThreeTalentLuck& luck);
// The score written in a row text's tag ("王浩然【 95分】" gives 95); -1 when it has none.
int scoreOfRowText(std::string_view rowText);

}  // namespace qiming
