/*
 * Holds the geometry tests, XML export and import, and the copy and compare code for the sheet
 * elements and the layout that owns them. Pieces, cuts and offcuts share their corner fields, so
 * template helpers do the containment test and the extent export for every one of them.
 * t_rect_layout::assign frees its own arrays through release and then deep-copies the other
 * layout's arrays and sizes. Equality checks each cut in full but pieces and offcuts only by their
 * corners.
 */
#include "engines/rectangular/rect_layout.h"

#include <pugixml.hpp>

#include "core/xml_values.h"

namespace {

bool in_range(int32_t v, int32_t lo, int32_t hi) { return lo <= v && v <= hi; }

bool strictly_in_range(int32_t v, int32_t lo, int32_t hi) { return lo < v && v < hi; }

// When the child is absent, the result is the given default; otherwise the child's text goes
// through int_from_text.
int32_t read_int(pugi::xml_node row, const char* key, int32_t missing) {
  const pugi::xml_node child = row.child(key);
  return child ? int_from_text(child.text().get()) : missing;
}

template <typename T>
T* copy_array(const T* source, int32_t count) {
  // For counts of zero or less, returns nullptr, the same state release leaves. Plain new[] throws
  // std::bad_alloc instead of returning null.
  if (count <= 0) return nullptr;
  T* target = new T[count];
  for (int32_t i = 0; i < count; i++) target[i] = source[i];
  return target;
}

// Pieces, cuts and offcuts share their corner fields: both corners within the rectangle
// given, edges included.
template <typename T>
bool corners_lie_in(const T& r, int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) {
  return in_range(r.x1, rx1, rx2) && in_range(r.x2, rx1, rx2) && in_range(r.y1, ry1, ry2) &&
         in_range(r.y2, ry1, ry2);
}

// The size and corners of a piece or offcut as the export document writes them.
template <typename T>
void append_extent(pugi::xml_node row, const T& r) {
  append_int_value(row, "length", r.length);
  append_int_value(row, "width", r.width);
  append_int_value(row, "top_x", r.x1);
  append_int_value(row, "top_y", r.y1);
  append_int_value(row, "bottom_x", r.x2);
  append_int_value(row, "bottom_y", r.y2);
}

}  // namespace

