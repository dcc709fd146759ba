// Test helper: loads a TStrandex with demand and stock, runs it and captures everything
// its finished callback can read, so that tests compare plain values after the run.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engines/linear/linear_component.h"

// The angles default to 90, a square cut at both ends.
struct t_piece_spec {
  int length;
  double angle1 = 90;
  double angle2 = 90;
  int priority = 0;
  double value = 0;
};

// count turns one spec into that many separate repository pieces, each with the same length, cost
// and priority.
struct t_stock_spec {
  int length;
  int count = 1;
  double cost = 1.0;
  int priority = 0;
};

// demand_index -1 marks a piece that GetBarPiece never filled.
struct t_captured_piece {
  int demand_index = -1;
  unsigned char ox = 0, oy = 0, oz = 0;
  double start = 0, end = 0;
  int64_t demand_user_data = 0;
};

struct t_captured_bar {
  int stock_index = -1;
  int64_t stock_user_data = 0;
  int pattern = -1;
  double waste = 0;
  std::vector<t_captured_piece> pieces;
};

struct t_captured_run {
  int finished_calls = 0;
  int placed = 0;
  double waste = 0, cost = 0;
  std::vector<t_captured_bar> bars;
  std::vector<int> repository_of_demand;  // GetDemandPieceResult, per demand piece
};

// The counts are set before the pieces, because the piece setters ignore indices beyond the count.
// Demand user data is 1000 + i and stock user data is 5000 + k. For example {{1000, 3}} gives
// units 0 to 2 with user data 5000 to 5002, so a result can be traced back to its input.
inline void load_job(TStrandex& c, const std::vector<t_piece_spec>& demand,
                     const std::vector<t_stock_spec>& stock) {
  c.set_NumberOfDemandPieces(static_cast<int>(demand.size()));
  for (size_t i = 0; i < demand.size(); ++i) {
    const t_piece_spec& p = demand[i];
    c.SetDemandPiece3(static_cast<int>(i), p.length, p.angle1, p.angle2, p.value, p.priority,
                      1000 + static_cast<int64_t>(i));
  }
  // The total of all counts, because every unit is its own repository piece.
  int units = 0;
  for (const t_stock_spec& s : stock) units += s.count;
  c.set_NumberOfRepositoryPieces(units);
  int k = 0;
  for (const t_stock_spec& s : stock)
    for (int u = 0; u < s.count; ++u, ++k)
      c.SetRepositoryPiece2(k, s.length, s.cost, s.priority, 5000 + k);
}

// Each position query lays out its whole bar again; `positions` false skips them for
// bars of thousands of pieces.
inline void capture_solution(TStrandex& c, t_captured_run& run, bool positions = true) {
  // Counts the callbacks, so a test can check the finished callback fires once.
  ++run.finished_calls;
  int bars = 0;
  c.get_NumberOfBars(&bars);
  c.get_NumberOfPlacedPieces(&run.placed);
  c.get_Waste(&run.waste);
  c.get_Cost(&run.cost);
  // A later callback replaces the bars instead of adding to them.
  run.bars.clear();
  for (int b = 0; b < bars; ++b) {
    t_captured_bar bar;
    int pieces = 0;
    c.GetBarNumberOfPieces(b, &pieces, &bar.stock_index, &bar.stock_user_data);
    int stock_index = -1;
    int64_t user = 0;
    // stock_index and user here are scratch outputs. The bar's stock is already taken from
    // GetBarNumberOfPieces.
    c.GetBarWaste(b, &bar.waste, &stock_index, &user);
    bar.pattern = c.GetBarPattern(b);
    for (int k = 0; k < pieces; ++k) {
      t_captured_piece p;
      c.GetBarPiece(b, k, &stock_index, &p.demand_index, &p.ox, &p.oy, &p.oz, &user,
                    &p.demand_user_data);
      if (positions) c.GetBarPiecePosition(b, k, &p.start, &p.end);
      bar.pieces.push_back(p);
    }
    run.bars.push_back(bar);
  }
  int n = 0;
  c.get_NumberOfDemandPieces(&n);
  // -2 marks an entry that GetDemandPieceResult never wrote, apart from the -1 it gives.
  run.repository_of_demand.assign(n, -2);
  for (int i = 0; i < n; ++i) {
    int bar = -1, repository = -1;
    int64_t user = 0, repository_user = 0;
    c.GetDemandPieceResult(i, &bar, &user, &repository, &repository_user);
    run.repository_of_demand[i] = repository;
  }
}

struct t_run_hooks {
  TStrandex* component = nullptr;
  t_captured_run* run = nullptr;
  bool positions = true;
};

inline void on_captured_finish(void* user_data) {
  t_run_hooks* hooks = static_cast<t_run_hooks*>(user_data);
  capture_solution(*hooks->component, *hooks->run, hooks->positions);
}

// hooks lives on this stack frame. The callback is cleared after Optimize, so a later run of the
// same component does not call into hooks after it is gone.
inline t_captured_run optimize(TStrandex& c, bool positions = true) {
  t_captured_run run;
  t_run_hooks hooks{&c, &run, positions};
  c.finished_callback.function = on_captured_finish;
  c.finished_callback.user_data = &hooks;
  c.Optimize();
  c.finished_callback.function = nullptr;
  c.finished_callback.user_data = nullptr;
  return run;
}

// Every figure of a run as text, for comparing two runs.
inline std::string describe(const t_captured_run& run) {
  std::string text;
  // One 256-byte buffer for each formatted line, appended to text piece by piece.
  char line[256];
  std::snprintf(line, sizeof line, "placed=%d waste=%.6f cost=%.6f bars=%zu\n", run.placed,
                run.waste, run.cost, run.bars.size());
  text += line;
  for (const t_captured_bar& bar : run.bars) {
    std::snprintf(line, sizeof line, "bar stock=%d pattern=%d waste=%.6f:", bar.stock_index,
                  bar.pattern, bar.waste);
    text += line;
    for (const t_captured_piece& p : bar.pieces) {
      std::snprintf(line, sizeof line, " %d[%d%d%d %.4f-%.4f]", p.demand_index, p.ox, p.oy, p.oz,
                    p.start, p.end);
      text += line;
    }
    text += "\n";
  }
  return text;
}

// Lengths of the pieces on a bar, in cutting order.
inline std::vector<int> bar_lengths(const t_captured_bar& bar,
                                    const std::vector<t_piece_spec>& demand) {
  std::vector<int> lengths;
  // demand_index indexes demand, so demand must be the same vector that was given to load_job.
  for (const t_captured_piece& p : bar.pieces) lengths.push_back(demand[p.demand_index].length);
  return lengths;
}
