#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/CharacterTables.h"

namespace {

// A spread of common name characters, a GBK character outside GB2312 and a Latin letter.
const std::vector<std::string>& sampleCharacters() {
  static const std::vector<std::string> chars = {"王", "浩", "然", "张", "明", "欧", "阳", "杰",
                                                 "千", "麤", "喆", "A",  "李", "子", "涵", "轩"};
  return chars;
}

void BM_characterElement(benchmark::State& state) {
  const auto& chars = sampleCharacters();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qiming::characterElement(chars[i]));
    i = (i + 1) % chars.size();
  }
}
BENCHMARK(BM_characterElement);

void BM_kangxiStrokes(benchmark::State& state) {
  const auto& chars = sampleCharacters();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qiming::kangxiStrokes(chars[i]));
    i = (i + 1) % chars.size();
  }
}
BENCHMARK(BM_kangxiStrokes);

void BM_simplifiedStrokes(benchmark::State& state) {
  const auto& chars = sampleCharacters();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qiming::simplifiedStrokes(chars[i]));
    i = (i + 1) % chars.size();
  }
}
BENCHMARK(BM_simplifiedStrokes);

// A three-character name, with and without the spaces after each reading.
void BM_pinyinOf(benchmark::State& state) {
  const std::string name = "王浩然";
  const bool withSpaces = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(qiming::pinyinOf(name, withSpaces));
}
BENCHMARK(BM_pinyinOf)->Arg(0)->Arg(1);

void BM_firstPinyin(benchmark::State& state) {
  const auto& chars = sampleCharacters();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qiming::firstPinyin(chars[i]));
    i = (i + 1) % chars.size();
  }
}
BENCHMARK(BM_firstPinyin);

}  // namespace
