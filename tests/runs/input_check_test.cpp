// The run driver's input check: fractions mixed with non-integer decimals stop the run
// with code 10 and name both items; anything else reaches the passes.
#include <gtest/gtest.h>

#include "runs/project.h"
#include "tests/runs/project_test_values.h"

namespace {
TEST(InputCheck, MixedInputStopsWithBothItemsAndNothingRuns) {
  t_project project;
  set_parts(project, {{"100"}, {"12.5"}});
  set_stock(project, {{"2000"}, {"3000 1/2"}});
  project.linear_seconds = 7;
  t_run_status status = project.optimize(no_progress);

  EXPECT_EQ(status.code, k_run_mixed_fraction_input);
  EXPECT_EQ(status.items[0], 1);      // the part of length 12.5
  EXPECT_EQ(status.items[1], 2 + 1);  // P + position of the stock item
  EXPECT_EQ(text_of(status.sizes[0]), "3000 1/2");
  EXPECT_DOUBLE_EQ(status.numbers[0], 12.5);
  for (int i = 2; i < k_run_status_entries; ++i) EXPECT_EQ(status.items[i], 0);
  EXPECT_EQ(project.bars->count, 0);
  EXPECT_EQ(project.linear_seconds, 0);
  EXPECT_EQ(project.stopped, 1);
  EXPECT_EQ(project.get_last_run_status().code, k_run_mixed_fraction_input);
}

struct MixCase {
  const char* name;
  std::vector<PartRow> parts;
  std::vector<StockRow> stock;
  int code;
};

const MixCase kMixes[] = {
    {"decimals only", {{"12.5"}, {"100"}}, {{"3000.25"}}, k_run_ok},
    {"integers and fractions", {{"12 3/16"}, {"100"}}, {{"3000"}}, k_run_ok},
    {"a disabled part still counts",
     {{"12.5", 1, "pipe", "", 90, 90, 0}, {"100"}},
     {{"3000 1/2"}},
     k_run_mixed_fraction_input},
    {"a part of quantity 0 still counts",
     {{"12.5", 0}, {"100"}},
     {{"3000 1/2"}},
     k_run_mixed_fraction_input},
};

TEST(InputCheck, OnlyMixedInputIsRefused) {
  for (const MixCase& c : kMixes) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_parts(project, c.parts);
    set_stock(project, c.stock);
    EXPECT_EQ(project.optimize(no_progress).code, c.code);
  }
}

TEST(InputCheck, FractionWithoutDecimalsIsRememberedAndTheRunProceeds) {
  t_project project;
  set_parts(project, {{"100"}, {"12 3/16"}});
  set_stock(project, {{"3000"}});
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_EQ(project.fraction_input_index, 1);
  EXPECT_EQ(project.non_integer_input_index, k_no_item);
  EXPECT_EQ(project.bars->count, 1);
}

// Which value is found first, and with which precision parameters are read.
struct FindCase {
  const char* name;
  void (*setup)(t_project&);
  int non_integer_item;
  double whole_part;
  int fraction_item;
  const char* fraction;
};

void grinding_right_and_bottom(t_project& p) {
  set_parts(p, {{"100"}});
  p.parts->items[0].grinding.bottom_thick = size_of("0.5");
  p.parts->items[0].grinding.right_thick = size_of("0.25");
}
void grinding_fractions(t_project& p) {
  set_parts(p, {{"100"}});
  p.parts->items[0].grinding.bottom_thick = size_of("0 1/4");
  p.parts->items[0].grinding.right_thick = size_of("0 1/8");
}
void trims_right_and_bottom(t_project& p) {
  set_parts(p, {{"100"}});
  set_stock(p, {{"3000"}, {"2000"}});
  p.stock->items[1].trim.bottom_thick = size_of("0.5");
  p.stock->items[1].trim.right_thick = size_of("0.25");
}
void linear_cutter_near_integer(t_project& p) {
  p.technical_parameters->linear.cutter_thickness = size_of("3.0005");
}
void rectangular_cutter_near_integer(t_project& p) {
  p.technical_parameters->rectangular.cutter_thickness = size_of("3.0005");
}
void linear_waste_limit_decimal(t_project& p) {
  p.technical_parameters->linear.waste_greater_equal_to = size_of("2.5");
  p.technical_parameters->linear.minimal_useful_size = size_of("0 1/2");
}
void huge_whole_part(t_project& p) { set_parts(p, {{"3000000000"}}); }

const FindCase kFinds[] = {
    {"decimal check reads right before bottom", grinding_right_and_bottom, 0, 0.25, k_no_item, ""},
    {"fraction check reads bottom before right", grinding_fractions, k_no_item, 0, 0, "0 1/4"},
    {"stock items follow the parts", trims_right_and_bottom, 1 + 1, 0.25, k_no_item, ""},
    {"linear precision is 0.001", linear_cutter_near_integer, k_no_item, 0, k_no_item, ""},
    {"rectangular precision is 1e-6", rectangular_cutter_near_integer,
     k_item_rectangular_cutter_thickness, 3.0005, k_no_item, ""},
    {"linear parameters have their own numbers", linear_waste_limit_decimal,
     k_item_linear_waste_greater_equal_to, 2.5, k_item_linear_minimal_useful_size, "0 1/2"},
    {"a whole part beyond 32 bits is no integer", huge_whole_part, 0, 3000000000.0, k_no_item, ""},
};

TEST(InputCheck, FindsTheFirstValueInTheDocumentedOrder) {
  for (const FindCase& c : kFinds) {
    SCOPED_TRACE(c.name);
    t_project project;
    c.setup(project);
    double whole = -1;
    t_fraction fraction;
    project.find_non_integer_input(whole);
    project.find_fraction_input(fraction);
    EXPECT_EQ(project.non_integer_input_index, c.non_integer_item);
    if (c.non_integer_item != k_no_item) {
      EXPECT_DOUBLE_EQ(whole, c.whole_part);
    }
    EXPECT_EQ(project.fraction_input_index, c.fraction_item);
    if (c.fraction_item != k_no_item) {
      EXPECT_EQ(text_of(fraction), c.fraction);
    }
  }
}

TEST(RunStatus, StartsAtZeroEverywhere) {
  t_run_status status;
  EXPECT_EQ(status.code, 0);
  for (int i = 0; i < k_run_status_entries; ++i) {
    EXPECT_EQ(status.items[i], 0);
    EXPECT_EQ(status.sizes[i].numerator, 0);
    EXPECT_EQ(status.sizes[i].denominator, 1);
    EXPECT_EQ(status.sizes[i].whole, 0);
    EXPECT_EQ(status.numbers[i], 0);
  }
}
}  // namespace
