// Speed of the calendar clock window, offscreen: opening it, repainting a month page of the lunar
// month calendar (with and without a new page from the model), and the one-second tick.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "Dialogs.h"
#include "Skin.h"
#include "app/calendar/CalendarClockWindow.h"
#include "app/calendar/LunarMonthCalendar.h"
#include "platform/FakePlatform.h"

namespace {

using namespace qiming;

// The first window of the process: the calendar's tables of the years shown are computed here.
void BM_WindowOpenCold(benchmark::State& state) {
  FakePlatform platform;
  platform.setNow({2014, 3, 1, 8, 5, 0});
  for (auto _ : state) {
    CalendarClockWindow w(platform);
    w.show();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_WindowOpenCold)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowOpen(benchmark::State& state) {
  FakePlatform platform;
  platform.setNow({2014, 3, 1, 8, 5, 0});
  for (auto _ : state) {
    CalendarClockWindow w(platform);
    w.show();
    QApplication::processEvents();  // laid out and painted once
  }
}
BENCHMARK(BM_WindowOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

// The month page as the window shows it, painted into an image of its size.
void BM_MonthPaint(benchmark::State& state) {
  bool newPage = state.range(0) != 0;
  int scale = static_cast<int>(state.range(1));
  LunarMonthCalendar c([] { return QDate(2014, 3, 1); });
  c.resize(366, 262);
  QImage image(c.size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  int step = 1;
  for (auto _ : state) {
    if (newPage) {
      c.stepMonth(step);
      step = -step;
    }
    QPainter p(&image);
    c.paintInto(p);
  }
  state.SetLabel(std::string(newPage ? "model + paint" : "paint") + ", scale " +
                 std::to_string(scale));
}
BENCHMARK(BM_MonthPaint)->Args({0, 1})->Args({1, 1})->Args({1, 2})->Unit(benchmark::kMillisecond);

void BM_ClockTick(benchmark::State& state) {
  FakePlatform platform;
  platform.setNow({2014, 3, 1, 8, 5, 0});
  CalendarClockWindow w(platform);
  int second = 0;
  for (auto _ : state) {
    platform.setNow({2014, 3, 1, 8, 5 + second / 60 % 50, second % 60});
    w.tick();
    ++second;
  }
}
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  applySkin(app);  // as the program runs: every widget is polished by the style sheet
  Dialogs::setTestMode(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
