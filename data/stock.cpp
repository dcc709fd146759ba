#include "data/stock.h"

#include <pugixml.hpp>

#include <climits>
#include <cmath>
#include <utility>

#include "core/tolerance.h"
#include "core/xml_values.h"
#include "data/parts.h"
#include "data/record_list.h"

namespace {
constexpr double k_eps = 1e-6;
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

void t_stock_item::assign(const t_stock_item& other) {
  if (this == &other) return;
  kind = other.kind;
  length = other.length;
  width = other.width;
  quantity = other.quantity;
  grain = other.grain;
  label = other.label;
  id = other.id;
  row_index = other.row_index;
  material = other.material;
  price = other.price;
  trim = other.trim;
  priority = other.priority;
  use_it = other.use_it;
  shape_reference = other.shape_reference;
  length_form = other.length_form;
  width_form = other.width_form;
}

void t_stock_item::swap(t_stock_item& other) {
  if (this == &other) return;
  std::swap(kind, other.kind);
  std::swap(length, other.length);
  std::swap(width, other.width);
  std::swap(quantity, other.quantity);
  std::swap(grain, other.grain);
  std::swap(label, other.label);
  std::swap(id, other.id);
  std::swap(row_index, other.row_index);
  std::swap(material, other.material);
  std::swap(price, other.price);
  std::swap(trim, other.trim);
  std::swap(priority, other.priority);
  std::swap(use_it, other.use_it);
  std::swap(shape_reference.shape, other.shape_reference.shape);
  std::swap(shape_reference.filename, other.shape_reference.filename);
  std::swap(length_form, other.length_form);
  std::swap(width_form, other.width_form);
}

bool t_stock_item::equals(const t_stock_item& other) const {
  return length == other.length && width == other.width && grain == other.grain &&
         use_it == other.use_it && priority == other.priority && kind == other.kind &&
         length_form == other.length_form && width_form == other.width_form &&
         material == other.material && label == other.label &&
         equal_with_tolerance(price, other.price, k_eps) && trim == other.trim &&
         shape_reference == other.shape_reference;
}

bool t_stock_item::save_rectangular_xml(pugi::xml_node row) const {
  append_fraction_value(row, "length", length);
  append_fraction_value(row, "width", width);
  append_int_value(row, "quantity", quantity);
  append_int_value(row, "grain", grain);
  append_text_value(row, "label", label.c_str());
  append_text_value(row, "material", material.c_str());
  trim.save_xml(row.append_child("trim"));
  append_double_value(row, "price", price);
  append_int_value(row, "priority", priority);
  append_int_value(row, "id", id);
  append_int_value(row, "use_it", use_it);
  return true;
}

bool t_stock_item::save_true_shape_xml(pugi::xml_node row) const {
  if (has_shape()) shape_reference.write_xml(row);
  append_fraction_value(row, "length", length);
  append_fraction_value(row, "width", width);
  append_int_value(row, "quantity", quantity);
  append_text_value(row, "label", label.c_str());
  append_text_value(row, "material", material.c_str());
  append_double_value(row, "price", price);
  append_int_value(row, "priority", priority);
  append_int_value(row, "id", id);
  append_int_value(row, "use_it", use_it);
  return true;
}

bool t_stock_item::save_linear_xml(pugi::xml_node row) const {
  append_fraction_value(row, "length", length);
  append_fraction_value(row, "width", width);
  append_int_value(row, "quantity", quantity);
  append_text_value(row, "label", label.c_str());
  append_text_value(row, "material", material.c_str());
  append_double_value(row, "price", price);
  append_int_value(row, "priority", priority);
  append_int_value(row, "id", id);
  append_int_value(row, "use_it", use_it);
  return true;
}

bool t_stock_item::load_xml(pugi::xml_node row) {
  shape_reference.read_xml(row);
  read_row_sizes(row, shape_reference, length, width);
  quantity = read_int_value(row, "quantity", 1);
  grain = read_signed_byte_value(row, "grain", -1, -1);
  read_text_if_present(row, "label", label);
  read_text_if_present(row, "material", material);
  price = read_double_value(row, "price", 0.0);
  if (!std::isfinite(price)) price = 0.0;
  if (pugi::xml_node trims = row.child("trim")) {
    trim.load_xml(trims);
  } else {
    const t_fraction zero;
    read_fraction_value(row, "trim_top", trim.top_thick, zero);
    read_fraction_value(row, "trim_left", trim.left_thick, zero);
    read_fraction_value(row, "trim_bottom", trim.bottom_thick, zero);
    read_fraction_value(row, "trim_right", trim.right_thick, zero);
  }
  priority = read_int_value(row, "priority", 0);
  id = read_int_value(row, "id", -1);
  if (row.child("use_it"))
    use_it = read_flag_value(row, "use_it", true) ? 1 : 0;
  else
    use_it = read_flag_value(row, "useit", true) ? 1 : 0;
  return true;
}

bool t_stock_item::is_linear() const {
  if (kind == 1) return true;
  if (has_shape()) return false;
  return exactly_zero(length) || exactly_zero(width);
}

bool t_stock_item::is_rectangular() const {
  if (kind == 1) return false;
  if (has_shape()) return is_axis_rectangle_shape(*shape_reference.shape);
  return length > 0.0 && width > 0.0;
}

bool t_stock_item::is_true_shape() const {
  return has_shape() && !is_linear() && !is_rectangular();
}

bool t_stock_item::is_nestable() const { return is_true_shape() || is_rectangular(); }

bool t_stock_item::round_to_fractions(int count) {
  if (round_size(length, count, false)) return true;
  if (round_size(width, count, false)) return true;
  if (round_size(trim.top_thick, count, true)) return true;
  if (round_size(trim.left_thick, count, true)) return true;
  if (round_size(trim.bottom_thick, count, true)) return true;
  return round_size(trim.right_thick, count, true);
}

// ---- t_stock ----

t_stock::t_stock() : items(nullptr), count(0), clean(1), capacity(0) {}

t_stock::t_stock(const t_stock& other) : t_stock() { assign(other); }

t_stock& t_stock::operator=(const t_stock& other) {
  assign(other);
  return *this;
}

t_stock::~t_stock() { release_records(*this); }

void t_stock::clear() { clear_records(*this); }

void t_stock::assign(const t_stock& other) { assign_records(*this, other); }

void t_stock::set_items(t_stock_item* array, int32_t n) { set_record_items(*this, array, n); }

void t_stock::append_item(const t_stock_item& item) {
  if (count == INT32_MAX) return;
  t_stock_item copy(item);
  // Room left by a reserve is used; otherwise the array grows to twice its size and one
  // more, so that appending one item after another stays linear.
  if (count >= capacity) {
    const int64_t wanted = static_cast<int64_t>(capacity) * 2 + 1;
    if (!rebuild_records(*this, count,
                         static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted)))
      return;
  }
  items[count].swap(copy);
  ++count;
  clean = 0;
}

