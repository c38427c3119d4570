#include "app/calendar/TasksPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "QtText.h"
#include "app/calendar/ShutdownNotice.h"
#include "platform/Platform.h"
#include "text/GbkText.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

constexpr int kDateTimeField = -1;

QString multiLine(const std::string& gbk) { return toQt(replaceText(gbk, "\r\n", "\n")); }

QProgressBar* bar(QWidget* parent, const QString& name) {
  auto* b = new QProgressBar(parent);
  b->setObjectName(name);
  b->setTextVisible(false);
  b->setFixedHeight(8);
  b->setRange(0, 1);
  b->setValue(0);
  return b;
}

}  // namespace

TasksPage::TasksPage(Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform) {
  setStyleSheet(
      u"QLineEdit { padding: 1px 4px; } QProgressBar { border: 1px solid #d5dde3;"
      " border-radius: 4px; background: #f1f4f6; }"
      " QProgressBar::chunk { background: #2f9e6e; border-radius: 3px; }"_s);
  static const char16_t* boxNames[4] = {u"选择框1", u"选择框2", u"选择框3", u"选择框4"};
  static const char16_t* captions[4] = {u"定时提醒保护视力", u"定时提醒事务处理", u"定时关机",
                                        u"时间定身法"};
  for (int i = 0; i < 4; ++i) {
    boxes_[i] = new QCheckBox(QString::fromUtf16(captions[i]), this);
    boxes_[i]->setObjectName(QString::fromUtf16(boxNames[i]));
    boxes_[i]->setStyleSheet(u"font-weight: bold; color: #2f7d5b;"_s);
  }
  eyeRestStart_ = field(u"编辑框2"_s, kDateTimeField);
  eyeRestInterval_ = field(u"编辑框3"_s, 40);
  eyeRestInterval_->setText(u"50"_s);
  reminderTime_ = field(u"编辑框4"_s, kDateTimeField);
  reminderText_ = field(u"编辑框5"_s);
  reminderText_->setText(u"现在有一件重要的事情要办!"_s);
  shutdownTime_ = field(u"编辑框6"_s, kDateTimeField);
  freezeTime_ = field(u"编辑框7"_s, kDateTimeField);
  bars_[0] = bar(this, u"进度条1"_s);
  bars_[1] = bar(this, u"进度条2"_s);
  bars_[2] = bar(this, u"进度条3"_s);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 6, 10, 6);
  layout->setSpacing(3);
  auto gap = [layout] { layout->addSpacing(5); };
  layout->addWidget(boxes_[0]);
  layout->addWidget(
      sentence(u"自"_s, eyeRestStart_, u"起，每隔"_s, eyeRestInterval_, u"分钟提醒一次。"_s));
  layout->addWidget(bars_[0]);
  gap();
  layout->addWidget(boxes_[1]);
  layout->addWidget(sentence(u"在"_s, reminderTime_, u"时间到时，提醒内容为："_s, nullptr, {}));
  layout->addWidget(reminderText_);
  layout->addWidget(bars_[1]);
  gap();
  layout->addWidget(boxes_[2]);
  layout->addWidget(sentence(u"至"_s, shutdownTime_, u"时，立即关闭计算机。"_s, nullptr, {}));
  layout->addWidget(bars_[2]);
  gap();
  layout->addWidget(boxes_[3]);
  layout->addWidget(sentence(u"将时间一直固定在:"_s, freezeTime_, u"不变!"_s, nullptr, {}));
  layout->addStretch(1);

  auto* start = new QPushButton(u"开始执行设定事务"_s, this);
  start->setObjectName(u"按钮3"_s);
  auto* cancel = new QPushButton(u"取消所有执行事务"_s, this);
  cancel->setObjectName(u"按钮6"_s);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(start);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  connect(start, &QPushButton::clicked, this, &TasksPage::startTasks);
  connect(cancel, &QPushButton::clicked, this, &TasksPage::cancelTasks);
  connect(boxes_[3], &QCheckBox::clicked, this, &TasksPage::warnAboutFreeze);
}

QLineEdit* TasksPage::field(const QString& name, int width) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  // A date-time field holds the longest DateTimeText whole.
  if (width == kDateTimeField)
    width = box->fontMetrics().horizontalAdvance(u"2014年12月31日23时59分59秒"_s) + 18;
  if (width > 0) box->setFixedWidth(width);
  return box;
}

QWidget* TasksPage::sentence(const QString& before, QLineEdit* first, const QString& middle,
                             QLineEdit* second, const QString& after) {
  auto* line = new QWidget(this);
  auto* h = new QHBoxLayout(line);
  h->setContentsMargins(16, 0, 0, 0);
  h->setSpacing(3);
  h->addWidget(new QLabel(before, line));
  h->addWidget(first);
  h->addWidget(new QLabel(middle, line));
  if (second) h->addWidget(second);
  if (!after.isEmpty()) h->addWidget(new QLabel(after, line));
  h->addStretch(1);
  return line;
}

