// One cut sheet of a result: its layout, the statistics the run collects and totals for
// it, the stock it was cut from, and, after an engine 2 run, its cuts restated relative
// to the preceding parallel cut.
#pragma once
#include <cstdint>
#include <cstdio>

#include "engines/rectangular/rect_layout.h"

class t_sheet_layout : public t_rect_layout {
 public:
  int32_t last_x;  // extent of the used part of the sheet, as the search reports it
  int32_t last_y;
  double covered_area_by_parts_full;
  double covered_area_percent;             // 100 x covered area / (L x W)
  double area_max1, area_max2, area_max3;  // the three largest waste rectangles
  double cut_waste;                        // sum of cut length x thickness
  double garbage_waste;                    // waste rectangles narrower than the minimal useful size
  double waste_surface;
  double cut_length;
  int32_t index_repository;  // the input stock the sheet was cut from; -1 none
  t_rect_cut* output_cuts;
  int32_t num_output_cuts;

  t_sheet_layout();
  ~t_sheet_layout();

  void assign(const t_sheet_layout& other);
  // Restates every cut's position as its distance from the preceding parallel cut of the
  // same stage chain; a sheet without cuts keeps its earlier output cuts.
  void build_output_cuts();

  // Arrays for the current counts, and the five statistics from the covered area to
  // area_max3 zeroed.
  void allocate();
  // Room for one (or k) more wastes or cuts; the counts stay.
  void grow_wastes_by_one() { grow_wastes(1); }
  void grow_wastes(int32_t k);
  void grow_cuts_by_one();
  // Drops the array pointers without freeing them (their owner is elsewhere).
  void forget_arrays();
  // Every field but the output cuts, sharing other's arrays: forget_arrays before this
  // record goes, or the arrays are freed twice.
  void shallow_copy(const t_sheet_layout& other);

  // -1 when a ranks above b, +1 when b ranks above a, 0 when they are equal.
  static int compare_by_coverage_percent(const t_sheet_layout& a, const t_sheet_layout& b,
                                         uint8_t engine_0_ran, uint8_t engine_1_ran,
                                         uint8_t waste_type, uint8_t first_direction);
  static int compare_by_covered_area(const t_sheet_layout& a, const t_sheet_layout& b,
                                     uint8_t engine_0_ran, uint8_t engine_1_ran, uint8_t waste_type,
                                     uint8_t first_direction);
};

// print_sheet_layout followed by the sheet's statistics.
void print_layout_statistics(const t_sheet_layout& layout, FILE* file);
