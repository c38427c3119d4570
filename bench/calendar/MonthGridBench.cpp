// Speed of the lunar month calendar's model and of the scheduled tasks' tick.
#include <benchmark/benchmark.h>

#include "calendar/MonthGrid.h"
#include "calendar/ScheduledTasks.h"

namespace {

using namespace qiming;

// A new month page each time (the navigator's step): 1990..2030, the year tables warm.
void BM_MonthPage(benchmark::State& state) {
  MonthView view = state.range(0) ? MonthView::Gregorian : MonthView::Lunar;
  for (int y = 1989; y <= 2031; ++y) monthPageOf(view, {y, 6, 1}, {y, 6, 1});
  int i = 0;
  for (auto _ : state) {
    CivilDay d{1990 + i % 41, 1 + i % 12, 1 + i % 28};
    benchmark::DoNotOptimize(monthPageOf(view, d, {2014, 3, 1}));
    ++i;
  }
  state.SetLabel(view == MonthView::Gregorian ? "gregorian view" : "lunar view");
}
BENCHMARK(BM_MonthPage)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_StepMonthLunar(benchmark::State& state) {
  CivilDay d{2014, 10, 20};
  for (auto _ : state) {
    d = stepMonths(MonthView::Lunar, d, 1);
    if (d.year > 2040) d = {2000, 1, 1};
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_StepMonthLunar)->Unit(benchmark::kMicrosecond);

// All four tasks running: the core's share of the one-second tick.
void BM_TasksTick(benchmark::State& state) {
  ScheduledTasks tasks;
  TaskFields f;
  f.eyeRest = f.reminder = f.shutdown = f.freeze = true;
  f.eyeRestStart = "2014年3月1日10时";
  f.eyeRestInterval = "50";
  f.reminderTime = "2014年3月2日10时";
  f.shutdownTime = "2014年3月2日11时";
  f.freezeTime = "2014年3月1日8时";
  tasks.start(f, {2014, 3, 1, 10, 0, 0});
  DateTime t{2014, 3, 1, 10, 0, 1};
  for (auto _ : state) {
    benchmark::DoNotOptimize(tasks.tick(t));
    t = addSeconds(t, 1);
  }
}
BENCHMARK(BM_TasksTick);

}  // namespace
