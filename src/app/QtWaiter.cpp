#include "QtWaiter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace qiming {

constexpr auto kQuitSlice = std::chrono::milliseconds(20);

bool QtWaiter::waitUntil(Completion& done, WaitClock::time_point deadline) {
  if (done.isSignalled()) return true;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return done.waitUntil(deadline);

  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WaitClock::now());
  if (left.count() <= 0) return done.isSignalled();

  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  timeout.start(static_cast<int>(std::min<long long>(left.count(), 24LL * 3600 * 1000)));
  // The worker ends the loop the moment it finishes; the queued call dies with the loop object if
  // it arrives late.
  done.setWakeHook([&loop] { QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection); });
  loop.exec();
  done.setWakeHook({});
  if (done.isSignalled()) return true;
  // Once the application is quitting every event loop returns at once; wait in short plain slices
  // then, so the caller's retries do not spin.
  if (timeout.isActive()) return done.waitUntil(std::min(deadline, WaitClock::now() + kQuitSlice));
  return false;
}

}  // namespace qiming
