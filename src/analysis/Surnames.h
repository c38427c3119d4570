#pragma once
// Surnames inside a full name: the compound surnames (欧阳, 司马, 诸葛 …) that make a
// three-character name a two-character surname with a one-character given name, and the
// readings a character takes as a surname where they differ from its first reading (曾 zeng,
// 单 shan, 解 xie, 万俟 mo qi). Both come from data/chartables/surname_readings.txt; a line
// of two characters names a compound surname.
#include <string>
#include <string_view>

namespace qiming {

// True when the text begins with a compound surname (its first four bytes).
bool startsWithCompoundSurname(std::string_view fullName);

// The pinyin of a full name: the surname (one character, or a compound surname) in its surname
// reading, the rest as pinyinOf reads it. With spaces, every reading is followed by one space.
std::string fullNamePinyin(std::string_view fullName, bool withSpaces);

// The reading of the character at byte `offset` of a full name as fullNamePinyin reads it
// (empty for a character that is no GBK hanzi).
std::string fullNameReadingAt(std::string_view fullName, size_t offset);

}  // namespace qiming
