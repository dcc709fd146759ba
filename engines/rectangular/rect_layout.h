// The elements of a cut sheet (placed pieces, guillotine cuts, leftover rectangles) and
// the block every layout record of the engine begins with: the sheet size and the three
// element arrays. Coordinates are integers, x along the sheet length from 0 to L, y along
// its width from 0 to W; (x1, y1) is the corner or end nearest the origin.
#pragma once
#include <cstdint>
#include <cstdio>

#include "engines/rectangular/int_rect.h"

namespace pugi {
class xml_node;
}

struct t_rect_piece {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t length = 0;   // x2 - x1
  int32_t width = 0;    // y2 - y1
  uint8_t rotated = 0;  // the part's length lies along y
  int32_t part_index = 0;
  int64_t user_id = 0;

  // Both corners lie in the rectangle, bounds included.
  bool lies_in(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const;
  bool write_xml(pugi::xml_node row) const;
  // A missing value reads 0, a missing "id" -1.
  bool read_xml(pugi::xml_node row);
};

// A cut's coordinate is the near edge of its kerf, which occupies [x, x + thickness) or
// [y, y + thickness). Level 0 is the first cutting stage.
struct t_rect_cut {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t thickness = 0;
  int32_t level = 0;
  int32_t reserved = 0;
  int32_t inside_block = 0;  // the decoders' mark, reported to the caller

  bool is_horizontal() const { return y1 == y2; }
  bool is_vertical() const { return x1 == x2; }
  // Both ends lie in the rectangle, bounds included.
  bool lies_in(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const;
  // Strictly inside along one axis and within the rectangle along the other.
  bool crosses_inside(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const;
  // Same line and kerf; level and the decoders' marks are not compared.
  bool operator==(const t_rect_cut& other) const;
  bool operator!=(const t_rect_cut& other) const { return !(*this == other); }
};

struct t_rect_waste {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t length = 0;  // x2 - x1
  int32_t width = 0;   // y2 - y1
  int32_t aux_value = 0;
  uint8_t aux_flag = 0;
  // Indexes of the cuts bounding the rectangle, -1 for none (set by the decoders).
  int32_t top_cut = 0, left_cut = 0, bottom_cut = 0, right_cut = 0;
  int32_t index = -1;  // the decoders' link to a neighbouring free rectangle

  bool lies_in(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const;
  bool write_xml(pugi::xml_node row) const;
  // The rectangle alone, for the fit and overlap tests.
  t_int_rect as_int_rect() const;
};

// Owns its three arrays (made with new[]). Copy with assign.
class t_rect_layout {
 public:
  int32_t L;
  int32_t W;
  int32_t num_parts;  // parts offered for the sheet; sizes a working layout's arrays
  t_rect_piece* pieces;
  int32_t num_pieces;
  t_rect_cut* cuts;
  int32_t num_cuts;
  t_rect_waste* wastes;
  int32_t num_wastes;

  t_rect_layout();
  ~t_rect_layout() { release(); }
  t_rect_layout(const t_rect_layout&) = delete;
  t_rect_layout& operator=(const t_rect_layout&) = delete;

  // Arrays of exactly other's counts with other's elements, and its sizes.
  void assign(const t_rect_layout& other);
  // Frees the arrays and zeroes the counts and num_parts.
  void release();
  // Same counts and sheet size, equal cuts, pieces and wastes at the same corners.
  bool operator==(const t_rect_layout& other) const;
};

// Debug text of a layout (pieces are not listed) and of its single elements.
void print_rect_cut(const t_rect_cut& cut, FILE* file);
void print_rect_waste(const t_rect_waste& waste, FILE* file);
void print_sheet_layout(const t_rect_layout& layout, FILE* file);
