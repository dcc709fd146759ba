// The stock of extra components: the run controller copies it before it applies a
// solution, subtracts what the solution uses and restores the copy on undo; changed
// quantities can be written back into the components' item files.
#pragma once
#include <cstdint>

#include "core/fraction.h"
#include "core/text.h"
#include "data/catalogue_items.h"

class t_extra_component_stock {
 public:
  int32_t count;
  int32_t capacity;
  t_extra_component_stock_item** items;  // owned; entries past count are null
  uint8_t modified;

  t_extra_component_stock();
  // New items equal to the other's, the same capacity, marked modified.
  t_extra_component_stock(const t_extra_component_stock& other);
  t_extra_component_stock& operator=(const t_extra_component_stock& other);
  ~t_extra_component_stock();

  void clear();
  // Deep copy; the modified flag is taken from the other list.
  void assign(const t_extra_component_stock& other);

  int32_t get_count() const { return count; }
  int32_t get_capacity() const { return capacity; }
  // Kept within the array: entries dropped are destroyed, new ones are default items.
  void set_count(int32_t n);
  // Takes over an array of capacity entries whose first n hold owned items.
  void set_array(t_extra_component_stock_item** array, int32_t n, int32_t array_capacity);

  int find(const t_string& name) const;
  void add(const t_extra_component_stock_item& item);
  void append(const t_extra_component_stock_item& item);
  void subtract(const t_string& name, const t_fraction& quantity);
  void resize(int32_t n);
  void grow(int32_t delta);
  // Writes every unsaved quantity into its component's file under folder + name + "/".
  void save_unsaved(const char* folder);

 private:
  void ensure_room_for_one();
};
