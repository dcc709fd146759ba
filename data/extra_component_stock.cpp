/*
 * Keeps a growable array of owned item pointers, count of them in use out of capacity, with the
 * slots past count kept null. Items are found by name with a linear search. add merges a quantity
 * into a same-name entry, append always adds a copy, and subtract lowers a quantity or adds a
 * negative entry. Room grows by moving pointers into a larger array. save_unsaved writes items
 * whose saved flag is clear, and only while the modified flag is set.
 */
#include "data/extra_component_stock.h"

#include <string>

namespace {
// Returns a new item owned by the caller, filled by the item's assign.
t_extra_component_stock_item* copy_item(const t_extra_component_stock_item& item) {
  t_extra_component_stock_item* copy = new t_extra_component_stock_item;
  copy->assign(item);
  return copy;
}

// A new array of new_capacity entries holding the first `keep` pointers, the rest null.
t_extra_component_stock_item** moved_array(t_extra_component_stock_item** items, int keep,
                                           int new_capacity) {
  // The () sets every slot to null. Only pointers are carried over, so the caller frees just the
  // old array, never its items.
  t_extra_component_stock_item** array = new t_extra_component_stock_item*[new_capacity]();
  for (int i = 0; i < keep; ++i) array[i] = items[i];
  return array;
}
}  // namespace

t_extra_component_stock::t_extra_component_stock()
    : count(0), capacity(0), items(nullptr), modified(0) {}

t_extra_component_stock::t_extra_component_stock(const t_extra_component_stock& other)
    : t_extra_component_stock() {
  assign(other);
  // A copy counts as modified whatever the source's flag, unlike operator=, which takes the flag
  // from the source.
  modified = 1;
}

t_extra_component_stock& t_extra_component_stock::operator=(const t_extra_component_stock& other) {
  assign(other);
  return *this;
}

t_extra_component_stock::~t_extra_component_stock() { clear(); }

void t_extra_component_stock::clear() {
  // Walks the whole capacity, not just count; delete does nothing for the null slots past count.
  for (int i = 0; i < capacity; ++i) delete items[i];
  delete[] items;
  items = nullptr;
  count = 0;
  capacity = 0;
  modified = 0;
}

void t_extra_component_stock::assign(const t_extra_component_stock& other) {
  // Without this check, clear would destroy the very items about to be copied.
  if (this == &other) return;
  clear();
  if (other.capacity > 0) {
    items = new t_extra_component_stock_item*[other.capacity]();
    for (int i = 0; i < other.count; ++i)
      if (other.items[i]) items[i] = copy_item(*other.items[i]);
    // Any null entry below the source's count becomes a default item, so every slot below count is
    // filled afterwards.
    for (int i = 0; i < other.count; ++i)
      if (!items[i]) items[i] = new t_extra_component_stock_item;
    capacity = other.capacity;
    count = other.count;
  }
  modified = other.modified;
}

void t_extra_component_stock::set_count(int32_t n) {
  // Clamped to 0..capacity. With capacity 10 and count 3, set_count(12) gives 10 entries, 7 of
  // them new default items, and set_count(1) destroys entries 1 and 2.
  if (n < 0) n = 0;
  if (n > capacity) n = capacity;
  for (int i = n; i < count; ++i) {
    delete items[i];
    items[i] = nullptr;
  }
  for (int i = count; i < n; ++i)
    if (!items[i]) items[i] = new t_extra_component_stock_item;
  count = n;
}

void t_extra_component_stock::set_array(t_extra_component_stock_item** array, int32_t n,
                                        int32_t array_capacity) {
  // The same array only gets new counts, since clearing here would free the array being handed in.
  if (array == items) {
    count = n;
    capacity = array_capacity;
    return;
  }
  clear();
  items = array;
  capacity = array ? array_capacity : 0;
  count = array ? n : 0;
}

int t_extra_component_stock::find(const t_string& name) const {
  for (int i = 0; i < count; ++i)
    if (items[i] && items[i]->name == name) return i;
  return -1;
}

void t_extra_component_stock::ensure_room_for_one() {
  // A full array grows by ten slots: capacity 0 becomes 10, and 10 becomes 20.
  if (count < capacity) return;
  t_extra_component_stock_item** grown = moved_array(items, count, capacity + 10);
  delete[] items;
  items = grown;
  capacity += 10;
}

void t_extra_component_stock::add(const t_extra_component_stock_item& item) {
  const int index = find(item.name);
  if (index >= 0) {
    items[index]->quantity += item.quantity;
    return;
  }
  ensure_room_for_one();
  items[count++] = copy_item(item);
  modified = 1;
}

void t_extra_component_stock::append(const t_extra_component_stock_item& item) {
  ensure_room_for_one();
  t_extra_component_stock_item* copy = copy_item(item);
  copy->saved = 0;
  items[count++] = copy;
  modified = 1;
}

void t_extra_component_stock::subtract(const t_string& name, const t_fraction& quantity) {
  const int index = find(name);
  if (index >= 0) {
    items[index]->quantity -= quantity;
    items[index]->saved = 0;
    return;
  }
  // An unknown name becomes an entry with price 0 and the negated quantity, so subtracting 3 of an
  // absent name stores -3.
  ensure_room_for_one();
  t_extra_component_stock_item* item = new t_extra_component_stock_item;
  item->name = name;
  item->price = 0;
  item->quantity = -quantity.to_double();
  item->saved = 0;
  items[count++] = item;
  modified = 1;
}

void t_extra_component_stock::resize(int32_t n) {
  if (n < 0) n = 0;
  // Growing past capacity allocates exactly n slots with no spare room, unlike grow, which adds
  // ten.
  if (capacity < n) {
    t_extra_component_stock_item** grown = moved_array(items, count, n);
    for (int i = count; i < n; ++i) grown[i] = new t_extra_component_stock_item;
    delete[] items;
    items = grown;
    count = n;
    capacity = n;
    return;
  }
  set_count(n);
}

void t_extra_component_stock::grow(int32_t delta) {
  // The count never drops below 0, so count 8 with delta -20 gives 0. Count 8, capacity 10 and
  // delta 5 reallocate to 23 slots and add 5 default items.
  if (delta < -count) delta = -count;
  const int32_t wanted = count + delta;
  if (wanted > capacity) {
    t_extra_component_stock_item** grown = moved_array(items, count, wanted + 10);
    delete[] items;
    items = grown;
    capacity = wanted + 10;
  }
  set_count(wanted);
}

void t_extra_component_stock::save_unsaved(const char* folder) {
  if (!modified) return;
  for (int i = 0; i < count; ++i) {
    t_extra_component_stock_item* item = items[i];
    if (!item || item->saved) continue;
    // A name that would reach outside the folder is never made into a path.
    if (is_safe_item_name(item->name.c_str())) {
      const std::string prefix = std::string(folder ? folder : "") + item->name.c_str() + "/";
      t_extra_component component;
      // A component file that loads keeps its other values and takes only the new quantity;
      // otherwise a component is built from the item.
      if (component.load_file(prefix.c_str(), item->name.c_str())) {
        component.quantity = item->quantity;
      } else {
        component.name = item->name;
        component.unit = item->unit;
        component.price = item->price;
        component.quantity = item->quantity;
      }
      component.save_file(prefix.c_str());
    }
    // Marked saved even when the name was refused, so that entry is not tried again.
    item->saved = 1;
  }
  modified = 0;
}
