#include "analysis/ThreeTalentLuck.h"

#include <mutex>

namespace qiming {
namespace {

std::mutex gProgramLuckMutex;
ThreeTalentLuck gProgramLuck;  // guarded by gProgramLuckMutex

}  // namespace

int threeTalentLuckPenalty(std::string_view luck) {
  if (luck == "平") return 2;
  if (luck == "凶") return 29;
  return 0;
}

void installProgramThreeTalentLuck(const ThreeTalentLuck& luck) {
  std::lock_guard lock(gProgramLuckMutex);
  gProgramLuck = luck;
}

ThreeTalentLuck programThreeTalentLuck() {
  std::lock_guard lock(gProgramLuckMutex);
  return gProgramLuck;
}

}  // namespace qiming
