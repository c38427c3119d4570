#pragma once
// The texts of the 81 numbers and of the 125 three-talent combinations, and the three-talent
// luck the score uses, read once from the program's reference database (data.dll) when the
// gateway starts, so that the online name test says and scores exactly what the program does.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "analysis/ReferenceDatabase.h"
#include "analysis/ThreeTalentLuck.h"

namespace qiming::gateway {

struct NumberTexts {
  std::string verse;    // 数理, on one line
  std::string luck;     // 吉凶 with the number's title: "大吉 太极之数"
  std::string fortune;  // 基业
  std::string meaning;  // 含意
};

struct NumerologyTexts {
  std::array<NumberTexts, 82> numbers;  // 1..81; [0] unused
  std::map<std::string, ThreeTalentRecord> talents;  // by 天才+人才+地才, "土金木"
  ThreeTalentLuck luck;

  // Reads every row; nullopt with the problem in error when the file cannot be opened or a
  // number or combination has no text.
  static std::optional<NumerologyTexts> load(const std::string& referenceDatabase,
                                             std::string* error);
};

}  // namespace qiming::gateway
