#include "data/stock.h"

#include <pugixml.hpp>

#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "core/tolerance.h"
#include "data/interface_xml_values.h"
#include "data/parts.h"
#include "data/size_xml_values.h"

namespace {

constexpr double k_eps = 1e-6;

bool exactly_zero(const t_fraction& value) { return value.to_double() == 0.0; }

bool round_size(t_fraction& value, int count, bool up) {
  const double before = value.to_double();
  const bool rounded = up ? value.round_up_to(count) : value.round_down_to(count);
  // A value already on the grid only has its terms rewritten: not a change.
  return rounded && value.to_double() != before;
}

int32_t saturating_add(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

int clamp_sum(int64_t sum) {
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int>(sum);
}

int compare_sizes(const t_fraction& a, const t_fraction& b) {
  return compare_with_tolerance(a.to_double(), b.to_double(), k_eps);
}

int compare_ints(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compare_texts(const t_string& a, const t_string& b) {
  const int c = strcmp(a.c_str(), b.c_str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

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
  if (const char* text = read_text_value(row, "grain"))
    grain = *text ? clamp_to_int8(int_from_text(text)) : -1;
  else
    grain = -1;
  if (const char* text = read_text_value(row, "label")) label = text;
  if (const char* text = read_text_value(row, "material")) material = text;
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

t_stock::~t_stock() {
  delete[] items;
  items = nullptr;
  count = 0;
  capacity = 0;
}

void t_stock::clear() {
  const bool was_empty_and_clean = clean && count == 0;
  delete[] items;
  items = nullptr;
  count = 0;
  capacity = 0;
  clean = was_empty_and_clean ? 1 : 0;
}

void t_stock::assign(const t_stock& other) {
  if (this == &other) return;
  t_stock_item* copy = nullptr;
  if (other.count > 0) {
    copy = new (std::nothrow) t_stock_item[other.count];
    if (!copy) return;
    for (int i = 0; i < other.count; ++i) copy[i].assign(other.items[i]);
  }
  delete[] items;
  items = copy;
  count = other.count;
  capacity = other.count;
  clean = 0;
}

void t_stock::set_items(t_stock_item* array, int32_t n) {
  if (array == items) {
    count = array ? n : 0;
    if (count > capacity) capacity = count;
  } else {
    delete[] items;
    items = array;
    count = array && n > 0 ? n : 0;
    capacity = count;
  }
  clean = 0;
}

bool t_stock::rebuild(int32_t keep, int32_t new_capacity) {
  t_stock_item* fresh = new_capacity > 0 ? new (std::nothrow) t_stock_item[new_capacity] : nullptr;
  if (new_capacity > 0 && !fresh) return false;
  for (int i = 0; i < keep && i < new_capacity; ++i) fresh[i].swap(items[i]);
  delete[] items;
  items = fresh;
  capacity = new_capacity;
  return true;
}

void t_stock::append_item(const t_stock_item& item) {
  if (count == INT32_MAX) return;
  t_stock_item copy(item);
  if (!rebuild(count, count + 1)) return;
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
  if (!rebuild(count, count + source->count)) return;
  for (int i = 0; i < source->count; ++i) items[before + i].assign(source->items[i]);
  count = before + source->count;
}

void t_stock::remove_at(int index) {
  if (index < 0 || index >= count) return;
  if (index == count - 1) {
    --count;
  } else {
    t_stock_item* fresh = new (std::nothrow) t_stock_item[count - 1];
    if (!fresh) return;
    for (int i = 0, j = 0; i < count; ++i)
      if (i != index) fresh[j++].swap(items[i]);
    delete[] items;
    items = fresh;
    --count;
    capacity = count;
  }
  clean = 0;
}

bool t_stock::reserve(int n) {
  if (n <= 0 || static_cast<int64_t>(count) + n > INT32_MAX) return false;
  if (!rebuild(count, count + n)) return false;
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
  // The callers reserve a slot per item; a list that runs out grows instead of writing
  // past its end. The item may live in this array, so it is copied before the array moves.
  if (count >= capacity) {
    if (count == INT32_MAX) return count;
    t_stock_item copy(item);
    const int64_t wanted = static_cast<int64_t>(capacity) * 2 + 1;
    if (!rebuild(count, static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted)))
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
  for (int i = 0; i < count; ++i) items[i].save_rectangular_xml(parent.append_child("row"));
  return true;
}

bool t_stock::save_true_shape_rows(pugi::xml_node parent) const {
  for (int i = 0; i < count; ++i) items[i].save_true_shape_xml(parent.append_child("row"));
  return true;
}

bool t_stock::save_linear_rows(pugi::xml_node parent) const {
  for (int i = 0; i < count; ++i) items[i].save_linear_xml(parent.append_child("row"));
  return true;
}

bool t_stock::load_rows(pugi::xml_node parent) {
  int32_t rows = 0;
  for (pugi::xml_node row = parent.child("row"); row; row = row.next_sibling("row"))
    if (rows < INT32_MAX) ++rows;
  t_stock_item* fresh = rows > 0 ? new (std::nothrow) t_stock_item[rows] : nullptr;
  if (rows > 0 && !fresh) return false;
  int32_t i = 0;
  for (pugi::xml_node row = parent.child("row"); row && i < rows; row = row.next_sibling("row")) {
    fresh[i].load_xml(row);
    fresh[i].row_index = i;
    ++i;
  }
  delete[] items;
  items = fresh;
  count = rows;
  capacity = rows;
  return true;
}

bool t_stock::has_true_shape_material(const t_string& material) const {
  for (int i = 0; i < count; ++i)
    if (items[i].use_it && items[i].material == material && items[i].is_true_shape()) return true;
  return false;
}

bool t_stock::has_true_shape() const {
  for (int i = 0; i < count; ++i)
    if (items[i].is_true_shape()) return true;
  return false;
}

int t_stock::count_linear_pieces() const {
  int64_t sum = 0;
  for (int i = 0; i < count; ++i)
    if (items[i].use_it && items[i].is_linear())
      sum += static_cast<int64_t>(items[i].use_it) * items[i].quantity;
  return clamp_sum(sum);
}

int t_stock::count_rectangular_pieces() const {
  int64_t sum = 0;
  for (int i = 0; i < count; ++i)
    if (items[i].use_it && items[i].is_rectangular())
      sum += static_cast<int64_t>(items[i].use_it) * items[i].quantity;
  return clamp_sum(sum);
}

int t_stock::count_used_pieces() const {
  int64_t sum = 0;
  for (int i = 0; i < count; ++i)
    if (items[i].use_it) sum += items[i].quantity;
  return clamp_sum(sum);
}

bool t_stock::round_to_fractions(int count_per_unit) {
  for (int i = 0; i < count; ++i) {
    if (items[i].round_to_fractions(count_per_unit)) {
      clean = 0;
      return true;
    }
  }
  return false;
}

// ---- sorts ----

// The lists' bubble sort (stable; each pass runs from the end down to the lowest
// exchange of the pass before), exchanging whole records instead of their bytes.
template <typename t_key_compare>
void t_stock::sort_by(t_key_compare compare, bool descending) {
  if (count < 2) return;
  bool moved = false;
  int lower = 0;
  for (;;) {
    int last_exchange = -1;
    for (int i = count - 2; i >= lower; --i) {
      const int order = compare(items[i], items[i + 1]);
      if (descending ? order < 0 : order > 0) {
        items[i].swap(items[i + 1]);
        last_exchange = i;
        moved = true;
      }
    }
    if (last_exchange < 0) break;
    lower = last_exchange;
  }
  if (moved) clean = 0;
}

#define TARNWELL_STOCK_SORT(name, expression)                                               \
  void t_stock::sort_by_##name##_asc() {                                                    \
    sort_by([](const t_stock_item& a, const t_stock_item& b) { return expression; }, false); \
  }                                                                                         \
  void t_stock::sort_by_##name##_desc() {                                                   \
    sort_by([](const t_stock_item& a, const t_stock_item& b) { return expression; }, true);  \
  }

TARNWELL_STOCK_SORT(length, compare_sizes(a.length, b.length))
TARNWELL_STOCK_SORT(width, compare_sizes(a.width, b.width))
TARNWELL_STOCK_SORT(top_trim, compare_sizes(a.trim.top_thick, b.trim.top_thick))
TARNWELL_STOCK_SORT(left_trim, compare_sizes(a.trim.left_thick, b.trim.left_thick))
TARNWELL_STOCK_SORT(right_trim, compare_sizes(a.trim.right_thick, b.trim.right_thick))
TARNWELL_STOCK_SORT(bottom_trim, compare_sizes(a.trim.bottom_thick, b.trim.bottom_thick))
TARNWELL_STOCK_SORT(priority, compare_ints(a.priority, b.priority))
TARNWELL_STOCK_SORT(quantity, compare_ints(a.quantity, b.quantity))
TARNWELL_STOCK_SORT(material, compare_texts(a.material, b.material))
TARNWELL_STOCK_SORT(label, compare_texts(a.label, b.label))
TARNWELL_STOCK_SORT(price, compare_with_tolerance(a.price, b.price, k_eps))
TARNWELL_STOCK_SORT(area, compare_sizes(area_key(a.length, a.width), area_key(b.length, b.width)))
TARNWELL_STOCK_SORT(grain, compare_ints(a.grain, b.grain))

#undef TARNWELL_STOCK_SORT
