// The scheduled tasks: when each fires, the bars, the shutdown notice and the refusals.
#include <gtest/gtest.h>

#include "calendar/ScheduledTasks.h"

namespace qiming {
namespace {

DateTime at(int h, int m, int s, int day = 1) { return {2014, 3, day, h, m, s}; }

TaskFields eyeRest(const char* start = "2014年3月1日10时", const char* interval = "50") {
  TaskFields f;
  f.eyeRest = true;
  f.eyeRestStart = start;
  f.eyeRestInterval = interval;
  return f;
}

// Ticks every second from `from` to `to` and records the moments a message came.
std::vector<std::string> messageMoments(ScheduledTasks& tasks, DateTime from, DateTime to,
                                        std::vector<TaskMessage>* messages = nullptr) {
  std::vector<std::string> moments;
  for (DateTime t = from; toSerialSeconds(t) <= toSerialSeconds(to); t = addSeconds(t, 1)) {
    TaskTick tick = tasks.tick(t);
    for (const TaskMessage& m : tick.messages) {
      moments.push_back(DateTimeText(t));
      if (messages) messages->push_back(m);
    }
  }
  return moments;
}

TEST(EyeRest, RemindsEveryIntervalFromTheStart) {
  ScheduledTasks tasks;
  ASSERT_TRUE(tasks.start(eyeRest(), at(10, 0, 0)).empty());
  std::vector<TaskMessage> messages;
  EXPECT_EQ(messageMoments(tasks, at(10, 0, 0), at(12, 31, 0), &messages),
            (std::vector<std::string>{"2014年3月1日10时50分", "2014年3月1日11时40分",
                                      "2014年3月1日12时30分"}));
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].title, "休息一会吧！");
  EXPECT_EQ(messages[0].text,
            "你已经在电脑前面连续工作50分钟了，为了保护眼睛\r\n和你的身体，请注意休息！");
  EXPECT_EQ(tasks.eyeRestCount(), 3);
}

TEST(EyeRest, BarCountsTheCurrentInterval) {
  ScheduledTasks tasks;
  tasks.start(eyeRest(), at(10, 0, 0));
  EXPECT_EQ(tasks.barMaximum(Task::EyeRest), 3000);
  TaskTick t = tasks.tick(at(10, 10, 0));
  EXPECT_EQ(t.eyeRestBar.maximum, 3000);
  EXPECT_EQ(t.eyeRestBar.position, 600);
  EXPECT_EQ(tasks.tick(at(10, 50, 0)).eyeRestBar.position, 0);
  EXPECT_EQ(tasks.tick(at(10, 51, 0)).eyeRestBar.position, 60);
}

TEST(EyeRest, ALateTickFiresOnceAndASleepingMachineGetsOneReminder) {
  ScheduledTasks tasks;
  tasks.start(eyeRest(), at(10, 0, 0));
  EXPECT_TRUE(tasks.tick(at(10, 49, 59)).messages.empty());
  EXPECT_EQ(tasks.tick(at(10, 50, 2)).messages.size(), 1u);  // the exact second was skipped
  EXPECT_TRUE(tasks.tick(at(10, 50, 3)).messages.empty());
  // Asleep from 10:51 to 13:05: one reminder, then the rhythm of the start goes on.
  EXPECT_EQ(tasks.tick(at(13, 5, 0)).messages.size(), 1u);
  EXPECT_EQ(messageMoments(tasks, at(13, 5, 1), at(14, 15, 0)),
            (std::vector<std::string>{"2014年3月1日13时20分", "2014年3月1日14时10分"}));
}

TEST(EyeRest, StartingAgainCountsFromTheNewStart) {
  ScheduledTasks tasks;
  tasks.start(eyeRest(), at(10, 0, 0));
  EXPECT_EQ(tasks.tick(at(10, 50, 0)).messages.size(), 1u);
  tasks.start(eyeRest("2014年3月1日11时"), at(11, 0, 0));
  EXPECT_EQ(tasks.eyeRestCount(), 0);
  EXPECT_EQ(messageMoments(tasks, at(11, 0, 0), at(12, 0, 0)),
            (std::vector<std::string>{"2014年3月1日11时50分"}));
}

