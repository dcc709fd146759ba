// The catalogue of a workshop's consumables beside its parts and stock: edge bands, extra
// components (screws, nuts, fittings) and sheet or bar materials, each with embedded
// files, and the two stock rows that read the same item files. An item is saved in a
// folder named after it: the list's folder, the item's name and a separator form the
// prefix that the file operations take. Two items are equal when their names are equal
// ignoring case.
#pragma once
#include <cstdint>

#include "core/fraction.h"
#include "core/text.h"
#include "data/embedded_file.h"

namespace pugi {
class xml_node;
}

class t_edge_band {
 public:
  t_string name;
  t_fraction quantity;  // length of band in stock
  t_fraction thickness;
  double price;
  t_string label;
  t_string default_image_file_name;
  t_embedded_file* images;  // owned, made at once
  int num_images;

  t_edge_band();
  explicit t_edge_band(const t_string& band_name);
  explicit t_edge_band(const char* band_name);
  t_edge_band(const t_edge_band& other);
  t_edge_band& operator=(const t_edge_band& other);
  ~t_edge_band();
  void assign(const t_edge_band& other);
  bool operator==(const t_edge_band& other) const { return name == other.name; }
  bool operator!=(const t_edge_band& other) const { return !(*this == other); }

  bool round_thickness_up(int count);

  bool save_xml(pugi::xml_node node) const;
  // False (the embedded files unchanged) when an image is malformed.
  bool load_xml(pugi::xml_node node);
  // prefix + "edge_band.xml", then the embedded files beside it.
  bool save_file(const char* prefix) const;
  void save_images(const char* prefix) const;
  // True when the file was read and its name equals expected_name with case.
  bool load_file(const char* prefix, const char* expected_name);
};

class t_extra_component {
 public:
  t_string name;
  t_string unit;
  double price;
  t_fraction quantity;
  t_string label;
  t_string default_image_file_name;
  t_embedded_file* images;
  int num_images;

  t_extra_component();
  t_extra_component(const t_extra_component& other);
  t_extra_component& operator=(const t_extra_component& other);
  ~t_extra_component();
  void assign(const t_extra_component& other);
  bool operator==(const t_extra_component& other) const { return name == other.name; }
  bool operator!=(const t_extra_component& other) const { return !(*this == other); }

  void set_default_screw();
  void set_default_nut();
  bool round_quantity_down(int count);

  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
  bool save_file(const char* prefix) const;
  void save_images(const char* prefix) const;
  bool load_file(const char* prefix, const char* expected_name);
};

// A sheet or bar material of the catalogue.
class t_sheet_bar {
 public:
  t_string name;
  t_string label;
  t_fraction thickness;
  t_string default_image_file_name;
  t_embedded_file* images;
  int num_images;

  t_sheet_bar();
  explicit t_sheet_bar(const t_string& material_name);
  explicit t_sheet_bar(const char* material_name);
  t_sheet_bar(const t_sheet_bar& other);
  t_sheet_bar& operator=(const t_sheet_bar& other);
  ~t_sheet_bar();
  void assign(const t_sheet_bar& other);
  bool operator==(const t_sheet_bar& other) const { return name == other.name; }
  bool operator!=(const t_sheet_bar& other) const { return !(*this == other); }

  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
  bool save_file(const char* prefix) const;
  void save_images(const char* prefix) const;
  bool load_file(const char* prefix, const char* expected_name);
};

// One extra component in stock.
class t_extra_component_stock_item {
 public:
  t_string name;
  t_string unit;
  double price;
  t_fraction quantity;
  uint8_t saved;  // 0 while a changed quantity has not been written to the item's file

  t_extra_component_stock_item();
  void assign(const t_extra_component_stock_item& other);
  bool operator==(const t_extra_component_stock_item& other) const { return name == other.name; }
  bool operator!=(const t_extra_component_stock_item& other) const { return !(*this == other); }

  bool load_xml(pugi::xml_node node);
  bool load_file(const char* prefix, const char* expected_name);
};

// One edge band in the run controller's edge-band stock.
class t_edge_band_stock_item {
 public:
  t_string name;
  t_fraction quantity;  // length on hand
  t_fraction thickness;
  double price;
  uint8_t saved;

  t_edge_band_stock_item();

  bool load_xml(pugi::xml_node node);
  // Also sets saved when the names match.
  bool load_file(const char* prefix, const char* expected_name);
};

// The item file names inside an item's folder.
extern const char k_edge_band_file_name[];
extern const char k_extra_component_file_name[];
extern const char k_sheet_bar_file_name[];
