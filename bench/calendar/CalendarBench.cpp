// Speed of the calendar service: lookups, the first use of a year (a table made at build time),
// and the per-year astronomy behind the tables.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "calendar/CalendarService.h"
#include "calendar/CalendarTables.h"

namespace {

using namespace qiming;

std::vector<DateTime> randomMoments(int firstYear, int lastYear, size_t count) {
  std::mt19937 rng(20140301);
  std::vector<DateTime> out;
  while (out.size() < count) {
    DateTime t{static_cast<int>(firstYear + rng() % (lastYear - firstYear + 1)),
               static_cast<int>(1 + rng() % 12),
               static_cast<int>(1 + rng() % 31),
               static_cast<int>(rng() % 24),
               static_cast<int>(rng() % 60),
               static_cast<int>(rng() % 60)};
    if (isValidDateTime(t) && toSerialSeconds(t) >= toSerialSeconds(kCalendarFirstDay))
      out.push_back(t);
  }
  return out;
}

// Moments spread over 1990..2030; the tables of those years are filled before timing.
void BM_FourPillarsOfWarm(benchmark::State& state) {
  auto moments = randomMoments(1990, 2030, 4096);
  for (const auto& t : moments) fourPillarsOf(t);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fourPillarsOf(moments[i++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourPillarsOfWarm);

// The same pillars as cycle positions, as the command line writes them (no texts built).
void BM_FourPillarIndexesOf(benchmark::State& state) {
  auto moments = randomMoments(1990, 2030, 4096);
  PillarIndexes p;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fourPillarIndexesOf(moments[i++ & 4095], p));
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourPillarIndexesOf);

void BM_SolarToLunarWarm(benchmark::State& state) {
  auto moments = randomMoments(1990, 2030, 4096);
  LunarDate d;
  for (const auto& t : moments) solarToLunar(t.year, t.month, t.day, d);
  size_t i = 0;
  for (auto _ : state) {
    const DateTime& t = moments[i++ & 4095];
    benchmark::DoNotOptimize(solarToLunar(t.year, t.month, t.day, d));
    benchmark::DoNotOptimize(d);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolarToLunarWarm);

// solarTermMoment on years already computed: the per-call cost of the terms.
void BM_SolarTermMomentWarm(benchmark::State& state) {
  for (int y = 1990; y <= 2030; ++y) solarTermMoment(y, 1);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(solarTermMoment(1990 + i % 41, 1 + i % 24));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolarTermMomentWarm);

// solarTermMoment on a year not used before: each iteration takes a new year (401 of them). The
// terms come from the table made at build time; this was the astronomy of a year once.
void BM_SolarTermMomentColdYear(benchmark::State& state) {
  int year = kFirstTermYear;
  for (auto _ : state) benchmark::DoNotOptimize(solarTermMoment(year++, 1));
}
BENCHMARK(BM_SolarTermMomentColdYear)->Iterations(kLastTermYear - kFirstTermYear + 1);

// The computation behind the table: the 24 terms of one year.
void BM_ComputeTermYear(benchmark::State& state) {
  detail::TermYear terms;
  int year = 1880;
  for (auto _ : state) {
    detail::computeTermYear(year, terms);
    benchmark::DoNotOptimize(terms);
    year = year == 2079 ? 1880 : year + 1;
  }
}
BENCHMARK(BM_ComputeTermYear);

// The lunar months of one sui (new moons and leap month), terms already known.
void BM_ComputeSuiMonths(benchmark::State& state) {
  for (int y = 1989; y <= 2031; ++y) detail::termYear(y);
  detail::SuiMonths months;
  int sui = 1990;
  for (auto _ : state) {
    detail::computeSui(sui, months);
    benchmark::DoNotOptimize(months);
    sui = sui == 2030 ? 1990 : sui + 1;
  }
}
BENCHMARK(BM_ComputeSuiMonths);

}  // namespace
