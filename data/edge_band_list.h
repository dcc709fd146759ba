// A list of edge bands: the edge-band catalogue (`materials` > `edge_bands`, CSV export,
// one folder per band) and the bands a rectangular layout consumes, which the run
// controller rebuilds from its placed pieces.
#pragma once
#include <cstdint>

#include "core/fraction.h"
#include "core/text.h"
#include "data/catalogue_items.h"

namespace pugi {
class xml_node;
}
class t_edge_band_sides;

class t_edge_bands {
 public:
  t_edge_band* items;  // owned, made at once
  int count;
  uint8_t modified;

  t_edge_bands();
  // Deep copies; the copy is marked modified.
  t_edge_bands(const t_edge_bands& other);
  t_edge_bands& operator=(const t_edge_bands& other);
  ~t_edge_bands();

  void clear();
  void assign(const t_edge_bands& other);

  bool save_xml(pugi::xml_node node) const;
  // False (list unchanged) when a band holds a malformed embedded file.
  bool load_xml(pugi::xml_node node);
  // `data` > `materials` > `edge_bands`; the file is replaced only after a complete write.
  bool save_file(const char* path);
  bool load_file(const char* path);
  // UTF-8 with a byte-order mark; numbers follow the numeric locale in force.
  bool export_csv(const char* path, char separator) const;

  int find(const t_edge_band& band) const;
  // Adds the band's quantity to the band of that name, or appends a copy.
  void add(const t_edge_band& band);
  void append(const t_string& name, const t_fraction& quantity);
  // Adds the other list's quantities to bands of the same name and appends the others,
  // writing their embedded files under folder_prefix.
  void merge(const t_edge_bands& other, const char* folder_prefix);
  // The band a part's four edges take: its length for top and bottom, its width for left
  // and right, count times.
  void add_part_consumption(const t_string& top, const t_string& left, const t_string& bottom,
                            const t_string& right, const t_fraction& length,
                            const t_fraction& width, int count);
  // Each named side takes the thickness of its band; others get 0.
  void fill_thicknesses(t_edge_band_sides& sides) const;
  bool round_thicknesses_up(int count);
  void set_defaults();

  bool save_folder(const char* folder) const;
  bool save_into_folder(const char* folder) const;

 private:
  void append_copy(const t_edge_band& band);
  void add_side(const t_string& name, const t_fraction& size, int count);
};
