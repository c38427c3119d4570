#pragma once
// GBK <-> UTF-8 through tables compiled in (made at build time from the system's CP936 converter
// by tools/gbktables), byte for byte the result of the iconv conversion the program used before,
// malformed input included. The edges that convert every line (the CLI, the gateway's replies)
// and gbkToUtf8 / utf8ToGbk of text/Encoding.h go through here; no iconv descriptor, no lock.
#include <string>
#include <string_view>

namespace qiming {

// GBK -> UTF-8, appended to `out`. A byte pair GBK lacks becomes "?".
void appendGbkAsUtf8(std::string_view gbk, std::string& out);
// UTF-8 -> GBK, appended to `out`. A character GBK lacks, or a malformed byte, becomes "?".
void appendUtf8AsGbk(std::string_view utf8, std::string& out);
// The same; true when the GBK text converts back to exactly the UTF-8 text (every character
// has a GBK form of its own and the text is well-formed).
bool appendUtf8AsGbkExactly(std::string_view utf8, std::string& out);
// The same, written at `out`, which must have room for utf8.size() bytes (GBK never takes more);
// returns the end of what was written. For a caller that fills one buffer with many short
// values (the gateway's replies) and would otherwise resize its string twice for each.
char* writeUtf8AsGbk(std::string_view utf8, char* out);

std::string fastGbkToUtf8(std::string_view gbk);
std::string fastUtf8ToGbk(std::string_view utf8);

}  // namespace qiming
