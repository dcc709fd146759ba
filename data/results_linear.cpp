/*
 * Holds the linear pass's result records: pieces placed on a bar, runs of neighbouring equal
 * pieces, and bars that own their piece array. Copying a bar builds a fresh piece array and copies
 * each piece through assign, so bars can be held by value in lists. same_layout decides when a new
 * bar is counted as a twin of an existing one. cutting_pattern_text builds the operator's text
 * through append_item. The XML methods map each field to a named child value and use a default
 * when it is absent; part_index, applied, stock_row_index and pattern_number are neither written
 * nor read.
 */
#include "data/results_linear.h"

#include <pugixml.hpp>

#include "core/tolerance.h"
#include "core/xml_values.h"
#include "data/owned_arrays.h"
#include "data/parts.h"
#include "data/stock.h"

namespace {
// Tolerance for end angles and bar prices: 45 and 45.0000005 count as equal.
constexpr double k_eps = 1e-6;
constexpr int32_t k_white = 0xffffff;

bool same_angle(double a, double b) { return equal_with_tolerance(a, b, k_eps); }

// Default-constructed fraction, used wherever a length is reset or is missing from the XML.
const t_fraction k_zero;

// Appends one piece followed by '+', and the caller removes the last '+'. A labelled piece is
// wrapped as "(length label)" only when labels is non-zero; otherwise only the length is written.
// For example, 800 labelled A gives "(800 A)+", and with labels 0 it gives "800+".
void append_item(t_string& text, const t_piece_1d& piece, int labels) {
  char length[k_fraction_text_size];
  piece.length.write_text(length, sizeof length);
  if (piece.label.is_empty() || !labels) {
    text += length;
    text += "+";
    return;
  }
  text += "(";
  text += length;
  text += " ";
  text += piece.label;
  text += ")+";
}
}  // namespace

// ---------------------------------------------------------------- t_piece_1d

t_piece_1d::t_piece_1d()
    : original_a1(90),
      original_a2(90),
      a1(90),
      a2(90),
      rotated_ox(0),
      rotated_oy(0),
      rotated_oz(0),
      priority(0),
      part_index(-1),
      id(-1),
      color(k_white) {}

// A self-assignment returns at once; otherwise every field, part_index included, is copied by the
// implicit copy assignment.
void t_piece_1d::assign(const t_piece_1d& other) {
  if (this == &other) return;
  *this = other;
}

// Only the angles as cut use the 1e-6 tolerance; the other compared fields must match exactly.
// part_index, id, priority, start_x and the entered angles are left out, so pieces that look alike
// are counted as one run in the pattern text.
bool t_piece_1d::operator==(const t_piece_1d& other) const {
  return length == other.length && label == other.label && customer == other.customer &&
         same_angle(a1, other.a1) && same_angle(a2, other.a2) && rotated_ox == other.rotated_ox &&
         rotated_oy == other.rotated_oy && rotated_oz == other.rotated_oz && color == other.color;
}

// Compares the entered angles with the part's angle_1 and angle_2, because the cut angles may have
// changed through rotation. Rotations themselves are not compared.
bool t_piece_1d::matches_part(const t_part& part) const {
  return length == part.length && label == part.label && customer == part.customer &&
         same_angle(original_a1, part.angle_1) && same_angle(original_a2, part.angle_2) &&
         color == part.color;
}

// Kind 1 with a zero width describes a linear part, and quantity 1 makes each piece one summary
// entry.
void t_piece_1d::to_part(t_part& part) const {
  part.kind = 1;
  part.length = length;
  part.width = k_zero;
  part.quantity = 1;
  part.label = label;
  part.row_index = part_index;
  part.customer = customer;
  part.use_it = 1;
  part.angle_1 = original_a1;
  part.angle_2 = original_a2;
}

// Writes both the cut angles and the entered angles, so a reload keeps the rotation result and
// matches_part still works.
bool t_piece_1d::save_xml(pugi::xml_node element) const {
  append_fraction_value(element, "length", length);
  append_double_value(element, "a1", a1);
  append_double_value(element, "original_a1", original_a1);
  append_double_value(element, "a2", a2);
  append_double_value(element, "original_a2", original_a2);
  append_int_value(element, "rotated_ox", rotated_ox);
  append_int_value(element, "rotated_oy", rotated_oy);
  append_int_value(element, "rotated_oz", rotated_oz);
  append_int_value(element, "priority", priority);
  append_text_value(element, "label", label.c_str());
  append_text_value(element, "customer", customer.c_str());
  append_int_value(element, "color", color);
  append_int_value(element, "id", id);
  append_fraction_value(element, "start_x", start_x);
  return true;
}

