/*
 * Implements the stock item and the stock list. One field table drives the three row writers, the
 * reader, the element list and the flag fields, and load_xml then reads the sizes kept beside the
 * table and the older flat trims. Copying and swapping go through a single list of members.
 * t_stock merges an added item into an equal one or appends it, sums the pieces in use, and sorts
 * by one comparator per key in both directions.
 */
#include "data/stock.h"

#include <pugixml.hpp>

#include <climits>
#include <cmath>
#include <utility>

#include "core/tolerance.h"
#include "core/xml_values.h"
#include "data/flag_fields.h"
#include "data/parts.h"
#include "data/record_keys.h"
#include "data/row_members.h"
#include "data/read_elements.h"
#include "data/row_fields.h"

namespace {

// Tolerance for price in equals and in the price sort: prices 2.0 and 2.0000005 count as equal.
constexpr double k_eps = 1e-6;
// One constant serves the trim sub-record field and load_xml's test for it, so the two cannot
// disagree on the key.
constexpr const char* k_trim_key = "trim";

// Every element a stock row may hold, in the order the writers put them; each writer takes
// the fields of its group and those of none. Missing elements give the values listed
// second; the older trims are read by t_stock_item::load_xml.
constexpr t_field<t_stock_item> k_stock_item_fields[] = {
    shape_reference_field<t_stock_item>(),
    row_size_field("length", &t_stock_item::length),
    row_size_field("width", &t_stock_item::width),
    integer_field("quantity", &t_stock_item::quantity, 1, 1),
    in_group(signed_byte_field("grain", &t_stock_item::grain, -1, -1), k_rectangular_row),
    kept_when_missing(text_field("label", &t_stock_item::label, "", "")),
    kept_when_missing(text_field("material", &t_stock_item::material, "", "")),
    in_group(sub_record_field<&t_stock_item::trim>(k_trim_key), k_rectangular_row),
    checked_real_field("price", &t_stock_item::price, 0, 0),
    integer_field("priority", &t_stock_item::priority, 0, 0),
    integer_field("id", &t_stock_item::id, -1, -1),
    with_older_key(byte_flag_field("use_it", &t_stock_item::use_it, true, true), "useit"),
};

}  // namespace

// ---- t_stock_item ----

t_stock_item::t_stock_item()
    : kind(2),
      quantity(1),
      grain(-1),
      id(-1),
      row_index(-1),
      price(0),
      priority(0),
      use_it(1),
      length_form(k_size_form_integer),
      width_form(k_size_form_integer) {}

t_stock_item::t_stock_item(const t_stock_item& other) : t_stock_item() { assign(other); }

t_stock_item& t_stock_item::operator=(const t_stock_item& other) {
  assign(other);
  return *this;
}

t_stock_item::~t_stock_item() {}

namespace {

// Every member of a stock item, each pair given to `hand`.
template <class t_other, class t_hand>
void each_member(t_stock_item& mine, t_other& theirs, const t_hand& hand) {
  // A member left off this list is neither copied by assign nor exchanged by swap, so a new member
  // belongs here as well.
  hand_members(mine, theirs, hand, &t_stock_item::kind, &t_stock_item::length, &t_stock_item::width,
               &t_stock_item::quantity, &t_stock_item::grain, &t_stock_item::label,
               &t_stock_item::id, &t_stock_item::row_index, &t_stock_item::material,
               &t_stock_item::price, &t_stock_item::trim, &t_stock_item::priority,
               &t_stock_item::use_it, &t_stock_item::shape_reference, &t_stock_item::length_form,
               &t_stock_item::width_form);
}

}  // namespace

void t_stock_item::assign(const t_stock_item& other) {
  if (this == &other) return;
  each_member(*this, other, t_assign_member());
}

void t_stock_item::swap(t_stock_item& other) {
  if (this == &other) return;
  each_member(*this, other, t_swap_member());
}

bool t_stock_item::equals(const t_stock_item& other) const {
  // quantity, id and row_index are left out, which lets t_stock::add fold two rows of the same bar
  // into one by summing their quantities.
  return length == other.length && width == other.width && grain == other.grain &&
         use_it == other.use_it && priority == other.priority && kind == other.kind &&
         length_form == other.length_form && width_form == other.width_form &&
         material == other.material && label == other.label &&
         equal_with_tolerance(price, other.price, k_eps) && trim == other.trim &&
         shape_reference == other.shape_reference;
}

bool t_stock_item::save_rectangular_xml(pugi::xml_node row) const {
  save_fields(row, *this, k_stock_item_fields, k_rectangular_row);
  return true;
}

bool t_stock_item::save_true_shape_xml(pugi::xml_node row) const {
  save_fields(row, *this, k_stock_item_fields, k_true_shape_row);
  return true;
}

// grain and trim belong to the rectangular group only, so true-shape and linear rows omit them;
// read back, such a row gives grain -1 and zero trims.
bool t_stock_item::save_linear_xml(pugi::xml_node row) const {
  save_fields(row, *this, k_stock_item_fields, k_linear_row);
  return true;
}

bool t_stock_item::load_xml(pugi::xml_node row) {
  load_fields(row, *this, k_stock_item_fields);
  // Sizes and the shape reference get a second pass from the elements read beside the table, such
  // as the older height and the shape's file name.
  read_row_sizes(row, shape_reference, length, width);
  // A trim sub-record wins: the flat keys are read only when it is absent, and each missing flat
  // key gives zero.
  if (!row.child(k_trim_key)) {
    // Older files hold the four trims straight in the row.
    const t_fraction zero;
    read_fraction_value(row, "trim_top", trim.top_thick, zero);
    read_fraction_value(row, "trim_left", trim.left_thick, zero);
    read_fraction_value(row, "trim_bottom", trim.bottom_thick, zero);
    read_fraction_value(row, "trim_right", trim.right_thick, zero);
  }
  return true;
}

