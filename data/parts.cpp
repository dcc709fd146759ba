/*
 * Implements the part record and its list. One table of field descriptions drives writing each
 * kind of row and reading any row. Copy, swap and comparison walk the members through each_member
 * and handle the owned rotation table separately. Classification helpers use kind, sizes and the
 * optional shape to decide whether a part is linear, rectangular or a free shape. The list merges
 * an added part into an equal entry, merges duplicates in place, appends other lists and sorts by
 * keys generated from one macro.
 */
#include "data/parts.h"

#include <pugixml.hpp>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "core/tolerance.h"
#include "core/xml_values.h"
#include "data/flag_fields.h"
#include "data/record_keys.h"
#include "data/row_members.h"
#include "data/read_elements.h"
#include "data/row_fields.h"

namespace {

// Tolerance shared by equals, the quarter-turn test, the rectangle test and the tolerant angle
// checks.
constexpr double k_eps = 1e-6;
constexpr int32_t k_default_color = 0xFFFFFF;

// Turns NaN or an infinity, read from a file or a shape box, into the fallback.
double finite_or(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// A step of 45 fails this test, so a part 600 by 400 with that step is not rectangular and counts
// as a free shape.
bool is_quarter_turn_step(double step) {
  const double steps[] = {0, 90, 180, 270, 360};
  for (double s : steps)
    if (equal_with_tolerance(step, s, k_eps)) return true;
  return false;
}

// Named once because load_xml also checks whether a row holds this element.
constexpr const char* k_grain_key = "grain";
constexpr const char* k_rotation_table_key = "rotation_table";

// Each value is written with %lg followed by a blank, so the table 90, 180 becomes "90 180 ". The
// parser skips the final blank.
void append_rotation_table(pugi::xml_node row, const double* table, int count) {
  t_string text;
  char number[64];
  for (int i = 0; i < count; ++i) {
    snprintf(number, sizeof number, "%lg ", table[i]);
    text += number;
  }
  append_text_value(row, k_rotation_table_key, text.c_str());
}

// The decimal numbers of a blank-separated text, in order, in a new array.
int parse_rotation_table(const char* text, double*& table) {
  // table is null whenever 0 is returned: for empty or all-blank text, and when allocation fails.
  table = nullptr;
  // The first pass only counts tokens, so the array is allocated once at its exact size.
  int count = 0;
  for (const char* p = text; *p;) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (!*p) break;
    ++count;
    while (*p && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') ++p;
  }
  if (count == 0) return 0;
  table = new (std::nothrow) double[count];
  if (!table) return 0;
  int i = 0;
  for (const char* p = text; *p && i < count;) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (!*p) break;
    // atof reads the number at the start of the token, and a token that is not a number gives 0.
    // For "90 x 180" the table is 90, 0, 180.
    table[i++] = finite_or(atof(p), 0.0);
    while (*p && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') ++p;
  }
  return count;
}

// The rotation table: one text of its values, each followed by a blank; written by the
// true-shape writer when the part has a table. Every row is read for it.
constexpr t_field<t_part> rotation_table_field() {
  auto field = in_row_field<t_part>(
      k_rotation_table_key,
      [](const t_part& part, pugi::xml_node row) {
        append_rotation_table(row, part.rotation_table, part.rotation_count);
        return true;
      },
      [](t_part& part, pugi::xml_node row) {
        // The old table is freed first, so a row without the element leaves no table rather than a
        // stale one.
        delete[] part.rotation_table;
        part.rotation_table = nullptr;
        part.rotation_count = 0;
        if (const char* text = read_text_value(row, k_rotation_table_key))
          part.rotation_count = parse_rotation_table(text, part.rotation_table);
        return true;
      });
  // A part without a table writes no element at all, not an empty one.
  field = written_when(
      field, +[](const t_part& part) { return part.rotation_table && part.rotation_count > 0; });
  return in_group(field, k_true_shape_row);
}

// Every element a part row may hold, in the order the writers put them; each writer takes
// the fields of its group and those of none. Missing elements give the values listed
// second; the reader's remaining rules are in t_part::load_xml.
constexpr t_field<t_part> k_part_fields[] = {
    shape_reference_field<t_part>(),
    row_size_field("length", &t_part::length),
    row_size_field("width", &t_part::width),
    integer_field("quantity", &t_part::quantity, 1, 1),
    in_group(signed_byte_field(k_grain_key, &t_part::grain, -1, -1), k_rectangular_row),
    in_group(signed_byte_field("allow_rotation", &t_part::allow_rotation, -1, 1),
             k_rectangular_row),
    kept_when_missing(text_field("label", &t_part::label, "", "")),
    kept_when_missing(text_field("material", &t_part::material, "", "")),
    in_group(digit_flag_field("allow_mirror", &t_part::allow_mirror, false, false),
             k_true_shape_row),
    in_group(checked_real_field("rotation_step", &t_part::rotation_step, 0, 0), k_true_shape_row),
    rotation_table_field(),
    kept_when_missing(text_field("customer", &t_part::customer, "", "")),
    in_group(sub_record_field<&t_part::edge_band>("edge_band"), k_rectangular_row),
    in_group(sub_record_field<&t_part::grinding>("grinding"), k_rectangular_row),
    in_group(checked_real_field("angle_1", &t_part::angle_1, 90, 90), k_linear_row),
    in_group(checked_real_field("angle_2", &t_part::angle_2, 90, 90), k_linear_row),
    integer_field("color", &t_part::color, k_default_color, k_default_color),
    integer_field("id", &t_part::id, -1, -1),
    with_older_key(digit_flag_field("use_it", &t_part::use_it, true, true), "useit"),
    digit_flag_field("utilized_in_optimization", &t_part::utilized_in_optimization, false, false),
};

}  // namespace

// A linear part 2400 by 0 gets the key 2400, so it sorts among rectangles by its length.
t_fraction area_key(const t_fraction& length, const t_fraction& width) {
  const bool has_length = length > 0.0;
  const bool has_width = width > 0.0;
  if (has_length && has_width) return length * width;
  if (has_length) return length;
  if (has_width) return width;
  return t_fraction();
}

bool is_axis_rectangle_shape(const t_shape& shape) {
  if (!shape.main_shape || shape.has_holes()) return false;
  const t_polygon* polygon = shape.main_shape->polygon;
  if (!polygon || polygon->count != 4 || !polygon->vertices || !polygon->arcs) return false;
  for (int i = 0; i < 4; ++i)
    if (polygon->arcs[i].is_arc) return false;
  const t_vertex* v = polygon->vertices;
  auto same_x = [&](int a, int b) { return equal_with_tolerance(v[a].x, v[b].x, k_eps); };
  auto same_y = [&](int a, int b) { return equal_with_tolerance(v[a].y, v[b].y, k_eps); };
  // Edges must alternate vertical and horizontal, starting with either. The corners
  // (0,0),(0,5),(8,5),(8,0) pass the first form, while a square turned 45 degrees fails both.
  return (same_x(0, 1) && same_y(1, 2) && same_x(2, 3) && same_y(3, 0)) ||
         (same_y(0, 1) && same_x(1, 2) && same_y(2, 3) && same_x(3, 0));
}

// ---- t_part ----

t_part::t_part()
    : kind(2),
      quantity(1),
      grain(-1),
      allow_rotation(-1),
      row_index(-1),
      id(-1),
      use_it(1),
      angle_1(90),
      angle_2(90),
      rotation_step(0),
      rotation_table(nullptr),
      rotation_count(0),
      allow_mirror(0),
      length_form(k_size_form_integer),
      width_form(k_size_form_integer),
      color(k_default_color),
      utilized_in_optimization(0) {}

// Delegating first gives assign defined members and a null table to replace.
t_part::t_part(const t_part& other) : t_part() { assign(other); }

t_part& t_part::operator=(const t_part& other) {
  assign(other);
  return *this;
}

t_part::~t_part() {
  delete[] rotation_table;
  rotation_table = nullptr;
  rotation_count = 0;
}

namespace {

// Every member of a part but its rotation table, each pair given to `hand`.
template <class t_other, class t_hand>
void each_member(t_part& mine, t_other& theirs, const t_hand& hand) {
  hand_members(mine, theirs, hand, &t_part::kind, &t_part::length, &t_part::width,
               &t_part::quantity, &t_part::grain, &t_part::allow_rotation, &t_part::label,
               &t_part::row_index, &t_part::id, &t_part::material, &t_part::use_it,
               &t_part::customer, &t_part::edge_band, &t_part::angle_1, &t_part::angle_2,
               &t_part::grinding, &t_part::shape_reference, &t_part::rotation_step,
               &t_part::allow_mirror, &t_part::length_form, &t_part::width_form, &t_part::color,
               &t_part::utilized_in_optimization);
}

}  // namespace

// The table is copied on its own because it is a raw owned array, and copying the pointer would
// make two parts share it.
void t_part::assign(const t_part& other) {
  if (this == &other) return;
  each_member(*this, other, t_assign_member());
  set_rotation_table(other.rotation_table, other.rotation_count);
}

void t_part::swap(t_part& other) {
  if (this == &other) return;
  each_member(*this, other, t_swap_member());
  std::swap(rotation_table, other.rotation_table);
  std::swap(rotation_count, other.rotation_count);
}

void t_part::set_rotation_table(const double* values, int count) {
  double* table = nullptr;
  if (values && count > 0) {
    table = new (std::nothrow) double[count];
    // When allocation fails, the part keeps its old table and count.
    if (!table) return;
    // values may point into the table being replaced.
    memcpy(table, values, sizeof(double) * static_cast<size_t>(count));
  }
  delete[] rotation_table;
  rotation_table = table;
  rotation_count = table ? count : 0;
}

// The exact fields are checked first, then the tolerant angles and the table, and the shape
// reference last. The first difference returns false.
bool t_part::equals(const t_part& other) const {
  if (length != other.length || width != other.width) return false;
  if (!(material == other.material) || !(label == other.label) || !(customer == other.customer))
    return false;
  if (edge_band != other.edge_band || grinding != other.grinding) return false;
  if (grain != other.grain || allow_rotation != other.allow_rotation || use_it != other.use_it ||
      allow_mirror != other.allow_mirror || length_form != other.length_form ||
      width_form != other.width_form || color != other.color)
    return false;
  if (!equal_with_tolerance(rotation_step, other.rotation_step, k_eps) ||
      !equal_with_tolerance(angle_1, other.angle_1, k_eps) ||
      !equal_with_tolerance(angle_2, other.angle_2, k_eps))
    return false;
  // Tables of different lengths never match, even when one starts like the other. Two parts with
  // no table are equal here.
  if (rotation_count != other.rotation_count) return false;
  for (int i = 0; i < rotation_count; ++i)
    if (!equal_with_tolerance(rotation_table[i], other.rotation_table[i], k_eps)) return false;
  return shape_reference == other.shape_reference;
}

// The three writers differ only in the group they pass. A rectangular row gets grain, rotation,
// edge band and grinding, but no end angles and no rotation table.
bool t_part::save_rectangular_xml(pugi::xml_node row) const {
  save_fields(row, *this, k_part_fields, k_rectangular_row);
  return true;
}

bool t_part::save_true_shape_xml(pugi::xml_node row) const {
  save_fields(row, *this, k_part_fields, k_true_shape_row);
  return true;
}

bool t_part::save_linear_xml(pugi::xml_node row) const {
  save_fields(row, *this, k_part_fields, k_linear_row);
  return true;
}

void read_row_sizes(pugi::xml_node row, const t_shape_reference& shape_reference,
                    t_fraction& length, t_fraction& width) {
  const t_fraction zero;
  // A shape that has just been loaded overrides any size elements. Its main contour's box gives
  // the sizes, or 0 when there is no contour or the box is not finite.
  if (shape_reference.shape) {
    const t_simple_shape* main = shape_reference.shape->main_shape;
    length = finite_or(main ? main->box.L : 0.0, 0.0);
    width = finite_or(main ? main->box.W : 0.0, 0.0);
  } else if (row.child("height")) {
    read_fraction_value(row, "height", width, zero);
    read_fraction_value(row, "width", length, zero);
  } else {
    read_fraction_value(row, "length", length, zero);
    read_fraction_value(row, "width", width, zero);
  }
}

bool t_part::load_xml(pugi::xml_node row) {
  load_fields(row, *this, k_part_fields);
  // Sizes are read after the fields so that the shape reference those fields loaded decides where
  // the sizes come from.
  read_row_sizes(row, shape_reference, length, width);
  // A sheet row's grain direction leaves its rotation unset; a quarter-turn step of a free
  // shape allows turning whatever the row says.
  if (row.child(k_grain_key)) allow_rotation = -1;
  if (rotation_step == 90.0) allow_rotation = 1;
  // kind is not a row field, so every loaded part becomes 2. A linear part is then recognised by a
  // zero size.
  kind = 2;
  return true;
}

bool t_part::is_linear() const {
  if (kind == 1) return true;
  if (has_shape()) return false;
  // A part 2400 by 0 with no shape is linear. Any part with a shape is not linear unless kind is
  // 1.
  return exactly_zero(length) || exactly_zero(width);
}

// The shape is dereferenced here, so callers test has_shape first.
bool t_part::is_rectangular_shape() const {
  return is_axis_rectangle_shape(*shape_reference.shape) && is_quarter_turn_step(rotation_step);
}

bool t_part::is_rectangular() const {
  if (kind == 1) return false;
  if (has_shape()) return is_rectangular_shape();
  // has_rectangular_outline differs only by skipping the step test, so a 600 by 400 part with step
  // 45 has a rectangular outline but is not rectangular.
  return length > 0.0 && width > 0.0 && is_quarter_turn_step(rotation_step);
}

bool t_part::has_rectangular_outline() const {
  if (kind == 1) return false;
  if (has_shape()) return is_rectangular_shape();
  return length > 0.0 && width > 0.0;
}

// Each part falls into exactly one kind: kind 1 and zero sizes exclude rectangular, and the free
// shape is defined as the rest.
bool t_part::is_true_shape() const { return !is_linear() && !is_rectangular(); }

// This amounts to !is_linear(), since a rectangular part is never linear.
bool t_part::is_nestable() const { return is_true_shape() || is_rectangular(); }

bool t_part::round_to_fractions(int count) {
  if (round_size(length, count, true)) return true;
  if (round_size(width, count, true)) return true;
  if (round_size(grinding.top_thick, count, false)) return true;
  if (round_size(grinding.left_thick, count, false)) return true;
  if (round_size(grinding.bottom_thick, count, false)) return true;
  return round_size(grinding.right_thick, count, false);
}

// ---- t_parts ----

int t_parts::add(const t_part& part, int quantity) {
  // A linear search with equals, so n additions cost about n² comparisons. t_part_tally gives the
  // same result through an index.
  const int equal = find_equal(part);
  if (equal >= 0) {
    items[equal].quantity = saturating_add(items[equal].quantity, quantity);
    clean = 0;
    return equal;
  }
  if (!push_copy(part)) return -1;
  // The copy's quantity is replaced, not added to. Adding a part that holds 5 with quantity 3
  // appends an entry of 3.
  items[count - 1].quantity = quantity;
  return count - 1;
}

bool t_parts::merge_equal() {
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count;) {
      if (items[j].equals(items[i])) {
        // Each later equal entry is swapped step by step to the end and dropped by lowering count.
        // This keeps the order of the rest without copying shapes. j stays put because a new entry
        // now sits there. For A(2), B(1), A'(4), the result is A(6), B(1).
        items[i].quantity = saturating_add(items[i].quantity, items[j].quantity);
        for (int k = j; k < count - 1; ++k) items[k].swap(items[k + 1]);
        --count;
      } else {
        ++j;
      }
    }
  }
  // clean is cleared even when no entries merged.
  clean = 0;
  return true;
}

