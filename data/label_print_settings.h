// The settings of one kind of adhesive label: which sizes and texts a label shows, how many
// rows and columns of labels a page holds, page and label margins, and the label font.
// interface.xml and project documents keep two of them, "demand_labels" and
// "inventory_labels".
#pragma once
#include <cstdint>

#include "core/text.h"
#include "data/font_setting.h"

namespace pugi {
class xml_node;
}

class t_label_print_settings {
 public:
  bool print_1d;
  bool print_2d;
  int32_t num_rows;  // label rows per page, at least 1
  int32_t num_cols;  // label columns per page, at least 1
  int32_t distance_between_rows;
  double paper_top_margin_percent;
  double paper_left_margin_percent;
  double paper_right_margin_percent;
  double paper_bottom_margin_percent;
  double label_margin_percent;
  double paper_top_margin;
  double paper_left_margin;
  double paper_right_margin;
  double paper_bottom_margin;
  double label_margin;
  bool show_company;
  bool show_customer;
  bool show_label;
  bool show_size;
  bool show_edge_band;
  bool show_material;
  bool show_date;
  bool show_custom_text1;
  t_string text1;
  bool print_all_parts;
  t_font font;

  t_label_print_settings();

  // Appends the keys to node, which the caller has created and named. Margins go out with
  // "%lf", so the caller holds the "C" numeric locale.
  bool save_xml(pugi::xml_node node) const;
  // Reads the keys present in node; a missing key takes the value the file format gives
  // it (the font keeps its value). Rows and columns of 0 or less read as 1: the printout
  // divides the page by them. Always true.
  bool load_xml(pugi::xml_node node);
};
