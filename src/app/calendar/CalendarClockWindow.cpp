#include "app/calendar/CalendarClockWindow.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

#include "QtText.h"
#include "app/calendar/CalendarCardPage.h"
#include "app/calendar/ClockPage.h"
#include "app/calendar/LunarMonthCalendar.h"
#include "app/calendar/TasksPage.h"
#include "calendar/CalendarClock.h"
#include "calendar/CalendarExplanations.h"
#include "platform/Platform.h"
#include "text/GbkText.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

// The tab control's size for each page; the window is 14 wider and 38 taller.
const QSize kTabSizes[5] = {{380, 326}, {287, 218}, {250, 290}, {410, 312}, {380, 286}};

QPlainTextEdit* explanationBox(QWidget* parent, const QString& name,
                               const std::vector<std::string>& paragraphs) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setPlainText(toQt(replaceText(joinParagraphs(paragraphs), "\r\n", "\n")));
  box->moveCursor(QTextCursor::Start);
  box->setStyleSheet(u"QPlainTextEdit { font-size: 13px; line-height: 150%; padding: 4px 6px; }"_s);
  box->hide();
  return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

CalendarClockWindow::CalendarClockWindow(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform) {
  setObjectName(u"农历时钟工具"_s);
  setWindowTitle(u"农历时钟工具"_s);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(u"万年历选择夹"_s);
  // Five short captions: every tab stays in view, also on the narrow card page.
  tabs_->setUsesScrollButtons(false);
  tabs_->setStyleSheet(u"QTabBar::tab { padding: 5px 9px; margin: 2px 1px; }"_s);
  tabs_->addTab(buildLunarPage(), u"农历"_s);
  tabs_->addTab(buildGregorianPage(), u"公历"_s);
  cardPage_ = new CalendarCardPage([this] { return now(); },
                                   [this] { return lunarCalendar_->selectedDate(); }, tabs_);
  tabs_->addTab(cardPage_, u"日历牌"_s);
  clockPage_ = new ClockPage(platform_, tabs_);
  tabs_->addTab(clockPage_, u"时间"_s);
  tasksPage_ = new TasksPage(platform_, tabs_);
  tabs_->addTab(tasksPage_, u"事务"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(7, 7, 7, 7);
  layout->setSizeConstraint(QLayout::SetNoConstraint);  // each page sets the window's limits
  layout->addWidget(tabs_);

  // Creation: the dates, the converter's times, the tasks' fields, the time page's date, the
  // explanations (built with their pages), the page layout, the card.
  DateTime t = now();
  QDate d(t.year, t.month, t.day);
  lunarCalendar_->setSelectedDate(d);
  monthCalendar_->setSelectedDate(d);
  cardPage_->initialiseConverter(t);
  tasksPage_->prepareFields(t);
  clockPage_->setDate(d);
  applyPageLayout();
  updateCard();
  shownToday_ = d;

  connect(tabs_, &QTabWidget::currentChanged, this, &CalendarClockWindow::applyPageLayout);
  secondTimer_ = new QTimer(this);
  secondTimer_->setObjectName(u"时钟1"_s);
  secondTimer_->setInterval(1000);
  connect(secondTimer_, &QTimer::timeout, this, &CalendarClockWindow::tick);
  minuteTimer_ = new QTimer(this);
  minuteTimer_->setObjectName(u"时钟2"_s);
  minuteTimer_->setInterval(60000);
  connect(minuteTimer_, &QTimer::timeout, this, &CalendarClockWindow::updateCard);
  secondTimer_->start();
  minuteTimer_->start();
  tick();
}

DateTime CalendarClockWindow::now() const {
  ClockTime c = platform_.now();
  return DateTime{c.year, c.month, c.day, c.hour, c.minute, c.second};
}

QDate CalendarClockWindow::today() const {
  ClockTime c = platform_.now();
  return QDate(c.year, c.month, c.day);
}

QWidget* CalendarClockWindow::buildLunarPage() {
  auto* page = new QWidget(tabs_);
  lunarCalendar_ = new LunarMonthCalendar([this] { return today(); }, page);
  lunarText_ = explanationBox(page, u"编辑框农历"_s, lunarCalendarExplanation());
  auto* stack = new QGridLayout;
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(lunarCalendar_, 0, 0);
  stack->addWidget(lunarText_, 0, 0);

  gregorianView_ = new QRadioButton(u"公历视图"_s, page);
  gregorianView_->setObjectName(u"公历视图"_s);
  gregorianView_->setChecked(true);
  lunarView_ = new QRadioButton(u"农历视图"_s, page);
  lunarView_->setObjectName(u"农历视图"_s);
  QPushButton* explain = button(page, u"按钮农历说明"_s, u"农历说明"_s);
  QPushButton* today = button(page, u"按钮农历今天"_s, u"今天"_s);
  auto* bar = new QHBoxLayout;
  bar->addWidget(gregorianView_);
  bar->addWidget(lunarView_);
  bar->addStretch(1);
  bar->addWidget(explain);
  bar->addWidget(today);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(stack, 1);
  layout->addLayout(bar);

  connect(gregorianView_, &QRadioButton::clicked, this, [this] {
    lunarCalendar_->setView(1);
    lunarCalendar_->redraw();
  });
  connect(lunarView_, &QRadioButton::clicked, this, [this] {
    lunarCalendar_->setView(0);
    lunarCalendar_->redraw();
  });
  connect(explain, &QPushButton::clicked, this, [this] {
    // The explanation takes the calendar's place (they share one cell of the layout).
    bool showText = !lunarText_->isVisible();
    lunarText_->setVisible(showText);
    lunarCalendar_->setVisible(!showText);
  });
  connect(today, &QPushButton::clicked, this, [this] {
    lunarText_->hide();
    lunarCalendar_->show();
    lunarCalendar_->redraw();
    lunarCalendar_->setSelectedDate(this->today());
  });
  return page;
}

QWidget* CalendarClockWindow::buildGregorianPage() {
  auto* page = new QWidget(tabs_);
  monthCalendar_ = new QCalendarWidget(page);
  monthCalendar_->setObjectName(u"月历1"_s);
  monthCalendar_->setLocale(QLocale(QLocale::Chinese, QLocale::China));
  monthCalendar_->setFirstDayOfWeek(Qt::Sunday);
  monthCalendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  monthCalendar_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  monthCalendar_->setGridVisible(false);
  monthCalendar_->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
  QTextCharFormat weekend;
  weekend.setForeground(QColor(0xd6, 0x45, 0x41));
  monthCalendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
  monthCalendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
  gregorianText_ = explanationBox(page, u"编辑框公历"_s, gregorianCalendarExplanation());
  auto* stack = new QGridLayout;
  stack->addWidget(monthCalendar_, 0, 0);
  stack->addWidget(gregorianText_, 0, 0);

  QPushButton* explain = button(page, u"按钮公历说明"_s, u"公历说明"_s);
  QPushButton* today = button(page, u"按钮公历今天"_s, u"今天"_s);
  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  bar->addWidget(explain);
  bar->addWidget(today);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(stack, 1);
  layout->addLayout(bar);

  connect(explain, &QPushButton::clicked, this, [this] {
    cardPage_->showCommonEraMonth();
    gregorianText_->setVisible(!gregorianText_->isVisible());
    gregorianText_->raise();
  });
  connect(today, &QPushButton::clicked, this, [this] {
    gregorianText_->hide();
    monthCalendar_->setSelectedDate(this->today());
  });
  return page;
}

void CalendarClockWindow::applyPageLayout() {
  cardPage_->hideCard();
  int page = tabs_->currentIndex();
  // Only the page showing counts for the tab control's size, so each page has its own.
  for (int i = 0; i < tabs_->count(); ++i) {
    QSizePolicy::Policy p = i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    tabs_->widget(i)->setSizePolicy(p, p);
  }
  switch (page) {
    case PageLunar:
      lunarText_->hide();
      lunarCalendar_->show();
      break;
    case PageGregorian: gregorianText_->hide(); break;
    case PageCard: cardPage_->showCard(); break;
    case PageClock: clockPage_->resetButtons(); break;
    default: break;
  }
  // The window's own limits follow the page now showing.
  tabs_->updateGeometry();
  layout()->invalidate();
  setMinimumSize(layout()->minimumSize());
  QSize tab = kTabSizes[std::clamp(page, 0, 4)];
  // The table's size, or more where the fonts of this screen need it.
  QSize wanted = tab.expandedTo(tabs_->minimumSizeHint());
  resize(wanted.width() + 14, wanted.height() + 38);
}

void CalendarClockWindow::updateCard() { cardPage_->updateCard(); }

void CalendarClockWindow::tick() {
  DateTime t = now();
  clockPage_->tick(t);
  cardPage_->setDigitalClock(toQt(digitalClockText(t)));
  // Past midnight the month calendar rings the new day.
  QDate d(t.year, t.month, t.day);
  if (d != shownToday_) {
    shownToday_ = d;
    lunarCalendar_->redraw();
  }
  tasksPage_->runTasks(t);
}

CalendarClockWindow* openCalendarClock(QWidget* parent, Platform& platform) {
  static QPointer<CalendarClockWindow> open;
  if (!open) {
    open = new CalendarClockWindow(platform, parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->setAttribute(Qt::WA_QuitOnClose, false);
  }
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace qiming
