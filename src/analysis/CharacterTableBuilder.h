#pragma once
// Turns the text sources of the character tables (CharacterTableSources.h) into flat arrays
// indexed by a two-byte GBK code less kFirstTableCode. The build runs it once, in
// tools/chartables, and compiles the arrays into the program (CharacterTables.cpp); the tests run
// it again to check that what was compiled in is what the sources say.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CharacterTableSources.h"
#include "text/GbkText.h"

namespace qiming {

// A two-byte code is one whose first byte has its high bit set (isLeadByte): the arrays start
// there.
inline constexpr int kFirstTableCode = 0x8000;
inline constexpr int kTableCodes = 0x10000 - kFirstTableCode;

// The index of the text's first character into the arrays, or -1 when it is no two-byte character.
inline int tableSlotOf(std::string_view ch) {
  if (ch.size() < 2 || !isLeadByte(ch[0])) return -1;
  return (static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1])) -
         kFirstTableCode;
}

// The hanzi area of GB2312 (lead bytes B0-F7, trail bytes A1-FE).
inline constexpr unsigned char kAreaLeadFirst = 0xB0;
inline constexpr unsigned char kAreaLeadLast = 0xF7;
inline constexpr unsigned char kAreaTrailFirst = 0xA1;
inline constexpr unsigned char kAreaTrailLast = 0xFE;
constexpr bool inGb2312HanziArea(unsigned char lead, unsigned char trail) {
  return lead >= kAreaLeadFirst && lead <= kAreaLeadLast && trail >= kAreaTrailFirst &&
         trail <= kAreaTrailLast;
}

inline constexpr size_t kMaxReading = 7;  // the longest single reading, "zhuang", has six letters

struct CharacterTableArrays {
  std::vector<int8_t> element;      // 0..4 in the order 金 木 水 火 土; -1: none
  std::vector<uint8_t> kangxi;      // 0: in no list
  std::vector<int8_t> simplified;   // -1: no hanzi; 0: an empty GB2312 cell
  std::vector<std::string> pinyin;  // the first reading, at most kMaxReading letters; empty: none
};

CharacterTableArrays buildCharacterTables(std::span<const CharacterTableSource> sources);

}  // namespace qiming
