/*
 * Holds the rectangular pass's result records: a board pairs its stock sheet with owned arrays of
 * placed pieces, cuts and wastes, each placed by a top and a bottom corner point. Copying,
 * clearing and resizing keep each array and its count in step. same_layout matches pieces and cuts
 * within a tolerance and in any order, so group_boards can fold twin boards into one board with a
 * quantity; ungroup_boards splits them back into single boards. The XML code stores sizes and
 * corners under shared keys and falls back to flat keys when a child element is absent. export_csv
 * writes the selected sections under the environment's numeric locale.
 */
#include "data/results_rectangular.h"

#include <pugixml.hpp>

#include <clocale>
#include <string>
#include <vector>

#include "core/tolerance.h"
#include "core/xml_values.h"
#include "data/owned_arrays.h"
#include "data/parts.h"
#include "data/stock.h"
#include "texts/ui_texts.h"

namespace {
// Tolerance used by group_boards when it compares board layouts.
constexpr double k_eps = 1e-6;
constexpr int32_t k_white = 0xffffff;
const t_fraction k_zero;

// Compares the values as doubles, so the tolerance is in real units: 100 and 100.0000005 are near
// at 1e-6.
bool near(const t_fraction& a, const t_fraction& b, double tolerance) {
  return equal_with_tolerance(a.to_double(), b.to_double(), tolerance);
}

// Two rectangles sit in the same place when both corners match coordinate by coordinate.
bool same_corners(const t_fraction_point& a_top, const t_fraction_point& a_bottom,
                  const t_fraction_point& b_top, const t_fraction_point& b_bottom,
                  double tolerance) {
  return near(a_top.x, b_top.x, tolerance) && near(a_top.y, b_top.y, tolerance) &&
         near(a_bottom.x, b_bottom.x, tolerance) && near(a_bottom.y, b_bottom.y, tolerance);
}

void append_point(pugi::xml_node element, const char* x_key, const char* y_key,
                  const t_fraction_point& point) {
  append_fraction_value(element, x_key, point.x);
  append_fraction_value(element, y_key, point.y);
}

void read_point(pugi::xml_node element, const char* x_key, const char* y_key,
                t_fraction_point& point) {
  read_fraction_value(element, x_key, point.x, k_zero);
  read_fraction_value(element, y_key, point.y, k_zero);
}

// Sheets, pieces and wastes store their size and corners under the same keys.
void append_extent(pugi::xml_node element, const t_fraction& length, const t_fraction& width,
                   const t_fraction_point& top, const t_fraction_point& bottom) {
  append_fraction_value(element, "length", length);
  append_fraction_value(element, "width", width);
  append_point(element, "top_x", "top_y", top);
  append_point(element, "bottom_x", "bottom_y", bottom);
}

// Reads the keys that append_extent writes; each missing key becomes zero.
void read_extent(pugi::xml_node element, t_fraction& length, t_fraction& width,
                 t_fraction_point& top, t_fraction_point& bottom) {
  read_fraction_value(element, "length", length, k_zero);
  read_fraction_value(element, "width", width, k_zero);
  read_point(element, "top_x", "top_y", top);
  read_point(element, "bottom_x", "bottom_y", bottom);
}

// Keeps the first min(n, count) elements and default-builds the rest, and the count follows the
// array. A negative n is treated as 0. Example: 3 cuts resized to 5 keep their 3 values and gain 2
// defaults. Resizing to 0 frees the array and leaves it null. When n equals count, nothing is
// touched.
template <typename t_element>
void resize_array(t_element*& array, int32_t& count, int n) {
  if (n < 0) n = 0;
  if (n == count) return;
  t_element* resized = n > 0 ? new t_element[n] : nullptr;
  const int keep = n < count ? n : count;
  for (int i = 0; i < keep; ++i) resized[i] = array[i];
  delete[] array;
  array = resized;
  count = n;
}

// Adds a double offset to a fraction coordinate through t_fraction's arithmetic with a double.
void translate_point(t_fraction_point& point, double dx, double dy) {
  point.x = point.x + dx;
  point.y = point.y + dy;
}

// Switches LC_NUMERIC to the environment's for one CSV block and puts the previous
// setting back, so a later XML file or grid is not left in an unexpected locale.
class t_environment_numeric_locale {
 public:
  // setlocale with a null name only queries the setting. The result is copied into a std::string
  // at once, because the next setlocale call may overwrite the returned buffer.
  t_environment_numeric_locale() {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    m_previous = previous ? previous : "C";
    // The empty name selects the environment's numeric locale, so any locale-dependent number text
    // in this block follows the user's settings.
    std::setlocale(LC_NUMERIC, "");
  }
  ~t_environment_numeric_locale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }

