// Combination mode with 200 distinct characters: 40,000 rows computed by the worker and shown
// in the page's list. Prints the wall time from the press until the last row is in the list, and
// the longest time the window thread went without turning its event loop while the list filled
// (a zero-interval timer fires once per turn; the longest gap between two firings is the longest
// the window was blocked). Run offscreen: QT_QPA_PLATFORM=offscreen combination_fill_bench [runs]
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "QtText.h"
#include "SettingsPanel.h"
#include "generation/CharacterLists.h"
#include "lists/NameListModel.h"
#include "pages/CombinationPage.h"

using namespace qiming;

namespace {

// CPU time of the calling thread: what the window thread itself spends, whatever else the
// machine is running.
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Figures {
  double wallMs = 0;
  double longestGapMs = 0;
  double longestAppendMs = 0;   // wall time of one batch's append on the window thread
  double longestTurnCpuMs = 0;  // window-thread CPU time between two event-loop turns
  double pressMs = 0;  // the press itself: filtering, clearing the old rows, building the names
  int rows = 0;
};

Figures fillOnce(QWidget& window, SettingsPanel& panel, CombinationPage& page) {
  page.charactersBox()->setPlainText(toQt(BoyCharacterList().substr(0, 400)));  // 200 characters
  Figures f;
  QElapsedTimer clock;
  QElapsedTimer sinceTurn;
  QTimer heartbeat;
  heartbeat.setInterval(0);
  double turnCpu = threadCpuMs();
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    f.longestGapMs = std::max(f.longestGapMs, sinceTurn.nsecsElapsed() / 1e6);
    double cpu = threadCpuMs();
    f.longestTurnCpuMs = std::max(f.longestTurnCpuMs, cpu - turnCpu);
    turnCpu = cpu;
    sinceTurn.restart();
  });
  QElapsedTimer append;
  auto* model = page.resultModel();
  auto before =
      QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, [&] { append.start(); });
  auto after = QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] {
    f.longestAppendMs = std::max(f.longestAppendMs, append.nsecsElapsed() / 1e6);
  });
  bool done = false;
  auto connection = QObject::connect(&page, &CombinationPage::filled, [&] {
    f.wallMs = clock.nsecsElapsed() / 1e6;
    done = true;
  });
  clock.start();
  sinceTurn.start();
  heartbeat.start();
  QElapsedTimer press;
  press.start();
  page.generate();  // what the generate button does on this page
  f.pressMs = press.nsecsElapsed() / 1e6;
  while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  heartbeat.stop();
  QObject::disconnect(connection);
  QObject::disconnect(before);
  QObject::disconnect(after);
  f.rows = page.resultModel()->rowCount();
  window.repaint();
  (void)panel;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* panel = new SettingsPanel(&window);
  auto* page = new CombinationPage(&window);
  layout->addWidget(panel);
  layout->addWidget(page, 1);
  std::string surname = "王";
  page->attach({panel, [&] { return surname; }, [&](const std::string& s) { surname = s; }});
  window.resize(1060, 720);
  window.show();
  QApplication::processEvents();

  std::vector<Figures> all;
  for (int i = 0; i < runs; ++i) all.push_back(fillOnce(window, *panel, *page));
  double worstWall = 0, worstGap = 0, worstCpu = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    std::printf(
        "run %zu: %d rows, %.1f ms wall, longest event-loop gap %.1f ms, longest batch "
        "append %.1f ms, press %.1f ms, window-thread CPU per turn at most %.1f ms\n",
        i + 1, all[i].rows, all[i].wallMs, all[i].longestGapMs, all[i].longestAppendMs,
        all[i].pressMs, all[i].longestTurnCpuMs);
    worstWall = std::max(worstWall, all[i].wallMs);
    worstGap = std::max(worstGap, all[i].longestGapMs);
    worstCpu = std::max(worstCpu, all[i].longestTurnCpuMs);
  }
  std::printf(
      "worst of %d: %.1f ms wall (goal < 1000), longest gap %.1f ms (goal <= 50), "
      "window-thread CPU per turn %.1f ms\n",
      runs, worstWall, worstGap, worstCpu);
  return 0;
}
