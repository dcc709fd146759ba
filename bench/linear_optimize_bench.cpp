// Google Benchmark cases of TStrandex::Optimize on generated jobs: 100, 1000 and 10000
// pieces drawn from 10, 50 and 200 distinct lengths, cut from bars of 6000 with a kerf
// of 3, at the optimisation levels 1, 100 and 200. The counter "bars" is the plan's
// size and "l1" its lower bound, ceil(total length with kerfs / (6000 + kerf)); the label
// is the checksum of the plan's layouts, equal between two builds that made the same plans.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/linear_layout_checksum.h"
#include "core/random_generator.h"
#include "engines/linear/linear_component.h"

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
  for (int& s : sizes) s = 300 + 5 * (random.next() % 501);
  t_job job;
  job.lengths.resize(pieces);
  for (int& l : job.lengths) l = sizes[random.next() % distinct];
  return job;
}

struct t_plan_reader {
  TStrandex* component = nullptr;
  int bars = 0;
  uint64_t checksum = 0;
};

void read_plan(void* user_data) {
  auto* reader = static_cast<t_plan_reader*>(user_data);
  reader->component->get_NumberOfBars(&reader->bars);
  reader->checksum = layout_checksum(*reader->component);
}

constexpr int k_kerf = 3;

void BM_Optimize(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  const int distinct = static_cast<int>(state.range(1));
  const int level = static_cast<int>(state.range(2));
  const t_job job = make_job(pieces, distinct, 7);
  long long total = 0;
  for (int l : job.lengths) total += l + k_kerf;
  t_plan_reader plan;
  for (auto _ : state) {
    TStrandex component;
    t_plan_reader reader;
    reader.component = &component;
    component.finished_callback.function = read_plan;
    component.finished_callback.user_data = &reader;
    component.set_OptimizationLevel(level);
    component.set_BladeWidth(k_kerf);
    component.set_NumberOfDemandPieces(pieces);
    for (int i = 0; i < pieces; ++i) component.SetDemandPiece3(i, job.lengths[i], 90, 90, 0, 0, i);
    component.set_NumberOfRepositoryPieces(pieces);
    for (int i = 0; i < pieces; ++i) component.SetRepositoryPiece2(i, k_bar_length, 1.0, 0, i);
    component.Optimize();
    plan = reader;
  }
  state.counters["bars"] = plan.bars;
  char label[32];
  std::snprintf(label, sizeof label, "checksum=%016llx",
                static_cast<unsigned long long>(plan.checksum));
  state.SetLabel(label);
  state.counters["l1"] =
      static_cast<double>((total + k_bar_length + k_kerf - 1) / (k_bar_length + k_kerf));
}

}  // namespace

BENCHMARK(BM_Optimize)
    ->ArgNames({"pieces", "distinct", "level"})
    ->ArgsProduct({{100, 1000, 10000}, {10, 50, 200}, {1, 100, 200}})
    ->Unit(benchmark::kMillisecond);
