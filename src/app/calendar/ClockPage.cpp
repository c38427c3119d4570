#include "app/calendar/ClockPage.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "QtText.h"
#include "app/calendar/AnalogueClock.h"
#include "app/calendar/WorldClock.h"
#include "calendar/CalendarClock.h"
#include "platform/Platform.h"
#include "text/GbkText.h"

namespace qiming {

using namespace Qt::StringLiterals;

ClockPage::ClockPage(Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform) {
  clock_ = new AnalogueClock(this);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(clock_, 0, Qt::AlignTop);
  top->addWidget(buildWorldClock(), 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 6);
  layout->setSpacing(6);
  layout->addLayout(top);
  layout->addWidget(buildTimeSetting());
  layout->addStretch(1);
}

QWidget* ClockPage::buildWorldClock() {
  auto* group = new QGroupBox(u"世界时间"_s, this);
  group->setObjectName(u"分组框2"_s);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(1);
  static const char16_t* valueNames[4] = {u"标签5", u"标签6", u"标签7", u"标签10"};
  for (size_t i = 0; i < kWorldClockZones.size(); ++i) {
    auto* title = new QLabel(toQt(kWorldClockZones[i].caption), group);
    title->setStyleSheet(u"color: #5d6b78; font-size: 12px;"_s);
    worldValues_[i] = new QLabel(group);
    worldValues_[i]->setObjectName(QString::fromUtf16(valueNames[i]));
    worldValues_[i]->setStyleSheet(u"color: #2b3440; font-size: 12px; padding-left: 8px;"_s);
    layout->addWidget(title);
    layout->addWidget(worldValues_[i]);
  }
  return group;
}

QWidget* ClockPage::buildTimeSetting() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(4);
  date_ = new QDateEdit(box);
  date_->setObjectName(u"公历日期框1"_s);
  date_->setDisplayFormat(u"yyyy-MM-dd"_s);
  date_->setCalendarPopup(true);
  grid->addWidget(new QLabel(u"修改公历日期:"_s, box), 0, 0);
  grid->addWidget(date_, 0, 1);
  auto* times = new QHBoxLayout;
  times->setSpacing(3);
  const QString names[3] = {u"公历时编辑框1"_s, u"公历分编辑框1"_s, u"公历秒编辑框1"_s};
  const QString units[3] = {u"时"_s, u"分"_s, u"秒"_s};
  for (int i = 0; i < 3; ++i) {
    time_[i] = new QLineEdit(box);
    time_[i]->setObjectName(names[i]);
    time_[i]->setFixedWidth(38);
    time_[i]->setAlignment(Qt::AlignCenter);
    time_[i]->setMaxLength(2);
    time_[i]->setReadOnly(true);
    times->addWidget(time_[i]);
    times->addWidget(new QLabel(units[i], box));
    // An edit moves the matching hand, so the clock shows the time being typed.
    connect(time_[i], &QLineEdit::textEdited, this, [this] {
      int v[3];
      for (int k = 0; k < 3; ++k) v[k] = static_cast<int>(readNumber(fromQt(time_[k]->text())));
      clock_->setHands(v[0], v[1], v[2]);
    });
  }
  times->addStretch(1);
  grid->addWidget(new QLabel(u"公历时间:"_s, box), 1, 0);
  grid->addLayout(times, 1, 1);

  begin_ = new QPushButton(u"修改时间"_s, box);
  begin_->setObjectName(u"按钮11"_s);
  cancel_ = new QPushButton(u"取消时间修改"_s, box);
  cancel_->setObjectName(u"按钮1"_s);
  confirm_ = new QPushButton(u"确认时间修改"_s, box);
  confirm_->setObjectName(u"按钮9"_s);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(begin_);
  buttons->addWidget(cancel_);
  buttons->addWidget(confirm_);
  buttons->addStretch(1);
  grid->addLayout(buttons, 2, 0, 1, 2);
  auto* warning = new QLabel(u"注意:本项修改为立即修改系统日期和时间!"_s, box);
  warning->setObjectName(u"说明"_s);
  grid->addWidget(warning, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  connect(begin_, &QPushButton::clicked, this, &ClockPage::beginTimeEdit);
  connect(cancel_, &QPushButton::clicked, this, &ClockPage::endTimeEdit);
  connect(confirm_, &QPushButton::clicked, this, &ClockPage::setSystemTime);
  resetButtons();
  return box;
}

void ClockPage::setDate(const QDate& date) { date_->setDate(date); }

void ClockPage::resetButtons() {
  begin_->setEnabled(true);
  cancel_->setEnabled(false);
  confirm_->setEnabled(false);
  date_->setEnabled(false);
}

void ClockPage::tick(const DateTime& now) {
  if (follows_) {
    clock_->setHands(now.hour, now.minute, now.second);
    const int parts[3] = {now.hour, now.minute, now.second};
    for (int i = 0; i < 3; ++i) time_[i]->setText(QString::number(parts[i]));
  }
  clock_->update();
  QStringList values =
      worldClockValues(utcOfLocal(now.year, now.month, now.day, now.hour, now.minute, now.second));
  for (int i = 0; i < 4; ++i) worldValues_[i]->setText(values.value(i));
}

void ClockPage::beginTimeEdit() {
  follows_ = false;
  cancel_->setEnabled(true);
  confirm_->setEnabled(true);
  date_->setEnabled(true);
  begin_->setEnabled(false);
  for (QLineEdit* box : time_) box->setReadOnly(false);
}

void ClockPage::endTimeEdit() {
  begin_->setEnabled(true);
  cancel_->setEnabled(false);
  confirm_->setEnabled(false);
  date_->setEnabled(false);
  follows_ = true;
}

void ClockPage::setSystemTime() {
  QDate d = date_->date();
  std::string text = DateTimeText(DateTime{d.year(), d.month(), d.day(), 0, 0, 0}) +
                     fromQt(time_[0]->text()) + "时" + fromQt(time_[1]->text()) + "分" +
                     fromQt(time_[2]->text()) + "秒";
  DateTime t;
  // A time that cannot be read is never sent to the system (it would move the clock to the
  // year 100).
  if (!parseDateTimeText(text, t)) {
    Dialogs::message(window(), MessageIcon::Warning, u"修改时间"_s,
                     u"“%1”不是有效的时间，系统时间没有修改。"_s.arg(toQt(text)));
    return;
  }
  if (!platform_.setSystemDateTime(ClockTime{t.year, t.month, t.day, t.hour, t.minute, t.second}))
    Dialogs::message(window(), MessageIcon::Error, u"修改时间"_s, u"没有权限修改系统时间"_s);
  endTimeEdit();
  ClockTime now = platform_.now();
  clock_->setHands(now.hour, now.minute, now.second);
}

}  // namespace qiming
