// Google Benchmark cases of TStrandex::Optimize on generated jobs: 100, 1000 and 10000
// pieces drawn from 10, 50 and 200 distinct lengths, cut from bars of 6000.
#include <benchmark/benchmark.h>

#include <vector>

#include "engines/linear/linear_component.h"
#include "engines/linear/random_generator.h"

namespace {

constexpr int k_bar_length = 6000;

struct t_job {
  std::vector<int> lengths;
};

// Lengths from 300 to 2800 in steps of 5, fixed by the seed.
t_job make_job(int pieces, int distinct, unsigned seed) {
  t_linear_random random;
  random.seed(seed);
  std::vector<int> sizes(distinct);
  for (int& s : sizes)
    s = 300 + 5 * (random.next() % 501);
  t_job job;
  job.lengths.resize(pieces);
  for (int& l : job.lengths)
    l = sizes[random.next() % distinct];
  return job;
}

void count_bars(void* user_data) {
  auto* reader = static_cast<std::pair<TStrandex*, int>*>(user_data);
  reader->first->get_NumberOfBars(&reader->second);
}

void BM_Optimize(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  const int distinct = static_cast<int>(state.range(1));
  const t_job job = make_job(pieces, distinct, 7);
  int bars = 0;
  for (auto _ : state) {
    TStrandex component;
    std::pair<TStrandex*, int> reader(&component, 0);
    component.finished_callback.function = count_bars;
    component.finished_callback.user_data = &reader;
    component.set_OptimizationLevel(100);
    component.set_BladeWidth(3);
    component.set_NumberOfDemandPieces(pieces);
    for (int i = 0; i < pieces; ++i)
      component.SetDemandPiece3(i, job.lengths[i], 90, 90, 0, 0, i);
    component.set_NumberOfRepositoryPieces(pieces);
    for (int i = 0; i < pieces; ++i)
      component.SetRepositoryPiece2(i, k_bar_length, 1.0, 0, i);
    component.Optimize();
    bars = reader.second;
  }
  state.counters["bars"] = bars;
}

}  // namespace

BENCHMARK(BM_Optimize)
    ->ArgsProduct({{100, 1000, 10000}, {10, 50, 200}})
    ->Unit(benchmark::kMillisecond);
