// The answer of the rectangular (guillotine) pass: a t_board is one sheet layout, cut
// `quantity` times, with its stock sheet, the pieces placed on it, its cuts and its waste
// rectangles. Rectangles are given by two corners in sheet coordinates: `top` holds the
// smaller x and y, `bottom` the larger; `length` is the extent along x, `width` along y.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/fraction.h"
#include "core/list.h"
#include "core/text.h"
#include "data/edge_bands.h"

namespace pugi {
class xml_node;
}
class t_part;
class t_stock_item;

class t_board_sheet {
 public:
  t_fraction length;
  t_fraction width;
  t_fraction_point top;     // (0, 0)
  t_fraction_point bottom;  // (length, width)
  double sheet_price;
  int8_t grain;  // -1 not set
  t_trim trim;
  int32_t priority;
  t_string label;
  t_string material;
  int32_t stock_row_index;  // in memory only: position in the project's stock list
  int32_t id;

  t_board_sheet();

  bool equals(const t_board_sheet& other, double tolerance) const;
  void to_stock_item(t_stock_item& item) const;
  bool save_xml(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
};

class t_piece_2d {
 public:
  t_fraction length;
  t_fraction width;
  t_fraction_point top;
  t_fraction_point bottom;
  int8_t grain;           // -1 not set
  int8_t allow_rotation;  // -1 not set
  int8_t rotated;         // lies turned a quarter relative to the part
  int8_t manually_rotated;
  t_string label;
  t_string customer;
  t_edge_band_sides edge_band;  // in the placed orientation
  t_grinding grinding;          // in the placed orientation
  int32_t color;
  int32_t row_index;

  t_piece_2d();
  void assign(const t_piece_2d& other);
  bool operator==(const t_piece_2d& other) const;
  bool operator!=(const t_piece_2d& other) const { return !(*this == other); }

  // Whether the piece was cut for a part equal to the given one, in either orientation.
  bool matches_part(const t_part& part) const;
  // The part the piece stands for in the cut-parts summary, in the part's own
  // orientation; band and grinding choose whether their thicknesses change the sizes.
  void to_part(t_part& part, bool subtract_band_thickness, bool add_grinding_thickness) const;

  bool save_xml(pugi::xml_node element) const;
  bool save_xml_short(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
};

class t_cut {
 public:
  t_fraction_point top;     // start of the cut
  t_fraction_point bottom;  // its end
  t_fraction thickness;
  int32_t level;  // stage of the guillotine cut

  t_cut();
  bool save_xml(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
};

class t_waste {
 public:
  t_fraction width;   // extent along y
  t_fraction length;  // extent along x
  t_fraction_point top;
  t_fraction_point bottom;
  t_string label;

  t_waste();
  bool operator==(const t_waste& other) const;
  bool save_xml(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
};

class t_board {
 public:
  t_fraction area_covered;
  t_cut* cuts;         // owned, made at once
  t_waste* wastes;     // owned, made at once
  t_piece_2d* pieces;  // owned, made at once
  int32_t num_pieces;
  int32_t num_cuts;
  int32_t num_wastes;
  t_board_sheet sheet;
  int32_t quantity;
  uint8_t applied;  // in memory only: Accept took this result off the lists
  double solution_cost;
  t_fraction garbage_waste;
  t_fraction waste_surface;
  t_fraction cut_length;
  t_fraction cut_waste;

  t_board();
  t_board(const t_board& other);
  t_board& operator=(const t_board& other);
  ~t_board();

  // Deletes the three arrays; also zeroes the counts, solution_cost and area_covered.
  void clear_arrays();
  // A new deep copy that the caller owns.
  t_board* copy_from() const;

  // Same sheet, and every piece and cut of other matched by a distinct one of this board
  // at the same place, in any order. Wastes and totals are not compared.
  bool same_layout(const t_board& other, double tolerance) const;

  bool save_xml(pugi::xml_node element) const;
  bool save_xml_short(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);

  // The board's block of the results CSV, under the environment's numeric locale; the
  // locale in force before is put back afterwards.
  void export_csv(FILE* file, int with_pieces, int with_wastes, int with_cuts) const;

  // Moves every corner; moved coordinates become plain decimals.
  void translate(double dx, double dy);
  // A new array of n default elements keeping the first min(n, count).
  void resize_cuts(int n);
  void resize_pieces(int n);
  void resize_wastes(int n);
  // Default cuts and pieces of the same counts, and a single default waste.
  void reset_arrays();

 private:
  void save_xml_with(pugi::xml_node element, bool short_pieces) const;
};

// A list of boards (t_board*) that the list owner deletes; grouped tells whether twins
// are counted in one board's quantity.
class t_board_list : public t_list {
 public:
  uint8_t grouped = 0;
};

// Every board of quantity n becomes n boards of quantity 1, kept together in order.
void ungroup_boards(t_board_list& boards);
// Boards with the same layout (tolerance 1e-6) are merged into the first of them.
void group_boards(t_board_list& boards);
