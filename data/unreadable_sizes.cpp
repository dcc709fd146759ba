#include "data/unreadable_sizes.h"

#include <pugixml.hpp>

#include "core/c_numeric_locale.h"
#include "core/fraction.h"
#include "core/xml_values.h"

namespace {
// The size elements of a row and of its grinding, trim and edge-band children.
const char* const k_row_sizes[] = {"length",    "width",       "height",    "trim_top",
                                   "trim_left", "trim_bottom", "trim_right"};
const char* const k_side_groups[] = {"grinding", "trim", "edge_band"};
const char* const k_side_sizes[] = {"top_thick", "left_thick", "bottom_thick", "right_thick"};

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
}  // namespace

void find_unreadable_sizes(pugi::xml_node parent, bool stock,
                           std::vector<t_unreadable_size>& found) {
  // Sizes are read under the "C" numeric locale, as the row reader reads them.
  t_c_numeric_locale c_locale;
  int number = 0;
  for (pugi::xml_node row = parent.child("row"); row; row = row.next_sibling("row")) {
    ++number;
    for (const char* key : k_row_sizes) check(row, key, "", stock, number, found);
    for (const char* group : k_side_groups) {
      pugi::xml_node sides = row.child(group);
      if (!sides) continue;
      for (const char* key : k_side_sizes)
        check(sides, key, std::string(group) + "/", stock, number, found);
    }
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
