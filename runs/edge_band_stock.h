// The edge bands on hand, by name (compared ignoring case): how much of each band is
// left, its thickness and price, and whether the entry has been written to the band's
// catalogue file. Applying a solution takes the band lengths its layouts use out of it.
#pragma once
#include <cstdint>

#include "core/fraction.h"
#include "core/text.h"
#include "data/catalogue_items.h"

class t_edge_band_stock {
 public:
  t_edge_band_stock_item* items;  // owned array of capacity entries; the first count used
  int32_t count;
  int32_t capacity;
  uint8_t changed;  // set by an append; cleared by save_unsaved and clear

  t_edge_band_stock();
  t_edge_band_stock(const t_edge_band_stock& other);
  t_edge_band_stock& operator=(const t_edge_band_stock& other);
  ~t_edge_band_stock();

  void clear();
  // Position of the first entry of that name, or -1.
  int find(const t_string& name) const;
  // Adds the item's quantity to the entry of its name (marking it unsaved), or appends
  // a copy.
  void add(const t_edge_band_stock_item& item);
  // Appends an unsaved copy without looking the name up.
  void append(const t_edge_band_stock_item& item);
  // Takes the quantity off the entry of that name; an unknown name is appended with the
  // negated quantity, so the shortfall stays visible.
  void subtract(const t_string& name, const t_fraction& quantity);
  void assign(const t_edge_band_stock& other);
  // Writes every unsaved entry into its band file under folder + name + "/" (making the
  // band's folder when needed); nothing while the changed flag is clear. An entry whose
  // file cannot be written stays unsaved and keeps the list marked changed.
  void save_unsaved(const char* folder);

 private:
  void append_unsaved(const t_edge_band_stock_item& item);
};
