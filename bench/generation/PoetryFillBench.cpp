// Poetry mode's naming run as the window sees it: a poem of 28 distinct characters (784 names),
// and a long text of 200 distinct characters (40,000 names), computed by the worker and shown in
// the page's list. Prints the wall time from the press until the last row is in the list, and
// the longest time the window thread went without turning its event loop while the list filled
// (a zero-interval timer fires once per turn; the longest gap between two firings is the longest
// the window was blocked). Run offscreen: QT_QPA_PLATFORM=offscreen poetry_fill_bench [runs]
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "QtText.h"
#include "generation/CharacterLists.h"
#include "lists/NameListModel.h"
#include "pages/PoetryPage.h"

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
  double pressMs = 0;
  double longestTurnCpuMs = 0;  // window-thread CPU time between two event-loop turns
  int rows = 0;
};

Figures fillOnce(PoetryPage& page, const QString& poem) {
  page.poemBox()->setPlainText(poem);
  Figures f;
  QElapsedTimer clock, sinceTurn, press;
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
  bool done = false;
  auto connection = QObject::connect(&page, &PoetryPage::filled, [&] {
    f.wallMs = clock.nsecsElapsed() / 1e6;
    done = true;
  });
  clock.start();
  sinceTurn.start();
  heartbeat.start();
  press.start();
  page.PoemNamingRun();  // what the generate button does on this page
  f.pressMs = press.nsecsElapsed() / 1e6;
  while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  heartbeat.stop();
  QObject::disconnect(connection);
  f.rows = page.resultModel()->rowCount();
  return f;
}

void report(const char* what, const std::vector<Figures>& all, double goalMs) {
  double worstWall = 0, worstGap = 0, worstPress = 0, worstCpu = 0;
  for (const Figures& f : all) {
    worstCpu = std::max(worstCpu, f.longestTurnCpuMs);
    worstWall = std::max(worstWall, f.wallMs);
    worstGap = std::max(worstGap, f.longestGapMs);
    worstPress = std::max(worstPress, f.pressMs);
  }
  std::printf(
      "%s: %d rows; worst of %zu runs: %.1f ms wall (goal < %.0f), longest event-loop gap "
      "%.1f ms (goal <= 50), window-thread CPU per turn at most %.1f ms, press %.1f ms\n",
      what, all.empty() ? 0 : all.back().rows, all.size(), worstWall, goalMs, worstGap, worstCpu,
      worstPress);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* generate = new QPushButton(QStringLiteral("生成"), &window);
  auto* page = new PoetryPage(&window);
  layout->addWidget(generate);
  layout->addWidget(page, 1);
  PoetryServices services;
  services.surname = [] { return std::string("李"); };
  services.generateButton = generate;
  page->attach(services);
  window.resize(1060, 720);
  window.show();
  QApplication::processEvents();

  const QString poem =
      QStringLiteral("日照香炉生紫烟，遥看瀑布挂前川。\n飞流直下三千尺，疑是银河落九天。");
  const QString longText = toQt(BoyCharacterList().substr(0, 400));  // 200 characters
  std::vector<Figures> short784, long40000;
  for (int i = 0; i < runs; ++i) short784.push_back(fillOnce(*page, poem));
  for (int i = 0; i < runs; ++i) long40000.push_back(fillOnce(*page, longText));
  report("28-character poem", short784, 200);
  report("200 distinct characters", long40000, 5000);
  return 0;
}
