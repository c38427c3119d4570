// The scheduled tasks: when each is due, what its bar shows, and the shutdown notice.
#include "calendar/ScheduledTasks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "text/GbkText.h"

namespace qiming {

namespace {

int barValue(int64_t v, int64_t maximum) {
  return static_cast<int>(std::clamp<int64_t>(v, 0, std::max<int64_t>(maximum, 0)));
}

// A task's moment: false with the reason when it is no date-time or already past.
bool readFutureMoment(const std::string& text, int64_t now, const char* what, int64_t& moment,
                      std::vector<std::string>& reasons) {
  DateTime t;
  if (!parseDateTimeText(text, t)) {
    reasons.push_back(std::string(what) + "的时间“" + text + "”不是有效的日期时间，该项没有执行。");
    return false;
  }
  moment = toSerialSeconds(t);
  if (moment < now) {
    reasons.push_back(std::string(what) + "的时间" + DateTimeText(t) +
                      "已经过去，该项没有执行。请设定一个以后的时间。");
    return false;
  }
  return true;
}

}  // namespace

std::string eyeRestMessage(const std::string& intervalText) {
  return "你已经在电脑前面连续工作" + intervalText +
         "分钟了，为了保护眼睛\r\n和你的身体，请注意休息！";
}

std::vector<std::string> ScheduledTasks::start(const TaskFields& fields, const DateTime& nowTime) {
  stopAll();
  fields_ = fields;
  clockRefusalTold_ = powerOffRefusalTold_ = false;
  std::vector<std::string> reasons;
  int64_t now = toSerialSeconds(nowTime);

  if (fields.eyeRest) {
    DateTime start;
    double minutes = readNumber(toHalfWidth(fields.eyeRestInterval));
    int64_t period = std::isfinite(minutes) ? std::llround(minutes * 60) : 0;
    if (!parseDateTimeText(fields.eyeRestStart, start)) {
      reasons.push_back("保护视力提醒的开始时间“" + fields.eyeRestStart +
                        "”不是有效的日期时间，该项没有执行。");
    } else if (period < 60 || period > 366LL * 86400) {
      reasons.push_back("保护视力提醒的间隔应是1分钟以上的分钟数，该项没有执行。");
    } else {
      // Starting again counts from the new start: the count begins anew.
      eyeRestStart_ = toSerialSeconds(start);
      eyeRestPeriod_ = period;
      eyeRestCount_ = 0;
      running_[0] = true;
    }
  }
  if (fields.reminder &&
      readFutureMoment(fields.reminderTime, now, "事务提醒", reminderDue_, reasons)) {
    reminderStarted_ = now;
    running_[1] = true;
  }
  if (fields.shutdown &&
      readFutureMoment(fields.shutdownTime, now, "定时关机", shutdownDue_, reasons)) {
    shutdownStarted_ = now;
    running_[2] = true;
  }
  if (fields.freeze) {
    if (parseDateTimeText(fields.freezeTime, freezeTarget_)) {
      running_[3] = true;
    } else {
      reasons.push_back("时间定身法的时间“" + fields.freezeTime +
                        "”不是有效的日期时间，该项没有执行。");
    }
  }
  return reasons;
}

void ScheduledTasks::stopAll() {
  for (bool& r : running_) r = false;
  noticeRunning_ = false;
}

void ScheduledTasks::cancelShutdown() {
  noticeRunning_ = false;
  running_[2] = false;
}

bool ScheduledTasks::clockRefused() {
  running_[3] = false;
  bool tell = !clockRefusalTold_;
  clockRefusalTold_ = true;
  return tell;
}

bool ScheduledTasks::powerOffRefused() {
  running_[2] = false;
  noticeRunning_ = false;
  bool tell = !powerOffRefusalTold_;
  powerOffRefusalTold_ = true;
  return tell;
}

int ScheduledTasks::barMaximum(Task task) const {
  if (!running(task)) return 0;
  int64_t span = task == Task::EyeRest    ? eyeRestPeriod_
                 : task == Task::Reminder ? reminderDue_ - reminderStarted_
                 : task == Task::Shutdown ? shutdownDue_ - shutdownStarted_
                                          : 0;
  return static_cast<int>(std::clamp<int64_t>(span, 0, INT32_MAX));
}

TaskTick ScheduledTasks::tick(const DateTime& nowTime) {
  TaskTick out;
  int64_t now = toSerialSeconds(nowTime);
  if (running_[0]) tickEyeRest(now, out);
  if (running_[1]) tickReminder(now, out);
  if (running_[2]) tickShutdown(now, out);
  if (running_[3]) {
    out.setClock = true;
    out.clockTarget = freezeTarget_;
  }
  return out;
}

void ScheduledTasks::tickEyeRest(int64_t now, TaskTick& out) {
  int64_t elapsed = now - eyeRestStart_;
  out.eyeRestBar.maximum = barMaximum(Task::EyeRest);
  if (elapsed >= (eyeRestCount_ + 1) * eyeRestPeriod_) {
    // A late tick (or a sleeping machine) gives one reminder, not one per interval missed.
    eyeRestCount_ = static_cast<int>(elapsed / eyeRestPeriod_);
    out.messages.push_back({"休息一会吧！", eyeRestMessage(fields_.eyeRestInterval)});
    out.eyeRestBar.position = 0;
    return;
  }
  out.eyeRestBar.position = barValue(elapsed - eyeRestCount_ * eyeRestPeriod_, eyeRestPeriod_);
}

void ScheduledTasks::tickReminder(int64_t now, TaskTick& out) {
  out.reminderBar.maximum = barMaximum(Task::Reminder);
  if (now >= reminderDue_) {
    out.messages.push_back({"别忘了！", fields_.reminderText});
    out.reminderBar.position = 0;
    running_[1] = false;
    return;
  }
  out.reminderBar.position = barValue(now - reminderStarted_, out.reminderBar.maximum);
}

void ScheduledTasks::tickShutdown(int64_t now, TaskTick& out) {
  out.shutdownBar.maximum = barMaximum(Task::Shutdown);
  out.shutdownBar.position = barValue(now - shutdownStarted_, out.shutdownBar.maximum);
  if (!noticeRunning_) {
    if (now < shutdownDue_) return;
    noticeRunning_ = true;
    noticeEnd_ = now + kShutdownNoticeSeconds;
    noticeTicks_ = 0;
    out.shutdownNoticeOpens = true;
    out.shutdownSecondsLeft = kShutdownNoticeSeconds;
    return;
  }
  // The notice counts down by the clock and by ticks, whichever is further, so neither a late
  // tick nor a clock that is set back keeps the machine on.
  ++noticeTicks_;
  int64_t left = std::min<int64_t>(noticeEnd_ - now, kShutdownNoticeSeconds - noticeTicks_);
  if (left > 0) {
    out.shutdownSecondsLeft = static_cast<int>(left);
    return;
  }
  out.shutdownSecondsLeft = 0;
  out.powerOff = true;
  noticeRunning_ = false;
  running_[2] = false;
}

}  // namespace qiming
