#include "data/interface_settings.h"

#include <pugixml.hpp>

#include <cstdint>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/tolerance.h"
#include "core/xml_values.h"

namespace {
// Hands a present sub-record element to the record; a missing one keeps the record.
template <class t_record>
void load_child(pugi::xml_node node, const char* key, t_record& record) {
  pugi::xml_node child = node.child(key);
  if (child) record.load_xml(child);
}

template <class t_record>
bool save_child(pugi::xml_node node, const char* key, const t_record& record) {
  pugi::xml_node child = node.append_child(key);
  if (!child) return false;
  return record.save_xml(child);
}

// One side of the page margins. Files that held only the four plain keys stored the
// percentages in them.
void load_margin_side(pugi::xml_node node, const char* key, const char* percent_key,
                      int32_t& absolute, int32_t& percent) {
  if (node.child(percent_key)) {
    percent = read_int_value(node, percent_key, percent);
    absolute = read_int_value(node, key, absolute);
  } else if (node.child(key)) {
    percent = read_int_value(node, key, percent);
  } else {
    percent = 5;
    absolute = 10;
  }
}

// width * percent / 100 without overflowing on any pair of 32-bit values.
int32_t percent_of(int32_t extent, int32_t percent) {
  return saturate_to_int32(static_cast<int64_t>(extent) * percent / 100);
}
}  // namespace

// --- t_display_options_1d

t_display_options_1d::t_display_options_1d() { reset(); }

void t_display_options_1d::reset() {
  show_part_size_1d = true;
  show_part_label_1d = true;
  show_customer_name_1d = false;
  group_identical_parts_1d = false;
  show_waste_size_1d = false;
  as_text = true;
}

bool t_display_options_1d::save_xml(pugi::xml_node node) const {
  bool ok = append_flag_value(node, "show_part_size_1d", show_part_size_1d);
  ok = append_flag_value(node, "show_waste_size_1d", show_waste_size_1d) && ok;
  ok = append_flag_value(node, "show_part_label_1d", show_part_label_1d) && ok;
  ok = append_flag_value(node, "show_customer_name_1d", show_customer_name_1d) && ok;
  ok = append_flag_value(node, "group_identical_parts_1d", group_identical_parts_1d) && ok;
  ok = append_flag_value(node, "as_text", as_text) && ok;
  return ok;
}

bool t_display_options_1d::load_xml(pugi::xml_node node) {
  show_part_size_1d = read_flag_value(node, "show_part_size_1d", true);
  show_waste_size_1d = read_flag_value(node, "show_waste_size_1d", false);
  show_part_label_1d = read_flag_value(node, "show_part_label_1d", true);
  show_customer_name_1d = read_flag_value(node, "show_customer_name_1d", false);
  group_identical_parts_1d = read_flag_value(node, "group_identical_parts_1d", false);
  as_text = read_flag_value(node, "as_text", false);
  return true;
}

// --- t_display_options_2d

t_display_options_2d::t_display_options_2d() { reset(); }

void t_display_options_2d::reset() {
  show_part_size_2d = true;
  show_part_label_2d = true;
  show_customer_name_2d = false;
  show_edge_band = true;
  show_color_pieces_2d = true;
  show_custom_text_for_parts = false;
  horizontal_labels_always = false;
  custom_text_for_parts = "";
  show_edge_band_color = false;
  show_piece_index = false;
  show_waste_size_2d = false;
  show_waste_label_2d = false;
  show_cut_index = false;
  show_cut_length = false;
}

