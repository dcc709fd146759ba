/*
 * Keeps an owned array of edge bands and uses it in two ways: as a catalogue moved to and from
 * XML, a materials document, a CSV export or item folders, and as a consumption tally that
 * add_part_consumption grows side by side from parts. Lookups go by name: find and add_side match
 * an existing band, and fill_thicknesses reads thicknesses back by name. assign, merge and
 * set_defaults set modified; clear resets it, and save_file clears it only when the save succeeds.
 */
#include "data/edge_band_list.h"

#include <pugixml.hpp>

#include <cstdio>

#include "core/atomic_file.h"
#include "data/catalogue_folder.h"
#include "data/edge_bands.h"
#include "data/materials_document.h"
#include "data/owned_arrays.h"
#include "texts/ui_texts.h"

namespace {
// Linear search by name; an empty name never matches, so an unnamed side gets no thickness.
const t_fraction* thickness_of(const t_edge_bands& bands, const t_string& name) {
  if (name.is_empty()) return nullptr;
  for (int i = 0; i < bands.count; ++i)
    if (bands.items[i].name == name) return &bands.items[i].thickness;
  return nullptr;
}

// A side whose band is not found gets the default fraction rather than keeping its old thickness.
void set_thickness(t_fraction& thickness, const t_fraction* found) {
  thickness = found ? *found : t_fraction();
}
}  // namespace

t_edge_bands::t_edge_bands() : items(nullptr), count(0), modified(0) {}

t_edge_bands::t_edge_bands(const t_edge_bands& other) : t_edge_bands() { assign(other); }

t_edge_bands& t_edge_bands::operator=(const t_edge_bands& other) {
  assign(other);
  return *this;
}

t_edge_bands::~t_edge_bands() { delete[] items; }

void t_edge_bands::clear() {
  delete[] items;
  items = nullptr;
  count = 0;
  modified = 0;
}

// Self-assignment returns at once and leaves modified as it was; any other copy marks the list
// modified, even when the contents are equal.
void t_edge_bands::assign(const t_edge_bands& other) {
  if (this == &other) return;
  assign_element_array(items, count, other.items, other.count);
  modified = 1;
}

bool t_edge_bands::save_xml(pugi::xml_node node) const {
  save_element_array(node, "edge_band", items, count);
  return true;
}

bool t_edge_bands::load_xml(pugi::xml_node node) {
  return load_element_array_or_keep(node, "edge_band", items, count);
}

// modified follows the result, so a failed save leaves the list marked and its changes are not
// taken as written.
bool t_edge_bands::save_file(const char* path) {
  const bool saved = save_materials_document(*this, path, "edge_bands");
  modified = saved ? 0 : 1;
  return saved;
}

bool t_edge_bands::load_file(const char* path) {
  return load_materials_document(*this, path, "edge_bands");
}

// Writes one header row, then one row per band: name, quantity, thickness, price, label. Fractions
// go out as their text and the price with %lf.
bool t_edge_bands::export_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  fputs("\xEF\xBB\xBF", file);
  fprintf(file, "%s%c%s%c%s%c%s%c%s\n", txt_name, separator, txt_quantity, separator, txt_thickness,
          separator, txt_price, separator, txt_label);
  for (int i = 0; i < count; ++i) {
    const t_edge_band& band = items[i];
    char quantity[k_fraction_text_size];
    char thickness[k_fraction_text_size];
    band.quantity.write_text(quantity, sizeof quantity);
    band.thickness.write_text(thickness, sizeof thickness);
    fprintf(file, "%s%c%s%c%s%c%lf%c%s\n", band.name.c_str(), separator, quantity, separator,
            thickness, separator, band.price, separator, band.label.c_str());
  }
  // The target is replaced only when commit succeeds, and its result is the export's result.
  return out.commit();
}

// Index of the first band equal to band under t_edge_band's operator==, or -1.
int t_edge_bands::find(const t_edge_band& band) const {
  for (int i = 0; i < count; ++i)
    if (items[i] == band) return i;
  return -1;
}

void t_edge_bands::append_copy(const t_edge_band& band) { append_element_copy(items, count, band); }

