#include "generation/EnglishNames.h"

#include "text/GbkText.h"

namespace qiming {

extern const char kBoyEnglishNameText[];
extern const char kGirlEnglishNameText[];

std::string_view BoyEnglishNameList() { return kBoyEnglishNameText; }
std::string_view GirlEnglishNameList() { return kGirlEnglishNameText; }

std::vector<std::string> englishNameLines(std::string_view list) {
  std::vector<std::string> lines = splitText(list, "\r\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string_view englishNameOf(std::string_view line) {
  size_t n = 0;
  while (n < line.size() &&
         ((line[n] >= 'A' && line[n] <= 'Z') || (line[n] >= 'a' && line[n] <= 'z'))) {
    ++n;
  }
  return line.substr(0, n);
}

std::optional<std::vector<std::string>> EnglishNameRun(bool boy, bool girl) {
  if (boy) return englishNameLines(BoyEnglishNameList());
  if (girl) return englishNameLines(GirlEnglishNameList());
  return std::nullopt;
}

}  // namespace qiming
