#pragma once
// Page 时间 of the calendar clock window: the analogue clock 画板1, the world clock 分组框2 and the
// setting of the system's date and time. ClockHands and ClockFollowsTime live here: while the
// clock follows the time, each tick copies the time into the hands and the three time boxes;
// while the user edits, the hands show the time being typed.
#include <QWidget>

#include "calendar/CalendarService.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qiming {

class AnalogueClock;
class Platform;

class ClockPage : public QWidget {
  Q_OBJECT
 public:
  explicit ClockPage(Platform& platform, QWidget* parent = nullptr);

  // Steps 1, 2 and 4 of the clock tick for the moment `now`.
  void tick(const DateTime& now);
  // The page was chosen: only "修改时间" is enabled (ClockFollowsTime keeps its value).
  void resetButtons();
  void setDate(const QDate& date);

  bool clockFollowsTime() const { return follows_; }
  AnalogueClock* clock() const { return clock_; }

  // The buttons' actions.
  void beginTimeEdit();
  void endTimeEdit();
  void setSystemTime();

 private:
  QWidget* buildWorldClock();
  QWidget* buildTimeSetting();

  Platform& platform_;
  bool follows_ = true;
  AnalogueClock* clock_;
  QLabel* worldValues_[4] = {};
  QDateEdit* date_ = nullptr;
  QLineEdit* time_[3] = {};
  QPushButton* begin_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* confirm_ = nullptr;
};

}  // namespace qiming
