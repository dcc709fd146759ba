// What the two record lists t_parts and t_stock share: the management of their one
// counted array (records made with new[], `capacity` of them made, `count` in use,
// `clean` cleared by every change), their row reader and writer, stable sort and
// queries, and the small arithmetic and sort keys of their records. The templates take
// the list itself, so both classes keep their own members and API.
#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <new>
#include <type_traits>

#include "core/tolerance.h"

class t_fraction;
class t_string;

// a + b held within the 32-bit range.
int32_t saturating_add(int32_t a, int32_t b);
// A size that is exactly zero (no tolerance: a blank size, not a tiny one).
bool exactly_zero(const t_fraction& value);
// One rounding step of a size onto the grid 1/count: true when its value moved.
bool round_size(t_fraction& value, int count, bool up);

// Sort keys: -1, 0 or +1. Sizes compare within 1e-6, texts byte by byte (case matters).
int compare_size_keys(const t_fraction& a, const t_fraction& b);
int compare_int_keys(int a, int b);
int compare_text_keys(const t_string& a, const t_string& b);

template <typename t_list>
using t_record_of = std::remove_pointer_t<decltype(t_list::items)>;

// Destroys every record and the array.
template <typename t_list>
void release_records(t_list& list) {
  delete[] list.items;
  list.items = nullptr;
  list.count = 0;
  list.capacity = 0;
}

// Empties the list; clean stays set only when it was already empty and clean.
template <typename t_list>
void clear_records(t_list& list) {
  const bool was_empty_and_clean = list.clean && list.count == 0;
  release_records(list);
  list.clean = was_empty_and_clean ? 1 : 0;
}

// Deep copy of other's records into a new array of exactly that many; when memory runs
// out the list stays as it was.
template <typename t_list>
void assign_records(t_list& list, const t_list& other) {
  if (&list == &other) return;
  using t_item = t_record_of<t_list>;
  t_item* copy = nullptr;
  if (other.count > 0) {
    copy = new (std::nothrow) t_item[other.count];
    if (!copy) return;
    for (int i = 0; i < other.count; ++i) copy[i].assign(other.items[i]);
  }
  delete[] list.items;
  list.items = copy;
  list.count = other.count;
  list.capacity = other.count;
  list.clean = 0;
}

// Takes over an array made with new[] holding n records; the list's own array handed
// back only has its count set.
template <typename t_list>
void set_record_items(t_list& list, t_record_of<t_list>* array, int32_t n) {
  if (array == list.items) {
    list.count = array ? n : 0;
    if (list.count > list.capacity) list.capacity = list.count;
  } else {
    delete[] list.items;
    list.items = array;
    list.count = array && n > 0 ? n : 0;
    list.capacity = list.count;
  }
  list.clean = 0;
}

// Replaces the array by a new one of new_capacity records holding the first `keep`
// records (moved, not copied); false, and nothing changed, when memory runs out.
template <typename t_list>
bool rebuild_records(t_list& list, int32_t keep, int32_t new_capacity) {
  using t_item = t_record_of<t_list>;
  t_item* fresh = new_capacity > 0 ? new (std::nothrow) t_item[new_capacity] : nullptr;
  if (new_capacity > 0 && !fresh) return false;
  for (int i = 0; i < keep && i < new_capacity; ++i) fresh[i].swap(list.items[i]);
  delete[] list.items;
  list.items = fresh;
  list.capacity = new_capacity;
  return true;
}

// An index outside the list changes nothing. The last record only leaves the count;
// any other is cut out of a new array of exactly the remaining records.
template <typename t_list>
void remove_record(t_list& list, int index) {
  if (index < 0 || index >= list.count) return;
  if (index == list.count - 1) {
    --list.count;
  } else {
    using t_item = t_record_of<t_list>;
    t_item* fresh = new (std::nothrow) t_item[list.count - 1];
    if (!fresh) return;
    for (int i = 0, j = 0; i < list.count; ++i)
      if (i != index) fresh[j++].swap(list.items[i]);
    delete[] list.items;
    list.items = fresh;
    --list.count;
    list.capacity = list.count;
  }
  list.clean = 0;
}