// Each missing value falls back to a default: lengths to zero, angles to 90, colour to white and
// id to -1. Label and customer keep their current text when absent.
bool t_piece_1d::load_xml(pugi::xml_node element) {
  read_fraction_value(element, "length", length, k_zero);
  read_text_if_present(element, "label", label);
  read_text_if_present(element, "customer", customer);
  priority = read_int_value(element, "priority", 0);
  rotated_ox = static_cast<int8_t>(read_digit_flag_value(element, "rotated_ox", 0, 0));
  rotated_oy = static_cast<int8_t>(read_digit_flag_value(element, "rotated_oy", 0, 0));
  rotated_oz = static_cast<int8_t>(read_digit_flag_value(element, "rotated_oz", 0, 0));
  a1 = read_double_value(element, "a1", 90);
  original_a1 = read_double_value(element, "original_a1", 90);
  a2 = read_double_value(element, "a2", 90);
  original_a2 = read_double_value(element, "original_a2", 90);
  color = read_int_value(element, "color", k_white);
  id = read_int_value(element, "id", -1);
  read_fraction_value(element, "start_x", start_x, k_zero);
  return true;
}

// ---------------------------------------------------------------- t_piece_1d_group

t_piece_1d_group::t_piece_1d_group() : count(0), a1(90), a2(90) {}

// count starts at 1 for a lone piece; group_pieces overwrites it with the length of the run.
void t_piece_1d_group::set_from_piece(const t_piece_1d& piece) {
  length = piece.length;
  a1 = piece.a1;
  a2 = piece.a2;
  customer = piece.customer;
  label = piece.label;
  count = 1;
}

bool t_piece_1d_group::matches_piece(const t_piece_1d& piece) const {
  return length == piece.length && label == piece.label && customer == piece.customer &&
         same_angle(a1, piece.a1) && same_angle(a2, piece.a2);
}

// Each later piece is compared with the run's first piece through matches_piece (length, label,
// customer, cut angles), so rotation and colour do not split a run. Example: pieces 1500, 1500,
// 800 give {1500, count 2} and {800, count 1}, with group_count 2 in an array of 3. A negative n
// is treated as zero, giving an empty array and group_count 0.
t_piece_1d_group* group_pieces(const t_piece_1d* pieces, int n, int& group_count) {
  group_count = 0;
  if (n < 0) n = 0;
  t_piece_1d_group* groups = new t_piece_1d_group[n];
  // i advances to j, which is always at least i + 1, so the loop ends after at most n groups.
  for (int i = 0; i < n;) {
    t_piece_1d_group& group = groups[group_count++];
    group.set_from_piece(pieces[i]);
    int j = i + 1;
    while (j < n && group.matches_piece(pieces[j])) ++j;
    group.count = j - i;
    i = j;
  }
  return groups;
}

// ---------------------------------------------------------------- t_bar

t_bar::t_bar()
    : pieces(nullptr),
      num_pieces(0),
      quantity(0),
      applied(0),
      solution_cost(0),
      bar_price(0),
      priority(0),
      stock_row_index(-1),
      id(-1),
      pattern_number(-1) {}

// Delegating first leaves pieces null, so operator= can delete it without harm.
t_bar::t_bar(const t_bar& other) : t_bar() { *this = other; }

// The old pieces are deleted before the copy. A source with a null array or num_pieces of 0 leaves
// this bar with no pieces and a count of 0.
t_bar& t_bar::operator=(const t_bar& other) {
  if (this == &other) return *this;
  delete[] pieces;
  pieces = nullptr;
  num_pieces = 0;
  if (other.num_pieces > 0 && other.pieces) {
    pieces = new t_piece_1d[other.num_pieces];
    for (int i = 0; i < other.num_pieces; ++i) pieces[i].assign(other.pieces[i]);
    num_pieces = other.num_pieces;
  }
  utilized_length = other.utilized_length;
  waste = other.waste;
  garbage_waste = other.garbage_waste;
  quantity = other.quantity;
  applied = other.applied;
  length = other.length;
  width = other.width;
  material = other.material;
  solution_cost = other.solution_cost;
  bar_price = other.bar_price;
  label = other.label;
  priority = other.priority;
  stock_row_index = other.stock_row_index;
  id = other.id;
  trim = other.trim;
  pattern_number = other.pattern_number;
  return *this;
}

t_bar::~t_bar() { clear_pieces(); }

// Also resets utilized_length and label, because both describe the pieces being removed.
void t_bar::clear_pieces() {
  delete[] pieces;
  pieces = nullptr;
  num_pieces = 0;
  utilized_length = k_zero;
  label.clear();
}