bool t_rect_piece::lies_in(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const {
  return corners_lie_in(*this, rx1, ry1, rx2, ry2);
}

bool t_rect_piece::write_xml(pugi::xml_node row) const {
  append_extent(row, *this);
  append_int_value(row, "rotated", static_cast<int8_t>(rotated));
  // Going through uint32_t keeps only the low 32 bits of the 64-bit id: an id of 2^32 + 5 is
  // written as 5, and -1 is written as -1.
  append_int_value(row, "id", static_cast<int32_t>(static_cast<uint32_t>(user_id)));
  return true;
}

bool t_rect_piece::read_xml(pugi::xml_node row) {
  length = read_int(row, "length", 0);
  width = read_int(row, "width", 0);
  x1 = read_int(row, "top_x", 0);
  y1 = read_int(row, "top_y", 0);
  x2 = read_int(row, "bottom_x", 0);
  y2 = read_int(row, "bottom_y", 0);
  const pugi::xml_node flag = row.child("rotated");
  // Only the first character of the text is read, as a digit: "1" reads 1, "0" reads 0.
  rotated = flag ? static_cast<uint8_t>(flag.text().get()[0] - '0') : 0;
  user_id = read_int(row, "id", -1);
  return true;
}

bool t_rect_cut::lies_in(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const {
  return corners_lie_in(*this, rx1, ry1, rx2, ry2);
}

// Example, rectangle (0,0)-(100,50): a vertical cut from (40,0) to (40,50) is strictly inside
// along x and within bounds along y, so it counts. The same cut at x = 0 sits on the edge and
// fails both combinations.
bool t_rect_cut::crosses_inside(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const {
  const bool x_inside = strictly_in_range(x1, rx1, rx2) && strictly_in_range(x2, rx1, rx2);
  const bool x_within = in_range(x1, rx1, rx2) && in_range(x2, rx1, rx2);
  const bool y_inside = strictly_in_range(y1, ry1, ry2) && strictly_in_range(y2, ry1, ry2);
  const bool y_within = in_range(y1, ry1, ry2) && in_range(y2, ry1, ry2);
  return (x_inside && y_within) || (x_within && y_inside);
}

bool t_rect_cut::operator==(const t_rect_cut& other) const {
  return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2 &&
         thickness == other.thickness;
}

// Only the corners and the size are copied; the aux fields, cut links and index stay behind.
t_int_rect t_rect_waste::as_int_rect() const {
  t_int_rect r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.length = length;
  r.width = width;
  return r;
}

bool t_rect_waste::lies_in(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const {
  return corners_lie_in(*this, rx1, ry1, rx2, ry2);
}

bool t_rect_waste::write_xml(pugi::xml_node row) const {
  append_extent(row, *this);
  return true;
}

t_rect_layout::t_rect_layout()
    : L(0),
      W(0),
      num_parts(0),
      pieces(nullptr),
      num_pieces(0),
      cuts(nullptr),
      num_cuts(0),
      wastes(nullptr),
      num_wastes(0) {}

void t_rect_layout::assign(const t_rect_layout& other) {
  // Without this check, release would free the source arrays before they are copied.
  if (this == &other) return;
  // release also zeroes num_parts; it is set again from other at the end.
  release();
  pieces = copy_array(other.pieces, other.num_pieces);
  cuts = copy_array(other.cuts, other.num_cuts);
  wastes = copy_array(other.wastes, other.num_wastes);
  num_pieces = other.num_pieces;
  num_cuts = other.num_cuts;
  num_wastes = other.num_wastes;
  L = other.L;
  W = other.W;
  num_parts = other.num_parts;
}

void t_rect_layout::release() {
  delete[] pieces;
  delete[] cuts;
  delete[] wastes;
  pieces = nullptr;
  cuts = nullptr;
  wastes = nullptr;
  num_pieces = 0;
  num_cuts = 0;
  num_wastes = 0;
  num_parts = 0;
}

// num_parts is not compared. Pieces and offcuts are compared only by corners, so the same geometry
// with different part indexes, ids or rotation flags counts as equal. Cuts go through
// t_rect_cut::operator==, which includes the kerf thickness.
bool t_rect_layout::operator==(const t_rect_layout& other) const {
  if (num_cuts != other.num_cuts || num_wastes != other.num_wastes ||
      num_pieces != other.num_pieces || L != other.L || W != other.W) {
    return false;
  }
  for (int32_t i = 0; i < num_cuts; i++) {
    // Cuts are compared position by position, so the same cuts in a different order make the
    // layouts unequal.
    if (cuts[i] != other.cuts[i]) return false;
  }
  for (int32_t i = 0; i < num_wastes; i++) {
    const t_rect_waste& a = wastes[i];
    const t_rect_waste& b = other.wastes[i];
    if (a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2) return false;
  }
  for (int32_t i = 0; i < num_pieces; i++) {
    const t_rect_piece& a = pieces[i];
    const t_rect_piece& b = other.pieces[i];
    if (a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2) return false;
  }
  return true;
}

void print_rect_cut(const t_rect_cut& cut, FILE* file) {
  std::fprintf(file, "topX = %d topY = %d BottomX = %d BottomY = %d thick = %d\n", cut.x1, cut.y1,
               cut.x2, cut.y2, cut.thickness);
}

void print_rect_waste(const t_rect_waste& waste, FILE* file) {
  std::fprintf(file, "topX = %d topY = %d BottomX = %d BottomY = %d W = %d H = %d\n", waste.x1,
               waste.y1, waste.x2, waste.y2, waste.length, waste.width);
}

// Pieces are only counted here, not listed.
void print_sheet_layout(const t_rect_layout& layout, FILE* file) {
  std::fprintf(file, "L = %d W = %d\n", layout.L, layout.W);
  std::fprintf(file, "num pieces = %d\n", layout.num_pieces);
  std::fprintf(file, "num cuts = %d\n", layout.num_cuts);
  for (int32_t i = 0; i < layout.num_cuts; i++) print_rect_cut(layout.cuts[i], file);
  std::fprintf(file, "num wastes = %d\n", layout.num_wastes);
  for (int32_t i = 0; i < layout.num_wastes; i++) print_rect_waste(layout.wastes[i], file);
}