 private:
  std::string m_previous;
};

// Each size field ends in ';', the separator used for every CSV field here.
void print_size(FILE* file, const t_fraction& size) {
  char text[k_fraction_text_size];
  size.write_text(text, sizeof text);
  fprintf(file, "%s;", text);
}
}  // namespace

// ---------------------------------------------------------------- t_board_sheet

t_board_sheet::t_board_sheet()
    : sheet_price(0), grain(-1), priority(0), stock_row_index(-1), id(-1) {}

// Sizes and price are compared within the tolerance; material, label, trim, priority and grain
// must be equal. id and stock_row_index are not compared, so sheets from different stock rows can
// still be twins.
bool t_board_sheet::equals(const t_board_sheet& other, double tolerance) const {
  return near(length, other.length, tolerance) && near(width, other.width, tolerance) &&
         material == other.material && label == other.label &&
         equal_with_tolerance(sheet_price, other.sheet_price, tolerance) && trim == other.trim &&
         priority == other.priority && grain == other.grain;
}

// Sets row_index to -1 rather than keeping any stock row position, together with quantity 1 and
// kind 2.
void t_board_sheet::to_stock_item(t_stock_item& item) const {
  item.length = length;
  item.width = width;
  item.grain = grain;
  item.label = label;
  item.id = id;
  item.material = material;
  item.price = sheet_price;
  item.trim = trim;
  item.priority = priority;
  item.row_index = -1;
  item.quantity = 1;
  item.use_it = 1;
  item.kind = 2;
}

bool t_board_sheet::save_xml(pugi::xml_node element) const {
  append_fraction_value(element, "length", length);
  append_fraction_value(element, "width", width);
  trim.save_xml(element.append_child("trim"));
  append_int_value(element, "grain", grain);
  append_text_value(element, "material", material.c_str());
  append_text_value(element, "label", label.c_str());
  append_int_value(element, "priority", priority);
  append_int_value(element, "id", id);
  append_double_value(element, "sheet_price", sheet_price);
  return true;
}

// The sheet's corners are not stored. They are rebuilt as the origin and (length, width), so
// length and width must be read before bottom is set.
bool t_board_sheet::load_xml(pugi::xml_node element) {
  read_fraction_value(element, "length", length, k_zero);
  read_fraction_value(element, "width", width, k_zero);
  top = t_fraction_point();
  bottom.x = length;
  bottom.y = width;
  // Without a trim child, the four trims are read from flat keys, and each missing key becomes
  // zero.
  if (pugi::xml_node trim_element = element.child("trim")) {
    trim.load_xml(trim_element);
  } else {
    read_fraction_value(element, "trim_top", trim.top_thick, k_zero);
    read_fraction_value(element, "trim_left", trim.left_thick, k_zero);
    read_fraction_value(element, "trim_bottom", trim.bottom_thick, k_zero);
    read_fraction_value(element, "trim_right", trim.right_thick, k_zero);
  }
  read_text_if_present(element, "label", label);
  read_text_if_present(element, "material", material);
  sheet_price = read_double_value(element, "sheet_price", 0);
  grain = read_signed_byte_value(element, "grain", -1, -1);
  priority = read_int_value(element, "priority", 0);
  id = read_int_value(element, "id", -1);
  return true;
}

// ---------------------------------------------------------------- t_piece_2d