bool t_display_options_2d::save_xml(pugi::xml_node node) const {
  bool ok = append_flag_value(node, "show_part_size_2d", show_part_size_2d);
  ok = append_flag_value(node, "show_waste_size_2d", show_waste_size_2d) && ok;
  ok = append_flag_value(node, "show_part_label_2d", show_part_label_2d) && ok;
  ok = append_flag_value(node, "show_waste_label_2d", show_waste_label_2d) && ok;
  ok = append_flag_value(node, "horizontal_labels_always", horizontal_labels_always) && ok;
  ok = append_flag_value(node, "show_cut_length", show_cut_length) && ok;
  ok = append_flag_value(node, "show_customer_name_2d", show_customer_name_2d) && ok;
  ok = append_flag_value(node, "show_color_pieces_2d", show_color_pieces_2d) && ok;
  ok = append_flag_value(node, "show_edge_band", show_edge_band) && ok;
  ok = append_flag_value(node, "show_cut_index", show_cut_index) && ok;
  ok = append_flag_value(node, "show_piece_index", show_piece_index) && ok;
  ok = append_flag_value(node, "show_edge_band_color", show_edge_band_color) && ok;
  // show_custom_text_for_parts is read but never written: the files in use lack it, and a
  // record read back from them shows no custom text.
  ok = append_text_value(node, "custom_text_for_parts", custom_text_for_parts.c_str()) && ok;
  return ok;
}

bool t_display_options_2d::load_xml(pugi::xml_node node) {
  show_part_size_2d = read_flag_value(node, "show_part_size_2d", true);
  show_waste_size_2d = read_flag_value(node, "show_waste_size_2d", false);
  show_part_label_2d = read_flag_value(node, "show_part_label_2d", true);
  show_waste_label_2d = read_flag_value(node, "show_waste_label_2d", false);
  horizontal_labels_always = read_flag_value(node, "horizontal_labels_always", false);
  show_cut_length = read_flag_value(node, "show_cut_length", false);
  show_customer_name_2d = read_flag_value(node, "show_customer_name_2d", false);
  show_color_pieces_2d = read_flag_value(node, "show_color_pieces_2d", true);
  show_edge_band = read_flag_value(node, "show_edge_band", false);
  show_cut_index = read_flag_value(node, "show_cut_index", false);
  show_piece_index = read_flag_value(node, "show_piece_index", false);
  show_edge_band_color = read_flag_value(node, "show_edge_band_color", false);
  show_custom_text_for_parts = read_flag_value(node, "show_custom_text_for_parts", false);
  read_text_or_empty(node, "custom_text_for_parts", custom_text_for_parts);
  return true;
}

// --- t_statistics_print_options

t_statistics_print_options::t_statistics_print_options() { reset(); }

void t_statistics_print_options::reset() {
  edge_bands = true;
  extra_components = true;
  utilized_parts = true;
  utilized_stock = true;
  garbage_waste = true;
  reused_waste = true;
  materials = true;
  cuts = true;
  misc = true;
  summary = true;
  title = false;
}

void t_statistics_print_options::clear() {
  edge_bands = false;
  extra_components = false;
  utilized_parts = false;
  utilized_stock = false;
  garbage_waste = false;
  reused_waste = false;
  materials = false;
  cuts = false;
  misc = false;
  summary = false;
  title = false;
}

int32_t t_statistics_print_options::count_selected() const {
  const bool flags[] = {edge_bands,    extra_components, utilized_parts, utilized_stock,
                        garbage_waste, reused_waste,     materials,      cuts,
                        misc,          summary,          title};
  int32_t count = 0;
  for (bool flag : flags) count += flag ? 1 : 0;
  return count;
}

bool t_statistics_print_options::save_xml(pugi::xml_node node) const {
  bool ok = append_flag_value(node, "utilized_parts", utilized_parts);
  ok = append_flag_value(node, "utilized_stock", utilized_stock) && ok;
  ok = append_flag_value(node, "garbage_waste", garbage_waste) && ok;
  ok = append_flag_value(node, "reused_waste", reused_waste) && ok;
  ok = append_flag_value(node, "materials", materials) && ok;
  ok = append_flag_value(node, "cuts", cuts) && ok;
  ok = append_flag_value(node, "misc", misc) && ok;
  ok = append_flag_value(node, "summary", summary) && ok;
  ok = append_flag_value(node, "title", title) && ok;
  ok = append_flag_value(node, "edge_bands", edge_bands) && ok;
  ok = append_flag_value(node, "extra_components", extra_components) && ok;
  return ok;
}

