/*
 * Builds starting part orders by permuting an array of positions into the part array; the parts
 * themselves never move. Four comparators share fitting_stock_count ascending as their first key,
 * then use area with a tolerance, long side, short side, or length then width, each descending.
 * order_positions runs rect_quicksort through the positions. The group orders first fill
 * 0..count-1, then split the parts into runs of consecutive equal size, reorder the runs with
 * bubble passes and write the runs back out. order_parts_by_sort_order maps a sort order number to
 * one of these.
 */
#include "engines/rectangular/rect_part_orders.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/tolerance.h"
#include "engines/rectangular/rect_quicksort.h"

namespace {

double area_of(const t_rect_part& part) {
  return static_cast<double>(part.length) * static_cast<double>(part.width);
}

int32_t long_side(const t_rect_part& part) { return std::max(part.length, part.width); }

int32_t short_side(const t_rect_part& part) { return std::min(part.length, part.width); }

bool by_area(const t_rect_part& a, const t_rect_part& b) {
  if (a.fitting_stock_count != b.fitting_stock_count) {
    return a.fitting_stock_count < b.fitting_stock_count;
  }
  // Areas within 0.001 of each other tie, and tied parts keep whatever order the quicksort leaves
  // them in.
  return compare_with_tolerance(area_of(a), area_of(b), 0.001) > 0;
}

bool by_long_side(const t_rect_part& a, const t_rect_part& b) {
  if (a.fitting_stock_count != b.fitting_stock_count) {
    return a.fitting_stock_count < b.fitting_stock_count;
  }
  // The long side ignores orientation: 300x100 and 100x300 tie.
  return long_side(a) > long_side(b);
}

bool by_short_side(const t_rect_part& a, const t_rect_part& b) {
  if (a.fitting_stock_count != b.fitting_stock_count) {
    return a.fitting_stock_count < b.fitting_stock_count;
  }
  return short_side(a) > short_side(b);
}

bool by_length(const t_rect_part& a, const t_rect_part& b) {
  if (a.fitting_stock_count != b.fitting_stock_count) {
    return a.fitting_stock_count < b.fitting_stock_count;
  }
  // Width breaks ties on length; parts equal in both lengths tie.
  if (a.length != b.length) return a.length > b.length;
  return a.width > b.width;
}

typedef bool (*t_part_before)(const t_rect_part&, const t_rect_part&);

// positions[i] is an index into parts, so the accessor reads each part through it.
void order_positions(const t_rect_part* parts, int32_t* positions, int32_t first, int32_t last,
                     t_part_before before) {
  if (!parts || !positions) return;
  // Only the positions move; the pivot is a copy of the part they point at.
  rect_quicksort(
      first, last,
      [parts, positions](int32_t i) -> const t_rect_part& { return parts[positions[i]]; }, before,
      [positions](int32_t i, int32_t j) { std::swap(positions[i], positions[j]); });
}

struct t_part_group {
  int32_t first;
  int32_t count;
  double total_area;
};

// Both predicates take the later group, then the earlier one, and return true when the later one
// must move ahead. Because the tests are strict, equal groups never swap, which is what ends the
// bubble loop.
bool area_group_goes_first(const t_part_group& second, const t_part_group& first) {
  return second.total_area > first.total_area;
}

// Example: groups with counts 3 and 3 and areas 300 and 500 swap; groups with counts 4 and 3 stay
// as they are.
bool count_group_goes_first(const t_part_group& second, const t_part_group& first) {
  return second.count > first.count ||
         (second.count == first.count && second.total_area > first.total_area);
}

bool order_groups(const t_rect_part* parts, int32_t* positions, int32_t count,
                  bool (*second_goes_first)(const t_part_group&, const t_part_group&)) {
  // Null input or a count of zero or less returns true without touching positions.
  if (!parts || !positions || count <= 0) return true;
  for (int32_t i = 0; i < count; i++) positions[i] = i;

  t_part_group* groups = new (std::nothrow) t_part_group[count];
  if (!groups) return false;
  int32_t group_count = 0;
  for (int32_t i = 0; i < count; i++) {
    // A run is made of consecutive parts with the same length and width, regardless of rotation
    // permission or grain. Sizes A A B A give three groups, {0,2}, {2,1} and {3,1}, so the last A
    // is not joined to the first two.
    if (i == 0 || parts[i].length != parts[i - 1].length || parts[i].width != parts[i - 1].width) {
      // count and total_area start at zero and grow in the statements below.
      groups[group_count++] = t_part_group{i, 0, 0};
    }
    t_part_group& group = groups[group_count - 1];
    group.count++;
    group.total_area += area_of(parts[i]);
  }

  // Bubble passes over neighbouring groups until a pass exchanges nothing; a stable
  // exchange sort, so groups that tie stay in the parts' own order.
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (int32_t g = 0; g + 1 < group_count; g++) {
      if (second_goes_first(groups[g + 1], groups[g])) {
        std::swap(groups[g], groups[g + 1]);
        exchanged = true;
      }
    }
  }

  // Groups are written in their new order, each with its parts in their original order. Every part
  // belongs to exactly one group, so k ends at count.
  int32_t k = 0;
  for (int32_t g = 0; g < group_count; g++) {
    for (int32_t i = 0; i < groups[g].count; i++) positions[k++] = groups[g].first + i;
  }
  delete[] groups;
  return true;
}

}  // namespace

void order_parts_by_area(const t_rect_part* parts, int32_t* positions, int32_t first,
                         int32_t last) {
  order_positions(parts, positions, first, last, by_area);
}

void order_parts_by_long_side(const t_rect_part* parts, int32_t* positions, int32_t first,
                              int32_t last) {
  order_positions(parts, positions, first, last, by_long_side);
}

void order_parts_by_short_side(const t_rect_part* parts, int32_t* positions, int32_t first,
                               int32_t last) {
  order_positions(parts, positions, first, last, by_short_side);
}

void order_parts_by_length(const t_rect_part* parts, int32_t* positions, int32_t first,
                           int32_t last) {
  order_positions(parts, positions, first, last, by_length);
}

bool order_part_groups_by_area(const t_rect_part* parts, int32_t* positions, int32_t count) {
  return order_groups(parts, positions, count, area_group_goes_first);
}

bool order_part_groups_by_count(const t_rect_part* parts, int32_t* positions, int32_t count) {
  return order_groups(parts, positions, count, count_group_goes_first);
}

void order_parts_by_sort_order(const t_rect_part* parts, int32_t* positions, int32_t count,
                               int32_t k) {
  // Cases 0, 3 and 4 sort whatever positions already holds and do not fill it first; cases 1 and 2
  // overwrite it with 0..count-1 before grouping.
  switch (k) {
    case 0:
      order_parts_by_area(parts, positions, 0, count - 1);
      break;
    case 1:
      order_part_groups_by_count(parts, positions, count);
      break;
    case 2:
      order_part_groups_by_area(parts, positions, count);
      break;
    case 3:
      order_parts_by_long_side(parts, positions, 0, count - 1);
      break;
    case 4:
      order_parts_by_short_side(parts, positions, 0, count - 1);
      break;
    // Any other k leaves positions exactly as they were.
    default:
      break;
  }
}