t_piece_2d::t_piece_2d()
    : grain(0), allow_rotation(1), rotated(0), manually_rotated(0), color(k_white), row_index(-1) {}

void t_piece_2d::assign(const t_piece_2d& other) {
  if (this == &other) return;
  *this = other;
}

// Sizes and corners must match exactly here, unlike the tolerance used by same_layout. Label,
// customer and the rotation flags are not compared.
bool t_piece_2d::operator==(const t_piece_2d& other) const {
  return width == other.width && length == other.length && top == other.top &&
         bottom == other.bottom && allow_rotation == other.allow_rotation &&
         edge_band == other.edge_band && grinding == other.grinding && grain == other.grain &&
         color == other.color;
}

// A piece with rotated == 1 lies turned on the sheet. Its sizes are therefore compared crosswise
// with the part's, and the part's bands and grinding are built turned (the true argument) so that
// they line up with the piece's sides. Grain, label, customer and colour are compared in both
// cases.
bool t_piece_2d::matches_part(const t_part& part) const {
  if (rotated == 1) {
    if (width != part.length || length != part.width) return false;
    const t_edge_band_sides turned_bands(part.edge_band, true);
    const t_grinding turned_grinding(part.grinding, true);
    if (edge_band != turned_bands || grinding != turned_grinding) return false;
  } else {
    if (length != part.length || width != part.width) return false;
    if (edge_band != part.edge_band || grinding != part.grinding) return false;
  }
  return grain == part.grain && label == part.label && customer == part.customer &&
         color == part.color;
}

// For a rotated piece, the sizes are swapped back and the band and grinding sides are turned with
// turn_clockwise(true), so the part reads as entered rather than as placed. Both angles are fixed
// at 90 and the kind is 2.
void t_piece_2d::to_part(t_part& part, bool subtract_band_thickness,
                         bool add_grinding_thickness) const {
  part.length = rotated ? width : length;
  part.width = rotated ? length : width;
  part.quantity = 1;
  part.grain = grain;
  part.label = label;
  part.row_index = -1;
  part.allow_rotation = allow_rotation;
  part.customer = customer;
  part.use_it = 1;
  part.kind = 2;
  part.angle_1 = 90;
  part.angle_2 = 90;
  part.edge_band = edge_band;
  part.grinding = grinding;
  if (rotated) {
    part.edge_band.turn_clockwise(true);
    part.grinding.turn_clockwise(true);
  }
  part.color = color;
  if (subtract_band_thickness) {
    part.length += part.edge_band.left_thick + part.edge_band.right_thick;
    part.width += part.edge_band.top_thick + part.edge_band.bottom_thick;
  }
  if (add_grinding_thickness) {
    part.length -= part.grinding.left_thick + part.grinding.right_thick;
    part.width -= part.grinding.top_thick + part.grinding.bottom_thick;
  }
}

bool t_piece_2d::save_xml(pugi::xml_node element) const {
  append_extent(element, length, width, top, bottom);
  append_int_value(element, "grain", grain);
  append_int_value(element, "allow_rotation", allow_rotation);
  append_int_value(element, "rotated", rotated);
  append_int_value(element, "manually_rotated", manually_rotated);
  append_text_value(element, "label", label.c_str());
  append_text_value(element, "customer", customer.c_str());
  edge_band.save_xml(element.append_child("edge_band"));
  grinding.save_xml(element.append_child("grinding"));
  append_int_value(element, "color", color);
  append_int_value(element, "row_index", row_index);
  return true;
}

// A short form without grain, manually_rotated, edge band and grinding, used by
// t_board::save_xml_short.
bool t_piece_2d::save_xml_short(pugi::xml_node element) const {
  append_extent(element, length, width, top, bottom);
  append_int_value(element, "allow_rotation", allow_rotation);
  append_int_value(element, "rotated", rotated);
  append_text_value(element, "label", label.c_str());
  append_text_value(element, "customer", customer.c_str());
  append_int_value(element, "color", color);
  append_int_value(element, "row_index", row_index);
  return true;
}