bool t_statistics_print_options::load_xml(pugi::xml_node node) {
  utilized_parts = read_flag_value(node, "utilized_parts", true);
  utilized_stock = read_flag_value(node, "utilized_stock", true);
  garbage_waste = read_flag_value(node, "garbage_waste", true);
  reused_waste = read_flag_value(node, "reused_waste", true);
  materials = read_flag_value(node, "materials", true);
  cuts = read_flag_value(node, "cuts", true);
  misc = read_flag_value(node, "misc", true);
  summary = read_flag_value(node, "summary", true);
  title = read_flag_value(node, "title", true);
  edge_bands = read_flag_value(node, "edge_bands", true);
  extra_components = read_flag_value(node, "extra_components", true);
  return true;
}

// --- t_print_margins

t_print_margins::t_print_margins() { reset(); }

void t_print_margins::reset() {
  top = bottom = left = right = 5;
  top_percent = bottom_percent = left_percent = right_percent = 5;
}

void t_print_margins::to_pixels(int32_t width, int32_t height) {
  left = percent_of(width, left_percent);
  right = percent_of(width, right_percent);
  top = percent_of(height, top_percent);
  bottom = percent_of(height, bottom_percent);
}

bool t_print_margins::save_xml(pugi::xml_node node) const {
  bool ok = append_int_value(node, "top_percent", top_percent);
  ok = append_int_value(node, "left_percent", left_percent) && ok;
  ok = append_int_value(node, "bottom_percent", bottom_percent) && ok;
  ok = append_int_value(node, "right_percent", right_percent) && ok;
  ok = append_int_value(node, "top", top) && ok;
  ok = append_int_value(node, "left", left) && ok;
  ok = append_int_value(node, "bottom", bottom) && ok;
  ok = append_int_value(node, "right", right) && ok;
  return ok;
}

bool t_print_margins::load_xml(pugi::xml_node node) {
  load_margin_side(node, "top", "top_percent", top, top_percent);
  load_margin_side(node, "left", "left_percent", left, left_percent);
  load_margin_side(node, "bottom", "bottom_percent", bottom, bottom_percent);
  load_margin_side(node, "right", "right_percent", right, right_percent);
  return true;
}

// --- t_layout_print_options

t_layout_print_options::t_layout_print_options() { reset(); }

void t_layout_print_options::reset() {
  sheets_per_page_horizontal = 1;
  sheets_per_page_vertical = 1;
  print_magnification = 100.0;
  print_only_usable_parts = false;
  fill_wastes = true;
  print_margins.reset();
}

bool t_layout_print_options::save_xml(pugi::xml_node node) const {
  bool ok = append_int_value(node, "sheets_per_page_horizontal", sheets_per_page_horizontal);
  ok = append_int_value(node, "sheets_per_page_vertical", sheets_per_page_vertical) && ok;
  ok = append_flag_value(node, "print_only_usable_parts", print_only_usable_parts) && ok;
  ok = append_flag_value(node, "fill_wastes", fill_wastes) && ok;
  ok = append_double_value(node, "print_magnification", print_magnification) && ok;
  ok = save_child(node, "print_margins", print_margins) && ok;
  return ok;
}

bool t_layout_print_options::load_xml(pugi::xml_node node) {
  sheets_per_page_horizontal = read_int_value(node, "sheets_per_page_horizontal", 1);
  sheets_per_page_vertical = read_int_value(node, "sheets_per_page_vertical", 1);
  print_magnification = read_double_value(node, "print_magnification", 100.0);
  print_only_usable_parts = read_flag_value(node, "print_only_usable_parts", false);
  fill_wastes = read_flag_value(node, "fill_wastes", true);
  load_child(node, "print_margins", print_margins);
  return true;
}

// --- t_dxf_export_options

t_dxf_export_options::t_dxf_export_options() { reset(); }

void t_dxf_export_options::reset() {
  export_all_diagrams = false;
  export_all_diagrams_in_one_file = false;
  export_sheet_size = true;
  export_sheet_label = true;
  export_sheet = true;
  export_sheet_quantity = true;
  export_customer_name = false;
  export_parts_size = true;
  export_parts_label = false;
  measurement_unit = 4;
  font_height = 50.0;
  text_layer_name = "0";
  parts_layer_name = "0";
  sheet_layer_name = "0";
}

