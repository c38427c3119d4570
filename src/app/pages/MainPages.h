#pragma once
// The main pages of 高级选择夹1 in one table: each page's number, its caption, its toolbar
// button (object name, glyph, colour, what the button waits for), the function that makes the
// page and, for a page that generates names, what the generate button does there. The window
// adds the pages in the table's order, so a page's number is its row (checked at compile time),
// and makes a page the first time it is shown (MainWindow::page).
#include <QRgb>
#include <array>

class QWidget;

namespace qiming {

class MainWindow;

enum MainPage : int {
  PageBabyNames,
  PageBirthFortune,
  PageCombination,
  PageScore,
  PageFavourites,
  PageKnowledge,
  PageFunTools,
  PageEnglishNames,
  PagePoetry,
  PageNicknames,
  PageWelcome,
};
inline constexpr int kMainPageCount = PageWelcome + 1;

// What a page's toolbar button waits for before it opens the page.
enum class ToolbarGate {
  Open,            // opens at once
  Surname,         // a current surname (set by a generation)
  SurnameAndIdle,  // that, and no list being filled (the generate button enabled)
};

struct MainPageEntry {
  MainPage page;
  const char16_t* caption;   // the tab's text, also the toolbar button's
  const char16_t* toolName;  // the toolbar action's object name; nullptr: no button
  const char16_t* glyph;     // the toolbar icon's character
  QRgb colour;               // the toolbar icon's colour
  ToolbarGate gate;
  // Makes the page as a child of `parent`, wired to the window.
  QWidget* (*make)(MainWindow& window, QWidget* parent);
  // The generate button pressed while the page shows; nullptr: the button only saves the
  // surname there.
  void (*generate)(QWidget* page);
};

// The pages in the order of their numbers.
const std::array<MainPageEntry, kMainPageCount>& mainPages();
// The pages that have a toolbar button, in the toolbar's order (the window's own buttons follow).
const std::array<MainPage, 10>& toolbarPages();

}  // namespace qiming
