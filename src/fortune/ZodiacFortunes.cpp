#include "fortune/ZodiacFortunes.h"

#include <array>

namespace qiming {

extern const char* const kZodiacFortuneTexts[12];

namespace {

constexpr std::array<const char*, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                  "马", "羊", "猴", "鸡", "狗", "猪"};

}  // namespace

const std::vector<std::string>& zodiacFortuneItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> v;
    v.reserve(kAnimals.size());
    for (const char* animal : kAnimals)
      v.push_back("生肖" + std::string(animal) + "的2012年的运程 ");
    return v;
  }();
  return items;
}

const std::string& zodiacFortuneText(int animal) {
  static const std::array<std::string, 12> texts = [] {
    std::array<std::string, 12> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = kZodiacFortuneTexts[i];
    return t;
  }();
  static const std::string none;
  return animal >= 0 && animal < 12 ? texts[animal] : none;
}

int zodiacFortuneAnimalOf(std::string_view itemText) {
  const auto& items = zodiacFortuneItems();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == itemText) return static_cast<int>(i);
  return -1;
}

}  // namespace qiming
