#pragma once
// Cutting tools for web pages and the small encoders of form bodies. Texts are GBK; plain
// positions count bytes from 1.
#include <string>
#include <string_view>
#include <vector>

namespace qiming {

// The text between the first `start` found at or after startPosition and the first `end` after
// it (searched from startPosition of the text that follows the start marker). "#引号" in either
// marker stands for a double quote. Empty when either marker is missing.
std::string textBetween(std::string_view text, std::string_view start, std::string_view end,
                        size_t startPosition = 1, bool caseSensitive = false);

// The text from the beginning up to the first `marker` found at or after startPosition; empty
// when the marker is missing.
std::string textBefore(std::string_view text, std::string_view marker, size_t startPosition = 1,
                       bool ignoreCase = false);

// Every text between `start` and the next `end` on the same line, found with the pattern
// escapeMarker(start) + "(.*?)" + escapeMarker(end) (case ignored). An entry longer than
// maxLength bytes (when non-zero) is skipped; the others get prefix and suffix, and the markers
// themselves when asked. Returns the number of entries.
int extractAllBetween(std::string_view text, std::string_view start, std::string_view end,
                      std::vector<std::string>& out, size_t maxLength = 0,
                      std::string_view prefix = {}, std::string_view suffix = {},
                      bool includeStart = false, bool includeEnd = false);

// A backslash before every "?", "*", "+", "[", "]", then before every "(", ")", "{", "}".
std::string escapeMarker(std::string_view marker);

// Each byte as "%" and its value in upper-case hex without a leading zero; with keepSafe the
// bytes of ",-./", digits and ASCII letters stay as they are.
std::string percentEncode(std::string_view text, bool keepSafe = false);

// "%" and two hex digits become that byte; everything else, a "%" without two hex digits
// included, is copied unchanged.
std::string percentDecode(std::string_view text);

// Only the characters outside 32..127: GBK characters, tabs and line breaks; with
// dropWhitespace the whitespace goes too.
std::string keepNonAscii(std::string_view text, bool dropWhitespace);

}  // namespace qiming
