#include "FillTiming.h"

#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace qiming::bench {
namespace {

// CPU time of the calling thread: what the window thread itself spends, whatever else the
// machine is running.
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double elapsedMs(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

FillFigures timeFill(
    QAbstractItemModel& model, const std::function<void()>& press,
    const std::function<QMetaObject::Connection(std::function<void()>)>& whenFilled) {
  FillFigures f;
  QElapsedTimer clock, sinceTurn, append, pressed;
  QTimer heartbeat;
  heartbeat.setInterval(0);
  double turnCpu = threadCpuMs();
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    f.longestGapMs = std::max(f.longestGapMs, elapsedMs(sinceTurn));
    double cpu = threadCpuMs();
    f.longestTurnCpuMs = std::max(f.longestTurnCpuMs, cpu - turnCpu);
    turnCpu = cpu;
    sinceTurn.restart();
  });
  const QMetaObject::Connection connections[] = {
      QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, [&] { append.start(); }),
      QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                       [&] { f.longestAppendMs = std::max(f.longestAppendMs, elapsedMs(append)); }),
  };
  bool done = false;
  QMetaObject::Connection filled = whenFilled([&] {
    f.wallMs = elapsedMs(clock);
    done = true;
  });
  clock.start();
  sinceTurn.start();
  heartbeat.start();
  pressed.start();
  press();
  f.pressMs = elapsedMs(pressed);
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  heartbeat.stop();
  QObject::disconnect(filled);
  for (const QMetaObject::Connection& c : connections) QObject::disconnect(c);
  f.rows = model.rowCount();
  return f;
}

FillFigures worstOf(const std::vector<FillFigures>& runs) {
  FillFigures worst;
  for (const FillFigures& f : runs) {
    worst.wallMs = std::max(worst.wallMs, f.wallMs);
    worst.longestGapMs = std::max(worst.longestGapMs, f.longestGapMs);
    worst.longestTurnCpuMs = std::max(worst.longestTurnCpuMs, f.longestTurnCpuMs);
    worst.longestAppendMs = std::max(worst.longestAppendMs, f.longestAppendMs);
    worst.pressMs = std::max(worst.pressMs, f.pressMs);
    worst.rows = f.rows;
  }
  return worst;
}

int runsAsked(int argc, char** argv) { return argc > 1 ? std::max(1, std::atoi(argv[1])) : 5; }

void layOutBenchWindow(QWidget& window, QWidget* above, QWidget* page) {
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(above);
  layout->addWidget(page, 1);
}

void showAtBenchSize(QWidget& window) {
  window.resize(1060, 720);
  window.show();
  QCoreApplication::processEvents();
}

}  // namespace qiming::bench
