// Arrays of records that a list or result record owns outright: made at once with new[]
// and replaced whole on every change. Copying and appending them, and reading and
// writing them as the children of one XML element, one child per record (each record's
// save_xml and load_xml do the rest); and t_counted_array, the counted array with room to
// spare that the parts and stock lists are built on.
#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <new>

#include "core/tolerance.h"

class t_string;

// The number of children of node named name; 0 for a null node.
inline int count_child_elements(pugi::xml_node node, const char* name) {
  int n = 0;
  for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name)) ++n;
  return n;
}

// A new array of count copies made by assignment; null for none.
template <typename t_element>
t_element* copy_element_array(const t_element* source, int count) {
  if (count <= 0 || !source) return nullptr;
  t_element* copy = new t_element[count];
  for (int i = 0; i < count; ++i) copy[i] = source[i];
  return copy;
}

// Replaces the array by deep copies (each record's assign) of source's n records.
template <typename t_element>
void assign_element_array(t_element*& array, int& count, const t_element* source, int n) {
  delete[] array;
  array = nullptr;
  count = 0;
  if (n <= 0) return;
  array = new t_element[n];
  for (int i = 0; i < n; ++i) array[i].assign(source[i]);
  count = n;
}

// Replaces the array by one a record longer, ending in a deep copy of element.
template <typename t_element>
void append_element_copy(t_element*& array, int& count, const t_element& element) {
  t_element* grown = new t_element[count + 1];
  for (int i = 0; i < count; ++i) grown[i].assign(array[i]);
  grown[count].assign(element);
  delete[] array;
  array = grown;
  ++count;
}

// Appends one child named child_name per record.
template <typename t_element>
void save_element_array(pugi::xml_node node, const char* child_name, const t_element* array,
                        int count) {
  for (int i = 0; i < count; ++i) array[i].save_xml(node.append_child(child_name));
}

// Replaces the array by one record per child named child_name, whatever each record's
// reader answers; a null node gives an empty array.
template <typename t_element>
void load_element_array(pugi::xml_node node, const char* child_name, t_element*& array,
                        int& count) {
  delete[] array;
  array = nullptr;
  count = 0;
  const int n = count_child_elements(node, child_name);
  if (n == 0) return;
  array = new t_element[n];
  int i = 0;
  for (pugi::xml_node child = node.child(child_name); child; child = child.next_sibling(child_name))
    array[i++].load_xml(child);
  count = n;
}

// All or nothing: replaces the array by one record per child named child_name, or, when
// a record's reader refuses its child, leaves the array as it was and returns false.
template <typename t_element>
bool load_element_array_or_keep(pugi::xml_node node, const char* child_name, t_element*& array,
                                int& count) {
  const int n = count_child_elements(node, child_name);
  t_element* read = n > 0 ? new t_element[n] : nullptr;
  int i = 0;
  for (pugi::xml_node child = node.child(child_name); child;
       child = child.next_sibling(child_name)) {
    if (!read[i++].load_xml(child)) {
      delete[] read;
      return false;
    }
  }
  delete[] array;
  array = read;
  count = n;
  return true;
}

// The counted array of the parts and stock lists: one array of constructed records made
// with new[] and released with delete[], `capacity` of them made and the first `count`
// in use, and `clean`, set while the list is unchanged since construction, loading or
// saving. Every change clears clean; what leaves the list as it was leaves clean alone.
// A failed allocation changes nothing. The lists add what differs between them: how a
// counted record is added, how another list is appended, their files and their sorts.
//
// A record offers assign (deep copy of every field), swap (exchange without copying),
// the three row writers and load_xml, the kind tests, round_to_fractions, and the
// fields row_index, use_it, material and quantity.
template <typename t_record>
class t_counted_array {
 public:
  t_record* items;
  int32_t count;
  uint8_t clean;  // 1 while unchanged since construction, loading or saving
  int32_t capacity;

  t_counted_array() : items(nullptr), count(0), clean(1), capacity(0) {}
  t_counted_array(const t_counted_array& other) : t_counted_array() { assign(other); }
  t_counted_array& operator=(const t_counted_array& other) {
    assign(other);
    return *this;
  }
  ~t_counted_array() { delete[] items; }

