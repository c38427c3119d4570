// Combination mode with 200 distinct characters: 40,000 rows computed by the worker and shown
// in the page's list. Prints the figures of each fill (FillTiming.h) and the worst of them. Run
// offscreen: QT_QPA_PLATFORM=offscreen combination_fill_bench [runs]
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "FillTiming.h"
#include "QtText.h"
#include "SettingsPanel.h"
#include "generation/CharacterLists.h"
#include "lists/NameListModel.h"
#include "pages/CombinationPage.h"

using namespace qiming;

namespace {

bench::FillFigures fillOnce(QWidget& window, CombinationPage& page) {
  page.charactersBox()->setPlainText(toQt(BoyCharacterList().substr(0, 400)));  // 200 characters
  bench::FillFigures f = bench::timeFill(page, &CombinationPage::filled, *page.resultModel(),
                                         [&page] { page.generate(); });
  window.repaint();
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = bench::runsAsked(argc, argv);
  QWidget window;
  auto* panel = new SettingsPanel(&window);
  auto* page = new CombinationPage(&window);
  bench::layOutBenchWindow(window, panel, page);
  std::string surname = "王";
  page->attach({panel, [&] { return surname; }, [&](const std::string& s) { surname = s; }});
  bench::showAtBenchSize(window);

  std::vector<bench::FillFigures> all;
  for (int i = 0; i < runs; ++i) all.push_back(fillOnce(window, *page));
  for (size_t i = 0; i < all.size(); ++i) {
    std::printf(
        "run %zu: %d rows, %.1f ms wall, longest event-loop gap %.1f ms, longest batch "
        "append %.1f ms, press %.1f ms, window-thread CPU per turn at most %.1f ms\n",
        i + 1, all[i].rows, all[i].wallMs, all[i].longestGapMs, all[i].longestAppendMs,
        all[i].pressMs, all[i].longestTurnCpuMs);
  }
  const bench::FillFigures worst = bench::worstOf(all);
  std::printf(
      "worst of %d: %.1f ms wall (goal < 1000), longest gap %.1f ms (goal <= 50), "
      "window-thread CPU per turn %.1f ms\n",
      runs, worst.wallMs, worst.longestGapMs, worst.longestTurnCpuMs);
  return 0;
}
