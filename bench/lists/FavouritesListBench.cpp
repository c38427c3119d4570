// Loading 10,000 favourites into the favourites page's list model, as 查看自选 does (goal: under
// 0.5 s), with a table view showing the model.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTableView>

#include "BenchNames.h"
#include "lists/FavouritesList.h"
#include "lists/NameListModel.h"

namespace {

void BM_ReloadFavouritesList(benchmark::State& state) {
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string path = "/tmp/qiming-fav-bench-" + std::to_string(getpid()) + ".dll";
  qiming::bench::makeFavourites(path, static_cast<size_t>(state.range(0)));
  SQLite::Database db(path, SQLite::OPEN_READWRITE);
  qiming::FavouritesList list([&db] { return &db; });
  QTableView view;
  view.setModel(list.model());
  view.resize(900, 600);
  view.show();
  for (auto _ : state) {
    list.reload();
    QApplication::processEvents();
  }
  if (list.model()->rowCount() != state.range(0)) state.SkipWithError("rows missing");
  std::remove(path.c_str());
}
BENCHMARK(BM_ReloadFavouritesList)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
