#pragma once
// The 81 one-line number verses: a title in full-width parentheses, four phrases of four
// characters, and now and then a remark (all GBK). The nickname page and the command line print
// them beside the numbers of a name.
#include <string_view>

namespace qiming {

// The verse of a number 1..81; the empty text otherwise.
std::string_view numberVerse(int number);

}  // namespace qiming
