// The answer of the linear pass: a t_bar is one cutting pattern (the stock bar cut, how
// many identical bars are cut this way, the pieces in bar order, waste and cost) and a
// t_piece_1d one piece placed on it. t_bar::cutting_pattern_text gives the short text
// the results grid, the results CSV and the printouts show, such as 2 x 1500+(800 A).
#pragma once
#include <cstdint>

#include "core/fraction.h"
#include "core/text.h"
#include "data/edge_bands.h"

namespace pugi {
class xml_node;
}
class t_part;
class t_stock_item;

class t_piece_1d {
 public:
  t_fraction length;
  t_string label;
  double original_a1;  // end angles of the part as entered, before rotations
  double original_a2;
  double a1;  // end angles as cut, after the rotations below
  double a2;
  int8_t rotated_ox;  // about the axis along the bar
  int8_t rotated_oy;
  int8_t rotated_oz;
  t_string customer;
  int32_t priority;
  int32_t part_index;  // position in the project's parts list; not saved
  int32_t id;
  int32_t color;  // 0xRRGGBB
  t_fraction start_x;

  t_piece_1d();
  void assign(const t_piece_1d& other);

  // Length, angles as cut, label and customer (ignoring case), rotations and colour.
  bool operator==(const t_piece_1d& other) const;
  bool operator!=(const t_piece_1d& other) const { return !(*this == other); }
  // Whether this piece was cut for a part equal to the given one (angles as entered).
  bool matches_part(const t_part& part) const;
  // Fills the fields of a cut-parts summary entry; other fields keep what part had.
  void to_part(t_part& part) const;

  bool save_xml(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
};

// A run of identical neighbouring pieces.
class t_piece_1d_group {
 public:
  t_fraction length;
  int32_t count;
  t_string label;
  double a1;
  double a2;
  t_string customer;

  t_piece_1d_group();
  void set_from_piece(const t_piece_1d& piece);
  bool matches_piece(const t_piece_1d& piece) const;
  bool differs_from_piece(const t_piece_1d& piece) const { return !matches_piece(piece); }
};

// A new array of n groups (the caller deletes it with delete[]) of which the first
// group_count are used: each run of neighbouring pieces matching the run's first piece.
t_piece_1d_group* group_pieces(const t_piece_1d* pieces, int n, int& group_count);

class t_bar {
 public:
  t_fraction utilized_length;  // sum of the pieces' lengths
  t_fraction waste;            // left over after the pieces and the cuts
  t_piece_1d* pieces;          // owned, made at once with num_pieces elements
  int32_t num_pieces;
  t_fraction garbage_waste;  // the waste when too short to reuse, else 0
  int32_t quantity;          // identical bars cut by this pattern
  uint8_t applied;           // in memory only: Accept took this result off the lists
  t_fraction length;         // full stock length, trims included
  t_fraction width;
  t_string material;
  double solution_cost;
  double bar_price;
  t_string label;
  int32_t priority;
  int32_t stock_row_index;  // in memory only: position in the project's stock list
  int32_t id;
  t_trim trim;
  int32_t pattern_number;  // in memory only

  t_bar();
  t_bar(const t_bar& other);
  t_bar& operator=(const t_bar& other);
  ~t_bar();

  // Deletes the pieces; also zeroes utilized_length and empties label.
  void clear_pieces();

  // Whether a new bar is a twin of this one, to be counted instead of listed.
  bool same_layout(const t_bar& other) const;
  void to_stock_item(t_stock_item& item) const;
  // group: run-length counts of neighbouring equal pieces ("2 x 1500");
  // labels: labelled pieces as "(length label)". Every piece is listed.
  t_string cutting_pattern_text(int group, int labels) const;

  bool save_xml(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
};
