// The list core: reading 10,000 favourites with their detail rows, and writing 100,000 detail
// rows to .xls and to .xlsx (goal: under 2 s each).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "BenchNames.h"
#include "lists/FavouritesStore.h"
#include "lists/NameDetailRow.h"
#include "lists/Spreadsheet.h"

namespace {

using namespace qiming;

std::string tempPath(const char* name) {
  return "/tmp/qiming-lists-bench-" + std::to_string(getpid()) + name;
}

void BM_LoadFavouritesRows(benchmark::State& state) {
  const std::string path = tempPath(".dll");
  bench::makeFavourites(path, static_cast<size_t>(state.range(0)));
  SQLite::Database db(path, SQLite::OPEN_READWRITE);
  for (auto _ : state) {
    std::vector<NameDetailRow> rows;
    for (const Favourite& f : FavouritesStore(&db).load()) {
      rows.push_back(FillNameDetailRow(static_cast<long long>(rows.size()), f.name,
                                       qiming::ThreeTalentLuck{}));
    }
    benchmark::DoNotOptimize(rows.data());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadFavouritesRows)->Arg(10000)->Unit(benchmark::kMillisecond);

const SheetTable& table100k() {
  static const SheetTable table = [] {
    SheetTable t;
    for (std::string_view title : nameDetailColumnTitles()) t.titles.emplace_back(title);
    long long n = 1;
    for (const std::string& name : bench::benchNames(100000)) {
      NameDetailRow row = FillNameDetailRow(n++, name, qiming::ThreeTalentLuck{});
      t.rows.emplace_back(row.begin(), row.end());
    }
    return t;
  }();
  return table;
}

using Writer = bool (*)(const std::string&, const SheetTable&, std::string*);

void exportRows(benchmark::State& state, Writer write, const char* suffix) {
  const SheetTable& table = table100k();
  const std::string path = tempPath(suffix);
  for (auto _ : state) {
    std::string error;
    if (!write(path, table, &error)) state.SkipWithError(error.c_str());
  }
  std::remove(path.c_str());
}
void BM_ExportXls(benchmark::State& state) { exportRows(state, writeXls, ".xls"); }
void BM_ExportXlsx(benchmark::State& state) { exportRows(state, writeXlsx, ".xlsx"); }
BENCHMARK(BM_ExportXls)->Name("BM_ExportXls/100000_rows")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsx)->Name("BM_ExportXlsx/100000_rows")->Unit(benchmark::kMillisecond);

}  // namespace
