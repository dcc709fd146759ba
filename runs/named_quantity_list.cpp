/*
 * Keeps named quantities in a growable array of owned pointers: the first count slots hold entries
 * and the slots past count up to capacity are kept null, because release_entries deletes every
 * slot. add merges an entry into an equal one, while append_all and assign copy entries without
 * merging. The unchanged flag starts set. Appending in add, append_all, assign and a rounding that
 * changes a quantity clear it, and clear keeps it only for a list that was empty and unchanged.
 */
#include "runs/named_quantity_list.h"

#include <pugixml.hpp>

namespace {
// Spare slots added when add fills the storage or resize_by grows it, so repeated appends
// reallocate once every ten.
constexpr int32_t k_growth = 10;
}

t_named_quantity_list::t_named_quantity_list()
    : entries(nullptr), count(0), capacity(0), unchanged(1) {}

t_named_quantity_list::t_named_quantity_list(const t_named_quantity_list& other)
    : t_named_quantity_list() {
  assign(other);
  // assign gave the copy storage of other's capacity even for an empty list; that storage is
  // dropped here, while operator= keeps it.
  if (other.count == 0) {
    // A copy of an empty list holds no storage.
    delete[] entries;
    entries = nullptr;
    capacity = 0;
  }
}

t_named_quantity_list& t_named_quantity_list::operator=(const t_named_quantity_list& other) {
  assign(other);
  return *this;
}

t_named_quantity_list::~t_named_quantity_list() { clear(); }

void t_named_quantity_list::release_entries() {
  // Walks the whole capacity, not just count, so unused slots must be null.
  for (int i = 0; i < capacity; ++i) {
    delete entries[i];
    entries[i] = nullptr;
  }
}

void t_named_quantity_list::clear() {
  // Read before the fields are reset: an empty, unchanged list stays unchanged, and clearing any
  // other list marks it changed.
  const bool was_empty_and_unchanged = unchanged && count == 0;
  release_entries();
  delete[] entries;
  entries = nullptr;
  count = 0;
  capacity = 0;
  unchanged = was_empty_and_unchanged ? 1 : 0;
}

t_named_quantity* t_named_quantity_list::item(int index) const {
  if (index < 0 || index >= count) return nullptr;
  return entries[index];
}

void t_named_quantity_list::regrow(int32_t new_capacity) {
  t_named_quantity** grown = new t_named_quantity*[new_capacity]();
  // The array above is zero-filled. Moved pointers are nulled in the old array so that
  // release_entries deletes only entries past new_capacity, which is none when growing.
  for (int i = 0; i < count && i < new_capacity; ++i) {
    grown[i] = entries[i];
    entries[i] = nullptr;
  }
  release_entries();
  delete[] entries;
  entries = grown;
  capacity = new_capacity;
}

void t_named_quantity_list::resize(int32_t n) {
  if (n < 0) n = 0;
  if (capacity < n) regrow(n);
  for (int i = count; i < n; ++i) {
    delete entries[i];
    entries[i] = new t_named_quantity();
  }
  for (int i = n; i < count; ++i) {
    delete entries[i];
    entries[i] = nullptr;
  }
  count = n;
}

void t_named_quantity_list::resize_by(int32_t d) {
  if (d < -count) d = -count;
  const int64_t wanted = static_cast<int64_t>(count) + d;
  if (wanted > INT32_MAX - k_growth) return;
  // Storage goes ten slots past wanted so that resize does not regrow. For example, count 3,
  // capacity 3 and d 2 give capacity 15 and count 5; a wanted count within ten of INT32_MAX leaves
  // the list untouched.
  if (capacity < wanted) regrow(static_cast<int32_t>(wanted) + k_growth);
  resize(static_cast<int32_t>(wanted));
}

int t_named_quantity_list::find(const t_named_quantity& entry) const {
  for (int i = 0; i < count; ++i)
    if (entries[i] && *entries[i] == entry) return i;
  return -1;
}

