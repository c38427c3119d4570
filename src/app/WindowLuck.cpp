#include "WindowLuck.h"

namespace qiming {
namespace {

ThreeTalentLuck& held() {
  static ThreeTalentLuck luck;  // GUI thread only
  return luck;
}

}  // namespace

const ThreeTalentLuck& windowThreeTalentLuck() { return held(); }

void setWindowThreeTalentLuck(const ThreeTalentLuck& luck) { held() = luck; }

}  // namespace qiming
