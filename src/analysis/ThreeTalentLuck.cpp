#include "analysis/ThreeTalentLuck.h"

namespace qiming {

int threeTalentLuckPenalty(std::string_view luck) {
  if (luck == "平") return 2;
  if (luck == "凶") return 29;
  return 0;
}

}  // namespace qiming
