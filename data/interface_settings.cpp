/*
 * Keeps the field tables behind the interface settings and their nested option records (1D and 2D
 * display, statistics printing, layout printing, DXF export, company details), and gives each
 * record a reset, save_xml and load_xml that walk its table through the shared field helpers. The
 * table of t_interface_settings pulls the other records in through record_field entries, so one
 * reset, save or load on it reaches the whole tree. Print margins are read and written by hand so
 * that files holding only four plain keys still load. save_file and load_file wrap the tree in a
 * data/interface_settings element of an XML file, and two qsort-style comparators end the file.
 */
#include "data/interface_settings.h"

#include <pugixml.hpp>

#include <cstdint>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/tolerance.h"
#include "core/xml_values.h"
#include "data/field_table.h"

namespace {
// width * percent / 100 without overflowing on any pair of 32-bit values.
int32_t percent_of(int32_t extent, int32_t percent) {
  // The product is formed in 64 bits and truncated by the division: extent 2100 at 5 per cent
  // gives 105, and extent 850 at 5 per cent gives 42 rather than 42.5; a result outside the int32
  // range is clamped.
  return saturate_to_int32(static_cast<int64_t>(extent) * percent / 100);
}

using t_display_1d = t_display_options_1d;
// Walked in order by reset, save_xml and load_xml of t_display_options_1d, so an entry added here
// is reset, written and read with no other change.
constexpr t_field<t_display_1d> k_display_1d_fields[] = {
    flag_field("show_part_size_1d", &t_display_1d::show_part_size_1d, true, true),
    flag_field("show_waste_size_1d", &t_display_1d::show_waste_size_1d, false, false),
    flag_field("show_part_label_1d", &t_display_1d::show_part_label_1d, true, true),
    flag_field("show_customer_name_1d", &t_display_1d::show_customer_name_1d, false, false),
    flag_field("group_identical_parts_1d", &t_display_1d::group_identical_parts_1d, false, false),
    flag_field("as_text", &t_display_1d::as_text, true, false),
};

using t_display_2d = t_display_options_2d;
// Mixes flag and text entries; the helpers handle each by its kind.
constexpr t_field<t_display_2d> k_display_2d_fields[] = {
    flag_field("show_part_size_2d", &t_display_2d::show_part_size_2d, true, true),
    flag_field("show_waste_size_2d", &t_display_2d::show_waste_size_2d, false, false),
    flag_field("show_part_label_2d", &t_display_2d::show_part_label_2d, true, true),
    flag_field("show_waste_label_2d", &t_display_2d::show_waste_label_2d, false, false),
    flag_field("horizontal_labels_always", &t_display_2d::horizontal_labels_always, false, false),
    flag_field("show_cut_length", &t_display_2d::show_cut_length, false, false),
    flag_field("show_customer_name_2d", &t_display_2d::show_customer_name_2d, false, false),
    flag_field("show_color_pieces_2d", &t_display_2d::show_color_pieces_2d, true, true),
    flag_field("show_edge_band", &t_display_2d::show_edge_band, true, false),
    flag_field("show_cut_index", &t_display_2d::show_cut_index, false, false),
    flag_field("show_piece_index", &t_display_2d::show_piece_index, false, false),
    flag_field("show_edge_band_color", &t_display_2d::show_edge_band_color, false, false),
    text_field("custom_text_for_parts", &t_display_2d::custom_text_for_parts, "", ""),
    // The files in use lack this flag, and a record read back from them shows no custom text.
    read_only(flag_field("show_custom_text_for_parts", &t_display_2d::show_custom_text_for_parts,
                         false, false)),
};

using t_statistics = t_statistics_print_options;
// Must hold flag entries only: clear and count_selected dereference each entry's flag member
// without checking its kind.
constexpr t_field<t_statistics> k_statistics_fields[] = {
    flag_field("utilized_parts", &t_statistics::utilized_parts, true, true),
    flag_field("utilized_stock", &t_statistics::utilized_stock, true, true),
    flag_field("garbage_waste", &t_statistics::garbage_waste, true, true),
    flag_field("reused_waste", &t_statistics::reused_waste, true, true),
    flag_field("materials", &t_statistics::materials, true, true),
    flag_field("cuts", &t_statistics::cuts, true, true),
    flag_field("misc", &t_statistics::misc, true, true),
    flag_field("summary", &t_statistics::summary, true, true),
    flag_field("title", &t_statistics::title, false, true),
    flag_field("edge_bands", &t_statistics::edge_bands, true, true),
    flag_field("extra_components", &t_statistics::extra_components, true, true),
};

// One side of the page margins: its absolute key and its percentage key. Every margin starts at 5.
struct t_margin_side {
  const char* key;
  const char* percent_key;
  // Pointers to members let one loop handle all four sides in reset, save_xml and load_xml.
  int32_t t_print_margins::*absolute;
  int32_t t_print_margins::*percent;
};
// This order is the order in which save_xml writes the keys within each of its two passes.
constexpr t_margin_side k_margin_sides[] = {
    {"top", "top_percent", &t_print_margins::top, &t_print_margins::top_percent},
    {"left", "left_percent", &t_print_margins::left, &t_print_margins::left_percent},
    {"bottom", "bottom_percent", &t_print_margins::bottom, &t_print_margins::bottom_percent},
    {"right", "right_percent", &t_print_margins::right, &t_print_margins::right_percent},
};
constexpr int32_t k_default_margin = 5;

// Files that held only the four plain keys stored the percentages in them; a side the file lacks
// altogether takes 5 per cent and an absolute 10.
void load_margin_side(pugi::xml_node node, const t_margin_side& side, t_print_margins& margins) {
  // References into margins, so every branch below writes straight into the record.
  int32_t& absolute = margins.*side.absolute;
  int32_t& percent = margins.*side.percent;
  // The percentage key marks the newer layout: both values are read, each with its current value
  // as fallback.
  if (node.child(side.percent_key)) {
    percent = read_int_value(node, side.percent_key, percent);
    absolute = read_int_value(node, side.key, absolute);
  } else if (node.child(side.key)) {
    percent = read_int_value(node, side.key, percent);
  } else {
    // The side is set outright, whatever it held before. A file holding only a left key of 8 gives
    // left_percent 8, and top, bottom and right 5 per cent with an absolute 10.
    percent = 5;
    absolute = 10;
  }
}

using t_layout_print = t_layout_print_options;
// print_margins is nested as a record under its own key.
constexpr t_field<t_layout_print> k_layout_print_fields[] = {
    integer_field("sheets_per_page_horizontal", &t_layout_print::sheets_per_page_horizontal, 1, 1),
    integer_field("sheets_per_page_vertical", &t_layout_print::sheets_per_page_vertical, 1, 1),
    flag_field("print_only_usable_parts", &t_layout_print::print_only_usable_parts, false, false),
    flag_field("fill_wastes", &t_layout_print::fill_wastes, true, true),
    real_field("print_magnification", &t_layout_print::print_magnification, 100.0, 100.0),
    record_field<&t_layout_print::print_margins>("print_margins"),
};

using t_dxf = t_dxf_export_options;
constexpr t_field<t_dxf> k_dxf_fields[] = {
    flag_field("export_sheet_size", &t_dxf::export_sheet_size, true, true),
    flag_field("export_parts_size", &t_dxf::export_parts_size, true, true),
    flag_field("export_parts_label", &t_dxf::export_parts_label, false, false),
    flag_field("export_sheet_label", &t_dxf::export_sheet_label, true, true),
    flag_field("export_sheet", &t_dxf::export_sheet, true, true),
    flag_field("export_sheet_quantity", &t_dxf::export_sheet_quantity, true, true),
    integer_field("measurement_unit", &t_dxf::measurement_unit, 4, 4),
    real_field("font_height", &t_dxf::font_height, 50.0, 50.0),
    text_field("text_layer_name", &t_dxf::text_layer_name, "0", "0"),
    text_field("sheet_layer_name", &t_dxf::sheet_layer_name, "0", "0"),
    text_field("parts_layer_name", &t_dxf::parts_layer_name, "0", "0"),
    flag_field("export_all_diagrams", &t_dxf::export_all_diagrams, false, false),
    flag_field("export_all_diagrams_in_one_file", &t_dxf::export_all_diagrams_in_one_file, false,
               false),
    flag_field("export_customer_name", &t_dxf::export_customer_name, false, true),
};

constexpr t_field<t_company_info> k_company_fields[] = {
    text_field("name", &t_company_info::name, "", ""),
    text_field("address_line1", &t_company_info::address_line1, "", ""),
    text_field("address_line2", &t_company_info::address_line2, "", ""),
    // The file format writes the city but never reads it: a loaded record keeps its own.
    write_only(text_field("city", &t_company_info::city, "", "")),
    text_field("zip", &t_company_info::zip, "", ""),
    text_field("email", &t_company_info::email, "", ""),
    text_field("phone", &t_company_info::phone, "", ""),
};

using t_settings = t_interface_settings;
// The top-level table: plain settings plus a record_field entry for every nested option record, so
// walking this table covers the whole settings tree.
constexpr t_field<t_settings> k_settings_fields[] = {
    integer_field("line_thickness_cuts", &t_settings::line_thickness_cuts, 1, 1),
    integer_field("line_thickness_edge_bands", &t_settings::line_thickness_edge_bands, 1, 1),
    record_field<&t_settings::show_info_1d>("show_info_1d"),
    record_field<&t_settings::show_info_2d>("show_info_2d"),
    flag_field("display_the_size_for_small_waste", &t_settings::display_the_size_for_small_waste,
               true, true),
    record_field<&t_settings::font>("font"),
    // The grid font's own size is set by reset after the table's.
    record_field<&t_settings::font_grid>("font_grid"),
    record_field<&t_settings::font_print>("font_print"),
    flag_field("group_similar_layout", &t_settings::group_similar_layout, true, true),
    flag_field("show_edge_band_setting_in_new_window",
               &t_settings::show_edge_band_setting_in_new_window, false, false),
    flag_field("show_trim_setting_in_new_window", &t_settings::show_trim_setting_in_new_window,
               false, false),
    flag_field("group_parts_after_loading_from_file",
               &t_settings::group_parts_after_loading_from_file, false, false),
    flag_field("show_grinding_setting_in_new_window",
               &t_settings::show_grinding_setting_in_new_window, false, false),
    flag_field("same_grinding_for_all_edges", &t_settings::same_grinding_for_all_edges, false,
               false),
    flag_field("same_edge_bands_for_all_edges", &t_settings::same_edge_bands_for_all_edges, false,
               false),
    flag_field("same_trim_for_all_edges", &t_settings::same_trim_for_all_edges, false, false),
    flag_field("mirror", &t_settings::mirror, true, true),
    flag_field("move_pieces", &t_settings::move_pieces, false, false),
    kept_when_missing(integer_field("image_margin_2d", &t_settings::image_margin_2d, 20, 20)),
    kept_when_missing(integer_field("image_margin_1d", &t_settings::image_margin_1d, 20, 20)),
    integer_field("image_size_to_file", &t_settings::image_size_to_file, 720, 720),
    integer_field("save_image_filter_index", &t_settings::save_image_filter_index, 0, 0),
    flag_field("save_all_images", &t_settings::save_all_images, false, false),
    // Written but never read: the record keeps its own.
    write_only(integer_field("cell_margin", &t_settings::cell_margin, 1, 1)),
    write_only(integer_field("design_margin", &t_settings::design_margin, 5, 5)),
    flag_field("group_identical_parts_in_a_single_row",
               &t_settings::group_identical_parts_in_a_single_row, false, false),
    text_field("language", &t_settings::language, "English", "English"),
    record_field<&t_settings::my_company>("my_company"),
    record_field<&t_settings::print_statistics_options_1d>("print_statistics_options_1d"),
    record_field<&t_settings::print_statistics_options_2d>("print_statistics_options_2d"),
    record_field<&t_settings::print_statistics_options_true_shape>(
        "print_statistics_options_true_shape"),
    record_field<&t_settings::print_statistics_options_extra>("print_statistics_options_extra"),
    record_field<&t_settings::print_options>("print_options"),
    record_field<&t_settings::dxf_export_options>("dxf_export_options"),
};
}  // namespace

