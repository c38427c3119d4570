#pragma once
// 农历日期框: the user picks a lunar date (year, month with its leap month, day) and the box gives
// the matching Gregorian date, at 23:59:59 as its date-time value. Lists and conversions come from
// the calendar service: a year offers its own months (闰 marked) and a month its own days.
#include <QDate>
#include <QDateTime>
#include <QWidget>

#include "calendar/CalendarService.h"

class QComboBox;

namespace qiming {

class LunarDateBox : public QWidget {
  Q_OBJECT
 public:
  explicit LunarDateBox(QWidget* parent = nullptr);

  // The Gregorian date of the lunar date shown.
  QDate date() const { return date_; }
  QDateTime dateTime() const { return QDateTime(date_, QTime(23, 59, 59)); }
  LunarDate lunarDate() const { return lunar_; }
  // Shows the lunar date of a Gregorian day (kept to the calendar's range).
  void setDate(const QDate& date);
  // Shows a lunar date; false (nothing changes) when the date does not exist.
  bool setLunarDate(const LunarDate& lunar);

  QComboBox* yearBox() const { return year_; }
  QComboBox* monthBox() const { return month_; }
  QComboBox* dayBox() const { return day_; }

 signals:
  void dateChanged(const QDate& date);

 private:
  void fillMonths();
  void fillDays();
  void display(const LunarDate& lunar);
  void readBoxes();

  QComboBox* year_;
  QComboBox* month_;
  QComboBox* day_;
  LunarDate lunar_;
  QDate date_;
  bool filling_ = false;
};

}  // namespace qiming
