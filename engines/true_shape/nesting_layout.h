// One filled sheet of a nesting result: the pieces placed on it.
#pragma once
#include <cstdint>

#include "engines/true_shape/nesting_piece.h"

namespace pugi {
class xml_node;
}

class t_nesting_part_list;
class t_nesting_solution;
class t_true_shape_technical_parameters;

class t_nesting_layout {
 public:
  t_nesting_piece* pieces;  // piece_count, or none
  int32_t piece_count;
  int32_t sheet_index;  // the sheet this layout fills; -1 at construction
  double used_area;     // net areas of the placed parts

  t_nesting_layout();
  t_nesting_layout(const t_nesting_layout& other);
  t_nesting_layout& operator=(const t_nesting_layout& other);
  ~t_nesting_layout();

  // Makes piece_count constructed pieces; used_area 0.
  void allocate_pieces();
  void clear();
  // The pieces; the sheet index and the used area are not written.
  bool write_xml(pugi::xml_node node) const;

  // This layout was just made for the sheet at order position a; the n - 1 sheets that
  // follow in sheet_order have the same shape. Copies the layout onto them, each copy
  // taking unplaced parts of the same shapes, until a copy finds a piece without a
  // part: that copy is dropped and its parts released. Answers how many order positions
  // are done (n when every copy was made).
  int32_t replicate_on_identical_sheets(const t_nesting_part_list& parts,
                                        t_nesting_solution& solution, int32_t n, int32_t a,
                                        const t_true_shape_technical_parameters& parameters,
                                        const int32_t* sheet_order) const;

 private:
  void copy_from(const t_nesting_layout& other);
};
