#pragma once
// The three-talent luck the scores use: a 6×6×6 table of penalties indexed by the element of the
// heaven, person and earth grid (金 木 水 火 土 = 0..4, none = 5), filled from the reference
// database that the main window installs. Reads are lock-free and safe from any thread.
#include <string_view>

namespace qiming {

// The score penalty of a three-talent luck text: "吉" 0, "平" 2, "凶" 29, anything else 0.
int threeTalentLuckPenalty(std::string_view luck);

int threeTalentPenalty(int heaven, int person, int earth);

// Element index 0..4 of an element text, 5 for anything else.
int elementIndexOf(std::string_view element);

}  // namespace qiming
