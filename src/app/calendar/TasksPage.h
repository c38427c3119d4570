#pragma once
// Page 事务 of the calendar clock window: the four scheduled tasks (eye-rest reminder, task
// reminder, timed shutdown, time freeze) with their fields, bars and the two buttons. The
// decisions are the core's (ScheduledTasks); this page reads the fields, shows the bars and the
// messages, and asks the machine through the platform: power-off and the clock.
#include <QPointer>
#include <QWidget>

#include "app/calendar/ShutdownNotice.h"
#include "calendar/ScheduledTasks.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qiming {

class Platform;

class TasksPage : public QWidget {
  Q_OBJECT
 public:
  explicit TasksPage(Platform& platform, QWidget* parent = nullptr);

  // The fields' first values (window creation).
  void prepareFields(const DateTime& now);
  // "开始执行设定事务" and "取消所有执行事务".
  void startTasks();
  void cancelTasks();
  // Step 5 of the clock tick.
  void runTasks(const DateTime& now);

  const ScheduledTasks& tasks() const { return tasks_; }
  ShutdownNotice* shutdownNotice() const { return notice_; }

 private:
  QWidget* sentence(const QString& before, QLineEdit* first, const QString& middle,
                    QLineEdit* second, const QString& after);
  QLineEdit* field(const QString& name, int width = 0);
  TaskFields readFields() const;
  void showShutdownNotice(int secondsLeft);
  void closeShutdownNotice();
  void warnAboutFreeze(bool checked);

  Platform& platform_;
  ScheduledTasks tasks_;
  QCheckBox* boxes_[4] = {};
  QLineEdit* eyeRestStart_;
  QLineEdit* eyeRestInterval_;
  QLineEdit* reminderTime_;
  QLineEdit* reminderText_;
  QLineEdit* shutdownTime_;
  QLineEdit* freezeTime_;
  QProgressBar* bars_[3] = {};
  QPointer<ShutdownNotice> notice_;
};

}  // namespace qiming
