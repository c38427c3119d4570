#pragma once
// The window 农历时钟工具: the tab control 万年历选择夹 with the pages 农历 (the lunar month
// calendar), 公历 (the Gregorian month calendar), 日历牌 (the calendar card, the four-pillar
// converter and the solar terms), 时间 (the analogue and world clocks and the clock setting) and
// 事务 (the scheduled tasks); its one-second clock tick and its one-minute card update. Every
// reading of the clock and every change to the machine goes through the platform.
#include <QDate>
#include <QWidget>

#include "calendar/CalendarService.h"

class QCalendarWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace qiming {

class CalendarCardPage;
class ClockPage;
class LunarMonthCalendar;
class Platform;
class TasksPage;

class CalendarClockWindow : public QWidget {
  Q_OBJECT
 public:
  enum PageIndex { PageLunar = 0, PageGregorian = 1, PageCard = 2, PageClock = 3, PageTasks = 4 };

  explicit CalendarClockWindow(Platform& platform, QWidget* parent = nullptr);

  // Timer 时钟1 (every second) and timer 时钟2 (every minute).
  void tick();
  void updateCard();

  QTabWidget* tabs() const { return tabs_; }
  LunarMonthCalendar* lunarCalendar() const { return lunarCalendar_; }
  CalendarCardPage* cardPage() const { return cardPage_; }
  ClockPage* clockPage() const { return clockPage_; }
  TasksPage* tasksPage() const { return tasksPage_; }

 private:
  QWidget* buildLunarPage();
  QWidget* buildGregorianPage();
  void applyPageLayout();
  DateTime now() const;
  QDate today() const;

  Platform& platform_;
  QTabWidget* tabs_;
  LunarMonthCalendar* lunarCalendar_ = nullptr;
  QPlainTextEdit* lunarText_ = nullptr;
  QRadioButton* gregorianView_ = nullptr;
  QRadioButton* lunarView_ = nullptr;
  QCalendarWidget* monthCalendar_ = nullptr;
  QPlainTextEdit* gregorianText_ = nullptr;
  CalendarCardPage* cardPage_ = nullptr;
  ClockPage* clockPage_ = nullptr;
  TasksPage* tasksPage_ = nullptr;
  QTimer* secondTimer_;
  QTimer* minuteTimer_;
  QDate shownToday_;
};

// Opens the window (not modal), or brings it forward when it is open already.
CalendarClockWindow* openCalendarClock(QWidget* parent, Platform& platform);

}  // namespace qiming
