#pragma once
// The built-in character lists names are drawn from: 995 characters for boys, 416 for girls, and
// the nickname list (1,411), which is the boys' list followed by the girls'. Each is GBK text,
// two bytes per character, no separators; the order is fixed and part of the data.
#include <string_view>

namespace qiming {

std::string_view BoyCharacterList();
std::string_view GirlCharacterList();
std::string_view NicknameCharacterList();

// The list of a sex: the boys' list when `boy`, the girls' otherwise.
inline std::string_view sexCharacterList(bool boy) {
  return boy ? BoyCharacterList() : GirlCharacterList();
}

}  // namespace qiming
