// The two material lists of a data set. The linear materials name the materials of bars
// and profiles and say which rotations a piece may take when cut from each; the run
// controller looks them up by name. The sheet and bar materials are the catalogue of the
// sibling products: stored as `materials` > `rectangular`, exported as CSV and saved item
// by item into folders.
#pragma once
#include <cstdint>

#include "core/text.h"
#include "data/catalogue_items.h"

namespace pugi {
class xml_node;
}

class t_linear_material {
 public:
  t_string name;  // the key, compared ignoring case
  int32_t color;
  uint8_t ox_rotation_allowed;
  uint8_t oy_rotation_allowed;
  uint8_t oz_rotation_allowed;

  t_linear_material();
  void assign(const t_linear_material& other);
  bool operator==(const t_linear_material& other) const { return name == other.name; }
  bool operator!=(const t_linear_material& other) const { return !(*this == other); }

  bool save_xml(pugi::xml_node node) const;
  // A missing or empty rotation flag allows the rotation.
  bool load_xml(pugi::xml_node node);
};

class t_linear_materials {
 public:
  t_linear_material* items;  // owned, made at once
  int count;

  t_linear_materials();
  t_linear_materials(const t_linear_materials& other);
  t_linear_materials& operator=(const t_linear_materials& other);
  ~t_linear_materials();

  void assign(const t_linear_materials& other);
  void append(const t_linear_material& material);
  void clear();

  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
  // `data` > `materials` > `linear`; the file is replaced only after a complete write.
  bool save_file(const char* path) const;
  // False (list unchanged) when the file cannot be parsed or lacks the elements.
  bool load_file(const char* path);
};

class t_materials {
 public:
  t_sheet_bar* items;  // owned, made at once
  int count;
  uint8_t modified;

  t_materials();
  t_materials(const t_materials& other);
  t_materials& operator=(const t_materials& other);
  ~t_materials();

  void clear();
  void assign(const t_materials& other);
  int find(const t_sheet_bar& item) const;
  int find_name(const char* name) const;
  void add(const t_sheet_bar& item);
  bool add_name(const char* name);
  // Appends the other list's items whose names are new and writes their embedded files
  // under folder.
  void merge(const t_materials& other, const char* folder);
  void set_defaults();

  bool save_xml(pugi::xml_node node) const;
  // False (list unchanged) when an item holds a malformed embedded file.
  bool load_xml(pugi::xml_node node);
  bool save_file(const char* path);
  bool load_file(const char* path);
  // UTF-8 with a byte-order mark; numbers follow the numeric locale in force.
  bool export_csv(const char* path, char separator) const;
  // One folder per item (folder + name), skipping existing folders; stops at the first
  // failure. A name that would leave the folder is a failure, never a path.
  bool save_folder(const char* folder) const;
  bool save_into_folder(const char* folder) const;

 private:
  void append_copy(const t_sheet_bar& item);
};
