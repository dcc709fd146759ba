// The run driver's input check: fractions mixed with non-integer decimals stop the run
// with code 10 and name both items; anything else reaches the passes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/project_file.h"
#include "runs/project.h"
#include "tests/runs/project_test_values.h"
#include "tests/support/temp_home.h"

namespace {
TEST(InputCheck, MixedInputStopsWithBothItemsAndNothingRuns) {
  t_project project;
  // Parts 100 and 12.5 with stock 2000 and "3000 1/2": one decimal part and one fraction stock
  // item make the input mixed.
  set_job(project, {{"100"}, {"12.5"}}, {{"2000"}, {"3000 1/2"}});
  project.linear_seconds = 7;
  t_run_status status = project.optimize(no_progress);

  EXPECT_EQ(status.code, k_run_mixed_fraction_input);
  EXPECT_EQ(status.items[0], 1);      // the part of length 12.5
  // Stock items are numbered after all parts. With P = 2 parts, stock position 1 is item 3.
  EXPECT_EQ(status.items[1], 2 + 1);  // P + position of the stock item
  EXPECT_EQ(text_of(status.sizes[0]), "3000 1/2");
  EXPECT_DOUBLE_EQ(status.numbers[0], 12.5);
  for (int i = 2; i < k_run_status_entries; ++i) EXPECT_EQ(status.items[i], 0);
  EXPECT_EQ(project.bars->count, 0);
  // The refused run leaves no layouts, zeroes linear_seconds and sets stopped.
  EXPECT_EQ(project.linear_seconds, 0);
  EXPECT_EQ(project.stopped, 1);
  EXPECT_EQ(project.get_last_run_status().code, k_run_mixed_fraction_input);
}

// One job and the code its run must end with.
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
    EXPECT_EQ(run_job(project, c.parts, c.stock).code, c.code);
  }
}

TEST(InputCheck, FractionWithoutDecimalsIsRememberedAndTheRunProceeds) {
  t_project project;
  EXPECT_EQ(run_job(project, {{"100"}, {"12 3/16"}}, {{"3000"}}).code, k_run_ok);
  // The fraction is the second part, index 1. No non-integer value was found, so the run went on
  // and made one bar.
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

// Both grinding values are decimals, and the expected whole value is the right one, 0.25.
void grinding_right_and_bottom(t_project& p) {
  set_parts(p, {{"100"}});
  p.parts->items[0].grinding.bottom_thick = size_of("0.5");
  p.parts->items[0].grinding.right_thick = size_of("0.25");
}
// Both are fractions, and the expected one is the bottom one, "0 1/4".
void grinding_fractions(t_project& p) {
  set_parts(p, {{"100"}});
  p.parts->items[0].grinding.bottom_thick = size_of("0 1/4");
  p.parts->items[0].grinding.right_thick = size_of("0 1/8");
}
// The decimal trims are on stock position 1, after the one part, so the item is 1 + 1.
void trims_right_and_bottom(t_project& p) {
  set_job(p, {{"100"}}, {{"3000"}, {"2000"}});
  p.stock->items[1].trim.bottom_thick = size_of("0.5");
  p.stock->items[1].trim.right_thick = size_of("0.25");
}
// 3.0005 is within 0.001 of 3, so as a linear parameter it counts as an integer. As a rectangular
// parameter it does not.
void linear_cutter_near_integer(t_project& p) {
  p.technical_parameters->linear.cutter_thickness = size_of("3.0005");
}
void rectangular_cutter_near_integer(t_project& p) {
  p.technical_parameters->rectangular.cutter_thickness = size_of("3.0005");
}
// The decimal and the fraction are reported under their own parameter item numbers.
void linear_waste_limit_decimal(t_project& p) {
  p.technical_parameters->linear.waste_greater_equal_to = size_of("2.5");
  p.technical_parameters->linear.minimal_useful_size = size_of("0 1/2");
}
// 3000000000 is above the largest 32-bit integer, so it is reported as not an integer, with that
// whole value.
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
    // Starts at -1, so a value never written would fail the comparison.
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
    // An empty size is the fraction 0/1 with whole part 0.
    EXPECT_EQ(status.sizes[i].denominator, 1);
    EXPECT_EQ(status.sizes[i].whole, 0);
    EXPECT_EQ(status.numbers[i], 0);
  }
}
}  // namespace

