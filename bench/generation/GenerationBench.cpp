// Core costs of generation: one baby-name tick (draw, score, filter), a combination candidate
// set with its detail rows, a nickname run.
#include <benchmark/benchmark.h>

#include "generation/BabyNameRun.h"
#include "generation/CharacterLists.h"
#include "generation/Combination.h"
#include "generation/Nickname.h"
#include "lists/NameDetailRow.h"

using namespace qiming;

static void BM_BabyNameTick(benchmark::State& state) {
  BabyNameOptions options;
  options.thresholdText = "0";
  CandidatePool pools;
  RandomSource random(1);
  ShownNameSet shown;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        runTick(RunTimer::Boy3, "王", pools, options, random, shown, ThreeTalentLuck{}));
  }
}
BENCHMARK(BM_BabyNameTick);

static void BM_CombinationRows200(benchmark::State& state) {
  auto characters = combinationCharacters(std::string(BoyCharacterList().substr(0, 400)));
  for (auto _ : state) {
    long long k = 0;
    for (const std::string& name : CombinationCandidates("王", characters)) {
      benchmark::DoNotOptimize(FillNameDetailRow(++k, name, qiming::ThreeTalentLuck{}));
    }
  }
  state.SetItemsProcessed(state.iterations() * 40000);
}
BENCHMARK(BM_CombinationRows200)->Unit(benchmark::kMillisecond);

static void BM_NicknameRunAA(benchmark::State& state) {
  RandomSource random(1);
  for (auto _ : state) benchmark::DoNotOptimize(NicknameRun(NicknamePattern::AA, "王", random));
}
BENCHMARK(BM_NicknameRunAA)->Unit(benchmark::kMicrosecond);
