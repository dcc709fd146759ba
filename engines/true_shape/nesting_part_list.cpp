/*
 * Holds a component's parts in one owned array with a parallel group array, and works over a
 * caller-supplied order of indexes: grouping neighbouring parts of the same shape, counting
 * distinct shapes and runs, and writing each run of identical parts as a single XML row. resize
 * gives zeroed groups and default parts; read_part_rows_xml rebuilds the list with one part per
 * row. longest_part_extent reads only prepared shapes.
 */
#include "engines/true_shape/nesting_part_list.h"

#include <pugixml.hpp>

#include <new>

t_nesting_part_list::t_nesting_part_list()
    : count(0), parts(nullptr), group(nullptr), distinct_shapes(0), pair_groups(0) {}

bool t_nesting_part_list::resize(int32_t n) {
  clear();
  if (n <= 0) return true;
  // nothrow allocation lets a failure come back as false, with clear leaving the list empty,
  // instead of an exception.
  parts = new (std::nothrow) t_nesting_part[n];
  // The trailing () zero-initialises every group.
  group = new (std::nothrow) int32_t[n]();
  if (!parts || !group) {
    clear();
    return false;
  }
  count = n;
  return true;
}

void t_nesting_part_list::clear() {
  delete[] parts;
  delete[] group;
  parts = nullptr;
  group = nullptr;
  count = 0;
  distinct_shapes = 0;
  pair_groups = 0;
}

void t_nesting_part_list::group_equal_parts(const int32_t* order, double precision) {
  if (!group || !order || count <= 0) return;
  // Groups are indexed by order position, not part index, and only neighbours are compared; e.g.
  // shapes A A B A in order give 0 0 1 2.
  group[0] = 0;
  for (int32_t i = 1; i < count; i++) {
    const bool same = parts[order[i]].same_shape(parts[order[i - 1]], 0, precision);
    group[i] = same ? group[i - 1] : group[i - 1] + 1;
  }
}

int32_t t_nesting_part_list::count_part_groups(const int32_t* order, int32_t rotation_center,
                                               double precision) {
  distinct_shapes = 0;
  pair_groups = 0;
  if (!order || count <= 0) return 0;
  // e.g. 3 rotations with mirroring allowed count as 6 orientations.
  auto orientations = [](const t_nesting_part& part) {
    return (part.allow_mirror + 1) * part.num_rotations;
  };
  distinct_shapes = 1;
  // n sums the orientations of the first part of each run of equal neighbours.
  int32_t n = orientations(parts[order[0]]);
  for (int32_t i = 1; i < count; i++) {
    const t_nesting_part& part = parts[order[i]];
    if (!part.same_shape(parts[order[i - 1]], rotation_center, precision)) {
      distinct_shapes++;
      n += orientations(part);
    } else if (i == 1 || !part.same_shape(parts[order[i - 2]], rotation_center, precision)) {
      // A run of identical parts counts once, at its second member.
      pair_groups++;
    }
  }
  return n;
}

bool t_nesting_part_list::all_parts_same_shape(const int32_t* indexes, int32_t n,
                                               int32_t rotation_center_mode,
                                               double tolerance) const {
  // Fewer than two indexes give true; any index out of range gives false.
  for (int32_t i = 0; i + 1 < n; i++) {
    const int32_t a = indexes[i], b = indexes[i + 1];
    if (a < 0 || a >= count || b < 0 || b >= count) return false;
    if (!parts[a].same_shape(parts[b], rotation_center_mode, tolerance)) return false;
  }
  return true;
}

void t_nesting_part_list::write_part_rows_xml(pugi::xml_node node, int32_t rotation_center_mode,
                                              double tolerance) const {
  int32_t first = 0;
  while (first < count) {
    int32_t next = first + 1;
    // Only consecutive parts are grouped, and the row's quantity is the run length.
    while (next < count && parts[next].same_shape(parts[first], rotation_center_mode, tolerance)) {
      next++;
    }
    parts[first].write_xml(node.append_child("row"), next - first);
    first = next;
  }
}

bool t_nesting_part_list::read_part_rows_xml(pugi::xml_node node) {
  int32_t rows = 0;
  for (pugi::xml_node row = node.child("row"); row; row = row.next_sibling("row")) rows++;
  // Resizing to the row count discards the previous parts; each row then becomes one part.
  if (!resize(rows)) return false;
  int32_t i = 0;
  for (pugi::xml_node row = node.child("row"); row; row = row.next_sibling("row")) {
    parts[i++].read_xml(row);
  }
  return true;
}

double t_nesting_part_list::longest_part_extent() const {
  double longest = 0;
  for (int32_t i = 0; i < count; i++) {
    const t_nesting_part& part = parts[i];
    if (part.type == kNestingCircle) {
      // Circles use the grown circle's box, polygons the normalised box of each rotation; with the
      // box minimum at the origin, max.x is the extent along x.
      if (part.offsetted_circle && part.offsetted_circle->box.max.x > longest) {
        longest = part.offsetted_circle->box.max.x;
      }
      continue;
    }
    for (int32_t k = 0; part.normalized_polygons && k < part.num_rotations; k++) {
      if (part.normalized_polygons[k].box.max.x > longest) {
        longest = part.normalized_polygons[k].box.max.x;
      }
    }
  }
  return longest;
}

t_nesting_part* t_nesting_part_list::part_at(int32_t i) const {
  return parts && i >= 0 && i < count ? &parts[i] : nullptr;
}

void t_nesting_part_list::print(FILE* file) const {
  std::fprintf(file, " PARTS COUNT = % d \n ", count);
  for (int32_t i = 0; i < count; i++) {
    std::fprintf(file, " PART # % d \n ", i);
    for (int dash = 0; dash < 52; dash++) std::fputc('-', file);
    std::fprintf(file, "done print part\n");
    parts[i].print_debug(file);
  }
}