// The scalar checks come first, so most bars that differ are rejected before the piece loop.
// Pieces are compared position by position: the same pieces in another order make a different
// layout. Per piece, length, label, customer, part_index and the cut angles (within 1e-6) are
// compared; rotations and colour are not.
bool t_bar::same_layout(const t_bar& other) const {
  if (!(material == other.material)) return false;
  if (length != other.length || width != other.width) return false;
  if (utilized_length != other.utilized_length) return false;
  if (num_pieces != other.num_pieces) return false;
  if (!(label == other.label)) return false;
  if (trim != other.trim) return false;
  if (stock_row_index != other.stock_row_index) return false;
  if (!equal_with_tolerance(bar_price, other.bar_price, k_eps)) return false;
  for (int i = 0; i < num_pieces; ++i) {
    const t_piece_1d& a = pieces[i];
    const t_piece_1d& b = other.pieces[i];
    if (a.length != b.length || !(a.label == b.label)) return false;
    if (!same_angle(a.a1, b.a1) || !same_angle(a.a2, b.a2)) return false;
    if (!(a.customer == b.customer) || a.part_index != b.part_index) return false;
  }
  return true;
}

// A stock entry for one bar (quantity 1, kind 2, no grain) that keeps its link to the stock row
// through stock_row_index.
void t_bar::to_stock_item(t_stock_item& item) const {
  item.length = length;
  item.width = width;
  item.quantity = 1;
  item.grain = 0;
  item.label = label;
  item.row_index = stock_row_index;
  item.id = id;
  item.material = material;
  item.price = bar_price;
  item.trim = trim;
  item.priority = priority;
  item.use_it = 1;
  item.kind = 2;
}

// Runs are found with operator==, so a difference in rotation or colour breaks a run. Trace with
// group 1 and labels 1 on pieces 1500, 1500, 800 labelled A: the first run has j = 2 and gives "2
// x 1500+", the second run has j = 1 and gives "(800 A)+", and removing the last '+' gives "2 x
// 1500+(800 A)".
t_string t_bar::cutting_pattern_text(int group, int labels) const {
  t_string text;
  if (group) {
    for (int i = 0; i < num_pieces;) {
      int j = 1;
      while (i + j < num_pieces && pieces[i + j] == pieces[i]) ++j;
      if (j > 1) {
        text += t_string(j);
        text += " x ";
      }
      append_item(text, pieces[i], labels);
      i += j;
    }
  } else {
    // Every piece is listed, mitred ones too: the text is what the operator cuts.
    for (int i = 0; i < num_pieces; ++i) append_item(text, pieces[i], labels);
  }
  // Drops the '+' that follows the last item.
  text.remove_last(1);
  return text;
}

// num_pieces is written alongside the pieces, but load_xml sizes the array from the piece children
// it finds.
bool t_bar::save_xml(pugi::xml_node element) const {
  append_fraction_value(element, "length", length);
  append_fraction_value(element, "width", width);
  append_int_value(element, "num_pieces", num_pieces);
  save_element_array(element.append_child("pieces"), "piece", pieces, num_pieces);
  append_fraction_value(element, "utilized_length", utilized_length);
  append_int_value(element, "quantity", quantity);
  append_text_value(element, "material", material.c_str());
  append_text_value(element, "label", label.c_str());
  append_int_value(element, "priority", priority);
  append_fraction_value(element, "waste", waste);
  append_fraction_value(element, "garbage_waste", garbage_waste);
  append_double_value(element, "bar_price", bar_price);
  append_double_value(element, "solution_cost", solution_cost);
  append_int_value(element, "id", id);
  trim.save_xml(element.append_child("trim"));
  return true;
}

bool t_bar::load_xml(pugi::xml_node element) {
  read_fraction_value(element, "garbage_waste", garbage_waste, k_zero);
  read_fraction_value(element, "waste", waste, k_zero);
  read_fraction_value(element, "length", length, k_zero);
  read_fraction_value(element, "width", width, k_zero);
  read_fraction_value(element, "utilized_length", utilized_length, k_zero);
  bar_price = read_double_value(element, "bar_price", 0);
  solution_cost = read_double_value(element, "solution_cost", 0);
  priority = read_int_value(element, "priority", 0);
  quantity = read_int_value(element, "quantity", 0);
  id = read_int_value(element, "id", -1);
  read_text_if_present(element, "label", label);
  read_text_if_present(element, "material", material);

  // The stored num_pieces is not trusted: the array is as long as the pieces present.
  load_element_array(element.child("pieces"), "piece", pieces, num_pieces);

  // Without a trim child, only the left and right trims are read, from the flat keys trim_left and
  // trim_right.
  if (pugi::xml_node trim_element = element.child("trim")) {
    trim.load_xml(trim_element);
  } else {
    read_fraction_value(element, "trim_left", trim.left_thick, k_zero);
    read_fraction_value(element, "trim_right", trim.right_thick, k_zero);
  }
  return true;
}