// Replaces the records by one per `row` child, each told its position in row_index;
// clean untouched. False, and nothing changed, when memory runs out.
template <typename t_list>
bool load_record_rows(t_list& list, pugi::xml_node parent) {
  using t_item = t_record_of<t_list>;
  int32_t rows = 0;
  for (pugi::xml_node row = parent.child("row"); row; row = row.next_sibling("row"))
    if (rows < INT32_MAX) ++rows;
  t_item* fresh = rows > 0 ? new (std::nothrow) t_item[rows] : nullptr;
  if (rows > 0 && !fresh) return false;
  int32_t i = 0;
  for (pugi::xml_node row = parent.child("row"); row && i < rows; row = row.next_sibling("row")) {
    fresh[i].load_xml(row);
    fresh[i].row_index = i;
    ++i;
  }
  delete[] list.items;
  list.items = fresh;
  list.count = rows;
  list.capacity = rows;
  return true;
}

// The lists' bubble sort (stable; each pass runs from the end down to the lowest
// exchange of the pass before), exchanging whole records instead of their bytes. clean
// is cleared when a pair was exchanged.
template <typename t_list, typename t_key_compare>
void sort_records(t_list& list, t_key_compare compare, bool descending) {
  if (list.count < 2) return;
  bool moved = false;
  int lower = 0;
  for (;;) {
    int last_exchange = -1;
    for (int i = list.count - 2; i >= lower; --i) {
      const int order = compare(list.items[i], list.items[i + 1]);
      if (descending ? order < 0 : order > 0) {
        list.items[i].swap(list.items[i + 1]);
        last_exchange = i;
        moved = true;
      }
    }
    if (last_exchange < 0) break;
    lower = last_exchange;
  }
  if (moved) list.clean = 0;
}

// Appends one `row` child per record, filled by the given row writer of the record.
template <typename t_list, typename t_row_writer>
void save_record_rows(const t_list& list, pugi::xml_node parent, t_row_writer writer) {
  for (int i = 0; i < list.count; ++i) (list.items[i].*writer)(parent.append_child("row"));
}

// Whether a record in use of that material (compared ignoring case) is a true shape.
template <typename t_list>
bool has_true_shape_record(const t_list& list, const t_string& material) {
  for (int i = 0; i < list.count; ++i) {
    const auto& record = list.items[i];
    if (record.use_it && record.material == material && record.is_true_shape()) return true;
  }
  return false;
}

// Whether any record, in use or not, is a true shape.
template <typename t_list>
bool has_true_shape_record(const t_list& list) {
  for (int i = 0; i < list.count; ++i)
    if (list.items[i].is_true_shape()) return true;
  return false;
}

// The pieces of the records in use that are of the kind asked (is_linear, ...): their
// quantities weighted by use_it, added up in 64 bits and held within the 32-bit range.
template <typename t_list, typename t_kind_test>
int32_t count_record_pieces(const t_list& list, t_kind_test is_kind) {
  int64_t sum = 0;
  for (int i = 0; i < list.count; ++i) {
    const auto& record = list.items[i];
    if (record.use_it && (record.*is_kind)())
      sum += static_cast<int64_t>(record.use_it) * record.quantity;
  }
  return saturate_to_int32(sum);
}

// One rounding step of the first record that still needs one; clean is cleared then.
// False when every record lies on the grid.
template <typename t_list>
bool round_records_to_fractions(t_list& list, int count_per_unit) {
  for (int i = 0; i < list.count; ++i) {
    if (list.items[i].round_to_fractions(count_per_unit)) {
      list.clean = 0;
      return true;
    }
  }
  return false;
}