// The edge band and grinding keep their current values when their child element is absent.
bool t_piece_2d::load_xml(pugi::xml_node element) {
  read_extent(element, length, width, top, bottom);
  read_text_if_present(element, "label", label);
  read_text_if_present(element, "customer", customer);
  grain = read_signed_byte_value(element, "grain", -1, 0);
  allow_rotation = read_signed_byte_value(element, "allow_rotation", -1, -1);
  rotated = static_cast<int8_t>(read_digit_flag_value(element, "rotated", 0, 0));
  manually_rotated = static_cast<int8_t>(read_digit_flag_value(element, "manually_rotated", 0, 0));
  if (pugi::xml_node bands = element.child("edge_band")) edge_band.load_xml(bands);
  if (pugi::xml_node grind = element.child("grinding")) grinding.load_xml(grind);
  color = read_int_value(element, "color", k_white);
  row_index = read_int_value(element, "row_index", -1);
  return true;
}

// ---------------------------------------------------------------- t_cut, t_waste

t_cut::t_cut() : level(0) {}

bool t_cut::save_xml(pugi::xml_node element) const {
  append_point(element, "top_x", "top_y", top);
  append_point(element, "bottom_x", "bottom_y", bottom);
  append_fraction_value(element, "thickness", thickness);
  append_int_value(element, "level", level);
  return true;
}

// Missing corner keys or a missing thickness become zero, and a missing level becomes 0.
bool t_cut::load_xml(pugi::xml_node element) {
  read_point(element, "top_x", "top_y", top);
  read_point(element, "bottom_x", "bottom_y", bottom);
  read_fraction_value(element, "thickness", thickness, k_zero);
  level = read_int_value(element, "level", 0);
  return true;
}

t_waste::t_waste() = default;

// Compares sizes, corners and label exactly; the waste's position is part of its identity.
bool t_waste::operator==(const t_waste& other) const {
  return length == other.length && width == other.width && top == other.top &&
         bottom == other.bottom && label == other.label;
}

bool t_waste::save_xml(pugi::xml_node element) const {
  append_extent(element, length, width, top, bottom);
  append_text_value(element, "label", label.c_str());
  return true;
}

bool t_waste::load_xml(pugi::xml_node element) {
  read_extent(element, length, width, top, bottom);
  read_text_if_present(element, "label", label);
  return true;
}

// ---------------------------------------------------------------- t_board

t_board::t_board()
    : cuts(nullptr),
      wastes(nullptr),
      pieces(nullptr),
      num_pieces(0),
      num_cuts(0),
      num_wastes(0),
      quantity(0),
      applied(0),
      solution_cost(0) {}

t_board::t_board(const t_board& other) : t_board() { *this = other; }

// clear_arrays frees the old arrays first. A count stays 0 whenever the copied array comes back
// null, so a walk over any of the three arrays stays within what was allocated.
t_board& t_board::operator=(const t_board& other) {
  if (this == &other) return *this;
  clear_arrays();
  pieces = copy_element_array(other.pieces, other.num_pieces);
  num_pieces = pieces ? other.num_pieces : 0;
  cuts = copy_element_array(other.cuts, other.num_cuts);
  num_cuts = cuts ? other.num_cuts : 0;
  wastes = copy_element_array(other.wastes, other.num_wastes);
  num_wastes = wastes ? other.num_wastes : 0;
  area_covered = other.area_covered;
  sheet = other.sheet;
  quantity = other.quantity;
  applied = other.applied;
  solution_cost = other.solution_cost;
  garbage_waste = other.garbage_waste;
  waste_surface = other.waste_surface;
  cut_length = other.cut_length;
  cut_waste = other.cut_waste;
  return *this;
}

t_board::~t_board() { clear_arrays(); }

// Also zeroes solution_cost and area_covered. quantity, garbage_waste, waste_surface, cut_length
// and cut_waste keep their values.
void t_board::clear_arrays() {
  delete[] cuts;
  delete[] wastes;
  delete[] pieces;
  cuts = nullptr;
  wastes = nullptr;
  pieces = nullptr;
  num_pieces = 0;
  num_cuts = 0;
  num_wastes = 0;
  solution_cost = 0;
  area_covered = k_zero;
}