// --- t_display_options_1d

t_display_options_1d::t_display_options_1d() { reset(); }
void t_display_options_1d::reset() { reset_fields(*this, k_display_1d_fields); }
bool t_display_options_1d::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_display_1d_fields);
}
// Returns true whatever the node holds, so a caller cannot tell a missing or empty element from
// this result.
bool t_display_options_1d::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_display_1d_fields);
  return true;
}

// --- t_display_options_2d

t_display_options_2d::t_display_options_2d() { reset(); }
void t_display_options_2d::reset() { reset_fields(*this, k_display_2d_fields); }
bool t_display_options_2d::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_display_2d_fields);
}
bool t_display_options_2d::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_display_2d_fields);
  return true;
}

// --- t_statistics_print_options

t_statistics_print_options::t_statistics_print_options() { reset(); }
void t_statistics_print_options::reset() { reset_fields(*this, k_statistics_fields); }

void t_statistics_print_options::clear() {
  // Writes through each entry's flag pointer directly, not through the field helpers;
  // count_selected returns 0 afterwards.
  for (const auto& field : k_statistics_fields) this->*field.flag = false;
}

int32_t t_statistics_print_options::count_selected() const {
  int32_t count = 0;
  // Counts the true flags over the whole table, so adding a statistics entry raises the largest
  // value this can return.
  for (const auto& field : k_statistics_fields) count += this->*field.flag ? 1 : 0;
  return count;
}