TEST(TaskReminder, FiresOnceAtTheFirstTickAtOrAfterItsMoment) {
  ScheduledTasks tasks;
  TaskFields f;
  f.reminder = true;
  f.reminderTime = "2014年3月1日10时0分30秒";
  f.reminderText = "现在有一件重要的事情要办!";
  ASSERT_TRUE(tasks.start(f, at(10, 0, 0)).empty());
  EXPECT_EQ(tasks.barMaximum(Task::Reminder), 30);
  EXPECT_EQ(tasks.tick(at(10, 0, 10)).reminderBar.position, 10);
  EXPECT_TRUE(tasks.tick(at(10, 0, 29)).messages.empty());
  TaskTick late = tasks.tick(at(10, 0, 31));  // 10:00:30 never ticked
  ASSERT_EQ(late.messages.size(), 1u);
  EXPECT_EQ(late.messages[0], (TaskMessage{"别忘了！", "现在有一件重要的事情要办!"}));
  EXPECT_FALSE(tasks.running(Task::Reminder));
  EXPECT_TRUE(tasks.tick(at(10, 0, 32)).messages.empty());
}

TEST(Tasks, TimesInThePastOrNoTimesAreRefusedWithAReason) {
  struct Case {
    const char* reminder;
    const char* shutdown;
    const char* interval;
    const char* reasonPart;
  } cases[] = {
      {"2014年3月1日9时59分59秒", nullptr, nullptr, "已经过去"},
      {nullptr, "2014年3月1日9时", nullptr, "已经过去"},
      {"明天", nullptr, nullptr, "不是有效的日期时间"},
      {nullptr, "2014年2月30日", nullptr, "不是有效的日期时间"},
      {nullptr, nullptr, "0", "间隔"},
      {nullptr, nullptr, "abc", "间隔"},
  };
  for (const Case& c : cases) {
    ScheduledTasks tasks;
    TaskFields f;
    if (c.reminder) {
      f.reminder = true;
      f.reminderTime = c.reminder;
    }
    if (c.shutdown) {
      f.shutdown = true;
      f.shutdownTime = c.shutdown;
    }
    if (c.interval) f = eyeRest("2014年3月1日10时", c.interval);
    std::vector<std::string> reasons = tasks.start(f, at(10, 0, 0));
    ASSERT_EQ(reasons.size(), 1u) << c.reasonPart;
    EXPECT_NE(reasons[0].find(c.reasonPart), std::string::npos) << reasons[0];
    for (Task t : {Task::EyeRest, Task::Reminder, Task::Shutdown}) EXPECT_FALSE(tasks.running(t));
    EXPECT_TRUE(tasks.tick(at(23, 0, 0)).messages.empty());
  }
  // The moment now itself is not past.
  ScheduledTasks tasks;
  TaskFields f;
  f.reminder = true;
  f.reminderTime = "2014年3月1日10时";
  EXPECT_TRUE(tasks.start(f, at(10, 0, 0)).empty());
  EXPECT_EQ(tasks.tick(at(10, 0, 1)).messages.size(), 1u);
}

