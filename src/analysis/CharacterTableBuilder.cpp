#include "analysis/CharacterTableBuilder.h"

#include <string_view>

#include "text/GbkText.h"

namespace qiming {
namespace {

// The element lists in the order they are tested (a later list overrides an earlier one), with
// the index each one stands for in the order 金 木 水 火 土.
struct ElementList {
  std::string_view name;
  int8_t index;
};
constexpr ElementList kElementLists[] = {{"elements_tu", 4},
                                         {"elements_mu", 1},
                                         {"elements_huo", 3},
                                         {"elements_shui", 2},
                                         {"elements_jin", 0}};

// Calls f(slot) for every two-byte character of a list text; line breaks are skipped.
template <typename F>
void forEachCharacter(std::string_view text, F f) {
  for (size_t i = 0; i < text.size();) {
    size_t len = charLengthAt(text, i);
    if (len == 2) f(static_cast<size_t>(tableSlotOf(text.substr(i, 2))));
    i += len;
  }
}

// Calls f(slot, rest) for every line "字 rest" that starts with a two-byte character.
template <typename F>
void forEachCharacterLine(std::string_view text, F f) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    int slot = tableSlotOf(line);
    if (slot < 0) continue;
    std::string_view rest = line.substr(2);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    f(static_cast<size_t>(slot), rest);
  }
}

// "kangxi_07" and "kangxi_07_added" -> 7; anything else -> 0.
int kangxiCountOf(std::string_view name) {
  constexpr std::string_view prefix = "kangxi_";
  if (name.substr(0, prefix.size()) != prefix) return 0;
  int count = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') break;
    count = count * 10 + (c - '0');
  }
  return count;
}

}  // namespace

CharacterTableArrays buildCharacterTables(std::span<const CharacterTableSource> sources) {
  const auto codes = static_cast<size_t>(kTableCodes);
  CharacterTableArrays t{std::vector<int8_t>(codes, -1), std::vector<uint8_t>(codes, 0),
                         std::vector<int8_t>(codes, -1), std::vector<std::string>(codes)};
  // The GB2312 area reads as hanzi even in its five empty cells, which count 0 strokes.
  for (int lead = kAreaLeadFirst; lead <= kAreaLeadLast; ++lead)
    for (int trail = kAreaTrailFirst; trail <= kAreaTrailLast; ++trail)
      t.simplified[static_cast<size_t>((lead << 8 | trail) - kFirstTableCode)] = 0;
  for (const ElementList& list : kElementLists) {
    for (const CharacterTableSource& source : sources) {
      if (source.name != list.name) continue;
      forEachCharacter(source.text, [&](size_t slot) { t.element[slot] = list.index; });
    }
  }
  // Taking the highest count equals testing the lists in ascending order, last hit winning.
  for (const CharacterTableSource& source : sources) {
    int count = kangxiCountOf(source.name);
    if (count == 0) continue;
    forEachCharacter(source.text, [&](size_t slot) {
      if (t.kangxi[slot] < count) t.kangxi[slot] = static_cast<uint8_t>(count);
    });
  }
  for (const CharacterTableSource& source : sources) {
    if (source.name == "simplified_strokes") {
      forEachCharacterLine(source.text, [&](size_t slot, std::string_view rest) {
        t.simplified[slot] = static_cast<int8_t>(readNumber(rest));
      });
    } else if (source.name == "pinyin") {
      forEachCharacterLine(source.text, [&](size_t slot, std::string_view rest) {
        std::string& reading = t.pinyin[slot];
        for (char c : rest.substr(0, rest.find(' '))) {
          if (reading.size() == kMaxReading) break;
          reading += c;
        }
      });
    }
  }
  return t;
}

}  // namespace qiming
