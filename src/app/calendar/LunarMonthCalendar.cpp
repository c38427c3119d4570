#include "app/calendar/LunarMonthCalendar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "QtText.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

const QColor kInk(0x2b, 0x34, 0x40);
const QColor kMuted(0x7a, 0x85, 0x91);
const QColor kAccent(0x2f, 0x9e, 0x6e);
const QColor kWeekend(0xd6, 0x45, 0x41);
const QColor kMonthStart(0xc8, 0x6b, 0x0a);
const QColor kToday(0xe6, 0x7e, 0x22);
const QColor kHeaderBand(0xf1, 0xf5, 0xf3);
const QColor kSelectedFill(0x2f, 0x9e, 0x6e);
const QColor kHover(0xea, 0xf3, 0xef);

constexpr qreal kMargin = 4;
constexpr qreal kNavHeight = 24;
constexpr qreal kSubtitleHeight = 15;
constexpr qreal kWeekdayHeight = 19;
constexpr qreal kFooterHeight = 17;

CivilDay civilOf(const QDate& d) { return {d.year(), d.month(), d.day()}; }
QDate qdateOf(const CivilDay& d) { return QDate(d.year, d.month, d.day); }

QColor faded(QColor c, bool inMonth) {
  if (!inMonth) c.setAlpha(95);
  return c;
}

QFont pixelFont(const QFont& base, qreal px, bool bold = false) {
  QFont f = base;
  f.setPixelSize(std::max(8, static_cast<int>(px)));
  f.setBold(bold);
  return f;
}

}  // namespace

LunarMonthCalendar::LunarMonthCalendar(std::function<QDate()> today, QWidget* parent)
    : QWidget(parent), today_(std::move(today)) {
  setObjectName(u"农历月历1"_s);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  auto button = [this](const QString& name, const QString& glyph, auto step) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(glyph);
    b->setToolTip(name);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(
        u"QToolButton { border: none; border-radius: 11px; color: #2f7d5b;"
        " font-size: 15px; font-weight: bold; }"
        "QToolButton:hover { background: #eaf3ef; }"_s);
    connect(b, &QToolButton::clicked, this, step);
    return b;
  };
  previousYear_ = button(u"上一年"_s, u"«"_s, [this] { stepYear(-1); });
  previousMonth_ = button(u"上一月"_s, u"‹"_s, [this] { stepMonth(-1); });
  nextMonth_ = button(u"下一月"_s, u"›"_s, [this] { stepMonth(1); });
  nextYear_ = button(u"下一年"_s, u"»"_s, [this] { stepYear(1); });
  todayDate_ = today_ ? today_() : QDate::currentDate();
  selected_ = todayDate_;
  rebuild();
}

void LunarMonthCalendar::setSelectedDate(const QDate& date) { select(date); }

void LunarMonthCalendar::select(const QDate& date) {
  if (!date.isValid()) return;
  QDate first = qdateOf(firstShownDay()), last = qdateOf(lastShownDay());
  QDate clamped = std::clamp(date, first, last);
  if (clamped == selected_) return;
  selected_ = clamped;
  rebuild();
  emit selectionChanged(selected_);
}

void LunarMonthCalendar::setView(int view) {
  MonthView v = view == 0 ? MonthView::Lunar : MonthView::Gregorian;
  if (v == view_) return;
  view_ = v;
  rebuild();
}

void LunarMonthCalendar::redraw() {
  if (today_) todayDate_ = today_();
  rebuild();
}

void LunarMonthCalendar::stepMonth(int months) {
  select(qdateOf(stepMonths(view_, civilOf(selected_), months)));
}

void LunarMonthCalendar::stepYear(int years) {
  select(qdateOf(stepYears(view_, civilOf(selected_), years)));
}

void LunarMonthCalendar::rebuild() {
  page_ = monthPageOf(view_, civilOf(selected_), civilOf(todayDate_));
  update();
}

// ---- geometry ----

LunarMonthCalendar::Geometry LunarMonthCalendar::cellLayout() const {
  Geometry g;
  QRectF all = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
  qreal y = all.top();
  g.title = QRectF(all.left() + 52, y, all.width() - 104, kNavHeight);
  y += kNavHeight;
  g.subtitle = QRectF(all.left(), y, all.width(), kSubtitleHeight);
  y += kSubtitleHeight + 2;
  g.weekdays = QRectF(all.left(), y, all.width(), kWeekdayHeight);
  y += kWeekdayHeight + 1;
  qreal gridHeight = std::max<qreal>(all.bottom() - kFooterHeight - y, 60);
  g.grid = QRectF(all.left(), y, all.width(), gridHeight);
  g.footer = QRectF(all.left(), g.grid.bottom() + 1, all.width(), kFooterHeight);
  g.cellWidth = g.grid.width() / 7;
  g.cellHeight = g.grid.height() / 6;
  return g;
}

QRectF LunarMonthCalendar::cellRect(const Geometry& g, int index) const {
  return QRectF(g.grid.left() + (index % 7) * g.cellWidth,
                g.grid.top() + (index / 7) * g.cellHeight, g.cellWidth, g.cellHeight);
}

void LunarMonthCalendar::placeButtons() {
  const int s = 22, top = static_cast<int>(kMargin + 1);
  previousYear_->setGeometry(static_cast<int>(kMargin), top, s, s);
  previousMonth_->setGeometry(static_cast<int>(kMargin) + s + 2, top, s, s);
  nextMonth_->setGeometry(width() - static_cast<int>(kMargin) - 2 * s - 2, top, s, s);
  nextYear_->setGeometry(width() - static_cast<int>(kMargin) - s, top, s, s);
}

