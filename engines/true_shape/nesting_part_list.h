// The nesting run's parts with the bookkeeping of the run's part order: which
// neighbouring parts are identical, how many distinct shapes and pairs there are.
#pragma once
#include <cstdint>
#include <cstdio>

#include "engines/true_shape/nesting_part.h"

namespace pugi {
class xml_node;
}

class t_nesting_sheet_list;

class t_nesting_part_list {
 public:
  int32_t count;
  t_nesting_part* parts;
  int32_t* group;  // per order position: its run of identical parts
  int32_t distinct_shapes;
  int32_t pair_groups;  // runs of at least two identical parts

  t_nesting_part_list();
  t_nesting_part_list(const t_nesting_part_list&) = delete;
  t_nesting_part_list& operator=(const t_nesting_part_list&) = delete;
  ~t_nesting_part_list() { clear(); }

  // Replaces the parts by n constructed ones and a zeroed group array (none for n <= 0).
  // False, with the list empty, when memory runs out.
  bool resize(int32_t n);
  void clear();

  // The run's part order: descending box area of the shape as given, equal areas (within
  // the precision) by ascending index. The sheets keep their input order.
  void sort_parts_and_sheets(int32_t* part_order, double precision) const;
  // group[i] for every order position: neighbours of the same shape share a number.
  void group_equal_parts(const int32_t* order, double precision);
  // After the preparation: the number of single-orientation rasters the parts need;
  // sets distinct_shapes and pair_groups.
  int32_t count_part_groups(const int32_t* order, int32_t rotation_center, double precision);
  // Sets _AllowFillHole of every fillable part hole, per kept rotation, to whether some
  // part or some sheet hole fits into the hole's box.
  void mark_usable_part_holes(const t_nesting_sheet_list& sheets, double precision);
  // Every listed part has the same shape as the next one.
  bool all_parts_same_shape(const int32_t* indexes, int32_t n, int32_t rotation_center_mode,
                            double tolerance) const;

  // One row per run of consecutive parts of one shape, with the run's length as quantity.
  void write_part_rows_xml(pugi::xml_node node, int32_t rotation_center_mode,
                           double tolerance) const;
  // Replaces the parts by one constructed part per row; the rows' contents are not read.
  bool read_part_rows_xml(pugi::xml_node node);

  // The largest box maximum x over every prepared rotation.
  double longest_part_extent() const;
  t_nesting_part* part_at(int32_t i) const;
  void print(FILE* file) const;
};