void TasksPage::prepareFields(const DateTime& now) {
  eyeRestStart_->setText(toQt(DateTimeText(now)));
  freezeTime_->setText(toQt(DateTimeText(now)));
  reminderTime_->setText(toQt(DateTimeText(addSeconds(now, 60 * 60))));
  shutdownTime_->setText(toQt(DateTimeText(addSeconds(now, 10 * 60))));
}

TaskFields TasksPage::readFields() const {
  TaskFields f;
  f.eyeRest = boxes_[0]->isChecked();
  f.reminder = boxes_[1]->isChecked();
  f.shutdown = boxes_[2]->isChecked();
  f.freeze = boxes_[3]->isChecked();
  f.eyeRestStart = fromQt(eyeRestStart_->text());
  f.eyeRestInterval = fromQt(eyeRestInterval_->text());
  f.reminderTime = fromQt(reminderTime_->text());
  f.reminderText = fromQt(reminderText_->text());
  f.shutdownTime = fromQt(shutdownTime_->text());
  f.freezeTime = fromQt(freezeTime_->text());
  return f;
}

void TasksPage::startTasks() {
  ClockTime c = platform_.now();
  DateTime now{c.year, c.month, c.day, c.hour, c.minute, c.second};
  closeShutdownNotice();
  std::vector<std::string> reasons = tasks_.start(readFields(), now);
  const Task kinds[3] = {Task::EyeRest, Task::Reminder, Task::Shutdown};
  for (int i = 0; i < 3; ++i) {
    bars_[i]->setRange(0, std::max(1, tasks_.barMaximum(kinds[i])));
    bars_[i]->setValue(0);
  }
  if (reasons.empty()) return;
  QString text;
  for (const std::string& r : reasons) text += (text.isEmpty() ? u""_s : u"\n"_s) + toQt(r);
  Dialogs::message(window(), MessageIcon::Warning, u"提示"_s, text);
}

void TasksPage::cancelTasks() {
  for (QCheckBox* box : boxes_) box->setChecked(false);
  // Cancelling stops what runs now: a frozen clock or a pending shutdown must not go on
  // until the next start.
  tasks_.stopAll();
  closeShutdownNotice();
  for (QProgressBar* b : bars_) b->setValue(0);
}

void TasksPage::warnAboutFreeze(bool checked) {
  if (!checked) return;
  Dialogs::message(window(), MessageIcon::Warning, u"时间定身法"_s,
                   u"时间定身法每秒都会把系统时间改回设定的时刻，电脑上所有程序的时间都会停住，"
                   "文件时间、日程和网络连接都可能受影响。\n按“开始执行设定事务”后生效，"
                   "按“取消所有执行事务”即可停止。"_s);
}

void TasksPage::showShutdownNotice(int secondsLeft) {
  if (!notice_) {
    notice_ = new ShutdownNotice(window());
    connect(notice_, &ShutdownNotice::cancelRequested, this, [this] { tasks_.cancelShutdown(); });
  }
  notice_->setSecondsLeft(secondsLeft);
  notice_->show();
  notice_->raise();
}

void TasksPage::closeShutdownNotice() {
  if (notice_) notice_->hide();
}

void TasksPage::runTasks(const DateTime& now) {
  TaskTick t = tasks_.tick(now);
  const TaskBar* bars[3] = {&t.eyeRestBar, &t.reminderBar, &t.shutdownBar};
  for (int i = 0; i < 3; ++i) {
    if (bars[i]->maximum <= 0) continue;
    bars_[i]->setRange(0, bars[i]->maximum);
    bars_[i]->setValue(bars[i]->position);
  }
  if (t.shutdownNoticeOpens || t.shutdownSecondsLeft > 0) showShutdownNotice(t.shutdownSecondsLeft);
  if (t.powerOff) {
    closeShutdownNotice();
    if (!platform_.powerOff() && tasks_.powerOffRefused())
      Dialogs::message(window(), MessageIcon::Error, u"定时关机"_s, u"没有权限关闭计算机"_s);
  }
  if (t.setClock) {
    const DateTime& c = t.clockTarget;
    if (!platform_.setSystemDateTime(
            ClockTime{c.year, c.month, c.day, c.hour, c.minute, c.second}) &&
        tasks_.clockRefused())
      Dialogs::message(window(), MessageIcon::Error, u"时间定身法"_s, u"没有权限修改系统时间"_s);
  }
  // Messages last: a box waits for the user while the clock goes on ticking, and by then this
  // tick's state is complete.
  for (const TaskMessage& m : t.messages)
    Dialogs::message(window(), MessageIcon::Information, toQt(m.title), multiLine(m.text));
}

}  // namespace qiming