bool t_stock_item::is_linear() const {
  // kind 1 is linear whatever its sizes; otherwise a shaped item is not, and a plain one is when
  // either size is exactly zero, as in 2400 by 0.
  if (kind == 1) return true;
  if (has_shape()) return false;
  return exactly_zero(length) || exactly_zero(width);
}

bool t_stock_item::is_rectangular() const {
  // kind 1 is never rectangular; a shaped item is when is_axis_rectangle_shape accepts its shape,
  // and a plain one when both sizes are positive, so 2400 by -5 is neither linear nor rectangular.
  if (kind == 1) return false;
  if (has_shape()) return is_axis_rectangle_shape(*shape_reference.shape);
  return length > 0.0 && width > 0.0;
}

bool t_stock_item::is_true_shape() const {
  // What remains is a shaped item of a kind other than 1 whose shape is_axis_rectangle_shape
  // rejects.
  return has_shape() && !is_linear() && !is_rectangular();
}

bool t_stock_item::is_nestable() const { return is_true_shape() || is_rectangular(); }

bool t_stock_item::round_to_fractions(int count) {
  // Returns at the first value that moves, so one call changes at most one of the six sizes; when
  // length moves, width and the trims wait for the next call.
  if (round_size(length, count, false)) return true;
  if (round_size(width, count, false)) return true;
  if (round_size(trim.top_thick, count, true)) return true;
  if (round_size(trim.left_thick, count, true)) return true;
  if (round_size(trim.bottom_thick, count, true)) return true;
  return round_size(trim.right_thick, count, true);
}

// ---- t_stock ----

void t_stock::append(const t_stock& other) {
  clean = 0;
  append_copies(other);
}

int t_stock::add(const t_stock_item& item, int quantity) {
  clean = 0;
  // On a match the stored item keeps its id, row_index and texts; only its quantity grows, and
  // count comes back unchanged.
  const int equal = find_equal(item);
  if (equal >= 0) {
    items[equal].quantity = saturating_add(items[equal].quantity, quantity);
    return count;
  }
  return add_new(item, quantity);
}

int t_stock::add_new(const t_stock_item& item, int quantity) {
  clean = 0;
  // The callers reserve a slot per item; a list that runs out grows instead of writing
  // past its end.
  if (push_copy(item)) items[count - 1].quantity = quantity;
  return count;
}

int t_stock::count_used_pieces() const {
  // Summed in 64 bits so large quantities cannot overflow midway: 2,000,000,000 plus 2,000,000,000
  // is held exactly before being brought back to int.
  int64_t sum = 0;
  for (int i = 0; i < count; ++i)
    if (items[i].use_it) sum += items[i].quantity;
  return saturate_to_int32(sum);
}

// ---- sorts ----

#define TARNWELL_STOCK_SORT(name, expression)                                                     \
  void t_stock::sort_by_##name##_asc() {                                                          \
    sort_records([](const t_stock_item& a, const t_stock_item& b) { return expression; }, false); \
  }                                                                                               \
  void t_stock::sort_by_##name##_desc() {                                                         \
    sort_records([](const t_stock_item& a, const t_stock_item& b) { return expression; }, true);  \
  }

// Each key gives an ascending and a descending method with the same comparator; the last argument
// of sort_records chooses the direction.
TARNWELL_STOCK_SORT(length, compare_size_keys(a.length, b.length))
TARNWELL_STOCK_SORT(width, compare_size_keys(a.width, b.width))
TARNWELL_STOCK_SORT(top_trim, compare_size_keys(a.trim.top_thick, b.trim.top_thick))
TARNWELL_STOCK_SORT(left_trim, compare_size_keys(a.trim.left_thick, b.trim.left_thick))
TARNWELL_STOCK_SORT(right_trim, compare_size_keys(a.trim.right_thick, b.trim.right_thick))
TARNWELL_STOCK_SORT(bottom_trim, compare_size_keys(a.trim.bottom_thick, b.trim.bottom_thick))
TARNWELL_STOCK_SORT(priority, compare_int_keys(a.priority, b.priority))
TARNWELL_STOCK_SORT(quantity, compare_int_keys(a.quantity, b.quantity))
TARNWELL_STOCK_SORT(material, compare_text_keys(a.material, b.material))
TARNWELL_STOCK_SORT(label, compare_text_keys(a.label, b.label))
TARNWELL_STOCK_SORT(price, compare_with_tolerance(a.price, b.price, k_eps))
TARNWELL_STOCK_SORT(area,
                    compare_size_keys(area_key(a.length, a.width), area_key(b.length, b.width)))
TARNWELL_STOCK_SORT(grain, compare_int_keys(a.grain, b.grain))

#undef TARNWELL_STOCK_SORT

t_read_elements stock_row_elements() {
  t_read_elements elements;
  add_read_elements(k_stock_item_fields, elements);
  // Read beside the table: the older size `height`, the shape's file name and the older trims
  // straight in the row.
  for (const char* name :
       {"height", "filename", "trim_top", "trim_left", "trim_bottom", "trim_right"})
    elements.push_back({name, t_read_element::t_content::text, {}});
  return elements;
}

t_flag_fields stock_flag_fields() { return flag_fields_of(k_stock_item_fields); }
