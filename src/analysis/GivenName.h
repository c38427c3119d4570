#pragma once
// What the program takes for a given name: one to three Chinese characters. Every check of a
// typed given name (the scoring page, the hints beside its box) asks here, so the rule has one
// home.
#include <string_view>

namespace qiming {

// The first character of a GBK text is a CJK ideograph (U+4E00..U+9FA5, the hanzi GBK holds);
// false for an empty text, ASCII, full-width letters, punctuation and the other symbols.
bool startsWithGbkHanzi(std::string_view gbk);

// The whole text is one to three such hanzi and nothing else.
bool isGivenName(std::string_view gbk);

}  // namespace qiming
