#pragma once
// A start-up probe for the desktop benchmark: with QIMING_PRINT_MAPPED set in the environment,
// the program writes "mapped <ns>" to standard error when its main window is first exposed (on
// X11: mapped and visible), <ns> being the monotonic clock the benchmark's own clock reads
// (CLOCK_MONOTONIC). Without the variable nothing is installed. The empty-window limit program
// of bench/desktop uses the same probe, so both are measured at the same moment.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace qiming {

class MappedProbe : public QObject {
 public:
  using QObject::QObject;

  // Installs the probe on the application when the environment asks for it.
  static void installIfAsked(QApplication& app) {
    if (std::getenv("QIMING_PRINT_MAPPED")) app.installEventFilter(new MappedProbe(&app));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose || !watched->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(watched);
    if (!window->isExposed() || !isMainWindow(window)) return false;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "mapped %lld\n",
                 static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stderr);
    QApplication::instance()->removeEventFilter(this);
    deleteLater();
    return false;
  }

 private:
  static bool isMainWindow(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == window && qobject_cast<QMainWindow*>(top)) return true;
    return false;
  }
};

}  // namespace qiming
