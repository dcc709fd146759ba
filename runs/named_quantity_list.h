// A list of named quantities (names compared ignoring case). The project keeps the extra
// components that applying a solution consumes in one of them.
#pragma once
#include <cstdint>

#include "core/named_quantity.h"

namespace pugi {
class xml_node;
}

class t_named_quantity_list {
 public:
  t_named_quantity_list();
  // Deep copy of the other list's entries, with storage of its capacity; unchanged cleared.
  t_named_quantity_list(const t_named_quantity_list& other);
  t_named_quantity_list& operator=(const t_named_quantity_list& other);
  ~t_named_quantity_list();

  // Releases entries and storage; unchanged stays set only when the list was already
  // empty and unchanged.
  void clear();
  int32_t get_count() const { return count; }
  int32_t get_capacity() const { return capacity; }
  // The entry at index, or null outside 0 .. count - 1.
  t_named_quantity* item(int index) const;
  bool is_unchanged() const { return unchanged != 0; }

  // Count becomes n (n < 0 counts as 0): new entries are empty, dropped ones released.
  void resize(int32_t n);
  // Count changes by d, growing the storage with room for ten more when needed.
  void resize_by(int32_t d);
  // Position of the first entry with the same name, or -1.
  int find(const t_named_quantity& entry) const;
  // Adds to the entry of that name, or appends a copy.
  void add(const t_named_quantity& entry);
  void append_all(const t_named_quantity_list& other);
  void assign(const t_named_quantity_list& other);
  // Rounds every quantity up onto the grid 1/n; true when any changed.
  bool round_quantities_up(int n);

  // One `row` child per entry.
  void save_rows(pugi::xml_node element) const;
  // Replaces the list by the `row` children; with none the list holds one empty entry.
  void load_rows(pugi::xml_node element);

  // Raw access: the count is kept within the storage; set_array takes over an array of
  // array_capacity slots whose first n hold owned entries.
  void set_count(int32_t n);
  void set_array(t_named_quantity** array, int32_t n, int32_t array_capacity);

 private:
  t_named_quantity** entries;  // capacity slots; the first count hold owned entries
  int32_t count;
  int32_t capacity;
  uint8_t unchanged;

  void release_entries();
  // New storage of new_capacity slots keeping the first count entries.
  void regrow(int32_t new_capacity);
};
