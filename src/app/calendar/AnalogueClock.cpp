#include "app/calendar/AnalogueClock.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "calendar/CalendarClock.h"

namespace qiming {

using namespace Qt::StringLiterals;

AnalogueClock::AnalogueClock(QWidget* parent) : QWidget(parent) {
  setObjectName(u"画板1"_s);
  setFixedSize(160, 160);
}

void AnalogueClock::setHands(int hour, int minute, int second) {
  if (hour == hour_ && minute == minute_ && second == second_) return;
  hour_ = hour;
  minute_ = minute;
  second_ = second;
  update();
}

void AnalogueClock::paintFace(QPainter& p) {
  const QPointF c(width() / 2.0, height() / 2.0);
  const qreal r = std::min(width(), height()) / 2.0 - 3;
  // Rim and dial.
  QRadialGradient rim(c, r);
  rim.setColorAt(0.90, QColor(0xd9, 0xe6, 0xdf));
  rim.setColorAt(1.00, QColor(0x8f, 0xb9, 0xa4));
  p.setPen(QPen(QColor(0x5f, 0x8f, 0x78), 1.2));
  p.setBrush(rim);
  p.drawEllipse(c, r, r);
  QRadialGradient dial(c - QPointF(r * 0.25, r * 0.3), r * 1.1);
  dial.setColorAt(0, Qt::white);
  dial.setColorAt(1, QColor(0xf1, 0xf6, 0xf3));
  p.setPen(Qt::NoPen);
  p.setBrush(dial);
  p.drawEllipse(c, r - 6, r - 6);
  // Ticks: long for the hours, short for the minutes.
  for (int i = 0; i < 60; ++i) {
    qreal a = i * M_PI / 30;
    bool hourTick = i % 5 == 0;
    qreal outer = r - 8, inner = hourTick ? r - 15 : r - 11;
    p.setPen(QPen(hourTick ? QColor(0x2b, 0x34, 0x40) : QColor(0xa6, 0xb2, 0xbd), hourTick ? 2 : 1,
                  Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(inner * std::sin(a), -inner * std::cos(a)),
               c + QPointF(outer * std::sin(a), -outer * std::cos(a)));
  }
  QFont f = font();
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0x3d, 0x4a, 0x57));
  for (int h = 1; h <= 12; ++h) {
    qreal a = h * M_PI / 6, d = r - 24;
    QPointF at = c + QPointF(d * std::sin(a), -d * std::cos(a));
    p.drawText(QRectF(at.x() - 10, at.y() - 8, 20, 16), Qt::AlignCenter, QString::number(h));
  }
}

void AnalogueClock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  paintFace(p);
  auto hand = [&](int inset, double angle, const QColor& colour, int width) {
    HandLine l = clockHandLine(this->width(), height(), inset, angle);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(l.x1, l.y1, l.x2, l.y2);
  };
  const QColor orange(255, 128, 0);
  hand(kHourHandInset, hourHandAngle(hour_, minute_), Qt::black, 3);
  hand(kMinuteHandInset, minuteHandAngle(minute_), Qt::black, 2);
  hand(kSecondHandInset, secondHandAngle(second_), orange, 1);
  hand(kSecondTailInset, secondHandAngle(second_), orange, 1);
  int cx = width() / 2, cy = height() / 2;
  p.setPen(QColor(192, 192, 192));
  p.setBrush(QColor(96, 96, 96));
  p.drawEllipse(QRect(QPoint(cx - 3, cy - 3), QPoint(cx + 3, cy + 3)));
}

}  // namespace qiming
