// A small run result for the statistics tests: three cutting patterns of two materials,
// written by hand so every figure of the seven pages is known.
//
//   Steel 6000 x3: 2940 A + 2940 A, waste 120 (reusable), price 2.5 each
//   Steel 4000 x1: 3960 1/2 B, waste 39 1/2 (garbage: below 100), price 1.25
//   Alu   3000 x2: 1500 1/4, waste 1499 3/4 (reusable), price 0.1 each
//   running time 0.25 s
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/fraction.h"
#include "data/results_linear.h"
#include "runs/project.h"

struct t_fixture_piece {
  const char* length;
  const char* label;
};

inline t_fraction fixture_size(const char* text) {
  t_fraction value;
  EXPECT_TRUE(value.from_text(text)) << text;
  return value;
}

inline void add_fixture_bar(t_project& project, const char* material, const char* label,
                            const char* length, int quantity, const char* waste, bool garbage,
                            double price, int stock_row,
                            const std::vector<t_fixture_piece>& pieces) {
  t_bar* bar = new t_bar();
  bar->material = material;
  bar->label = label;
  bar->length = fixture_size(length);
  bar->quantity = quantity;
  bar->waste = fixture_size(waste);
  if (garbage) bar->garbage_waste = bar->waste;
  bar->bar_price = price;
  bar->solution_cost = price;
  bar->stock_row_index = stock_row;
  bar->num_pieces = static_cast<int32_t>(pieces.size());
  bar->pieces = new t_piece_1d[pieces.size()];
  for (size_t i = 0; i < pieces.size(); ++i) {
    bar->pieces[i].length = fixture_size(pieces[i].length);
    bar->pieces[i].label = pieces[i].label;
    bar->pieces[i].part_index = static_cast<int32_t>(i);
    bar->utilized_length += bar->pieces[i].length;
  }
  project.bars->append(bar);
}

inline void fill_statistics_fixture(t_project& project) {
  project.technical_parameters->linear.minimal_useful_size = t_fraction(100);
  add_fixture_bar(project, "Steel", "S1", "6000", 3, "120", false, 2.5, 0,
                  {{"2940", "A"}, {"2940", "A"}});
  add_fixture_bar(project, "Steel", "S2", "4000", 1, "39 1/2", true, 1.25, 1, {{"3960 1/2", "B"}});
  add_fixture_bar(project, "Alu", "S3", "3000", 2, "1499 3/4", false, 0.1, 2, {{"1500 1/4", ""}});
  project.linear_seconds = 0.2;
  project.true_shape_seconds = 0.05;
  project.collect_linear_results();
}
