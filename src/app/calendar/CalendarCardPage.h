#pragma once
// Page 日历牌 of the calendar clock window: the calendar card (图片框4 with its six labels), the
// four-pillar converter (图片框5) and the solar-term list (选择列表框1), with the buttons
// "刷新 ", "四柱 " and "节气 ". Positions inside the page are fixed: the card is a small object
// of known size.
#include <QWidget>
#include <functional>

#include "calendar/CalendarService.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qiming {

class LunarDateBox;

class CalendarCardPage : public QWidget {
  Q_OBJECT
 public:
  // `now` reads the program's clock; `selectedDay` is the day chosen in the lunar month calendar.
  CalendarCardPage(std::function<DateTime()> now, std::function<QDate()> selectedDay,
                   QWidget* parent = nullptr);

  // Hides the card and shrinks its labels to 1 × 1 (every page change starts here).
  void hideCard();
  // Shows the card with its labels in their places, the converter and the list put away.
  void showCard();
  // Fills the card's labels from one reading of the clock.
  void updateCard();
  // The card's month line in the 公元 form ("公历说明").
  void showCommonEraMonth();
  void setDigitalClock(const QString& text);
  // Puts the current time into both converter rows and today into the Gregorian date box.
  void initialiseConverter(const DateTime& now);

  // The buttons' actions.
  void refresh();
  void toggleConverter();
  void toggleTermList();

  void recomputeGregorianRow();
  void recomputeLunarRow();

  // The card and the converter have fixed places: the page needs room for them.
  QSize minimumSizeHint() const override { return {240, 264}; }
  QSize sizeHint() const override { return {246, 264}; }

 private:
  QLabel* cardLabel(const QString& name);
  QWidget* buildConverter();
  QLineEdit* timeBox(const QString& name, QWidget* parent);

  std::function<DateTime()> now_;
  std::function<QDate()> selectedDay_;
  QWidget* card_ = nullptr;
  QLabel* monthLine_ = nullptr;
  QLabel* dayLine_ = nullptr;
  QLabel* weekdayLine_ = nullptr;
  QLabel* clockLine_ = nullptr;
  QLabel* lunarLine_ = nullptr;
  QLabel* pillarsLine_ = nullptr;
  QWidget* converter_ = nullptr;
  QDateEdit* gregorianDate_ = nullptr;
  QLineEdit* gregorianTime_[3]{};
  QLineEdit* gregorianResult_ = nullptr;
  QLabel* lunarCaption_ = nullptr;
  LunarDateBox* lunarDate_ = nullptr;
  QLineEdit* lunarTime_[3]{};
  QLineEdit* lunarResult_ = nullptr;
  QListWidget* terms_ = nullptr;
};

}  // namespace qiming
