#include "lists/NameDetailRow.h"

#include <vector>

#include "analysis/CharacterTables.h"
#include "analysis/Grids.h"
#include "analysis/NameScore.h"

namespace qiming {

namespace {

// Byte offsets (0-based) of the characters columns 3 to 5 list, by the name's byte length. The
// grids read a four-character name as a compound surname, so its first two characters swap.
std::vector<size_t> characterOffsets(size_t byteLength) {
  switch (byteLength) {
    case 4: return {0, 2};
    case 6: return {0, 2, 4};
    case 8: return {2, 0, 4, 6};
    default: return {};
  }
}

template <typename Fact>
std::string joinFacts(std::string_view name, Fact fact) {
  std::string out;
  for (size_t offset : characterOffsets(name.size())) {
    if (!out.empty()) out += '-';
    out += fact(name.substr(offset, 2));
  }
  return out;
}

std::string gridsText(std::string_view name) {
  GridSet grids = computeGrids(name);
  return grids.heaven + "," + grids.person + "," + grids.earth + "," + grids.outer + "," +
         grids.total;
}

}  // namespace

const std::array<std::string_view, kNameDetailColumns>& nameDetailColumnTitles() {
  static const std::array<std::string_view, kNameDetailColumns> titles = {
      "序号", "名字", "汉字拼音", "汉字五行", "汉字笔画", "康熙笔画", "五格", "评分"};
  return titles;
}

NameDetailRow FillNameDetailRow(long long number, std::string_view name,
                                const ThreeTalentLuck& luck) {
  NameDetailRow row;
  row[kColumnNumber] = std::to_string(number);
  row[kColumnName] = std::string(name);
  row[kColumnPinyin] = pinyinOf(name, true);
  row[kColumnElements] =
      joinFacts(name, [](std::string_view ch) { return std::string(characterElement(ch)); });
  row[kColumnStrokes] =
      joinFacts(name, [](std::string_view ch) { return std::to_string(simplifiedStrokes(ch)); });
  row[kColumnKangxi] =
      joinFacts(name, [](std::string_view ch) { return std::to_string(kangxiStrokes(ch)); });
  row[kColumnGrids] = gridsText(name);
  row[kColumnScore] = scoreName(name, luck);
  return row;
}

}  // namespace qiming