void t_stock::append(const t_stock& other) {
  clean = 0;
  if (static_cast<int64_t>(count) + other.count > INT32_MAX) return;
  t_stock source_copy;
  const t_stock* source = &other;
  if (&other == this) {
    source_copy.assign(other);
    source = &source_copy;
  }
  const int32_t before = count;
  if (!rebuild_records(*this, count, count + source->count)) return;
  for (int i = 0; i < source->count; ++i) items[before + i].assign(source->items[i]);
  count = before + source->count;
}

void t_stock::remove_at(int index) { remove_record(*this, index); }

bool t_stock::reserve(int n) {
  if (n <= 0 || static_cast<int64_t>(count) + n > INT32_MAX) return false;
  if (!rebuild_records(*this, count, count + n)) return false;
  clean = 0;
  return true;
}

int t_stock::add(const t_stock_item& item, int quantity) {
  clean = 0;
  for (int i = 0; i < count; ++i) {
    if (items[i].equals(item)) {
      items[i].quantity = saturating_add(items[i].quantity, quantity);
      return count;
    }
  }
  return add_new(item, quantity);
}

int t_stock::add_new(const t_stock_item& item, int quantity) {
  clean = 0;
  // The callers reserve a slot per item; a list that runs out grows instead of writing
  // past its end. The item may live in this array, so it is copied before the array moves.
  if (count >= capacity) {
    if (count == INT32_MAX) return count;
    t_stock_item copy(item);
    const int64_t wanted = static_cast<int64_t>(capacity) * 2 + 1;
    if (!rebuild_records(*this, count,
                         static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted)))
      return count;
    items[count].swap(copy);
  } else {
    items[count].assign(item);
  }
  items[count].quantity = quantity;
  ++count;
  return count;
}

bool t_stock::save_rectangular_rows(pugi::xml_node parent) const {
  save_record_rows(*this, parent, &t_stock_item::save_rectangular_xml);
  return true;
}

bool t_stock::save_true_shape_rows(pugi::xml_node parent) const {
  save_record_rows(*this, parent, &t_stock_item::save_true_shape_xml);
  return true;
}

bool t_stock::save_linear_rows(pugi::xml_node parent) const {
  save_record_rows(*this, parent, &t_stock_item::save_linear_xml);
  return true;
}

bool t_stock::load_rows(pugi::xml_node parent) { return load_record_rows(*this, parent); }

bool t_stock::has_true_shape_material(const t_string& material) const {
  return has_true_shape_record(*this, material);
}

bool t_stock::has_true_shape() const { return has_true_shape_record(*this); }

int t_stock::count_linear_pieces() const {
  return count_record_pieces(*this, &t_stock_item::is_linear);
}

int t_stock::count_rectangular_pieces() const {
  return count_record_pieces(*this, &t_stock_item::is_rectangular);
}

int t_stock::count_used_pieces() const {
  int64_t sum = 0;
  for (int i = 0; i < count; ++i)
    if (items[i].use_it) sum += items[i].quantity;
  return saturate_to_int32(sum);
}

bool t_stock::round_to_fractions(int count_per_unit) {
  return round_records_to_fractions(*this, count_per_unit);
}

// ---- sorts ----

#define TARNWELL_STOCK_SORT(name, expression)                                                   \
  void t_stock::sort_by_##name##_asc() {                                                        \
    sort_records(                                                                               \
        *this, [](const t_stock_item& a, const t_stock_item& b) { return expression; }, false); \
  }                                                                                             \
  void t_stock::sort_by_##name##_desc() {                                                       \
    sort_records(                                                                               \
        *this, [](const t_stock_item& a, const t_stock_item& b) { return expression; }, true);  \
  }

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