bool t_statistics_print_options::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_statistics_fields);
}
bool t_statistics_print_options::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_statistics_fields);
  return true;
}

// --- t_print_margins

t_print_margins::t_print_margins() { reset(); }

void t_print_margins::reset() {
  // Both the absolute margin and the percentage of each side get k_default_margin here, whereas a
  // side missing from a file gets an absolute 10.
  for (const auto& side : k_margin_sides)
    this->*side.absolute = this->*side.percent = k_default_margin;
}

void t_print_margins::to_pixels(int32_t width, int32_t height) {
  // Left and right are taken from the width, top and bottom from the height, and the percentages
  // stay as they are, so repeated calls with one size give one result. A 2000 by 1000 page at 5
  // per cent gives 100 for left and right and 50 for top and bottom.
  left = percent_of(width, left_percent);
  right = percent_of(width, right_percent);
  top = percent_of(height, top_percent);
  bottom = percent_of(height, bottom_percent);
}

// Every percentage first, then every absolute margin.
bool t_print_margins::save_xml(pugi::xml_node node) const {
  // Each append runs before && ok, so a failure does not stop the remaining keys, and the result
  // is false if any failed. The percentage keys written here are what load_margin_side takes as
  // the newer layout.
  bool ok = true;
  for (const auto& side : k_margin_sides)
    ok = append_int_value(node, side.percent_key, this->*side.percent) && ok;
  for (const auto& side : k_margin_sides)
    ok = append_int_value(node, side.key, this->*side.absolute) && ok;
  return ok;
}

