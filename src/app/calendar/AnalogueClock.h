#pragma once
// 画板1: the analogue clock, 160 × 160. A face drawn in code (dial, minute ticks, hour numerals)
// and the three hands of ClockHands with the hub, antialiased. The hands' geometry comes from
// the core (clockHandLine); this widget only paints.
#include <QWidget>

namespace qiming {

class AnalogueClock : public QWidget {
  Q_OBJECT
 public:
  explicit AnalogueClock(QWidget* parent = nullptr);

  // ClockHands: hour 0..23, minute, second.
  void setHands(int hour, int minute, int second);
  int hour() const { return hour_; }
  int minute() const { return minute_; }
  int second() const { return second_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintFace(QPainter& p);
  int hour_ = 0, minute_ = 0, second_ = 0;
};

}  // namespace qiming
