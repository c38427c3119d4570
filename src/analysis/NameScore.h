#pragma once
// Luck classes of numbers, the name score and its tag.
#include <optional>
#include <string>
#include <string_view>

#include "analysis/Grids.h"
#include "analysis/ThreeTalentLuck.h"

namespace qiming {

// "大吉", "吉", "半吉", "凶", "大凶" or the empty text.
std::string_view luckClassOf(std::string_view numberText);

// The score 0..100 of a full name as an integer (no text is built on the way), with the
// three-talent luck the caller holds.
int scoreNameValue(std::string_view fullName, const ThreeTalentLuck& luck);
// The same, from the grid numbers the caller already has (gridNumbers(fullName)).
int scoreNameValue(std::string_view fullName, const std::optional<GridNumbers>& grids,
                   const ThreeTalentLuck& luck);
// The same score as a decimal text.
std::string scoreName(std::string_view fullName, const ThreeTalentLuck& luck);

// "【" + (a space below 100) + score + "分】".
std::string scoreTag(std::string_view scoreText);
std::string scoreTag(int score);

}  // namespace qiming
