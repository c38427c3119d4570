#pragma once
// The English-name catalogue of page 取英文名: one list for boys (499 entries) and one for girls
// (390). An entry is one line: the name in ASCII letters, its Chinese transliteration, its
// origin and its meaning, written one after another without separators ("；" between
// alternative meanings). Lines are separated by "\r\n". Texts are GBK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qiming {

std::string_view BoyEnglishNameList();
std::string_view GirlEnglishNameList();

// The entries of a list text, in order (a trailing "\r\n" gives no empty last entry).
std::vector<std::string> englishNameLines(std::string_view list);

// The leading ASCII letters of an entry: the English name.
std::string_view englishNameOf(std::string_view line);

// What the generate button lists on page 取英文名: the boys' entries when 男 is ticked, else the
// girls' when 女 is, else nothing.
std::optional<std::vector<std::string>> EnglishNameRun(bool boy, bool girl);

}  // namespace qiming
