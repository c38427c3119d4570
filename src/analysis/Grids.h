#pragma once
// The five grids of a full name, their reduced numbers and the three talents.
#include <optional>
#include <string>
#include <string_view>

#include "analysis/Element.h"

namespace qiming {

// The five grid numbers as decimal texts; all empty for a name that is not 2 to 4 characters
// (4, 6 or 8 bytes).
struct GridSet {
  std::string heaven;  // 天格
  std::string person;  // 人格
  std::string earth;   // 地格
  std::string outer;   // 外格
  std::string total;   // 总格
};

// The grids reduced to 1..10 (or empty), in the order 天 人 地 总 外.
struct ReducedGrids {
  std::string heaven, person, earth, total, outer;
};

// The elements of the heaven, person and earth grids.
struct ThreeTalents {
  std::string heaven, person, earth;  // 天才 人才 地才
  std::string key() const { return heaven + person + earth; }
};

// The grid numbers of a 2 to 4 character name (4, 6 or 8 bytes); nothing for other lengths. A
// three-character name that begins with a compound surname (欧阳修) is that surname with a
// one-character given name: 天 = A + B, 人 = B + C, 地 = C + 1, 外 = A + 1, 总 = A + B + C.
struct GridNumbers {
  int heaven, person, earth, outer, total;
};
std::optional<GridNumbers> gridNumbers(std::string_view fullName);
// The same from the Kangxi strokes of the name's first characters (up to four; those of
// hanziKangxiStrokes), for a caller that has them already.
std::optional<GridNumbers> gridNumbersOfStrokes(std::string_view fullName, const int* strokes);

// A grid number reduced to 1..10: 11 and more to its last digit, a last digit 0 to 10.
// (Inline, as the next two: the score of a million names calls them a few times a name.)
inline int reduceNumber(int n) {
  if (n < 11) return n;
  int last = n % 10;
  return last == 0 ? 10 : last;
}
// Element of a reduced number 1..10 (1, 2 木; 3, 4 火; 5, 6 土; 7, 8 金; 9, 10 水); None otherwise.
inline Element numberElementOf(int reduced) {
  using enum Element;
  static constexpr Element kByNumber[11] = {None,  Wood,  Wood,  Fire,  Fire, Earth,
                                            Earth, Metal, Metal, Water, Water};
  return (reduced >= 1 && reduced <= 10) ? kByNumber[reduced] : None;
}
// The elements of the heaven, person and earth grids.
struct TalentElements {
  Element heaven, person, earth;
};
inline TalentElements talentElementsOf(const GridNumbers& g) {
  return {numberElementOf(reduceNumber(g.heaven)), numberElementOf(reduceNumber(g.person)),
          numberElementOf(reduceNumber(g.earth))};
}

// The same as texts, as the pages, the report and the CLI show them.
GridSet computeGrids(std::string_view fullName);
std::string reduceGridNumber(std::string_view number);
// Element of a reduced number 1..10; the empty text for anything else.
std::string_view numberElement(int reduced);
ReducedGrids reduceGrids(const GridSet& grids);
ThreeTalents threeTalentsOf(const GridSet& grids);
ThreeTalents threeTalentsOf(const TalentElements& elements);
// Element of a grid as the report prints it: numberElement of its reduced number.
std::string_view gridElement(std::string_view gridNumber);

}  // namespace qiming
