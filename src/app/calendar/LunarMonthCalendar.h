#pragma once
// 农历月历: the lunar month calendar. A month grid whose cells show the day large and, small
// beneath it, the lunar day (the month's name on 初一, 闰 for a leap month, the solar term on its
// day); today ringed, the selected day filled, weekends red, a month and year navigator above and
// the selected day in both calendars below. Two views: 1 the Gregorian month, 0 the lunar month.
// What each cell says comes from the month model in the core (MonthPage); this widget paints it
// and turns clicks, keys and the wheel into a new selected day.
#include <QDate>
#include <QWidget>
#include <functional>

#include "calendar/MonthGrid.h"

class QToolButton;

namespace qiming {

class LunarMonthCalendar : public QWidget {
  Q_OBJECT
 public:
  // `today` tells the widget the current date (the program's clock).
  explicit LunarMonthCalendar(std::function<QDate()> today, QWidget* parent = nullptr);

  QDate selectedDate() const { return selected_; }
  void setSelectedDate(const QDate& date);
  // The lunar date of the selected day (all 0 outside the lunar calendar's range).
  int lunarYear() const { return page_.selectedIndex >= 0 ? selectedCell().lunar.year : 0; }
  int lunarMonth() const { return page_.selectedIndex >= 0 ? selectedCell().lunar.month : 0; }
  int lunarDay() const { return page_.selectedIndex >= 0 ? selectedCell().lunar.day : 0; }
  bool lunarLeap() const { return page_.selectedIndex >= 0 && selectedCell().lunar.leap; }
  // 1 the Gregorian view, 0 the lunar view.
  int view() const { return static_cast<int>(view_); }
  void setView(int view);
  // Reads today again and repaints.
  void redraw();
  // Steps the page by months or years in the view's own calendar.
  void stepMonth(int months);
  void stepYear(int years);
  const MonthPage& page() const { return page_; }
  // Paints the widget as it is now into `painter` (also used to measure a repaint).
  void paintInto(QPainter& painter);

  QSize sizeHint() const override { return {366, 250}; }
  QSize minimumSizeHint() const override { return {300, 220}; }

 signals:
  void selectionChanged(const QDate& date);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Geometry {
    QRectF title, subtitle, weekdays, grid, footer;
    qreal cellWidth = 0, cellHeight = 0;
  };
  const MonthCell& selectedCell() const {
    return page_.cells[static_cast<size_t>(page_.selectedIndex)];
  }
  void rebuild();
  void select(const QDate& date);
  Geometry cellLayout() const;
  QRectF cellRect(const Geometry& g, int index) const;
  void placeButtons();
  void paintHeader(QPainter& p, const Geometry& g);
  void paintCell(QPainter& p, const QRectF& r, const MonthCell& cell);

  std::function<QDate()> today_;
  QDate todayDate_;
  QDate selected_;
  MonthView view_ = MonthView::Gregorian;
  MonthPage page_;
  QToolButton* previousYear_;
  QToolButton* previousMonth_;
  QToolButton* nextMonth_;
  QToolButton* nextYear_;
};

}  // namespace qiming
