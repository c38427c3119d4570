#include "analysis/Grids.h"

#include "analysis/CharacterTables.h"
#include "text/GbkText.h"

namespace qiming {

GridSet computeGrids(std::string_view name) {
  GridSet g;
  auto strokesAt = [&](size_t i) { return kangxiStrokes(name.substr(i, 2)); };
  switch (name.size()) {
    case 4: {
      int a = strokesAt(0), b = strokesAt(2);
      g = {std::to_string(a + 1), std::to_string(a + b), std::to_string(b + 1), "2",
           std::to_string(a + b)};
      break;
    }
    case 6: {
      int a = strokesAt(0), b = strokesAt(2), c = strokesAt(4);
      g = {std::to_string(a + 1), std::to_string(a + b), std::to_string(b + c),
           std::to_string(c + 1), std::to_string(a + b + c)};
      break;
    }
    case 8: {
      int a = strokesAt(0), b = strokesAt(2), c = strokesAt(4), d = strokesAt(6);
      g = {std::to_string(a + b), std::to_string(b + c), std::to_string(c + d),
           std::to_string(a + d), std::to_string(a + b + c + d)};
      break;
    }
    default:
      break;
  }
  return g;
}

std::string reduceGridNumber(std::string_view number) {
  if (readNumber(number) >= 11 - kNumberTolerance && !number.empty()) {
    char last = number.back();
    return last == '0' ? std::string("10") : std::string(1, last);
  }
  return std::string(number);
}

std::string_view numberElement(int reduced) {
  static constexpr std::string_view kByNumber[11] = {"",   "木", "木", "火", "火", "土",
                                                     "土", "金", "金", "水", "水"};
  return (reduced >= 1 && reduced <= 10) ? kByNumber[reduced] : std::string_view();
}

ReducedGrids reduceGrids(const GridSet& g) {
  return {reduceGridNumber(g.heaven), reduceGridNumber(g.person), reduceGridNumber(g.earth),
          reduceGridNumber(g.total), reduceGridNumber(g.outer)};
}

std::string_view gridElement(std::string_view gridNumber) {
  return numberElement(static_cast<int>(readNumber(reduceGridNumber(gridNumber))));
}

ThreeTalents threeTalentsOf(const GridSet& g) {
  return {std::string(gridElement(g.heaven)), std::string(gridElement(g.person)),
          std::string(gridElement(g.earth))};
}

}  // namespace qiming