// Example: a list holding ABS with quantity 1000, given an equal band with quantity 50, ends with
// ABS at 1050 and no new entry.
void t_edge_bands::add(const t_edge_band& band) {
  const int index = find(band);
  if (index >= 0)
    items[index].quantity += band.quantity;
  else
    append_copy(band);
}

void t_edge_bands::append(const t_string& name, const t_fraction& quantity) {
  t_edge_band band(name);
  band.quantity = quantity;
  band.price = 0;
  append_copy(band);
}

// Builds the result in a fresh array sized for the worst case, own + other.count, while items
// still serves find. An equal band adds its quantity to the copied entry; a new band is copied
// after the own bands. count then covers only the slots used.
void t_edge_bands::merge(const t_edge_bands& other, const char* folder_prefix) {
  if (other.count <= 0) return;
  const int own = count;
  t_edge_band* merged = new t_edge_band[own + other.count];
  for (int i = 0; i < own; ++i) merged[i].assign(items[i]);
  int appended = 0;
  for (int i = 0; i < other.count; ++i) {
    const int index = find(other.items[i]);
    if (index >= 0) {
      merged[index].quantity += other.items[i].quantity;
      continue;
    }
    merged[own + appended].assign(other.items[i]);
    // Files are written only for bands taken over, not for those whose quantity was summed.
    other.items[i].save_images(folder_prefix);
    ++appended;
  }
  delete[] items;
  items = merged;
  count = own + appended;
  modified = 1;
}

// A band of that name gains count_of_parts times size; a new name appends a band with that amount
// and price 0. Example: size 600 and 2 parts adds 1200.
void t_edge_bands::add_side(const t_string& name, const t_fraction& size, int count_of_parts) {
  for (int i = 0; i < count; ++i) {
    if (items[i].name == name) {
      items[i].quantity = items[i].quantity + count_of_parts * size.to_double();
      return;
    }
  }
  // An empty name that no band holds adds nothing.
  if (name.is_empty()) return;
  append(name, size * count_of_parts);
}

// Top and bottom run along the length, left and right along the width. Example: length 800, width
// 300, two parts, ABS on top and bottom only: ABS gains 1600 + 1600 = 3200.
void t_edge_bands::add_part_consumption(const t_string& top, const t_string& left,
                                        const t_string& bottom, const t_string& right,
                                        const t_fraction& length, const t_fraction& width,
                                        int count_of_parts) {
  add_side(top, length, count_of_parts);
  add_side(bottom, length, count_of_parts);
  add_side(left, width, count_of_parts);
  add_side(right, width, count_of_parts);
}

void t_edge_bands::fill_thicknesses(t_edge_band_sides& sides) const {
  set_thickness(sides.top_thick, thickness_of(*this, sides.top_name));
  set_thickness(sides.left_thick, thickness_of(*this, sides.left_name));
  set_thickness(sides.bottom_thick, thickness_of(*this, sides.bottom_name));
  set_thickness(sides.right_thick, thickness_of(*this, sides.right_name));
}

// Every band is rounded, without stopping at the first change; true when any thickness moved.
bool t_edge_bands::round_thicknesses_up(int grid) {
  bool changed = false;
  for (int i = 0; i < count; ++i)
    if (items[i].round_thickness_up(grid)) changed = true;
  return changed;
}

// Replaces the list with two sample bands, ABS 2 thick and PVC 1 thick, and marks it modified.
void t_edge_bands::set_defaults() {
  delete[] items;
  items = new t_edge_band[2];
  items[0].name = "ABS";
  items[0].thickness = t_fraction(2);
  items[0].quantity = t_fraction(1000);
  items[0].price = 1;
  items[1].name = "PVC";
  items[1].thickness = t_fraction(1);
  items[1].quantity = t_fraction(100);
  items[1].price = 0.5;
  count = 2;
  modified = 1;
}

bool t_edge_bands::save_folder(const char* folder) const {
  return save_catalogue_folder(items, count, folder);
}

bool t_edge_bands::save_into_folder(const char* folder) const {
  return save_catalogue_into_folder(items, count, folder);
}