bool t_dxf_export_options::save_xml(pugi::xml_node node) const {
  bool ok = append_flag_value(node, "export_sheet_size", export_sheet_size);
  ok = append_flag_value(node, "export_parts_size", export_parts_size) && ok;
  ok = append_flag_value(node, "export_parts_label", export_parts_label) && ok;
  ok = append_flag_value(node, "export_sheet_label", export_sheet_label) && ok;
  ok = append_flag_value(node, "export_sheet", export_sheet) && ok;
  ok = append_flag_value(node, "export_sheet_quantity", export_sheet_quantity) && ok;
  ok = append_int_value(node, "measurement_unit", measurement_unit) && ok;
  ok = append_double_value(node, "font_height", font_height) && ok;
  ok = append_text_value(node, "text_layer_name", text_layer_name.c_str()) && ok;
  ok = append_text_value(node, "sheet_layer_name", sheet_layer_name.c_str()) && ok;
  ok = append_text_value(node, "parts_layer_name", parts_layer_name.c_str()) && ok;
  ok = append_flag_value(node, "export_all_diagrams", export_all_diagrams) && ok;
  ok =
      append_flag_value(node, "export_all_diagrams_in_one_file", export_all_diagrams_in_one_file) &&
      ok;
  ok = append_flag_value(node, "export_customer_name", export_customer_name) && ok;
  return ok;
}

bool t_dxf_export_options::load_xml(pugi::xml_node node) {
  export_sheet_size = read_flag_value(node, "export_sheet_size", true);
  export_parts_size = read_flag_value(node, "export_parts_size", true);
  export_parts_label = read_flag_value(node, "export_parts_label", false);
  export_sheet_label = read_flag_value(node, "export_sheet_label", true);
  export_sheet = read_flag_value(node, "export_sheet", true);
  export_sheet_quantity = read_flag_value(node, "export_sheet_quantity", true);
  measurement_unit = read_int_value(node, "measurement_unit", 4);
  font_height = read_double_value(node, "font_height", 50.0);
  const char* text = read_text_value(node, "text_layer_name");
  text_layer_name = text ? text : "0";
  text = read_text_value(node, "sheet_layer_name");
  sheet_layer_name = text ? text : "0";
  text = read_text_value(node, "parts_layer_name");
  parts_layer_name = text ? text : "0";
  export_all_diagrams = read_flag_value(node, "export_all_diagrams", false);
  export_all_diagrams_in_one_file = read_flag_value(node, "export_all_diagrams_in_one_file", false);
  export_customer_name = read_flag_value(node, "export_customer_name", true);
  return true;
}

// --- t_company_info

t_company_info::t_company_info() { reset(); }

void t_company_info::reset() {
  name = "";
  address_line1 = "";
  address_line2 = "";
  city = "";
  zip = "";
  email = "";
  phone = "";
}

bool t_company_info::save_xml(pugi::xml_node node) const {
  bool ok = append_text_value(node, "name", name.c_str());
  ok = append_text_value(node, "address_line1", address_line1.c_str()) && ok;
  ok = append_text_value(node, "address_line2", address_line2.c_str()) && ok;
  ok = append_text_value(node, "city", city.c_str()) && ok;
  ok = append_text_value(node, "zip", zip.c_str()) && ok;
  ok = append_text_value(node, "email", email.c_str()) && ok;
  ok = append_text_value(node, "phone", phone.c_str()) && ok;
  return ok;
}

bool t_company_info::load_xml(pugi::xml_node node) {
  read_text_or_empty(node, "name", name);
  read_text_or_empty(node, "address_line1", address_line1);
  read_text_or_empty(node, "address_line2", address_line2);
  // The file format writes the city but never reads it: a loaded record keeps its own.
  read_text_or_empty(node, "zip", zip);
  read_text_or_empty(node, "email", email);
  read_text_or_empty(node, "phone", phone);
  return true;
}

// --- t_interface_settings

t_interface_settings::t_interface_settings() { reset(); }