// Returns a new board that the caller owns; ungroup_boards uses it for the extra copies.
t_board* t_board::copy_from() const { return new t_board(*this); }

// The match ignores order: each of other's pieces must pair with a distinct piece of this board
// that has the same corners within the tolerance and the same band, label, grinding, customer and
// row_index. Because the counts are equal, pairing every piece means a one-to-one match. For
// example, pieces A, B here and B, A there match. Cuts are matched by their corners only, and
// wastes are not compared.
bool t_board::same_layout(const t_board& other, double tolerance) const {
  if (!sheet.equals(other.sheet, tolerance)) return false;
  if (num_pieces != other.num_pieces || num_cuts != other.num_cuts) return false;

  // The paired flags stop one piece of this board from answering for two equal pieces of other.
  std::vector<bool> paired(static_cast<size_t>(num_pieces), false);
  for (int i = 0; i < other.num_pieces; ++i) {
    const t_piece_2d& wanted = other.pieces[i];
    bool found = false;
    for (int j = 0; j < num_pieces && !found; ++j) {
      if (paired[j]) continue;
      const t_piece_2d& candidate = pieces[j];
      if (!same_corners(candidate.top, candidate.bottom, wanted.top, wanted.bottom, tolerance))
        continue;
      if (candidate.edge_band != wanted.edge_band || !(candidate.label == wanted.label)) continue;
      if (candidate.grinding != wanted.grinding || !(candidate.customer == wanted.customer))
        continue;
      if (candidate.row_index != wanted.row_index) continue;
      paired[j] = true;
      found = true;
    }
    if (!found) return false;
  }

  // Cuts use their own flags, so each cut of this board answers for at most one cut of other.
  std::vector<bool> cut_paired(static_cast<size_t>(num_cuts), false);
  for (int i = 0; i < other.num_cuts; ++i) {
    bool found = false;
    for (int j = 0; j < num_cuts && !found; ++j) {
      if (cut_paired[j]) continue;
      if (!same_corners(cuts[j].top, cuts[j].bottom, other.cuts[i].top, other.cuts[i].bottom,
                        tolerance))
        continue;
      cut_paired[j] = true;
      found = true;
    }
    if (!found) return false;
  }
  return true;
}

// Pieces are written one by one, not through save_element_array, so short_pieces can choose
// between the full form and the short form.
void t_board::save_xml_with(pugi::xml_node element, bool short_pieces) const {
  sheet.save_xml(element.append_child("board"));
  append_int_value(element, "num_pieces", num_pieces);
  pugi::xml_node piece_list = element.append_child("pieces");
  for (int i = 0; i < num_pieces; ++i) {
    pugi::xml_node piece = piece_list.append_child("piece");
    if (short_pieces)
      pieces[i].save_xml_short(piece);
    else
      pieces[i].save_xml(piece);
  }
  append_int_value(element, "num_cuts", num_cuts);
  save_element_array(element.append_child("cuts"), "cut", cuts, num_cuts);
  append_int_value(element, "num_wastes", num_wastes);
  save_element_array(element.append_child("wastes"), "waste", wastes, num_wastes);
  append_fraction_value(element, "area_covered", area_covered);
  append_int_value(element, "quantity", quantity);
  append_fraction_value(element, "garbage_waste", garbage_waste);
  append_fraction_value(element, "waste_surface", waste_surface);
  append_fraction_value(element, "cut_length", cut_length);
  append_fraction_value(element, "cut_waste", cut_waste);
  append_double_value(element, "solution_cost", solution_cost);
}

bool t_board::save_xml(pugi::xml_node element) const {
  save_xml_with(element, false);
  return true;
}

bool t_board::save_xml_short(pugi::xml_node element) const {
  save_xml_with(element, true);
  return true;
}

