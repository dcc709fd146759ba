#include "data/unreadable_sizes.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

#include "core/blank_text.h"
#include "core/c_numeric_locale.h"
#include "core/fraction.h"
#include "core/xml_values.h"
#include "data/flag_fields.h"

namespace {
// The size elements of a row and of its grinding, trim and edge-band children.
const char* const k_row_sizes[] = {"length",    "width",       "height",    "trim_top",
                                   "trim_left", "trim_bottom", "trim_right"};
const char* const k_side_groups[] = {"grinding", "trim", "edge_band"};
const char* const k_side_sizes[] = {"top_thick", "left_thick", "bottom_thick", "right_thick"};

// The numbers of a row that the row reader reads by their leading part ("4.5" as 4,
// "45 deg" as 45, "16777215 mm" as 16777215), whole numbers first. The grid shows none but
// the quantity and the priority; the others are kept only when a save gives their text back.
const char* const k_row_whole_numbers[] = {"quantity", "priority", "color",
                                           "id",       "grain",    "allow_rotation"};
const char* const k_row_numbers[] = {"angle_1", "angle_2", "price", "rotation_step"};

// Whether the text, blanks around it aside, is one finite number that the reader reads
// as it stands: a whole number where whole is asked ("4", "04", "4.0", but not "4.5" or
// "1e3", which the reader would take as 4 and 1).
bool reads_as_written(const char* text, bool whole) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text) return false;
  while (is_blank_char(*end)) ++end;
  if (*end || !std::isfinite(value)) return false;
  return !whole || value == static_cast<double>(int_from_text(text));
}

void check_number(pugi::xml_node row, const char* key, bool whole, bool stock, int number,
                  std::vector<t_unreadable_size>& found) {
  pugi::xml_node child = row.child(key);
  if (!child) return;
  const char* text = child.text().get();
  const char* first = text;
  while (is_blank_char(*first)) ++first;
  if (!*first || reads_as_written(first, whole)) return;
  found.push_back({stock, number, key, text});
}

void check(pugi::xml_node node, const char* key, const std::string& prefix, bool stock, int row,
           std::vector<t_unreadable_size>& found) {
  pugi::xml_node child = node.child(key);
  if (!child) return;
  const char* text = child.text().get();
  if (!*text) return;
  t_fraction value;
  if (value.from_text(text)) return;
  found.push_back({stock, row, prefix + key, text});
}

void check_flag(pugi::xml_node row, const t_flag_field& flag, bool stock, int number,
                std::vector<t_unreadable_size>& found) {
  if (flag_reads_as_spelled(row, flag)) return;
  pugi::xml_node element = flag_element(row, flag);
  found.push_back({stock, number, element.name(), element.text().get()});
}
}  // namespace

void find_unreadable_sizes(pugi::xml_node parent, bool stock,
                           std::vector<t_unreadable_size>& found) {
  // Sizes are read under the "C" numeric locale, as the row reader reads them.
  t_c_numeric_locale c_locale;
  const t_flag_fields flags = stock ? stock_flag_fields() : part_flag_fields();
  int number = 0;
  for (pugi::xml_node row = parent.child("row"); row; row = row.next_sibling("row")) {
    ++number;
    for (const char* key : k_row_sizes) check(row, key, "", stock, number, found);
    for (const char* key : k_row_whole_numbers) check_number(row, key, true, stock, number, found);
    for (const char* key : k_row_numbers) check_number(row, key, false, stock, number, found);
    for (const char* group : k_side_groups) {
      pugi::xml_node sides = row.child(group);
      if (!sides) continue;
      for (const char* key : k_side_sizes)
        check(sides, key, std::string(group) + "/", stock, number, found);
    }
    for (const t_flag_field& flag : flags) check_flag(row, flag, stock, number, found);
  }
}

bool find_unreadable_document_sizes(const char* path, std::vector<t_unreadable_size>& found) {
  if (!path) return false;
  pugi::xml_document document;
  if (!load_xml_file(document, path)) return false;
  pugi::xml_node data = document.child("data");
  if (!data) return false;
  find_unreadable_sizes(data.child("parts"), false, found);
  find_unreadable_sizes(data.child("stock"), true, found);
  return true;
}