void t_interface_settings::reset() {
  language = "English";
  show_info_2d.reset();
  show_info_1d.reset();
  line_thickness_cuts = 1;
  line_thickness_edge_bands = 1;
  my_company.reset();
  font.reset();
  font_grid.reset();
  font_grid.size = 14;
  font_print.reset();
  group_similar_layout = true;
  show_edge_band_setting_in_new_window = false;
  show_trim_setting_in_new_window = false;
  group_parts_after_loading_from_file = false;
  show_grinding_setting_in_new_window = false;
  group_identical_parts_in_a_single_row = false;
  same_grinding_for_all_edges = false;
  same_edge_bands_for_all_edges = false;
  same_trim_for_all_edges = false;
  print_options.reset();
  print_statistics_options_1d.reset();
  print_statistics_options_2d.reset();
  print_statistics_options_true_shape.reset();
  print_statistics_options_extra.reset();
  image_margin_2d = 20;
  image_margin_1d = 20;
  cell_margin = 1;
  design_margin = 5;
  mirror = true;
  move_pieces = false;
  display_the_size_for_small_waste = true;
  image_size_to_file = 720;
  save_all_images = false;
  save_image_filter_index = 0;
  dxf_export_options.reset();
}

bool t_interface_settings::save_xml(pugi::xml_node node) const {
  bool ok = append_int_value(node, "line_thickness_cuts", line_thickness_cuts);
  ok = append_int_value(node, "line_thickness_edge_bands", line_thickness_edge_bands) && ok;
  ok = save_child(node, "show_info_1d", show_info_1d) && ok;
  ok = save_child(node, "show_info_2d", show_info_2d) && ok;
  ok = append_flag_value(node, "display_the_size_for_small_waste",
                         display_the_size_for_small_waste) &&
       ok;
  ok = save_child(node, "font", font) && ok;
  ok = save_child(node, "font_grid", font_grid) && ok;
  ok = save_child(node, "font_print", font_print) && ok;
  ok = append_flag_value(node, "group_similar_layout", group_similar_layout) && ok;
  ok = append_flag_value(node, "show_edge_band_setting_in_new_window",
                         show_edge_band_setting_in_new_window) &&
       ok;
  ok =
      append_flag_value(node, "show_trim_setting_in_new_window", show_trim_setting_in_new_window) &&
      ok;
  ok = append_flag_value(node, "group_parts_after_loading_from_file",
                         group_parts_after_loading_from_file) &&
       ok;
  ok = append_flag_value(node, "show_grinding_setting_in_new_window",
                         show_grinding_setting_in_new_window) &&
       ok;
  ok = append_flag_value(node, "same_grinding_for_all_edges", same_grinding_for_all_edges) && ok;
  ok =
      append_flag_value(node, "same_edge_bands_for_all_edges", same_edge_bands_for_all_edges) && ok;
  ok = append_flag_value(node, "same_trim_for_all_edges", same_trim_for_all_edges) && ok;
  ok = append_flag_value(node, "mirror", mirror) && ok;
  ok = append_flag_value(node, "move_pieces", move_pieces) && ok;
  ok = append_int_value(node, "image_margin_2d", image_margin_2d) && ok;
  ok = append_int_value(node, "image_margin_1d", image_margin_1d) && ok;
  ok = append_int_value(node, "image_size_to_file", image_size_to_file) && ok;
  ok = append_int_value(node, "save_image_filter_index", save_image_filter_index) && ok;
  ok = append_flag_value(node, "save_all_images", save_all_images) && ok;
  ok = append_int_value(node, "cell_margin", cell_margin) && ok;
  ok = append_int_value(node, "design_margin", design_margin) && ok;
  ok = append_flag_value(node, "group_identical_parts_in_a_single_row",
                         group_identical_parts_in_a_single_row) &&
       ok;
  ok = append_text_value(node, "language", language.c_str()) && ok;
  ok = save_child(node, "my_company", my_company) && ok;
  ok = save_child(node, "print_statistics_options_1d", print_statistics_options_1d) && ok;
  ok = save_child(node, "print_statistics_options_2d", print_statistics_options_2d) && ok;
  ok = save_child(node, "print_statistics_options_true_shape",
                  print_statistics_options_true_shape) &&
       ok;
  ok = save_child(node, "print_statistics_options_extra", print_statistics_options_extra) && ok;
  ok = save_child(node, "print_options", print_options) && ok;
  ok = save_child(node, "dxf_export_options", dxf_export_options) && ok;
  return ok;
}

