#include "analysis/Surnames.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "analysis/CharacterTableSources.h"
#include "analysis/CharacterTables.h"
#include "text/GbkText.h"

namespace qiming {
namespace {

struct SurnameTable {
  // The surname (GBK, two or four bytes) -> its readings, one per character.
  std::map<std::string, std::vector<std::string>, std::less<>> readings;
  // The two-character surnames among them as their four bytes, sorted: the score asks for every
  // name whether it starts with one.
  std::vector<uint32_t> compound;
  std::vector<bool> compoundFirst;  // by the two bytes of the first character

  SurnameTable() {
    for (const CharacterTableSource& source : characterTableSources()) {
      if (source.name != "surname_readings") continue;
      for (const std::string& line : splitText(source.text, "\n")) {
        std::vector<std::string> words = splitText(line, " ");
        if (words.size() < 2 || (words[0].size() != 2 && words[0].size() != 4)) continue;
        readings[words[0]].assign(words.begin() + 1, words.end());
      }
    }
    for (const auto& [surname, words] : readings)
      if (surname.size() == 4 && charLengthAt(surname, 0) == 2 && charLengthAt(surname, 2) == 2)
        compound.push_back(fourBytes(surname));
    std::sort(compound.begin(), compound.end());
    compoundFirst.assign(0x10000, false);
    for (uint32_t key : compound) compoundFirst[key >> 16] = true;
  }
  static uint32_t fourBytes(std::string_view s) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[3]));
  }
};

const SurnameTable& surnames() {
  static const SurnameTable table;  // thread-safe one-time build
  return table;
}

// Bytes of the surname with a reading of its own at the start of the name (4, 2) or 0.
size_t readSurnameLength(std::string_view fullName) {
  const auto& readings = surnames().readings;
  for (size_t length : {size_t{4}, size_t{2}}) {
    if (fullName.size() < length || charLengthAt(fullName, 0) != 2) continue;
    if (length == 4 && charLengthAt(fullName, 2) != 2) continue;
    if (readings.find(fullName.substr(0, length)) != readings.end()) return length;
  }
  return 0;
}

}  // namespace

bool startsWithCompoundSurname(std::string_view fullName) {
  if (fullName.size() < 4 || charLengthAt(fullName, 0) != 2 || charLengthAt(fullName, 2) != 2)
    return false;
  const SurnameTable& table = surnames();
  const uint32_t key = SurnameTable::fourBytes(fullName);
  return table.compoundFirst[key >> 16] &&
         std::binary_search(table.compound.begin(), table.compound.end(), key);
}

std::string fullNamePinyin(std::string_view fullName, bool withSpaces) {
  size_t length = readSurnameLength(fullName);
  if (length == 0) return pinyinOf(fullName, withSpaces);
  std::string out;
  for (const std::string& reading : surnames().readings.find(fullName.substr(0, length))->second) {
    out += reading;
    if (withSpaces) out += ' ';
  }
  return out + pinyinOf(fullName.substr(length), withSpaces);
}

std::string fullNameReadingAt(std::string_view fullName, size_t offset) {
  size_t length = readSurnameLength(fullName);
  if (offset < length && offset % 2 == 0) {
    const auto& words = surnames().readings.find(fullName.substr(0, length))->second;
    if (offset / 2 < words.size()) return words[offset / 2];
  }
  return std::string(firstPinyin(fullName.substr(offset, 2)));
}

}  // namespace qiming
