// The outcome of one optimisation run, and the numbers by which the input checks name
// the item (part, stock item or parameter) that stopped a run.
#pragma once
#include <cstdint>

#include "core/fraction.h"

// Status codes of a run.
enum : int32_t {
  k_run_ok = 0,
  k_run_size_not_scalable = 8,      // a size cannot be scaled to an engine integer
  k_run_not_all_placed = 9,         // a group had no stock, or pieces stayed unplaced
  k_run_mixed_fraction_input = 10,  // fractions together with non-integer decimals
  k_run_invalid_size = 11,          // a size below zero, not a number, or too large to plan
  k_run_job_too_large = 12,         // a group has more units than an engine can hold
};

// Which value of a part or stock item a code 11 names (items[1]).
enum : int32_t {
  k_value_length = 0,
  k_value_width = 1,
  k_value_top = 2,  // grinding of a part, trim of a stock item
  k_value_left = 3,
  k_value_right = 4,
  k_value_bottom = 5,
};

// Item numbers of parameters; parts are numbered 0 .. P-1 and stock items P .. P+S-1.
enum : int32_t {
  k_item_rectangular_cutter_thickness = -1,
  k_item_rectangular_maximal_cut_length = -2,
  k_item_rectangular_minimal_break_width = -3,
  k_item_rectangular_minimal_useful_size = -4,
  k_item_rectangular_size_tolerance = -5,
  k_item_rectangular_edge_band_tollerance = -6,
  k_item_rectangular_minimal_break_length = -7,
  k_item_linear_cutter_thickness = -11,
  k_item_linear_minimal_useful_size = -12,
  k_item_linear_waste_less_equal_to = -13,
  k_item_linear_waste_greater_equal_to = -14,
  k_item_true_shape_cutter_diameter = -21,
  k_no_item = -100,
};

constexpr int k_run_status_entries = 5;

class t_run_status {
 public:
  int32_t code;
  // items[0]: the non-integer decimal's item, items[1]: the fraction's (code 10); the
  // item and which of its values (code 11); the part or stock row with the most units of a
  // group too large to hold (code 12).
  int32_t items[k_run_status_entries];
  // sizes[0]: the size that cannot be scaled (code 8), the fraction found (code 10) or the
  // size refused (code 11).
  t_fraction sizes[k_run_status_entries];
  // numbers[0]: the non-integer decimal found (code 10), the size refused (code 11) or the
  // quantity of the row named (code 12).
  double numbers[k_run_status_entries];

  t_run_status() { reset(); }
  void reset();
};