  // Destroys every record and the array; clean stays 1 only when the list was already
  // empty and clean.
  void clear();
  // Deep copy of other's records into a new array of exactly that many.
  void assign(const t_counted_array& other);
  // Takes over an array made with new[] (or null for n 0) holding n records; the grids
  // and the run controller build their lists this way. The list's own array handed back
  // only has its count set.
  void set_items(t_record* array, int32_t n);
  // Appends a deep copy of record, which may be one of the list's own; no merging.
  void append_item(const t_record& record) { push_copy(record); }
  // An index outside the list changes nothing. The last record only leaves the count;
  // any other is cut out of a new array of exactly the remaining records.
  void remove_at(int index);
  // A new array with room for n more default records; count unchanged. Refused (false)
  // for n <= 0 or a size beyond the int range.
  bool reserve(int n);

  // One `row` child of parent per record, in list order, by the writer of that kind.
  bool save_rectangular_rows(pugi::xml_node parent) const {
    return save_rows(parent, &t_record::save_rectangular_xml);
  }
  bool save_true_shape_rows(pugi::xml_node parent) const {
    return save_rows(parent, &t_record::save_true_shape_xml);
  }
  bool save_linear_rows(pugi::xml_node parent) const {
    return save_rows(parent, &t_record::save_linear_xml);
  }
  // Replaces the list by one record per `row` child, each told its position in
  // row_index. clean untouched.
  bool load_rows(pugi::xml_node parent);

  // Whether a record in use of that material (compared ignoring case) is a true shape.
  bool has_true_shape_material(const t_string& material) const;
  // Whether any record, in use or not, is a true shape.
  bool has_true_shape() const;
  // The pieces of the records in use that are linear, respectively rectangular.
  int count_linear_pieces() const { return count_pieces(&t_record::is_linear); }
  int count_rectangular_pieces() const { return count_pieces(&t_record::is_rectangular); }
  // One rounding step of the first record that still needs one; clean is cleared then.
  // False when every record lies on the grid.
  bool round_to_fractions(int count_per_unit);

 protected:
  // The index of the first record that equals record, or -1.
  int find_equal(const t_record& record) const;
  // append_item that tells whether the copy went in: false, and nothing changed, when
  // the list is full or memory runs out. Room left by a reserve is used; otherwise the
  // array grows to twice its size and one more, so that appending one record after
  // another stays linear.
  bool push_copy(const t_record& record);
  // Rebuilds the array to exactly count + other.count records, copies of other's
  // following the list's own (an empty other still rebuilds it). False, and nothing
  // changed, beyond the int range or when memory runs out. clean is left to the caller.
  bool append_copies(const t_counted_array& other);
  // The lists' bubble sort (stable; each pass runs from the end down to the lowest
  // exchange of the pass before), exchanging whole records instead of their bytes.
  // compare answers -1, 0 or +1; clean is cleared when a pair was exchanged.
  template <typename t_key_compare>
  void sort_records(t_key_compare compare, bool descending);

 private:
  // Replaces the array by a new one of new_capacity records holding the first `keep`
  // records (moved, not copied); false, and nothing changed, when memory runs out.
  bool rebuild(int32_t keep, int32_t new_capacity);
  template <typename t_row_writer>
  bool save_rows(pugi::xml_node parent, t_row_writer writer) const;
  template <typename t_kind_test>
  int count_pieces(t_kind_test is_kind) const;
};

template <typename t_record>
void t_counted_array<t_record>::clear() {
  const bool was_empty_and_clean = clean && count == 0;
  delete[] items;
  items = nullptr;
  count = 0;
  capacity = 0;
  clean = was_empty_and_clean ? 1 : 0;
}

template <typename t_record>
void t_counted_array<t_record>::assign(const t_counted_array& other) {
  if (this == &other) return;
  t_record* copy = nullptr;
  if (other.count > 0) {
    copy = new (std::nothrow) t_record[other.count];
    if (!copy) return;
    for (int i = 0; i < other.count; ++i) copy[i].assign(other.items[i]);
  }
  delete[] items;
  items = copy;
  count = other.count;
  capacity = other.count;
  clean = 0;
}

