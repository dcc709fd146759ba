/*
 * Keeps a growable array of edge band entries, found by a linear scan of names. Changes go through
 * append_unsaved, add and subtract, which clear an entry's saved flag; save_unsaved later writes
 * each such entry into a band file under the catalogue folder. Copying and assignment build a
 * separate array for each object, and clear frees it.
 */
#include "runs/edge_band_stock.h"

#include <string>

#include "core/file_utils.h"
#include "data/embedded_file.h"

namespace {
// The array grows by this many entries each time it fills, copying the old entries across.
constexpr int32_t k_growth = 10;
}

t_edge_band_stock::t_edge_band_stock() : items(nullptr), count(0), capacity(0), changed(0) {}

// Starts from the empty state, so assign's delete[] of the old array acts on null.
t_edge_band_stock::t_edge_band_stock(const t_edge_band_stock& other) : t_edge_band_stock() {
  assign(other);
}

t_edge_band_stock& t_edge_band_stock::operator=(const t_edge_band_stock& other) {
  assign(other);
  return *this;
}

t_edge_band_stock::~t_edge_band_stock() { clear(); }

void t_edge_band_stock::clear() {
  delete[] items;
  items = nullptr;
  count = 0;
  capacity = 0;
  changed = 0;
}

int t_edge_band_stock::find(const t_string& name) const {
  for (int i = 0; i < count; ++i)
    if (items[i].name == name) return i;
  return -1;
}

void t_edge_band_stock::append_unsaved(const t_edge_band_stock_item& item) {
  if (count == capacity) {
    t_edge_band_stock_item* grown = new t_edge_band_stock_item[capacity + k_growth];
    for (int i = 0; i < count; ++i) grown[i] = items[i];
    delete[] items;
    items = grown;
    capacity += k_growth;
  }
  items[count] = item;
  items[count].saved = 0;
  ++count;
  changed = 1;
}

void t_edge_band_stock::add(const t_edge_band_stock_item& item) {
  const int i = find(item.name);
  if (i < 0) {
    append_unsaved(item);
    return;
  }
  items[i].quantity += item.quantity;
  items[i].saved = 0;
}

void t_edge_band_stock::append(const t_edge_band_stock_item& item) { append_unsaved(item); }

void t_edge_band_stock::subtract(const t_string& name, const t_fraction& quantity) {
  const int i = find(name);
  if (i >= 0) {
    items[i].quantity -= quantity;
    items[i].saved = 0;
    return;
  }
  t_edge_band_stock_item missing;
  missing.name = name;
  missing.quantity = -quantity.to_double();
  append_unsaved(missing);
}

void t_edge_band_stock::assign(const t_edge_band_stock& other) {
  if (this == &other) return;
  // The new array is filled before the old one is freed; a source of capacity 0 leaves items null
  // and count 0.
  t_edge_band_stock_item* copy =
      other.capacity > 0 ? new t_edge_band_stock_item[other.capacity] : nullptr;
  for (int i = 0; i < other.count; ++i) copy[i] = other.items[i];
  delete[] items;
  items = copy;
  count = other.count;
  capacity = other.capacity;
  changed = other.changed;
}

void t_edge_band_stock::save_unsaved(const char* folder) {
  if (!changed) return;
  bool all_written = true;
  for (int i = 0; i < count; ++i) {
    t_edge_band_stock_item& entry = items[i];
    if (entry.saved) continue;
    // A name that would reach outside the catalogue folder never becomes a path.
    if (!is_safe_item_name(entry.name.c_str())) {
      // Marked saved, so the name is skipped on later saves and does not stop changed from
      // clearing.
      entry.saved = 1;
      continue;
    }
    // The folder is joined to the name with no separator, so it must already end with one; a null
    // folder gives the name alone.
    const std::string band_folder = std::string(folder ? folder : "") + entry.name.c_str();
    const std::string prefix = band_folder + "/";
    t_edge_band band;
    // A band file that loads keeps its own name, thickness and price; only the quantity comes from
    // the entry.
    if (band.load_file(prefix.c_str(), entry.name.c_str())) {
      band.quantity = entry.quantity;
    } else {
      band.name = entry.name;
      band.thickness = entry.thickness;
      band.price = entry.price;
      band.quantity = entry.quantity;
    }
    if (!is_directory(band_folder.c_str())) make_item_folder(band_folder.c_str());
    // An entry whose file could not be written stays unsaved, so the next save tries again.
    if (band.save_file(prefix.c_str()))
      entry.saved = 1;
    else
      all_written = false;
  }
  if (all_written) changed = 0;
}