// Hostile values read from a file or typed nowhere the grids allow: each is refused by a
// status of its own that names the item and the value, and nothing is planned.
namespace hostile {
enum t_kind { k_linear, k_sheet, k_free_shape };
enum t_place {
  k_part_length,
  k_part_width,
  k_part_grinding_left,
  k_part_grinding_bottom,
  k_stock_length,
  k_stock_width,
  k_stock_trim_top,
  k_stock_trim_left,
  k_stock_trim_right,
  k_stock_trim_bottom,
  k_linear_kerf,
  k_sheet_kerf,
  k_break_width,
  k_break_length,
  k_free_shape_kerf,
};

struct t_place_case {
  const char* name;
  t_place place;
  int32_t item;   // for rows: 0 the first part, 1 the first stock item (after P parts)
  int32_t value;  // which value of the row
};

// Row cases give item 0 or 1 and a value within the row. Parameter cases give the parameter's item
// number and value 0.
const t_place_case kPlaces[] = {
    {"part length", k_part_length, 0, k_value_length},
    {"part width", k_part_width, 0, k_value_width},
    {"part grinding left", k_part_grinding_left, 0, k_value_left},
    {"part grinding bottom", k_part_grinding_bottom, 0, k_value_bottom},
    {"stock length", k_stock_length, 1, k_value_length},
    {"stock width", k_stock_width, 1, k_value_width},
    {"stock trim top", k_stock_trim_top, 1, k_value_top},
    {"stock trim left", k_stock_trim_left, 1, k_value_left},
    {"stock trim right", k_stock_trim_right, 1, k_value_right},
    {"stock trim bottom", k_stock_trim_bottom, 1, k_value_bottom},
    {"linear cutter thickness", k_linear_kerf, k_item_linear_cutter_thickness, 0},
    {"sheet cutter thickness", k_sheet_kerf, k_item_rectangular_cutter_thickness, 0},
    {"minimal break width", k_break_width, k_item_rectangular_minimal_break_width, 0},
    {"minimal break length", k_break_length, k_item_rectangular_minimal_break_length, 0},
    {"free-shape cutter diameter", k_free_shape_kerf, k_item_true_shape_cutter_diameter, 0},
};

// Negative, slightly negative, not-a-number, both infinities and very large finite values.
const double kHostile[] = {-500, -1e-3, std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, 1e17};

void load(t_project& project, t_kind kind) {
  switch (kind) {
    case k_linear:
      project.load_sample_linear_project();
      break;
    case k_sheet:
      project.load_sample_rectangular_project();
      break;
    case k_free_shape:
      project.load_sample_true_shape_project();
      break;
  }
}

// Writes value into the chosen field. The free-shape cutter diameter is set directly; every other
// place is a size reached through target.
void place(t_project& project, t_place where, double value) {
  t_part& part = project.parts->items[0];
  t_stock_item& item = project.stock->items[0];
  t_technical_parameters& p = *project.technical_parameters;
  t_fraction* target = nullptr;
  switch (where) {
    case k_part_length:
      target = &part.length;
      break;
    case k_part_width:
      target = &part.width;
      break;
    case k_part_grinding_left:
      target = &part.grinding.left_thick;
      break;
    case k_part_grinding_bottom:
      target = &part.grinding.bottom_thick;
      break;
    case k_stock_length:
      target = &item.length;
      break;
    case k_stock_width:
      target = &item.width;
      break;
    case k_stock_trim_top:
      target = &item.trim.top_thick;
      break;
    case k_stock_trim_left:
      target = &item.trim.left_thick;
      break;
    case k_stock_trim_right:
      target = &item.trim.right_thick;
      break;
    case k_stock_trim_bottom:
      target = &item.trim.bottom_thick;
      break;
    case k_linear_kerf:
      target = &p.linear.cutter_thickness;
      break;
    case k_sheet_kerf:
      target = &p.rectangular.cutter_thickness;
      break;
    case k_break_width:
      target = &p.rectangular.minimal_break_width;
      break;
    case k_break_length:
      target = &p.rectangular.minimal_break_length_2d;
      break;
    case k_free_shape_kerf:
      p.true_shape.cutter_diameter = value;
      return;
  }
  *target = value;
}

TEST(InputCheck, HostileSizesAreRefusedByItemAndValueAndNothingIsPlanned) {
  for (t_kind kind : {k_linear, k_sheet, k_free_shape}) {
    {
      t_project sound;
      load(sound, kind);
      // Each sample must run without a size refusal of its own, so any refusal below comes from
      // the placed value.
      ASSERT_NE(sound.optimize(no_progress).code, k_run_invalid_size) << "sample " << kind;
    }
    for (const t_place_case& c : kPlaces) {
      for (double value : kHostile) {
        SCOPED_TRACE(std::string("sample ") + std::to_string(kind) + ", " + c.name + " = " +
                     std::to_string(value));
        t_project project;
        load(project, kind);
        ASSERT_GT(project.parts->count, 0);
        ASSERT_GT(project.stock->count, 0);
        place(project, c.place, value);
        const t_run_status status = project.optimize(no_progress);
        EXPECT_EQ(status.code, k_run_invalid_size);
        // Item 1 stands for the first stock item, which is numbered after all the project's parts.
        const int32_t item = c.item == 1 ? project.parts->count : c.item;
        EXPECT_EQ(status.items[0], item);
        EXPECT_EQ(status.items[1], c.value);
        // NaN never compares equal, so it is checked as NaN.
        if (std::isnan(value)) {
          EXPECT_TRUE(std::isnan(status.numbers[0]));
        } else {
          EXPECT_EQ(status.numbers[0], value);
        }
        EXPECT_EQ(project.get_last_run_status().code, k_run_invalid_size);
        // No layout of any kind may be planned.
        EXPECT_EQ(project.bars->count, 0);
        EXPECT_EQ(project.boards->count, 0);
        EXPECT_EQ(project.true_shape_sheets->count, 0);
        EXPECT_EQ(project.stopped, 1);
      }
    }
  }
}

// A row switched off is not planned, so its sizes stop nothing.
TEST(InputCheck, RowsNotInUseAreNotRefused) {
  t_project project;
  project.load_sample_linear_project();
  // Both values would be refused in rows in use. Here each row's use_it is 0.
  project.stock->items[0].trim.left_thick = -500;
  project.stock->items[0].use_it = 0;
  project.parts->items[0].length = std::nan("");
  project.parts->items[0].use_it = 0;
  EXPECT_NE(project.optimize(no_progress).code, k_run_invalid_size);
}

// The fault as a user met it: a project file whose bar carries trims of -500 at both ends
// gave two 3500 pieces on a 6000 bar with code 0.
TEST(InputCheck, NegativeTrimsFromAProjectFileAreRefused) {
  t_temp_dir dir;
  const std::string path = dir.file("project.xml");
  {
    t_project written;
    // Parts 3500 x 2 and one 6000 bar. Only the parts and stock are written.
    set_job(written, {{"3500", 2}}, {{"6000", 1}});
    ASSERT_TRUE(write_project_xml(path.c_str(), written.parts, written.stock, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr));
  }
  // The stock row is the last row of the file; the trims go in as a hand-edited file has them.
  std::string text = read_file_bytes(path);
  // The trims go inside the stock row, just before its closing tag.
  const size_t end = text.rfind("</row>");
  ASSERT_NE(end, std::string::npos);
  text.insert(end, "<trim_left>-500</trim_left><trim_right>-500</trim_right>");
  ASSERT_TRUE(write_file_bytes(path, text));
  t_project project;
  t_project_read sections;
  // Only the parts and stock sections are read, into the project's own lists.
  sections.chosen.parts = sections.chosen.stock = true;
  sections.parts = project.parts;
  sections.stock = project.stock;
  sections.bars = project.bars;
  ASSERT_TRUE(read_project_xml(path.c_str(), sections));
  ASSERT_EQ(project.stock->count, 1);
  const t_run_status status = project.optimize(no_progress);
  EXPECT_EQ(status.code, k_run_invalid_size);
  // Item 1 is the stock row after the one part. The left trim is the value reported.
  EXPECT_EQ(status.items[0], 1);
  EXPECT_EQ(status.items[1], k_value_left);
  EXPECT_EQ(status.numbers[0], -500);
  EXPECT_EQ(project.bars->count, 0);
}
}  // namespace hostile
