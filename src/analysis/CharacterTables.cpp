#include "analysis/CharacterTables.h"

#include <cstdint>

#include "analysis/CharacterTableBuilder.h"
#include "text/GbkText.h"

namespace qiming {

namespace {

// kElementOf, kKangxiOf, kSimplifiedOf and kPinyinOf, made from the text sources when the
// program is built (tools/chartables): read-only data, shared between processes, nothing to
// build at run time.
#include "CharacterTablesData.inc"

}  // namespace

Element characterElementOf(std::string_view ch) {
  int slot = tableSlotOf(ch);
  int index = slot < 0 ? -1 : kElementOf[slot];
  return index < 0 ? Element::None : static_cast<Element>(index);
}

int characterElementIndex(std::string_view ch) {
  Element e = characterElementOf(ch);
  return e == Element::None ? -1 : static_cast<int>(e);
}

std::string_view characterElement(std::string_view ch) {
  return elementName(characterElementOf(ch));
}

int kangxiStrokes(std::string_view ch) {
  int slot = tableSlotOf(ch);
  return slot < 0 ? 0 : kKangxiOf[slot];
}

int simplifiedStrokes(std::string_view text) {
  int slot = tableSlotOf(text);
  return slot < 0 ? -1 : kSimplifiedOf[slot];
}

bool isGbkHanzi(std::string_view text) {
  int slot = tableSlotOf(text);
  return slot >= 0 && kPinyinOf[slot][0] != 0;
}

int hanziKangxiStrokes(std::string_view text, int* strokes, int max) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += 2) {
    if (charLengthAt(text, i) != 2) return -1;
    const int slot = tableSlotOf(text.substr(i, 2));
    if (kPinyinOf[slot][0] == 0) return -1;
    if (count < max) strokes[count] = kKangxiOf[slot];
    ++count;
  }
  return count == 0 ? -1 : count;
}

bool isGb2312Hanzi(std::string_view text) {
  size_t nonSpace = 0;
  for (char c : text) {
    if (c != ' ' && ++nonSpace > 1) break;
  }
  if (nonSpace <= 1) return false;
  return inGb2312HanziArea(static_cast<unsigned char>(text[0]),
                           static_cast<unsigned char>(text[1]));
}

std::string_view firstPinyin(std::string_view ch) {
  int slot = tableSlotOf(ch);
  if (slot < 0) return {};
  return std::string_view(kPinyinOf[slot]);
}

std::string pinyinOf(std::string_view text, bool withSpaces) {
  // In full width every character of ordinary text is two bytes; a byte that stays single (a
  // control character, a cut-off lead byte) is kept as it is, so the walk never splits a
  // character in two.
  std::string wide = toFullWidth(text);
  std::string out;
  out.reserve(wide.size() * 3);
  for (size_t i = 0; i < wide.size();) {
    size_t len = charLengthAt(wide, i);
    std::string_view unit(wide.data() + i, len);
    std::string_view reading = len == 2 ? firstPinyin(unit) : std::string_view();
    if (!reading.empty()) {
      out += reading;
      if (withSpaces) out += ' ';
    } else if (len == 2) {
      out += toHalfWidth(unit);
    } else {
      out += unit;
    }
    i += len;
  }
  return out;
}

}  // namespace qiming
