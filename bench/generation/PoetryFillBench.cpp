// Poetry mode's naming run as the window sees it: a poem of 28 distinct characters (784 names),
// and a long text of 200 distinct characters (40,000 names), computed by the worker and shown in
// the page's list. Prints the worst figures of each text's fills (FillTiming.h). Run offscreen:
// QT_QPA_PLATFORM=offscreen poetry_fill_bench [runs]
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "FillTiming.h"
#include "QtText.h"
#include "generation/CharacterLists.h"
#include "lists/NameListModel.h"
#include "pages/PoetryPage.h"

using namespace qiming;

namespace {

bench::FillFigures fillOnce(PoetryPage& page, const QString& poem) {
  page.poemBox()->setPlainText(poem);
  return bench::timeFill(page, &PoetryPage::filled, *page.resultModel(),
                         [&page] { page.PoemNamingRun(); });
}

void report(const char* what, const std::vector<bench::FillFigures>& all, double goalMs) {
  const bench::FillFigures worst = bench::worstOf(all);
  std::printf(
      "%s: %d rows; worst of %zu runs: %.1f ms wall (goal < %.0f), longest event-loop gap "
      "%.1f ms (goal <= 50), window-thread CPU per turn at most %.1f ms, press %.1f ms\n",
      what, worst.rows, all.size(), worst.wallMs, goalMs, worst.longestGapMs,
      worst.longestTurnCpuMs, worst.pressMs);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = bench::runsAsked(argc, argv);
  QWidget window;
  auto* generate = new QPushButton(QStringLiteral("生成"), &window);
  auto* page = new PoetryPage(&window);
  bench::layOutBenchWindow(window, generate, page);
  PoetryServices services;
  services.surname = [] { return std::string("李"); };
  services.generateButton = generate;
  page->attach(services);
  bench::showAtBenchSize(window);

  const QString poem =
      QStringLiteral("日照香炉生紫烟，遥看瀑布挂前川。\n飞流直下三千尺，疑是银河落九天。");
  const QString longText = toQt(BoyCharacterList().substr(0, 400));  // 200 characters
  std::vector<bench::FillFigures> short784, long40000;
  for (int i = 0; i < runs; ++i) short784.push_back(fillOnce(*page, poem));
  for (int i = 0; i < runs; ++i) long40000.push_back(fillOnce(*page, longText));
  report("28-character poem", short784, 200);
  report("200 distinct characters", long40000, 5000);
  return 0;
}
