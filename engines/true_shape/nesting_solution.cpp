/*
 * Owns the filled layouts in a list, plus two index arrays mapping parts to sheets and sheets to
 * layouts. Copying makes a new layout from each source layout through its copy constructor and
 * duplicates both arrays. clear frees everything and zeroes the counts. reset_for_run rebuilds the
 * arrays for the counts a new run has set.
 */
#include "engines/true_shape/nesting_solution.h"

#include <pugixml.hpp>

t_nesting_solution::t_nesting_solution()
    : placed_count(0),
      part_sheet(nullptr),
      sheet_layout(nullptr),
      sheet_count(0),
      part_count(0),
      used_area(0),
      optimization_seconds(0) {}

// Delegates to the default constructor first, so the clear inside the assignment meets only null
// pointers.
t_nesting_solution::t_nesting_solution(const t_nesting_solution& other) : t_nesting_solution() {
  *this = other;
}

t_nesting_solution& t_nesting_solution::operator=(const t_nesting_solution& other) {
  // Without this guard, clear would destroy the source before it is read.
  if (this == &other) return *this;
  clear();
  for (const t_list_node* node = other.layouts.head; node; node = node->next) {
    append_layout(new t_nesting_layout(*static_cast<const t_nesting_layout*>(node->item)));
  }
  placed_count = other.placed_count;
  part_count = other.part_count;
  sheet_count = other.sheet_count;
  // Arrays are copied only when the source has them and a positive count; otherwise they stay null
  // from clear.
  if (other.part_sheet && other.part_count > 0) {
    part_sheet = new int32_t[other.part_count];
    for (int32_t i = 0; i < other.part_count; i++) part_sheet[i] = other.part_sheet[i];
  }
  if (other.sheet_layout && other.sheet_count > 0) {
    sheet_layout = new int32_t[other.sheet_count];
    for (int32_t i = 0; i < other.sheet_count; i++) sheet_layout[i] = other.sheet_layout[i];
  }
  used_area = other.used_area;
  return *this;
}

t_nesting_solution::~t_nesting_solution() { clear(); }

void t_nesting_solution::delete_layouts() {
  for (t_list_node* node = layouts.head; node; node = node->next) {
    // Each layout is owned and deleted here before the list drops its nodes.
    delete static_cast<t_nesting_layout*>(node->item);
    node->item = nullptr;
  }
  layouts.clear();
}

void t_nesting_solution::clear() {
  delete_layouts();
  delete[] part_sheet;
  delete[] sheet_layout;
  part_sheet = nullptr;
  sheet_layout = nullptr;
  placed_count = 0;
  sheet_count = 0;
  part_count = 0;
  used_area = 0;
  optimization_seconds = 0;
}

void t_nesting_solution::reset_for_run() {
  delete_layouts();
  // Made anew each time, so that their lengths always follow the counts of this run.
  delete[] part_sheet;
  delete[] sheet_layout;
  part_sheet = part_count > 0 ? new int32_t[part_count] : nullptr;
  sheet_layout = sheet_count > 0 ? new int32_t[sheet_count] : nullptr;
  // sheet_count serves as the sentinel in both arrays. With 4 sheets every entry starts as 4,
  // meaning unplaced or no layout.
  for (int32_t i = 0; i < part_count; i++) part_sheet[i] = sheet_count;
  for (int32_t i = 0; i < sheet_count; i++) sheet_layout[i] = sheet_count;
  used_area = 0;
}

void t_nesting_solution::append_layout(t_nesting_layout* layout) { layouts.append(layout); }

t_nesting_layout* t_nesting_solution::layout_at(int32_t i) const {
  return static_cast<t_nesting_layout*>(t_list::item(layouts.node_at(i)));
}

bool t_nesting_solution::write_xml(pugi::xml_node node) const {
  for (const t_list_node* element = layouts.head; element; element = element->next) {
    const t_nesting_layout* layout = static_cast<const t_nesting_layout*>(element->item);
    // Null items are skipped, and the result is always true.
    if (layout) layout->write_xml(node.append_child("sheet_true_shape"));
  }
  return true;
}
