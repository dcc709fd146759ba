// Google Benchmark cases of the block engine, the profile engine and the strip engine (3
// stages, with strips of blocks and with single-piece strips) on a generated job: 1,000
// parts of 40 sizes in [50, 800] x [50, 600], rotation allowed, on 2800 x 2070 sheets with
// a kerf of 4, at the optimisation levels 1 and 10. The counter "sheets" is the layout's
// size.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/rectangular_synthetic_job.h"
#include "engines/rectangular/rectangular_component.h"

namespace {

using t_size = t_synthetic_size;

std::vector<t_size> make_job(int parts, int sizes, int32_t seed) {
  return make_synthetic_job(parts, sizes, seed);
}

void count_sheets(void* user_data) {
  auto* reader = static_cast<std::pair<t_2d_component*, int32_t>*>(user_data);
  reader->first->get_number_of_sheets(reader->second);
}

// engine 0, 1 or 2; single_piece chooses the strip engine's decoder.
int32_t run_job(const std::vector<t_size>& job, int engine, int level, bool single_piece) {
  const int parts = static_cast<int>(job.size());
  t_2d_component component;
  std::pair<t_2d_component*, int32_t> reader(&component, 0);
  component.finished_callback.function = count_sheets;
  component.finished_callback.user_data = &reader;
  component.set_cutter_thickness(4);
  component.set_optimization_level(level);
  component.set_number_of_stages(3);
  component.set_single_piece_strips(single_piece ? 1 : 0);
  component.set_number_of_parts(parts);
  for (int i = 0; i < parts; i++) component.set_part(i, job[i].length, job[i].width, 1, i);
  component.set_number_of_stocks(parts);
  for (int i = 0; i < parts; i++) {
    component.set_stock(i, synthetic_sheet_length, synthetic_sheet_width, 0, 0, 0, 0, i, 1, 255,
                        1.0);
  }
  if (engine == 2) {
    component.optimize_engine_2();
  } else if (engine == 1) {
    component.optimize_engine_1();
  } else {
    component.optimize_engine_0();
  }
  return reader.second;
}

void BM_BlockEngine(benchmark::State& state) {
  const std::vector<t_size> job = make_job(1000, 40, 7);
  int32_t sheets = 0;
  for (auto _ : state) sheets = run_job(job, 0, static_cast<int>(state.range(0)), false);
  state.counters["sheets"] = sheets;
}

void BM_ProfileEngine(benchmark::State& state) {
  const std::vector<t_size> job = make_job(1000, 40, 7);
  int32_t sheets = 0;
  for (auto _ : state) sheets = run_job(job, 1, static_cast<int>(state.range(0)), false);
  state.counters["sheets"] = sheets;
}

// Arguments: level, and 1 for single-piece strips.
void BM_StripEngine(benchmark::State& state) {
  const std::vector<t_size> job = make_job(1000, 40, 7);
  int32_t sheets = 0;
  for (auto _ : state) {
    sheets = run_job(job, 2, static_cast<int>(state.range(0)), state.range(1) != 0);
  }
  state.counters["sheets"] = sheets;
}

BENCHMARK(BM_BlockEngine)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProfileEngine)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StripEngine)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
