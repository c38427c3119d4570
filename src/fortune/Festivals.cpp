#include "fortune/Festivals.h"

#include "text/GbkText.h"

namespace qiming {

extern const char kFestivalListText[];

const std::string& festivalListText() {
  static const std::string text = kFestivalListText;
  return text;
}

std::vector<FestivalEntry> festivalEntries() {
  std::vector<FestivalEntry> entries;
  int month = 0;
  for (const std::string& line : splitText(festivalListText(), "\r\n")) {
    if (line.empty()) continue;
    ++month;
    for (const std::string& piece : splitText(line, " ")) {
      size_t open = findText(piece, "[");
      if (piece.empty() || open == std::string::npos || piece.back() != ']') continue;
      entries.push_back(
          {month, piece.substr(0, open), piece.substr(open + 1, piece.size() - open - 2)});
    }
  }
  return entries;
}

}  // namespace qiming
