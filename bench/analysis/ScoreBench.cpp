// Scoring speed: three-character names drawn from a spread of characters, with the three-talent
// luck of a real database when one is beside the benchmark.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "analysis/CharacterTables.h"
#include "analysis/NameScore.h"
#include "analysis/ReferenceDatabase.h"
#include "text/GbkText.h"

namespace {

std::string besideExecutable(const std::string& name) {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string path(buf, n > 0 ? static_cast<size_t>(n) : 0);
  return path.substr(0, path.rfind('/') + 1) + name;
}

std::vector<std::string> threeCharacterNames() {
  auto chars = qiming::SplitCharacters("浩然子轩宇航梓涵一诺欣怡雨桐明杰俊豪嘉懿思远");
  std::vector<std::string> names;
  for (const auto& b : chars)
    for (const auto& c : chars) names.push_back("王" + b + c);
  return names;
}

const qiming::ThreeTalentLuck& databaseLuck() {
  static const qiming::ThreeTalentLuck luck = [] {
    qiming::ReferenceDatabase db;
    db.open(besideExecutable("data/data.dll"));
    return db.threeTalentLuck();
  }();
  return luck;
}

void BM_scoreNameValue(benchmark::State& state) {
  const qiming::ThreeTalentLuck& luck = databaseLuck();
  auto names = threeCharacterNames();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qiming::scoreNameValue(names[i], luck));
    if (++i == names.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_scoreNameValue);

void BM_scoreNameText(benchmark::State& state) {
  auto names = threeCharacterNames();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qiming::scoreName(names[i], databaseLuck()));
    if (++i == names.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_scoreNameText);

}  // namespace