TEST(TimedShutdown, GivesThirtySecondsNoticeThenPowersOffOnce) {
  ScheduledTasks tasks;
  TaskFields f;
  f.shutdown = true;
  f.shutdownTime = "2014年3月1日10时10分";
  ASSERT_TRUE(tasks.start(f, at(10, 0, 0)).empty());
  EXPECT_FALSE(tasks.tick(at(10, 9, 59)).shutdownNoticeOpens);
  TaskTick due = tasks.tick(at(10, 10, 3));  // late tick
  EXPECT_TRUE(due.shutdownNoticeOpens);
  EXPECT_EQ(due.shutdownSecondsLeft, 30);
  EXPECT_FALSE(due.powerOff);
  int powerOffs = 0, lastLeft = 30;
  for (int s = 4; s <= 40; ++s) {
    TaskTick t = tasks.tick(at(10, 10, s));
    powerOffs += t.powerOff;
    if (!t.powerOff && t.shutdownSecondsLeft >= 0) {
      EXPECT_LT(t.shutdownSecondsLeft, lastLeft);
      lastLeft = t.shutdownSecondsLeft;
    }
    if (t.powerOff) {
      EXPECT_EQ(s, 33);
    }
  }
  EXPECT_EQ(powerOffs, 1);
}

TEST(TimedShutdown, CancelKeepsTheMachineOnAndAClockSetBackCannotHoldItOff) {
  TaskFields f;
  f.shutdown = true;
  f.shutdownTime = "2014年3月1日10时10分";
  ScheduledTasks cancelled;
  cancelled.start(f, at(10, 0, 0));
  EXPECT_TRUE(cancelled.tick(at(10, 10, 0)).shutdownNoticeOpens);
  cancelled.cancelShutdown();
  for (int s = 1; s < 60; ++s) EXPECT_FALSE(cancelled.tick(at(10, 10, s)).powerOff);

  // During the notice the clock is frozen at 10:10:00: the ticks still count down.
  ScheduledTasks frozen;
  frozen.start(f, at(10, 0, 0));
  frozen.tick(at(10, 10, 0));
  int ticks = 0;
  while (!frozen.tick(at(10, 10, 0)).powerOff && ticks < 100) ++ticks;
  EXPECT_EQ(ticks, 29);
}

TEST(Refusals, AreToldOnceAndStopTheirTask) {
  ScheduledTasks tasks;
  TaskFields f;
  f.freeze = true;
  f.freezeTime = "2014年3月1日8时5分";
  ASSERT_TRUE(tasks.start(f, at(10, 0, 0)).empty());
  TaskTick t = tasks.tick(at(10, 0, 1));
  EXPECT_TRUE(t.setClock);
  EXPECT_EQ(t.clockTarget, (DateTime{2014, 3, 1, 8, 5, 0}));
  EXPECT_TRUE(tasks.clockRefused());
  EXPECT_FALSE(tasks.running(Task::Freeze));
  EXPECT_FALSE(tasks.tick(at(10, 0, 2)).setClock);
  EXPECT_FALSE(tasks.clockRefused());  // told already
  tasks.start(f, at(10, 0, 3));
  EXPECT_TRUE(tasks.clockRefused());  // a new start tells again

  TaskFields s;
  s.shutdown = true;
  s.shutdownTime = "2014年3月1日10时1分";
  tasks.start(s, at(10, 0, 0));
  EXPECT_TRUE(tasks.powerOffRefused());
  EXPECT_FALSE(tasks.powerOffRefused());
  EXPECT_FALSE(tasks.running(Task::Shutdown));
}

TEST(Tasks, StopAllStopsEverythingAtOnce) {
  ScheduledTasks tasks;
  TaskFields f = eyeRest();
  f.freeze = true;
  f.freezeTime = "2014年3月1日8时";
  f.shutdown = true;
  f.shutdownTime = "2014年3月1日10时0分5秒";
  ASSERT_TRUE(tasks.start(f, at(10, 0, 0)).empty());
  EXPECT_TRUE(tasks.tick(at(10, 0, 5)).shutdownNoticeOpens);
  tasks.stopAll();
  EXPECT_FALSE(tasks.shutdownNoticeRunning());
  for (int s = 6; s < 60; ++s) {
    TaskTick t = tasks.tick(at(10, 0, s));
    EXPECT_FALSE(t.setClock || t.powerOff || !t.messages.empty());
  }
}

}  // namespace
}  // namespace qiming
