#pragma once
// The pick list beside the baby-name results: rows of 超级列表框1 the user collected, one per
// line, each in bold size 10, red for a score of 100 and azure otherwise. A row text can be
// picked once.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qiming {

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kPickRed{255, 0, 0};
inline constexpr Rgb kPickAzure{0, 136, 255};
inline constexpr int kPickPointSize = 10;

struct PickLine {
  std::string text;  // GBK, the whole row text
  Rgb colour;
};

class PickList {
 public:
  // The line to add for the row text, or nothing when the text was picked before. An empty
  // row text (no selection) is never picked.
  std::optional<PickLine> pick(std::string_view rowText);
  size_t size() const { return picked_.size(); }

 private:
  std::unordered_set<std::string> picked_;
};

}  // namespace qiming