int t_parts::append(const t_parts& other) {
  if (other.count <= 0) return 0;
  // The return value is the new total, not the number appended: 3 parts plus 2 gives 5.
  if (append_copies(other)) clean = 0;
  return count;
}

// ---- sorts ----

#define TARNWELL_PART_SORT(name, expression)                                          \
  void t_parts::sort_by_##name##_asc() {                                              \
    sort_records([](const t_part& a, const t_part& b) { return expression; }, false); \
  }                                                                                   \
  void t_parts::sort_by_##name##_desc() {                                             \
    sort_records([](const t_part& a, const t_part& b) { return expression; }, true);  \
  }

// Each line defines an ascending and a descending sort from one comparison. The last argument of
// sort_records selects descending.
TARNWELL_PART_SORT(length, compare_size_keys(a.length, b.length))
TARNWELL_PART_SORT(width, compare_size_keys(a.width, b.width))
TARNWELL_PART_SORT(quantity, compare_int_keys(a.quantity, b.quantity))
TARNWELL_PART_SORT(material, compare_text_keys(a.material, b.material))
TARNWELL_PART_SORT(label, compare_text_keys(a.label, b.label))
TARNWELL_PART_SORT(customer, compare_text_keys(a.customer, b.customer))
TARNWELL_PART_SORT(grain, compare_int_keys(a.grain, b.grain))
TARNWELL_PART_SORT(allow_rotation, compare_int_keys(a.allow_rotation, b.allow_rotation))
TARNWELL_PART_SORT(top_name, compare_text_keys(a.edge_band.top_name, b.edge_band.top_name))
TARNWELL_PART_SORT(left_name, compare_text_keys(a.edge_band.left_name, b.edge_band.left_name))
TARNWELL_PART_SORT(bottom_name, compare_text_keys(a.edge_band.bottom_name, b.edge_band.bottom_name))
TARNWELL_PART_SORT(right_name, compare_text_keys(a.edge_band.right_name, b.edge_band.right_name))
TARNWELL_PART_SORT(top_grinding, compare_size_keys(a.grinding.top_thick, b.grinding.top_thick))
TARNWELL_PART_SORT(left_grinding, compare_size_keys(a.grinding.left_thick, b.grinding.left_thick))
TARNWELL_PART_SORT(bottom_grinding,
                   compare_size_keys(a.grinding.bottom_thick, b.grinding.bottom_thick))
TARNWELL_PART_SORT(right_grinding,
                   compare_size_keys(a.grinding.right_thick, b.grinding.right_thick))
TARNWELL_PART_SORT(area,
                   compare_size_keys(area_key(a.length, a.width), area_key(b.length, b.width)))

#undef TARNWELL_PART_SORT

t_read_elements part_row_elements() {
  // Built from the same field table used for reading and writing, so a field added there is
  // accepted here too.
  t_read_elements elements;
  add_read_elements(k_part_fields, elements);
  // Read beside the table: the older size `height` and the shape's file name.
  for (const char* name : {"height", "filename"})
    elements.push_back({name, t_read_element::t_content::text, {}});
  return elements;
}

// Also derived from the field table, so the flags stay in step with the row layout.
t_flag_fields part_flag_fields() { return flag_fields_of(k_part_fields); }
