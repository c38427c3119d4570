#pragma once
// What the generation pages (宝宝取名, 组合模式, 取英文名, 取小名) need from the main window: the
// settings panel with the generate button and the options, and the program-wide current surname.
#include <functional>
#include <string>

namespace qiming {

class SettingsPanel;

struct GenerationHost {
  // Set by the window before a page is attached; the pages use it without checking.
  SettingsPanel* panel = nullptr;
  std::function<std::string()> currentSurname;                // GBK
  std::function<void(const std::string&)> setCurrentSurname;  // GBK
};

}  // namespace qiming
