// History rows: one kept optimisation each (when it ran, which material, how much stock
// it used, how much garbage waste it left, and the file and comment that go with it),
// in a linear flavour (used length) and a rectangular one (used area), each with a list
// stored as `row` elements.
#pragma once

#include "core/fraction.h"
#include "core/text.h"

namespace pugi {
class xml_node;
}

class t_history_row {
 public:
  t_string time;
  t_string material;
  t_fraction total_used_length;
  t_fraction garbage_waste;
  t_string filename;
  t_string comment;

  void assign(const t_history_row& other);
  bool save_xml(pugi::xml_node node) const;
  // Texts kept when missing; the two sizes 0 when missing.
  bool load_xml(pugi::xml_node node);
};

class t_history_row_2d {
 public:
  t_string time;
  t_string material;
  t_fraction total_used_area;
  t_fraction garbage_waste;
  t_string filename;
  t_string comment;

  void assign(const t_history_row_2d& other);
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_history_rows {
 public:
  t_history_row* rows;  // owned, made at once
  int count;

  t_history_rows();
  t_history_rows(const t_history_rows&) = delete;
  t_history_rows& operator=(const t_history_rows&) = delete;
  ~t_history_rows();

  void clear();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_history_rows_2d {
 public:
  t_history_row_2d* rows;
  int count;

  t_history_rows_2d();
  t_history_rows_2d(const t_history_rows_2d&) = delete;
  t_history_rows_2d& operator=(const t_history_rows_2d&) = delete;
  ~t_history_rows_2d();

  void clear();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};