// The sheet is looked for under a "board" child, then a "sheet" child, and finally in the board
// element itself, where the sheet's keys would sit beside the board's own.
bool t_board::load_xml(pugi::xml_node element) {
  pugi::xml_node sheet_element = element.child("board");
  if (!sheet_element) sheet_element = element.child("sheet");
  if (!sheet_element) sheet_element = element;
  sheet.load_xml(sheet_element);
  read_fraction_value(element, "garbage_waste", garbage_waste, k_zero);
  read_fraction_value(element, "waste_surface", waste_surface, k_zero);
  read_fraction_value(element, "cut_length", cut_length, k_zero);
  read_fraction_value(element, "cut_waste", cut_waste, k_zero);
  // The stored counts are not trusted: each array is as long as its children.
  load_element_array(element.child("pieces"), "piece", pieces, num_pieces);
  load_element_array(element.child("cuts"), "cut", cuts, num_cuts);
  load_element_array(element.child("wastes"), "waste", wastes, num_wastes);
  solution_cost = read_double_value(element, "solution_cost", 0);
  quantity = read_int_value(element, "quantity", 0);
  read_fraction_value(element, "area_covered", area_covered, k_zero);
  return true;
}

// Does nothing for a null file. Otherwise it writes a header row of translated column names and
// the sheet's row, then each requested section as a title row with its count, a column header row,
// one row per element and a blank line.
void t_board::export_csv(FILE* file, int with_pieces, int with_wastes, int with_cuts) const {
  if (!file) return;
  // The locale guard lives until the function returns, so LC_NUMERIC is restored on every way out.
  t_environment_numeric_locale locale;
  fprintf(file, "%s;%s;%s;%s;%s;\n", txt_length, txt_width, txt_quantity, txt_label, txt_priority);
  print_size(file, sheet.length);
  print_size(file, sheet.width);
  fprintf(file, "%d;", quantity);
  fprintf(file, "%s;", sheet.label.c_str());
  fprintf(file, "%d;\n", sheet.priority);

  if (with_pieces) {
    fprintf(file, "%s;%d;\n", txt_pieces, num_pieces);
    fprintf(file, "%s;%s;%s X;%s Y;%s X;%s Y;%s;%s;%s;%s;%s;\n", txt_length, txt_width, txt_top,
            txt_top, txt_bottom, txt_bottom, txt_texture_direction, txt_rotation, txt_label,
            txt_customer, txt_color);
    for (int i = 0; i < num_pieces; ++i) {
      const t_piece_2d& piece = pieces[i];
      print_size(file, piece.length);
      print_size(file, piece.width);
      print_size(file, piece.top.x);
      print_size(file, piece.top.y);
      print_size(file, piece.bottom.x);
      print_size(file, piece.bottom.y);
      // grain and rotated are written as their integer codes, and colour as a decimal 0xRRGGBB
      // value.
      fprintf(file, "%d;", piece.grain);
      fprintf(file, "%d;", piece.rotated);
      fprintf(file, "%s;", piece.label.c_str());
      fprintf(file, "%s;", piece.customer.c_str());
      fprintf(file, "%d;\n", piece.color);
    }
    fprintf(file, "\n");
  }

  if (with_wastes) {
    fprintf(file, "%s;%d;\n", txt_waste, num_wastes);
    fprintf(file, "%s;%s;%s X;%s Y;%s X;%s Y;\n", txt_length, txt_width, txt_top, txt_top,
            txt_bottom, txt_bottom);
    for (int i = 0; i < num_wastes; ++i) {
      const t_waste& waste = wastes[i];
      print_size(file, waste.length);
      print_size(file, waste.width);
      print_size(file, waste.top.x);
      print_size(file, waste.top.y);
      print_size(file, waste.bottom.x);
      print_size(file, waste.bottom.y);
      fprintf(file, "\n");
    }
    fprintf(file, "\n");
  }

  if (with_cuts) {
    fprintf(file, "%s;%d;\n", txt_cuts, num_cuts);
    fprintf(file, "%s X;%s Y;%s X;%s Y;%s\n", txt_top, txt_top, txt_bottom, txt_bottom,
            txt_thickness);
    for (int i = 0; i < num_cuts; ++i) {
      const t_cut& cut = cuts[i];
      print_size(file, cut.top.x);
      print_size(file, cut.top.y);
      print_size(file, cut.bottom.x);
      print_size(file, cut.bottom.y);
      print_size(file, cut.thickness);
      fprintf(file, "\n");
    }
    fprintf(file, "\n");
  }
}

