#pragma once
// Byte-exact GBK text handling. A byte with the high bit set starts a two-byte character; every
// other byte is a character of its own. Searching, splitting and replacing walk the text one
// character at a time, so a match never starts inside a two-byte character.
//
// Offsets in this interface are 0-based byte indexes unless a parameter says "position", which
// is 1-based as the user-visible rules count.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qiming {

inline constexpr size_t npos = std::string_view::npos;
// Numbers read from texts compare equal within this tolerance.
inline constexpr double kNumberTolerance = 1e-7;

inline bool isLeadByte(char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }

// Length of the character that starts at byte i: 2 for a lead byte followed by another byte,
// otherwise 1 (a lead byte at the very end stands alone).
inline size_t charLengthAt(std::string_view s, size_t i) {
  return (isLeadByte(s[i]) && i + 1 < s.size()) ? 2 : 1;
}

// Number of characters in the text.
size_t characterCount(std::string_view s);

// Full-width ASCII (A3A1..A3FE, and the ideographic space A1A1) to plain ASCII.
std::string toHalfWidth(std::string_view s);
// Printable ASCII and the space to their full-width GBK forms; other characters unchanged.
std::string toFullWidth(std::string_view s);

// The characters of a text in order, repeats kept, after folding full-width ASCII to half-width.
std::vector<std::string> SplitCharacters(std::string_view text);

// First occurrence of needle at a character boundary at or after `from` (which must itself be a
// boundary); npos when absent or when needle is empty. With ignoreCase, single-byte ASCII letters
// compare without case; bytes of two-byte characters always compare exactly.
size_t findText(std::string_view hay, std::string_view needle, size_t from = 0,
                bool ignoreCase = false);

// Last occurrence at a character boundary; npos when absent.
size_t findLastText(std::string_view hay, std::string_view needle, bool ignoreCase = false);

// True when the text holds `needle` at a character boundary.
inline bool containsText(std::string_view hay, std::string_view needle, bool ignoreCase = false) {
  return findText(hay, needle, 0, ignoreCase) != npos;
}

// Splits at every boundary-aligned occurrence of sep; empty pieces are kept. An empty separator
// gives the whole text as one piece; an empty text gives no pieces.
std::vector<std::string> splitText(std::string_view text, std::string_view sep,
                                   bool ignoreCase = false);

// Replaces occurrences of `search` from the 1-based `startPosition` on (0 counts as 1); at most
// `count` of them when count >= 0, every one when count < 0. An empty search changes nothing.
std::string replaceText(std::string_view text, std::string_view search,
                        std::string_view replacement, size_t startPosition = 1, int count = -1,
                        bool caseSensitive = true);

struct ReplacePair {
  std::string_view search;
  std::string_view replacement;
};

// Applies up to five pairs one after the other, each to the result of the previous one, with the
// same start position, count and case rule. Pairs beyond the fifth are ignored.
std::string replacePairs(std::string_view text, std::initializer_list<ReplacePair> pairs,
                         size_t startPosition = 1, int count = -1, bool caseSensitive = true);

// The leading decimal number of a text, as the program reads numbers from texts: optional
// blanks, an optional sign, digits with an optional fraction (and an optional exponent). A text
// that does not start with a number reads as 0.
double readNumber(std::string_view s);

inline bool numbersEqual(double a, double b) {
  double d = a - b;
  return d < kNumberTolerance && d > -kNumberTolerance;
}

// ASCII-only case folding; other bytes pass through.
std::string asciiLower(std::string_view s);

}  // namespace qiming
