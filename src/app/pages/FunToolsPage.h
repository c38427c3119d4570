#pragma once
// Main page 6 趣味工具: the roll-up menu and the sixteen tool pages it chooses from. Each tool
// page is one row of a table (its menu caption and the function that makes it); the page
// itself does the rest. Two pages act when they become current: 生男生女 fills its lists, and
// 万年历 opens the calendar clock window.
#include <QWidget>
#include <functional>

class QListWidget;
class QTabWidget;

namespace qiming {

class IniFile;
class Platform;

class FunToolsPage : public QWidget {
  Q_OBJECT
 public:
  // The tool pages of 高级选择夹2, in the menu's order.
  enum ToolPage {
    ToolAlmanac = 0,
    ToolFestivals = 1,
    ToolBirthSex = 2,
    ToolBloodPairing = 3,
    ToolZodiacFortunes = 4,
    ToolZodiacYears = 5,
    ToolFingerprint = 6,
    ToolStarPairing = 7,
    ToolDictionaryPinyin = 8,
    ToolDictionaryStrokes = 9,
    ToolNumberLuck = 10,
    ToolZodiacPairing = 11,
    ToolSurnameOrigins = 12,
    ToolHundredSurnames = 13,
    ToolAcrostic = 14,
    ToolCalendar = 15,
    ToolPageCount = 16,
  };

  // What a tool page may use when it is made.
  struct Context {
    Platform& platform;
    const IniFile& settings;
    QWidget* parent;
  };

  // `openCalendar` opens the calendar clock window (the main window's one way to do so).
  FunToolsPage(Platform& platform, const IniFile& settings, std::function<void()> openCalendar,
               QWidget* parent = nullptr);
  QListWidget* menu() const { return menu_; }
  QTabWidget* toolPages() const { return pages_; }

 private:
  void onToolPageChanged(int page);

  std::function<void()> openCalendar_;
  QListWidget* menu_;
  QTabWidget* pages_;
};

}  // namespace qiming