bool t_interface_settings::load_xml(pugi::xml_node node) {
  line_thickness_cuts = read_int_value(node, "line_thickness_cuts", 1);
  line_thickness_edge_bands = read_int_value(node, "line_thickness_edge_bands", 1);
  load_child(node, "show_info_1d", show_info_1d);
  load_child(node, "show_info_2d", show_info_2d);
  display_the_size_for_small_waste =
      read_flag_value(node, "display_the_size_for_small_waste", true);
  load_child(node, "font", font);
  load_child(node, "font_grid", font_grid);
  load_child(node, "font_print", font_print);
  group_similar_layout = read_flag_value(node, "group_similar_layout", true);
  show_edge_band_setting_in_new_window =
      read_flag_value(node, "show_edge_band_setting_in_new_window", false);
  show_trim_setting_in_new_window = read_flag_value(node, "show_trim_setting_in_new_window", false);
  group_parts_after_loading_from_file =
      read_flag_value(node, "group_parts_after_loading_from_file", false);
  show_grinding_setting_in_new_window =
      read_flag_value(node, "show_grinding_setting_in_new_window", false);
  same_grinding_for_all_edges = read_flag_value(node, "same_grinding_for_all_edges", false);
  same_edge_bands_for_all_edges = read_flag_value(node, "same_edge_bands_for_all_edges", false);
  same_trim_for_all_edges = read_flag_value(node, "same_trim_for_all_edges", false);
  mirror = read_flag_value(node, "mirror", true);
  move_pieces = read_flag_value(node, "move_pieces", false);
  image_margin_2d = read_int_value(node, "image_margin_2d", image_margin_2d);
  image_margin_1d = read_int_value(node, "image_margin_1d", image_margin_1d);
  image_size_to_file = read_int_value(node, "image_size_to_file", 720);
  save_image_filter_index = read_int_value(node, "save_image_filter_index", 0);
  save_all_images = read_flag_value(node, "save_all_images", false);
  // cell_margin and design_margin are written but never read: the record keeps its own.
  group_identical_parts_in_a_single_row =
      read_flag_value(node, "group_identical_parts_in_a_single_row", false);
  const char* text = read_text_value(node, "language");
  language = text ? text : "English";
  load_child(node, "my_company", my_company);
  load_child(node, "print_statistics_options_1d", print_statistics_options_1d);
  load_child(node, "print_statistics_options_2d", print_statistics_options_2d);
  load_child(node, "print_statistics_options_true_shape", print_statistics_options_true_shape);
  load_child(node, "print_statistics_options_extra", print_statistics_options_extra);
  load_child(node, "print_options", print_options);
  load_child(node, "dxf_export_options", dxf_export_options);
  return true;
}

bool t_interface_settings::save_file(const char* path) const {
  if (!path || !*path) return false;
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("data");
  pugi::xml_node settings = data.append_child("interface_settings");
  if (!settings || !save_xml(settings)) return false;
  return save_xml_document_atomically(document, path);
}

bool t_interface_settings::load_file(const char* path) {
  pugi::xml_document document;
  if (!load_xml_file(document, path)) return false;
  pugi::xml_node settings = document.child("data").child("interface_settings");
  if (!settings) return false;
  t_c_numeric_locale c_locale;
  return load_xml(settings);
}

int compare_doubles_descending(const void* a, const void* b) {
  const double x = *static_cast<const double*>(a);
  const double y = *static_cast<const double*>(b);
  if (x < y) return 1;
  if (x > y) return -1;
  return 0;
}

int compare_ints(const void* a, const void* b) {
  const int64_t x = *static_cast<const int32_t*>(a);
  const int64_t y = *static_cast<const int32_t*>(b);
  // The difference of values far apart and of opposite sign would wrap round and turn
  // the order over; held within the 32-bit range it keeps its sign.
  return saturate_to_int32(x - y);
}
