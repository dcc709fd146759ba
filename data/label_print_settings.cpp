/*
 * Gives the label settings their starting values and carries them to and from XML. save_xml writes
 * the font under its own "font" child and every other field as a child element through the shared
 * value writers. load_xml reads them back key by key. Saving carries on past a failed key and
 * reports false at the end; loading always reports true.
 */
#include "data/label_print_settings.h"

#include <pugixml.hpp>

#include "core/xml_values.h"

namespace {
// Keeps the page division defined: a count of 0 or -4 becomes 1, while 5 stays 5.
int32_t at_least_one(int32_t count) { return count < 1 ? 1 : count; }
}  // namespace

// Starting values: only two-dimensional labels are printed, with 8 rows by 3 columns per page and
// every show flag on. The absolute margins are 1 except label_margin at 0.1, and the custom text
// is empty.
t_label_print_settings::t_label_print_settings()
    : print_1d(false),
      print_2d(true),
      num_rows(8),
      num_cols(3),
      distance_between_rows(10),
      paper_top_margin_percent(1.0),
      paper_left_margin_percent(1.0),
      paper_right_margin_percent(1.0),
      paper_bottom_margin_percent(1.0),
      label_margin_percent(1.0),
      paper_top_margin(1.0),
      paper_left_margin(1.0),
      paper_right_margin(1.0),
      paper_bottom_margin(1.0),
      label_margin(0.1),
      show_company(true),
      show_customer(true),
      show_label(true),
      show_size(true),
      show_edge_band(true),
      show_material(true),
      show_date(true),
      show_custom_text1(true),
      text1(),
      print_all_parts(true),
      font() {}

bool t_label_print_settings::save_xml(pugi::xml_node node) const {
  // The font is written first; if its element cannot be appended, ok starts false and the font is
  // skipped.
  pugi::xml_node font_node = node.append_child("font");
  bool ok = font_node && font.save_xml(font_node);
  // The call stands before "&& ok" so that an earlier failure does not short-circuit the rest:
  // every key is still written, and ok ends false if any write failed.
  ok = append_double_value(node, "paper_top_margin_percent", paper_top_margin_percent) && ok;
  ok = append_double_value(node, "paper_left_margin_percent", paper_left_margin_percent) && ok;
  ok = append_double_value(node, "paper_bottom_margin_percent", paper_bottom_margin_percent) && ok;
  ok = append_double_value(node, "paper_right_margin_percent", paper_right_margin_percent) && ok;
  ok = append_double_value(node, "label_margin_percent", label_margin_percent) && ok;
  ok = append_double_value(node, "paper_top_margin", paper_top_margin) && ok;
  ok = append_double_value(node, "paper_left_margin", paper_left_margin) && ok;
  ok = append_double_value(node, "paper_bottom_margin", paper_bottom_margin) && ok;
  ok = append_double_value(node, "paper_right_margin", paper_right_margin) && ok;
  ok = append_double_value(node, "label_margin", label_margin) && ok;
  ok = append_int_value(node, "num_rows", num_rows) && ok;
  ok = append_int_value(node, "num_cols", num_cols) && ok;
  ok = append_flag_value(node, "show_company", show_company) && ok;
  ok = append_flag_value(node, "show_customer", show_customer) && ok;
  ok = append_flag_value(node, "show_label", show_label) && ok;
  ok = append_flag_value(node, "show_size", show_size) && ok;
  ok = append_flag_value(node, "show_edge_band", show_edge_band) && ok;
  ok = append_flag_value(node, "show_material", show_material) && ok;
  ok = append_flag_value(node, "show_date", show_date) && ok;
  ok = append_flag_value(node, "show_custom_text1", show_custom_text1) && ok;
  ok = append_flag_value(node, "print_1d", print_1d) && ok;
  ok = append_flag_value(node, "print_2d", print_2d) && ok;
  ok = append_text_value(node, "text1", text1.c_str()) && ok;
  ok = append_flag_value(node, "print_all_parts", print_all_parts) && ok;
  ok = append_int_value(node, "distance_between_rows", distance_between_rows) && ok;
  return ok;
}

bool t_label_print_settings::load_xml(pugi::xml_node node) {
  // A missing font element leaves the font as it was; the font reader's answer is not checked.
  pugi::xml_node font_node = node.child("font");
  if (font_node) font.load_xml(font_node);
  // A missing margin reads as 0.0, not as the constructor's 1.0 or 0.1, so a file without margins
  // gives zero margins.
  paper_top_margin_percent = read_double_value(node, "paper_top_margin_percent", 0.0);
  paper_left_margin_percent = read_double_value(node, "paper_left_margin_percent", 0.0);
  paper_bottom_margin_percent = read_double_value(node, "paper_bottom_margin_percent", 0.0);
  paper_right_margin_percent = read_double_value(node, "paper_right_margin_percent", 0.0);
  label_margin_percent = read_double_value(node, "label_margin_percent", 0.0);
  paper_top_margin = read_double_value(node, "paper_top_margin", 0.0);
  paper_left_margin = read_double_value(node, "paper_left_margin", 0.0);
  paper_bottom_margin = read_double_value(node, "paper_bottom_margin", 0.0);
  paper_right_margin = read_double_value(node, "paper_right_margin", 0.0);
  label_margin = read_double_value(node, "label_margin", 0.0);
  // Missing counts take the constructor's 8 and 3; present ones go through at_least_one, so a
  // stored "0" reads as 1 row.
  num_rows = at_least_one(read_int_value(node, "num_rows", 8));
  num_cols = at_least_one(read_int_value(node, "num_cols", 3));
  show_company = read_flag_value(node, "show_company", true);
  show_customer = read_flag_value(node, "show_customer", true);
  show_label = read_flag_value(node, "show_label", true);
  show_size = read_flag_value(node, "show_size", true);
  show_edge_band = read_flag_value(node, "show_edge_band", true);
  show_material = read_flag_value(node, "show_material", true);
  show_date = read_flag_value(node, "show_date", true);
  show_custom_text1 = read_flag_value(node, "show_custom_text1", true);
  // Both print flags read as false when missing, although the constructor starts print_2d as true.
  print_1d = read_flag_value(node, "print_1d", false);
  print_2d = read_flag_value(node, "print_2d", false);
  // A missing text1 gives null, which becomes an empty text; an empty element already gives "".
  const char* text = read_text_value(node, "text1");
  text1 = text ? text : "";
  print_all_parts = read_flag_value(node, "print_all_parts", true);
  // A missing distance reads as 0, not the constructor's 10, and no lower bound is applied.
  distance_between_rows = read_int_value(node, "distance_between_rows", 0);
  return true;
}