void t_named_quantity_list::add(const t_named_quantity& entry) {
  // A duplicate only raises the existing quantity and leaves unchanged as it was.
  const int i = find(entry);
  if (i >= 0) {
    entries[i]->quantity += entry.quantity;
    return;
  }
  if (count == capacity) regrow(capacity + k_growth);
  entries[count] = new t_named_quantity(entry);
  ++count;
  unchanged = 0;
}

void t_named_quantity_list::append_all(const t_named_quantity_list& other) {
  // The other list may be this one: read its count and entries before growing.
  const int32_t added = other.count;
  // Storage grows to exactly wanted, with no spare room. Appending a list of two entries to itself
  // gives four, the last two copies of the first two.
  const int32_t wanted = count + added;
  if (capacity < wanted) {
    t_named_quantity** grown = new t_named_quantity*[wanted]();
    for (int i = 0; i < count; ++i) grown[i] = entries[i];
    // When other is this list, other.entries is still the old array here, because entries is
    // replaced only after the copies.
    for (int i = 0; i < added; ++i) grown[count + i] = new t_named_quantity(*other.entries[i]);
    delete[] entries;
    entries = grown;
    capacity = wanted;
  } else {
    for (int i = 0; i < added; ++i) entries[count + i] = new t_named_quantity(*other.entries[i]);
  }
  count = wanted;
  unchanged = 0;
}

void t_named_quantity_list::assign(const t_named_quantity_list& other) {
  if (this == &other) return;
  // Copies are made before this list's entries are released. Other's slots past count stay null in
  // the zero-filled copy.
  t_named_quantity** copy = other.capacity > 0 ? new t_named_quantity*[other.capacity]() : nullptr;
  for (int i = 0; i < other.count; ++i) copy[i] = new t_named_quantity(*other.entries[i]);
  release_entries();
  delete[] entries;
  entries = copy;
  count = other.count;
  capacity = other.capacity;
  unchanged = 0;
}

bool t_named_quantity_list::round_quantities_up(int n) {
  bool any = false;
  for (int i = 0; i < count; ++i)
    if (entries[i] && entries[i]->round_quantity_up(n)) any = true;
  if (any) unchanged = 0;
  return any;
}

void t_named_quantity_list::save_rows(pugi::xml_node element) const {
  for (int i = 0; i < count; ++i)
    if (entries[i]) entries[i]->save_xml(element.append_child("row"));
}

void t_named_quantity_list::load_rows(pugi::xml_node element) {
  clear();
  int32_t rows = 0;
  // Rows are counted first so that resize makes all entries at once; each entry then loads its row
  // in document order.
  for (pugi::xml_node row = element.child("row"); row; row = row.next_sibling("row")) ++rows;
  if (rows == 0) {
    resize(1);
    return;
  }
  resize(rows);
  int i = 0;
  for (pugi::xml_node row = element.child("row"); row; row = row.next_sibling("row"))
    entries[i++]->load_xml(row);
}

void t_named_quantity_list::set_count(int32_t n) {
  if (n < 0) n = 0;
  // Slots between the old count and n that already hold an entry keep it; null ones get an empty
  // entry.
  if (n > capacity) n = capacity;
  for (int i = count; i < n; ++i)
    if (!entries[i]) entries[i] = new t_named_quantity();
  for (int i = n; i < count; ++i) {
    delete entries[i];
    entries[i] = nullptr;
  }
  count = n;
}

void t_named_quantity_list::set_array(t_named_quantity** array, int32_t n, int32_t array_capacity) {
  if (array == entries) return;
  release_entries();
  delete[] entries;
  entries = array;
  // Later calls to release_entries delete every slot up to capacity, so slots past n must be null
  // or owned entries.
  capacity = array ? array_capacity : 0;
  count = n < 0 ? 0 : (n > capacity ? capacity : n);
}