template <typename t_record>
void t_counted_array<t_record>::set_items(t_record* array, int32_t n) {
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

template <typename t_record>
void t_counted_array<t_record>::remove_at(int index) {
  if (index < 0 || index >= count) return;
  if (index == count - 1) {
    --count;
  } else {
    t_record* fresh = new (std::nothrow) t_record[count - 1];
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

template <typename t_record>
bool t_counted_array<t_record>::reserve(int n) {
  if (n <= 0 || static_cast<int64_t>(count) + n > INT32_MAX) return false;
  if (!rebuild(count, count + n)) return false;
  clean = 0;
  return true;
}

template <typename t_record>
bool t_counted_array<t_record>::load_rows(pugi::xml_node parent) {
  int32_t rows = 0;
  for (pugi::xml_node row = parent.child("row"); row; row = row.next_sibling("row"))
    if (rows < INT32_MAX) ++rows;
  t_record* fresh = rows > 0 ? new (std::nothrow) t_record[rows] : nullptr;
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

template <typename t_record>
bool t_counted_array<t_record>::has_true_shape_material(const t_string& material) const {
  for (int i = 0; i < count; ++i) {
    const t_record& record = items[i];
    if (record.use_it && record.material == material && record.is_true_shape()) return true;
  }
  return false;
}

template <typename t_record>
bool t_counted_array<t_record>::has_true_shape() const {
  for (int i = 0; i < count; ++i)
    if (items[i].is_true_shape()) return true;
  return false;
}

template <typename t_record>
bool t_counted_array<t_record>::round_to_fractions(int count_per_unit) {
  for (int i = 0; i < count; ++i) {
    if (items[i].round_to_fractions(count_per_unit)) {
      clean = 0;
      return true;
    }
  }
  return false;
}

template <typename t_record>
int t_counted_array<t_record>::find_equal(const t_record& record) const {
  for (int i = 0; i < count; ++i)
    if (items[i].equals(record)) return i;
  return -1;
}

template <typename t_record>
bool t_counted_array<t_record>::push_copy(const t_record& record) {
  if (count == INT32_MAX) return false;
  if (count < capacity) {
    items[count].assign(record);
  } else {
    // The record may live in this very array, which the growth replaces.
    t_record copy(record);
    const int64_t wanted = static_cast<int64_t>(capacity) * 2 + 1;
    if (!rebuild(count, static_cast<int32_t>(wanted > INT32_MAX ? INT32_MAX : wanted)))
      return false;
    items[count].swap(copy);
  }
  ++count;
  clean = 0;
  return true;
}

template <typename t_record>
bool t_counted_array<t_record>::append_copies(const t_counted_array& other) {
  const int32_t before = count;
  const int32_t added = other.count;
  if (static_cast<int64_t>(before) + added > INT32_MAX) return false;
  if (!rebuild(before, before + added)) return false;
  // A list appended to itself copies its own records, which the rebuild moved to the
  // front of the new array.
  const t_record* source = &other == this ? items : other.items;
  for (int i = 0; i < added; ++i) items[before + i].assign(source[i]);
  count = before + added;
  return true;
}

template <typename t_record>
template <typename t_key_compare>
void t_counted_array<t_record>::sort_records(t_key_compare compare, bool descending) {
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

template <typename t_record>
bool t_counted_array<t_record>::rebuild(int32_t keep, int32_t new_capacity) {
  t_record* fresh = new_capacity > 0 ? new (std::nothrow) t_record[new_capacity] : nullptr;
  if (new_capacity > 0 && !fresh) return false;
  for (int i = 0; i < keep && i < new_capacity; ++i) fresh[i].swap(items[i]);
  delete[] items;
  items = fresh;
  capacity = new_capacity;
  return true;
}

template <typename t_record>
template <typename t_row_writer>
bool t_counted_array<t_record>::save_rows(pugi::xml_node parent, t_row_writer writer) const {
  for (int i = 0; i < count; ++i) (items[i].*writer)(parent.append_child("row"));
  return true;
}

// Quantities weighted by use_it, added up in 64 bits and held within the 32-bit range.
template <typename t_record>
template <typename t_kind_test>
int t_counted_array<t_record>::count_pieces(t_kind_test is_kind) const {
  int64_t sum = 0;
  for (int i = 0; i < count; ++i) {
    const t_record& record = items[i];
    if (record.use_it && (record.*is_kind)())
      sum += static_cast<int64_t>(record.use_it) * record.quantity;
  }
  return saturate_to_int32(sum);
}
