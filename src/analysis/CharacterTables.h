#pragma once
// Per-character facts the program carries built in: the five element of a character, its Kangxi
// (traditional) and simplified stroke counts, whether a text starts with a GB2312 hanzi, and its
// pinyin. Every GBK ideograph (U+4E00..U+9FA5, 20,902 characters) has all four facts. The lists are
// turned into flat arrays indexed by the two GBK bytes when the program is built, so every lookup
// is O(1), needs no set-up and is safe from any thread.
#include <string>
#include <string_view>

#include "analysis/Element.h"

namespace qiming {

// The element of a character; None when it has none. Only the first character is looked up.
Element characterElementOf(std::string_view ch);

// "金", "木", "水", "火", "土" or the empty text: the name of characterElementOf.
std::string_view characterElement(std::string_view ch);

// Element as an index 0..4 in the order 金 木 水 火 土, or -1 for none.
int characterElementIndex(std::string_view ch);

// Kangxi stroke count of the character, 0 when it stands in no list.
int kangxiStrokes(std::string_view ch);

// Modern stroke count; -1 when the text does not begin with a GBK hanzi (the five empty cells of
// the GB2312 area count 0).
int simplifiedStrokes(std::string_view text);

// True when the text begins with a GBK hanzi, one of the characters the tables cover.
bool isGbkHanzi(std::string_view text);
// For a text of GBK hanzi alone (every character two bytes and isGbkHanzi): the number of its
// characters, the Kangxi strokes of the first `max` of them written to `strokes`; -1 for any
// other text, the empty one included. One pass over the tables, for the score of many names.
int hanziKangxiStrokes(std::string_view text, int* strokes, int max);

// True when the text (spaces removed) is longer than one byte and its first two bytes (spaces
// included) lie in the GB2312 hanzi area.
bool isGb2312Hanzi(std::string_view text);

// The first pinyin reading of each GBK hanzi, other characters kept in half-width; with
// spaces, every reading is followed by one space.
std::string pinyinOf(std::string_view text, bool withSpaces);

// The first reading of one GBK hanzi (lower-case ASCII, no tone, ü as v); empty otherwise.
std::string_view firstPinyin(std::string_view ch);

}  // namespace qiming
