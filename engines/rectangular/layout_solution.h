// The result of one pass of the rectangular engine: the cut sheets in the order the pass
// filled them, which stock each part and which sheet each stock went to, and the totals
// over all sheets; with the ranking that decides which pass is kept. A repository piece
// is an input stock, a demand piece an input part.
#pragma once
#include <cstdint>

#include "core/list.h"
#include "engines/rectangular/sheet_layout.h"

class t_layout_solution {
 public:
  t_list sheets;  // of t_sheet_layout, owned (made with new)
  double waste;   // total area of the waste rectangles
  double surfmax1, surfmax2, surfmax3;
  int32_t num_wastes;
  int32_t num_pieces;
  int32_t num_cuts;
  int32_t* repository_index_where_a_demand_piece_is_placed;  // per part; -1 not placed
  int32_t* sheet_index_of_a_repository_piece;                // per stock; -1 no sheet
  int32_t num_stocks;
  int32_t num_parts;
  double covered_area;
  double covered_percent;
  double total_sheet_area;
  double waste_plus_cuts_coverage;  // the sheets' area not covered by pieces
  int32_t last_sheet_last_x, last_sheet_last_y;
  int32_t last_sheet_Length, last_sheet_Width;

  t_layout_solution();
  ~t_layout_solution();
  t_layout_solution(const t_layout_solution&) = delete;
  t_layout_solution& operator=(const t_layout_solution&) = delete;

  int32_t sheet_count() const { return sheets.count; }
  t_sheet_layout* sheet_at(int32_t i) const {
    return static_cast<t_sheet_layout*>(t_list::item(sheets.node_at(i)));
  }
  // Takes ownership of the sheet.
  void append_sheet(t_sheet_layout* sheet) { sheets.append(sheet); }

  // Deletes the sheets, frees both arrays and zeroes everything.
  void clear();
  // Deletes the sheets, makes the arrays for num_parts and num_stocks when missing, sets
  // every entry to -1 and zeroes the totals; the two counts stay.
  void reset();
  void assign(const t_layout_solution& other);
  // Totals over the sheets; each sheet's waste and cut figures are worked out anew, and
  // waste rectangles narrower than minimal_useful_size count as garbage.
  void compute_totals(int32_t minimal_useful_size);
  // Moves other's sheets to the end of this list and merges the totals and arrays.
  void append(t_layout_solution& other);
  // Debug text of every sheet and the totals; false when the file cannot be written.
  bool dump(const char* path) const;

 private:
  void delete_sheets();
  void zero_totals();
};

// True when the candidate pass ranks above the incumbent. The two flags say which engine
// made the pass; waste type and first direction are the run's parameters.
bool is_better_rectangular_solution(const t_layout_solution& candidate,
                                    const t_layout_solution& incumbent, uint8_t engine_0_ran,
                                    uint8_t engine_1_ran, uint8_t waste_type,
                                    uint8_t first_direction);
