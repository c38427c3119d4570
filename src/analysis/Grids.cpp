#include "analysis/Grids.h"

#include "analysis/CharacterTables.h"
#include "analysis/Surnames.h"
#include "text/GbkText.h"

namespace qiming {

std::optional<GridNumbers> gridNumbers(std::string_view name) {
  if (name.size() != 4 && name.size() != 6 && name.size() != 8) return std::nullopt;
  int strokes[4] = {};
  for (size_t i = 0; i < name.size(); i += 2) strokes[i / 2] = kangxiStrokes(name.substr(i, 2));
  return gridNumbersOfStrokes(name, strokes);
}

std::optional<GridNumbers> gridNumbersOfStrokes(std::string_view name, const int* strokes) {
  switch (name.size()) {
    case 4: {
      int a = strokes[0], b = strokes[1];
      return GridNumbers{a + 1, a + b, b + 1, 2, a + b};
    }
    case 6: {
      int a = strokes[0], b = strokes[1], c = strokes[2];
      // 欧阳修 is the surname 欧阳 with the given name 修, not 欧 with 阳修.
      if (startsWithCompoundSurname(name))
        return GridNumbers{a + b, b + c, c + 1, a + 1, a + b + c};
      return GridNumbers{a + 1, a + b, b + c, c + 1, a + b + c};
    }
    case 8: {
      int a = strokes[0], b = strokes[1], c = strokes[2], d = strokes[3];
      return GridNumbers{a + b, b + c, c + d, a + d, a + b + c + d};
    }
    default: return std::nullopt;
  }
}

GridSet computeGrids(std::string_view name) {
  auto n = gridNumbers(name);
  if (!n) return {};
  return {std::to_string(n->heaven), std::to_string(n->person), std::to_string(n->earth),
          std::to_string(n->outer), std::to_string(n->total)};
}

std::string reduceGridNumber(std::string_view number) {
  if (readNumber(number) >= 11 - kNumberTolerance && !number.empty()) {
    char last = number.back();
    return last == '0' ? std::string("10") : std::string(1, last);
  }
  return std::string(number);
}

std::string_view numberElement(int reduced) { return elementName(numberElementOf(reduced)); }

ReducedGrids reduceGrids(const GridSet& g) {
  return {reduceGridNumber(g.heaven), reduceGridNumber(g.person), reduceGridNumber(g.earth),
          reduceGridNumber(g.total), reduceGridNumber(g.outer)};
}

std::string_view gridElement(std::string_view gridNumber) {
  return numberElement(static_cast<int>(readNumber(reduceGridNumber(gridNumber))));
}

ThreeTalents threeTalentsOf(const GridSet& grids) {
  return {std::string(gridElement(grids.heaven)), std::string(gridElement(grids.person)),
          std::string(gridElement(grids.earth))};
}

ThreeTalents threeTalentsOf(const TalentElements& elements) {
  return {std::string(elementName(elements.heaven)), std::string(elementName(elements.person)),
          std::string(elementName(elements.earth))};
}

}  // namespace qiming
