#pragma once
// The gateway's field scrambler. Every form field that travels to the data gateway (the action
// code and the statement) is written as one decimal number per character, each followed by "A":
// the character code XOR a key taken in turn from a short key list. The gateway reads the fields
// back with the same key list, so the list lives here, once, for both ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qiming {

// The built-in key list: six two-digit numbers, some written with a leading zero. The settings
// file may name another list; an empty list always means this one.
inline constexpr std::string_view kGatewayKeyList = "37,08,61,05,94,23";

// The keys of a key list text: split at ",", each piece read as a plain integer (so "08" is 8;
// blanks around a piece are ignored, a piece that is not a number counts as 0, values are kept
// within the 32-bit range). An empty text gives the keys of kGatewayKeyList.
std::vector<int> parseKeyList(std::string_view keyList);

// Scrambles GBK text: for every character (one ASCII byte, or a two-byte GBK character whose code
// is b1 * 256 + b2 - 65536) append the decimal text of code XOR key followed by "A", cycling
// through the keys from the first one. The empty text scrambles to the empty text.
std::string scrambleText(std::string_view text, std::string_view keyList = {});

// The inverse of scrambleText with the same key list. Input that no scrambler could have written
// (a piece that is not a decimal number, a number out of range, a missing final "A") gives
// nullopt; the empty text gives the empty text.
std::optional<std::string> unscrambleText(std::string_view scrambled,
                                          std::string_view keyList = {});

}  // namespace qiming
