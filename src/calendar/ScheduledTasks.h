#pragma once
// The four scheduled tasks of the calendar clock window: the eye-rest reminder, the one-time task
// reminder, the timed shutdown (with a 30-second notice that can stop it) and the time freeze.
// The window hands over its fields when the user starts the tasks and calls tick() once a second;
// the answer says what to show and what to ask of the machine. Nothing here touches the machine:
// the window carries the requests out through the platform and tells back a refusal.
//
// A task is due at the first tick at or after its moment, so a late tick never loses it, and it
// fires once. All texts are GBK.
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/CalendarService.h"

namespace qiming {

// The page's fields as the user left them.
struct TaskFields {
  bool eyeRest = false, reminder = false, shutdown = false, freeze = false;  // the check boxes
  std::string eyeRestStart;     // 编辑框2, a date-time text
  std::string eyeRestInterval;  // 编辑框3, minutes
  std::string reminderTime;     // 编辑框4
  std::string reminderText;     // 编辑框5
  std::string shutdownTime;     // 编辑框6
  std::string freezeTime;       // 编辑框7
};

struct TaskBar {
  int maximum = 0;
  int position = 0;
};

struct TaskMessage {
  std::string title;
  std::string text;
  friend bool operator==(const TaskMessage&, const TaskMessage&) = default;
};

// What one tick asks for.
struct TaskTick {
  TaskBar eyeRestBar, reminderBar, shutdownBar;
  std::vector<TaskMessage> messages;  // information boxes to show, in order
  bool shutdownNoticeOpens = false;   // the shutdown moment has come: show the notice now
  int shutdownSecondsLeft = -1;       // while the notice runs: seconds until power-off
  bool powerOff = false;              // switch the machine off now
  bool setClock = false;              // set the system clock to clockTarget
  DateTime clockTarget;
};

enum class Task { EyeRest = 0, Reminder = 1, Shutdown = 2, Freeze = 3 };

// Seconds the shutdown notice waits before the machine is switched off.
inline constexpr int kShutdownNoticeSeconds = 30;

class ScheduledTasks {
 public:
  // Starts the ticked tasks and stops the others. Returns one reason for each ticked task that
  // cannot start (a time that is no date-time, a moment already past, an interval that is no
  // positive number of minutes); such a task does not run.
  std::vector<std::string> start(const TaskFields& fields, const DateTime& now);
  // Stops every task and closes a running shutdown notice.
  void stopAll();
  TaskTick tick(const DateTime& now);

  // 取消关机 on the notice: the machine stays on and the shutdown task ends.
  void cancelShutdown();
  bool shutdownNoticeRunning() const { return noticeRunning_; }

  // The machine refused to set its clock (the freeze stops) or to power off (the shutdown
  // stops). True the first time since the last start, when the user is to be told.
  bool clockRefused();
  bool powerOffRefused();

  bool running(Task task) const { return running_[static_cast<int>(task)]; }
  int eyeRestCount() const { return eyeRestCount_; }
  // The full length of a running task's bar in seconds (0 for a task that does not run or has
  // no bar).
  int barMaximum(Task task) const;

 private:
  void tickEyeRest(int64_t now, TaskTick& out);
  void tickReminder(int64_t now, TaskTick& out);
  void tickShutdown(int64_t now, TaskTick& out);

  bool running_[4] = {};
  TaskFields fields_;
  int64_t eyeRestStart_ = 0, eyeRestPeriod_ = 0;
  int eyeRestCount_ = 0;
  int64_t reminderStarted_ = 0, reminderDue_ = 0;
  int64_t shutdownStarted_ = 0, shutdownDue_ = 0;
  DateTime freezeTarget_;
  bool noticeRunning_ = false;
  int64_t noticeEnd_ = 0;
  int noticeTicks_ = 0;
  bool clockRefusalTold_ = false, powerOffRefusalTold_ = false;
};

// The eye-rest reminder's message for an interval text: 你已经在电脑前面连续工作50分钟了，…
std::string eyeRestMessage(const std::string& intervalText);

}  // namespace qiming
