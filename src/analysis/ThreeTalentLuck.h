#pragma once
// The three-talent luck the score uses: for each key of heaven, person and earth elements, the
// penalty of its luck text. The reference database produces it (ReferenceDatabase::
// threeTalentLuck); the caller holds it and hands it to the score. A default-made one knows no
// luck, so every penalty is 0 — the score of a program without its database.
#include <array>
#include <cstdint>
#include <string_view>

#include "analysis/Element.h"

namespace qiming {

// The score penalty of a three-talent luck text: "吉" 0, "平" 2, "凶" 29, anything else 0.
int threeTalentLuckPenalty(std::string_view luck);

class ThreeTalentLuck {
 public:
  // The penalty of the key; 0 for a key with None in it.
  int penalty(Element heaven, Element person, Element earth) const {
    return penalty_[slot(heaven, person, earth)];
  }
  void setLuck(Element heaven, Element person, Element earth, std::string_view luck) {
    penalty_[slot(heaven, person, earth)] = static_cast<uint8_t>(threeTalentLuckPenalty(luck));
  }
  friend bool operator==(const ThreeTalentLuck&, const ThreeTalentLuck&) = default;

 private:
  static constexpr size_t kSide = 6;  // the five elements and None
  static size_t slot(Element h, Element p, Element e) {
    return (static_cast<size_t>(h) * kSide + static_cast<size_t>(p)) * kSide +
           static_cast<size_t>(e);
  }
  std::array<uint8_t, kSide * kSide * kSide> penalty_{};
};

}  // namespace qiming