bool t_print_margins::load_xml(pugi::xml_node node) {
  // Each side is resolved on its own, so one file may mix sides in the newer layout, sides in the
  // older one and missing sides.
  for (const auto& side : k_margin_sides) load_margin_side(node, side, *this);
  return true;
}

// --- t_layout_print_options

t_layout_print_options::t_layout_print_options() { reset(); }
void t_layout_print_options::reset() { reset_fields(*this, k_layout_print_fields); }
bool t_layout_print_options::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_layout_print_fields);
}
bool t_layout_print_options::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_layout_print_fields);
  return true;
}

// --- t_dxf_export_options

t_dxf_export_options::t_dxf_export_options() { reset(); }
void t_dxf_export_options::reset() { reset_fields(*this, k_dxf_fields); }
bool t_dxf_export_options::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_dxf_fields);
}
bool t_dxf_export_options::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_dxf_fields);
  return true;
}

// --- t_company_info

t_company_info::t_company_info() { reset(); }
void t_company_info::reset() { reset_fields(*this, k_company_fields); }
bool t_company_info::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_company_fields);
}
bool t_company_info::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_company_fields);
  return true;
}

// --- t_interface_settings

t_interface_settings::t_interface_settings() { reset(); }

void t_interface_settings::reset() {
  reset_fields(*this, k_settings_fields);
  // Since the constructor calls reset, a newly built t_interface_settings already has this grid
  // font size.
  font_grid.size = 14;
}

bool t_interface_settings::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_settings_fields);
}

bool t_interface_settings::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_settings_fields);
  return true;
}

bool t_interface_settings::save_file(const char* path) const {
  // A null or empty path fails before anything is built.
  if (!path || !*path) return false;
  // Declared before the document is built, so it stays alive through save_xml and the write and
  // ends when the function returns.
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("data");
  pugi::xml_node settings = data.append_child("interface_settings");
  // A failed append yields a null node, caught here. A failed save_xml also returns before the
  // write, so the file on disk is left as it was.
  if (!settings || !save_xml(settings)) return false;
  return save_xml_document_atomically(document, path);
}

bool t_interface_settings::load_file(const char* path) {
  pugi::xml_document document;
  // A file that cannot be loaded returns false with every setting unchanged.
  if (!load_xml_file(document, path)) return false;
  // child returns a null node for a missing element, so a missing data or interface_settings
  // element shows up here as a null settings node rather than as an error.
  pugi::xml_node settings = document.child("data").child("interface_settings");
  if (!settings) return false;
  // Created only after parsing, so it covers load_xml reading the values but not the parse itself.
  t_c_numeric_locale c_locale;
  // load_xml always returns true, so the call succeeds from here. Nothing is reset first, so the
  // tables handle keys the file lacks starting from the current values.
  return load_xml(settings);
}

// A qsort-style comparator that puts larger values first: 1.5, 3, 2 sort as 3, 2, 1.5. A NaN is
// neither less nor greater than any value, so it compares equal to everything.
int compare_doubles_descending(const void* a, const void* b) {
  const double x = *static_cast<const double*>(a);
  const double y = *static_cast<const double*>(b);
  if (x < y) return 1;
  if (x > y) return -1;
  return 0;
}

int compare_ints(const void* a, const void* b) {
  // With x 2,000,000,000 and y -2,000,000,000 the difference is 4,000,000,000, which saturates to
  // 2147483647; it stays positive, so x sorts after y.
  const int64_t x = *static_cast<const int32_t*>(a);
  const int64_t y = *static_cast<const int32_t*>(b);
  // The difference of values far apart and of opposite sign would wrap round and turn the order
  // over; held within the 32-bit range it keeps its sign.
  return saturate_to_int32(x - y);
}
