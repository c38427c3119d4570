#pragma once
// Traditional -> simplified Chinese for GBK text: the characters of a GBK text mapped one by one
// (a table made from Unihan by tools/online/make_simplified_table.py), and the conversion of a
// Big5 reply built on it. Characters without a simplified form stay as they are.
#include <string>
#include <string_view>

namespace qiming {

// Big5 bytes -> GBK, traditional characters mapped to simplified ones.
std::string big5ToSimplifiedGbk(std::string_view big5);
// Traditional characters of a GBK text mapped to simplified ones; others unchanged.
std::string toSimplifiedGbk(std::string_view gbk);

}  // namespace qiming
