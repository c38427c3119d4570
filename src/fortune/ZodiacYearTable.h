#pragma once
// The zodiac-year table of the fun-tools page (生肖纪年对照表): the twelve animals, the twelve
// branches, then the years 1900 to 2103 twelve to a line, each year under its animal.
// Texts are GBK.
#include <string>

namespace qiming {

inline constexpr int kZodiacTableFirstYear = 1900;  // a 子 (rat) year
inline constexpr int kZodiacTableLastYear = 2103;

// Nineteen lines joined by CR LF, no line end after the last. Lines 1 and 2: each animal or
// branch followed by three spaces, the last by one; lines 3 to 19: each year followed by one
// space, so that every column is five bytes wide.
std::string zodiacYearTable();

}  // namespace qiming
