#pragma once
// Linear-time replacements for the SQLite string functions whose built-in forms take time in
// the product of their arguments' lengths: instr, replace and the two-argument trim, ltrim and
// rtrim. A statement arriving from the network may call them on values of tens of kilobytes,
// and one call cannot be interrupted: the built-ins then hold a worker for seconds inside one
// step. These give the same results as the built-ins on text in time linear in the input, and
// are installed on every connection of the poem database under the built-ins' names.
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace qiming::gateway {

// 1-based position of the first needle in haystack counted in UTF-8 characters, 0 when absent;
// an empty needle is found at 1. (On bytes that are not UTF-8 a needle starting with a
// continuation byte may be found inside a character, which the built-in skips.)
long long boundedInstr(std::string_view haystack, std::string_view needle);

// haystack with every needle replaced; an empty needle leaves it unchanged. nullopt when the
// result would be longer than maxBytes (the building stops there).
std::optional<std::string> boundedReplace(std::string_view haystack, std::string_view needle,
                                          std::string_view with, size_t maxBytes);

// Drops from the chosen ends every character that is one of the characters of set.
enum class TrimEnds { Left, Right, Both };
std::string_view boundedTrim(std::string_view text, std::string_view set, TrimEnds ends);

// Registers the functions above on a connection; false when SQLite refused one.
bool installBoundedFunctions(sqlite3* db);

}  // namespace qiming::gateway
