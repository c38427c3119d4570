#include "generation/Combination.h"

#include "online/TextExtraction.h"
#include "text/GbkText.h"

namespace qiming {

bool isGbkHanzi(unsigned char lead, unsigned char trail) {
  if (trail == 0x7F) return false;
  if (lead >= 0xB0 && lead <= 0xF7) return trail >= 0xA1 && trail <= 0xFE;  // GB2312
  if (lead >= 0x81 && lead <= 0xA0) return trail >= 0x40 && trail <= 0xFE;  // GBK/3
  if (lead >= 0xAA && lead <= 0xFE) return trail >= 0x40 && trail <= 0xA0;  // GBK/4
  return false;
}

std::string combinationShownText(std::string_view typed) { return keepNonAscii(typed, false); }

std::vector<std::string> combinationCharacters(std::string_view filtered) {
  std::string text =
      replacePairs(filtered, {{"，", ""}, {"。", ""}, {"；", ""}, {"？", ""}, {"\\", ""}});
  text = replacePairs(text, {{"\r\n", ""}, {"'", ""}, {"[", ""}, {"]", ""}, {"<", ""}});
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    size_t len = charLengthAt(text, i);
    if (len == 2 &&
        isGbkHanzi(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]))) {
      characters.emplace_back(text.substr(i, 2));
    }
    i += len;
  }
  return characters;
}

std::vector<std::string> CombinationCandidates(std::string_view surname,
                                               const std::vector<std::string>& characters) {
  std::vector<std::string> names;
  names.reserve(characters.size() * characters.size());
  for (const std::string& first : characters) {
    for (const std::string& second : characters) {
      std::string name(surname);
      name += first;
      name += second;
      names.push_back(std::move(name));
    }
  }
  return names;
}

}  // namespace qiming