void LunarMonthCalendar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeButtons();
}

// ---- painting ----

void LunarMonthCalendar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintInto(p);
}

void LunarMonthCalendar::paintInto(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), Qt::white);
  Geometry g = cellLayout();
  paintHeader(p, g);
  for (int i = 0; i < kMonthPageCells; ++i)
    paintCell(p, cellRect(g, i), page_.cells[static_cast<size_t>(i)]);
  p.setFont(pixelFont(font(), 11));
  p.setPen(kMuted);
  QString detail = toQt(page_.selectedDetail);
  p.drawText(
      g.footer, Qt::AlignCenter,
      p.fontMetrics().elidedText(detail, Qt::ElideRight, static_cast<int>(g.footer.width())));
}

void LunarMonthCalendar::paintHeader(QPainter& p, const Geometry& g) {
  p.setPen(kInk);
  p.setFont(pixelFont(font(), 15, true));
  p.drawText(g.title, Qt::AlignCenter, toQt(page_.title));
  p.setFont(pixelFont(font(), 11));
  p.setPen(kMuted);
  p.drawText(g.subtitle, Qt::AlignCenter, toQt(page_.subtitle));

  QPainterPath band;
  band.addRoundedRect(g.weekdays, 6, 6);
  p.fillPath(band, kHeaderBand);
  static const QString names[7] = {u"日"_s, u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s};
  p.setFont(pixelFont(font(), 11, true));
  for (int i = 0; i < 7; ++i) {
    QRectF r(g.weekdays.left() + i * g.cellWidth, g.weekdays.top(), g.cellWidth,
             g.weekdays.height());
    p.setPen(i == 0 || i == 6 ? kWeekend : kInk);
    p.drawText(r, Qt::AlignCenter, names[i]);
  }
}

void LunarMonthCalendar::paintCell(QPainter& p, const QRectF& r, const MonthCell& cell) {
  QRectF box = r.adjusted(1.5, 1.5, -1.5, -1.5);
  qreal radius = std::min<qreal>(8, box.height() / 4);
  if (cell.selected) {
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    p.fillPath(path, cell.inMonth ? kSelectedFill : kHover);
  }
  if (cell.today) {
    p.setPen(QPen(kToday, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
  }
  bool onFill = cell.selected && cell.inMonth;
  qreal mainPx = std::clamp<qreal>(box.height() * 0.44, 12, 26);
  qreal notePx = std::clamp<qreal>(box.height() * 0.30, 9, 16);
  // A lunar month's name stands where the main text would be a day number in the lunar view.
  bool mainIsText = page_.view == MonthView::Lunar && cell.hasLunar;
  if (mainIsText) mainPx = std::clamp<qreal>(box.height() * 0.36, 11, 22);

  QColor mainColour = cell.weekend ? kWeekend : kInk;
  if (mainIsText && cell.monthStart) mainColour = kMonthStart;
  QColor noteColour = !cell.termName.empty()             ? kAccent
                      : (cell.monthStart && !mainIsText) ? kMonthStart
                                                         : kMuted;
  if (onFill) mainColour = noteColour = Qt::white;

  qreal split = box.top() + box.height() * 0.56;
  QRectF mainRect(box.left(), box.top(), box.width(), split - box.top());
  QRectF noteRect(box.left(), split, box.width(), box.bottom() - split);
  p.setFont(pixelFont(font(), mainPx, !mainIsText));
  p.setPen(faded(mainColour, cell.inMonth || onFill));
  p.drawText(mainRect, Qt::AlignHCenter | Qt::AlignBottom, toQt(cell.mainText));
  p.setFont(pixelFont(font(), notePx));
  p.setPen(faded(noteColour, cell.inMonth || onFill));
  p.drawText(noteRect.adjusted(0, 1, 0, 0), Qt::AlignHCenter | Qt::AlignTop, toQt(cell.noteText));
}

// ---- input ----

void LunarMonthCalendar::mousePressEvent(QMouseEvent* event) {
  Geometry g = cellLayout();
  QPointF pos = event->position();
  if (!g.grid.contains(pos)) return QWidget::mousePressEvent(event);
  int col = std::clamp(static_cast<int>((pos.x() - g.grid.left()) / g.cellWidth), 0, 6);
  int row = std::clamp(static_cast<int>((pos.y() - g.grid.top()) / g.cellHeight), 0, 5);
  select(qdateOf(page_.cells[static_cast<size_t>(row * 7 + col)].date));
  setFocus(Qt::MouseFocusReason);
}

void LunarMonthCalendar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: select(selected_.addDays(-1)); break;
    case Qt::Key_Right: select(selected_.addDays(1)); break;
    case Qt::Key_Up: select(selected_.addDays(-7)); break;
    case Qt::Key_Down: select(selected_.addDays(7)); break;
    case Qt::Key_PageUp: stepMonth(-1); break;
    case Qt::Key_PageDown: stepMonth(1); break;
    case Qt::Key_Home: select(todayDate_); break;
    default: QWidget::keyPressEvent(event); return;
  }
}

void LunarMonthCalendar::wheelEvent(QWheelEvent* event) {
  int dy = event->angleDelta().y();
  if (dy != 0) stepMonth(dy > 0 ? -1 : 1);
  event->accept();
}

}  // namespace qiming
