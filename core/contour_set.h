// An editable list of contours with a selection, convertible to and from a t_shape.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/bounding_box.h"
#include "core/list.h"
#include "core/shape.h"
#include "core/simple_shape.h"

class t_contour_set_item {
 public:
  t_simple_shape* contour;  // owned
  uint8_t hidden;           // skipped by the hit test, the dump and assignment
  int64_t user_data;
  int64_t reserved_1;
  int64_t reserved_2;
  int64_t reserved_3;

  t_contour_set_item();
  explicit t_contour_set_item(t_simple_shape* adopted);
  t_contour_set_item(const t_contour_set_item& other);
  t_contour_set_item& operator=(const t_contour_set_item& other);
  ~t_contour_set_item();
};

class t_contour_set {
 public:
  t_list items;       // t_contour_set_item*, owned
  t_list* selection;  // item pointers, not owned
  int32_t counter;
  t_bounding_box box;

  t_contour_set();
  t_contour_set(const t_contour_set&) = delete;
  t_contour_set& operator=(const t_contour_set& other);
  ~t_contour_set();

  void clear();
  void bounding_box();
  void make_counter_clockwise(double eps);
  void update_arcs(double eps);
  // The first visible item whose contour passes within distance of p.
  t_contour_set_item* hit_test(const t_point& p, double distance, double eps) const;

  t_list_node* find_selected(const t_contour_set_item* item) const;
  t_list_node* find_selected(const t_contour_set_item* item, t_list_node** before) const;
  void toggle_selected(t_contour_set_item* item);
  void clear_selection();
  void delete_selected();
  void translate_selected(double dx, double dy);

  bool from_shape(const t_shape& shape);
  void print(FILE* file) const;
  // false when the file ends before the items it announces; the items read are kept.
  bool read_text(FILE* file);
};
