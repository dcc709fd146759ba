// The outcome of a nesting run: the filled sheets in the order they were filled, and
// where every part and sheet went.
#pragma once
#include <cstdint>

#include "core/list.h"
#include "engines/true_shape/nesting_layout.h"

namespace pugi {
class xml_node;
}

class t_nesting_solution {
 public:
  int32_t placed_count;   // pieces over all layouts
  int32_t* part_sheet;    // per part: its sheet; sheet_count means unplaced
  int32_t* sheet_layout;  // per sheet: its layout; sheet_count means none
  int32_t sheet_count;
  int32_t part_count;
  double used_area;             // sum of the layouts' used areas
  t_list layouts;               // t_nesting_layout*, owned
  double optimization_seconds;  // processor time of the sheet filling

  t_nesting_solution();
  t_nesting_solution(const t_nesting_solution& other);
  t_nesting_solution& operator=(const t_nesting_solution& other);
  ~t_nesting_solution();

  void clear();
  // Deletes the layouts and marks every part unplaced and every sheet without layout,
  // for the sheet_count and part_count the run has set.
  void reset_for_run();
  // Owns the layout from now on.
  void append_layout(t_nesting_layout* layout);
  t_nesting_layout* layout_at(int32_t i) const;
  // One sheet_true_shape element per layout, in list order.
  bool write_xml(pugi::xml_node node) const;

 private:
  void delete_layouts();
};
