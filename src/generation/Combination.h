#pragma once
// Combination mode: every ordered pair of the characters the user typed, each behind the
// surname. Nothing is random and no filter applies; n characters give n × n names in the order
// (1,1), (1,2) … (1,n), (2,1) …, pairs of a character with itself included, repeats kept.
//
// Only hanzi take part. ASCII goes first (what the user sees written back into the box), then the
// usual punctuation; whatever else is not a hanzi (full-width punctuation such as 、！“”, line
// breaks, a stray byte) is dropped as well, so nothing can shift the two-byte grid of the rest.
// Texts are GBK.
#include <string>
#include <string_view>
#include <vector>

namespace qiming {

// True when the two bytes form a GBK hanzi (GB2312 B0A1–F7FE, GBK 8140–A0FE and AA40–FEA0).
bool isGbkHanzi(unsigned char lead, unsigned char trail);

// What the character box shows after filtering: every character outside printable ASCII, in order
// (line breaks and full-width punctuation kept).
std::string combinationShownText(std::string_view typed);

// The characters that take part, from the filtered text: the punctuation passes, then only hanzi.
std::vector<std::string> combinationCharacters(std::string_view filtered);

// The n × n candidate names: surname + characters[i] + characters[j], i outer, j inner.
std::vector<std::string> CombinationCandidates(std::string_view surname,
                                               const std::vector<std::string>& characters);

}  // namespace qiming
