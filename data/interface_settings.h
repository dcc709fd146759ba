// The per-user interface options: language, the three fonts, display options of linear and
// rectangular results, print and export options and the user's company details, with the
// XML form they take inside interface.xml and project documents (element
// "interface_settings").
#pragma once
#include <cstdint>

#include "core/text.h"
#include "data/font_setting.h"

namespace pugi {
class xml_node;
}

// Display options of linear results; the cutting pattern texts follow show_part_label_1d
// and group_identical_parts_1d.
class t_display_options_1d {
 public:
  bool show_part_size_1d;
  bool show_part_label_1d;
  bool show_customer_name_1d;
  bool group_identical_parts_1d;
  bool show_waste_size_1d;
  bool as_text;

  t_display_options_1d();
  void reset();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

// Display options of rectangular results.
class t_display_options_2d {
 public:
  bool show_part_size_2d;
  bool show_part_label_2d;
  bool show_customer_name_2d;
  bool show_edge_band;
  bool show_color_pieces_2d;
  bool show_custom_text_for_parts;
  bool horizontal_labels_always;
  t_string custom_text_for_parts;
  bool show_edge_band_color;
  bool show_piece_index;
  bool show_waste_size_2d;
  bool show_waste_label_2d;
  bool show_cut_index;
  bool show_cut_length;

  t_display_options_2d();
  void reset();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

// Which statistics tables a printout or report includes.
class t_statistics_print_options {
 public:
  bool edge_bands;
  bool extra_components;
  bool utilized_parts;
  bool utilized_stock;
  bool garbage_waste;
  bool reused_waste;
  bool materials;
  bool cuts;
  bool misc;
  bool summary;
  bool title;

  t_statistics_print_options();
  // Every table on, the title off.
  void reset();
  // Every flag off.
  void clear();
  // How many of the eleven flags are on.
  int32_t count_selected() const;
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

// Page margins: the absolute ones follow from the percentages through to_pixels.
class t_print_margins {
 public:
  int32_t top;
  int32_t bottom;
  int32_t left;
  int32_t right;
  int32_t top_percent;
  int32_t bottom_percent;
  int32_t left_percent;
  int32_t right_percent;

  t_print_margins();
  void reset();
  // Top and bottom are per cent of the page height, left and right of its width.
  void to_pixels(int32_t width, int32_t height);
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_layout_print_options {
 public:
  int32_t sheets_per_page_horizontal;
  int32_t sheets_per_page_vertical;
  double print_magnification;  // per cent
  bool print_only_usable_parts;
  bool fill_wastes;
  t_print_margins print_margins;

  t_layout_print_options();
  void reset();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_dxf_export_options {
 public:
  bool export_all_diagrams;
  bool export_all_diagrams_in_one_file;
  bool export_sheet_size;
  bool export_sheet_label;
  bool export_sheet;
  bool export_sheet_quantity;
  bool export_customer_name;
  bool export_parts_size;
  bool export_parts_label;
  int32_t measurement_unit;
  double font_height;
  t_string text_layer_name;
  t_string parts_layer_name;
  t_string sheet_layer_name;

  t_dxf_export_options();
  void reset();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_company_info {
 public:
  t_string name;
  t_string address_line1;
  t_string address_line2;
  t_string city;
  t_string zip;
  t_string email;
  t_string phone;

  t_company_info();
  void reset();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_interface_settings {
 public:
  t_string language;
  t_display_options_2d show_info_2d;
  t_display_options_1d show_info_1d;
  int32_t line_thickness_cuts;
  int32_t line_thickness_edge_bands;
  t_company_info my_company;
  t_font font;        // drawings
  t_font font_grid;   // grids
  t_font font_print;  // printouts
  bool group_similar_layout;
  bool show_edge_band_setting_in_new_window;
  bool show_trim_setting_in_new_window;
  bool group_parts_after_loading_from_file;
  bool show_grinding_setting_in_new_window;
  bool group_identical_parts_in_a_single_row;
  bool same_grinding_for_all_edges;
  bool same_edge_bands_for_all_edges;
  bool same_trim_for_all_edges;
  t_layout_print_options print_options;
  t_statistics_print_options print_statistics_options_1d;
  t_statistics_print_options print_statistics_options_2d;
  t_statistics_print_options print_statistics_options_true_shape;
  t_statistics_print_options print_statistics_options_extra;
  int32_t image_margin_2d;
  int32_t image_margin_1d;
  int32_t cell_margin;
  int32_t design_margin;
  bool mirror;
  bool move_pieces;
  bool display_the_size_for_small_waste;
  int32_t image_size_to_file;
  bool save_all_images;
  int32_t save_image_filter_index;
  t_dxf_export_options dxf_export_options;

  t_interface_settings();
  // Every field, sub-record and font to its default.
  void reset();
  // Appends the keys to node, which the caller has created and named.
  bool save_xml(pugi::xml_node node) const;
  // Reads the keys present in node; a missing key takes the value the file format gives
  // it, which for some keys is the value held. cell_margin, design_margin, the company's
  // city and show_custom_text_for_parts (never written) are not taken from the file.
  // Never resets first. Always true.
  bool load_xml(pugi::xml_node node);

  // A document of its own: root "data" with one child "interface_settings". save_file
  // replaces the file atomically and returns false, the old file kept, when it cannot;
  // load_file returns false, nothing changed, when the file does not parse or either
  // element is missing.
  bool save_file(const char* path) const;
  bool load_file(const char* path);
};

// qsort comparisons. compare_doubles_descending: 1, -1 or 0, larger values first.
// compare_ints: the difference *a - *b (held within the 32-bit range), ascending.
int compare_doubles_descending(const void* a, const void* b);
int compare_ints(const void* a, const void* b);
