#pragma once
// The five elements as a value. Inside the core an element is an Element; its text ("金" … "土",
// the empty text for none) is made only where a page, the report or the CLI shows it.
#include <array>
#include <cstdint>
#include <string_view>

namespace qiming {

// In the fixed order 金 木 水 火 土; None stands for "no element".
enum class Element : int8_t { Metal, Wood, Water, Fire, Earth, None };

inline constexpr std::array<Element, 5> kFiveElements = {
    Element::Metal, Element::Wood, Element::Water, Element::Fire, Element::Earth};

// The element names in their fixed order 金 木 水 火 土.
inline constexpr std::string_view kElementNames[5] = {"金", "木", "水", "火", "土"};

// "金" … "土"; the empty text for None.
constexpr std::string_view elementName(Element e) {
  return e == Element::None ? std::string_view() : kElementNames[static_cast<int>(e)];
}

// The element a text names, None for any other text.
constexpr Element elementNamed(std::string_view name) {
  for (Element e : kFiveElements)
    if (name == elementName(e)) return e;
  return Element::None;
}

}  // namespace qiming