// Moves every corner, including the sheet's, by the same offset; lengths and widths are unchanged,
// so the layout shifts as a whole.
void t_board::translate(double dx, double dy) {
  for (int i = 0; i < num_cuts; ++i) {
    translate_point(cuts[i].top, dx, dy);
    translate_point(cuts[i].bottom, dx, dy);
  }
  for (int i = 0; i < num_wastes; ++i) {
    translate_point(wastes[i].top, dx, dy);
    translate_point(wastes[i].bottom, dx, dy);
  }
  for (int i = 0; i < num_pieces; ++i) {
    translate_point(pieces[i].top, dx, dy);
    translate_point(pieces[i].bottom, dx, dy);
  }
  translate_point(sheet.top, dx, dy);
  translate_point(sheet.bottom, dx, dy);
}

// Each resize keeps its array and count in step through resize_array.
void t_board::resize_cuts(int n) { resize_array(cuts, num_cuts, n); }
void t_board::resize_pieces(int n) { resize_array(pieces, num_pieces, n); }
void t_board::resize_wastes(int n) { resize_array(wastes, num_wastes, n); }

// Cuts and pieces are reallocated at their current counts and default-built, so their previous
// contents are lost.
void t_board::reset_arrays() {
  delete[] cuts;
  cuts = num_cuts > 0 ? new t_cut[num_cuts] : nullptr;
  delete[] pieces;
  pieces = num_pieces > 0 ? new t_piece_2d[num_pieces] : nullptr;
  delete[] wastes;
  wastes = new t_waste[1];
  // The count must describe the array, or a later walk would read past its one element.
  num_wastes = 1;
}

// ---------------------------------------------------------------- board lists

void ungroup_boards(t_board_list& boards) {
  // A board with quantity 3 stays in place with quantity 1 and is followed by two copies. quantity
  // is set to 1 before copy_from runs, so the copies carry 1 as well. A board with quantity 0 or 1
  // is kept alone.
  t_list ungrouped;
  for (t_list_node* node = boards.head; node; node = node->next) {
    t_board* board = static_cast<t_board*>(t_list::item(node));
    const int copies = board->quantity;
    if (copies > 1) board->quantity = 1;
    ungrouped.append(board);
    for (int i = 1; i < copies; ++i) ungrouped.append(board->copy_from());
  }
  // boards takes over ungrouped's entries. ungrouped's head, tail and count are then zeroed
  // directly rather than through its own clear.
  boards.clear();
  boards.append_list(ungrouped);
  ungrouped.head = nullptr;
  ungrouped.tail = nullptr;
  ungrouped.count = 0;
  boards.grouped = 0;
}

// Each board absorbs the later boards that share its layout. For A, B, A', C, A'' where A' and A''
// match A, the list becomes A, B, C and A's quantity rises by 2; each twin adds one, whatever its
// own quantity. grouped is set to 1 only when at least one twin was merged.
void group_boards(t_board_list& boards) {
  bool merged = false;
  for (t_list_node* kept = boards.head; kept; kept = kept->next) {
    t_board* board = static_cast<t_board*>(t_list::item(kept));
    t_list_node* predecessor = kept;
    t_list_node* node = kept->next;
    while (node) {
      t_board* twin = static_cast<t_board*>(t_list::item(node));
      // The comparison uses the 1e-6 tolerance, so rounding noise in the coordinates does not keep
      // twins apart.
      if (board->same_layout(*twin, k_eps)) {
        ++board->quantity;
        delete twin;
        // remove_node returns the next node. predecessor stays where it is, because the node it
        // pointed past is gone.
        node = boards.remove_node(node, predecessor);
        merged = true;
      } else {
        predecessor = node;
        node = node->next;
      }
    }
  }
  boards.grouped = merged ? 1 : 0;
}
