/*
 * Describes the interface layout as one table of field entries (flags, integers and column-width
 * lists) and drives construction, start-up values, saving and loading from that table through the
 * generic field helpers. Width lists are record fields whose reset, save and load width_list
 * builds per member, writing one "w<k>" child per entry in use. Saving filters keys by a bit mask
 * of three groups, while loading reads every key. Because a width list loads only the entries it
 * already has and the constructor leaves every list empty, set_start_up_layout must run before
 * load_xml on a freshly constructed layout for any width to be read.
 */
#include "data/interface_layout.h"

#include <pugixml.hpp>

#include <cstdio>
#include <type_traits>

#include "core/xml_values.h"
#include "data/field_table.h"

namespace {
// Which keys a save writes besides those it always writes.
constexpr unsigned k_linear_group = 1;
// Distinct bits, so any mix of the three groups fits in one mask; see save_xml.
constexpr unsigned k_rectangular_group = 2;
constexpr unsigned k_shape_group = 4;

// A count outside 0..capacity can only come from a bug elsewhere; never step past the array.
template <int32_t n>
int32_t entries_in_use(const t_column_widths<n>& list) {
  // With n 5, a count of -3 gives 0, 7 gives 5 and 4 gives 4.
  return list.count < 0 ? 0 : (list.count > n ? n : list.count);
}

// Index 0 gives "w0" and 12 gives "w12"; sixteen characters hold the prefix, any int32 index and
// the terminator.
void entry_key(int32_t k, char (&key)[16]) {
  snprintf(key, sizeof key, "w%d", static_cast<int>(k));
}

template <int32_t n>
bool save_widths(pugi::xml_node list, const t_column_widths<n>& widths) {
  bool ok = true;
  for (int32_t k = 0; k < entries_in_use(widths); ++k) {
    char key[16];
    entry_key(k, key);
    // The append is evaluated before && ok, so a failed entry does not stop the later ones from
    // being written; the result is false if any append failed.
    ok = append_int_value(list, key, widths.widths[k]) && ok;
  }
  return ok;
}

// Fills only the entries the list already has; an entry the file lacks keeps its width.
template <int32_t n>
void load_widths(pugi::xml_node list, t_column_widths<n>& widths) {
  // Entries past count are never read, even when the file holds more children, so a list with
  // count 0 loads nothing.
  for (int32_t k = 0; k < entries_in_use(widths); ++k) {
    char key[16];
    entry_key(k, key);
    widths.widths[k] = read_int_value(list, key, widths.widths[k]);
  }
}

// A width list: an element of its own with one child per entry in use. Its default is the start-up
// list: the widths given, as many entries as there are widths.
template <auto member, int32_t... widths>
constexpr t_field<t_interface_layout> width_list(const char* key) {
  t_field<t_interface_layout> field;
  field.key = key;
  field.kind = t_field_kind::record;
  field.when_missing = t_when_missing::keep;
  field.reset_record = [](t_interface_layout& layout) {
    auto& list = layout.*member;
    // A table entry with more widths than the member's capacity fails to compile instead of
    // writing past widths.
    static_assert(sizeof...(widths) <= std::remove_reference_t<decltype(list)>::capacity,
                  "more widths than entries");
    // The leading 0 keeps the array non-empty when no widths are given, since a zero-length array
    // is ill-formed; the real widths start at index 1, hence k + 1 below. For PartsColsWidth,
    // count becomes 6 and the widths 30, 65, 65, 65, 65, 65.
    const int32_t start_up[] = {0, widths...};
    list.count = sizeof...(widths);
    for (int32_t k = 0; k < list.count; ++k) list.widths[k] = start_up[k + 1];
  };
  field.save_record = [](const t_interface_layout& layout, pugi::xml_node list) {
    return save_widths(list, layout.*member);
  };
  field.load_record = [](t_interface_layout& layout, pugi::xml_node list) {
    load_widths(list, layout.*member);
    // Reports success whatever the file held.
    return true;
  };
  return field;
}

// A list written only when it has entries.
template <auto member>
constexpr t_field<t_interface_layout> width_list_if_used(const char* key) {
  // The predicate reads count unclamped, so any positive count makes the list be written, and
  // entries_in_use then bounds what is written.
  return written_when(width_list<member>(key),
                      [](const t_interface_layout& layout) { return (layout.*member).count > 0; });
}

using t_layout = t_interface_layout;
// The defaults are those of start-up (set_default_layout); the constructor differs in showing the
// stock priority column and in leaving every width list empty.
constexpr t_field<t_layout> k_layout_fields[] = {
    kept_when_missing(flag_field("two_panels", &t_layout::two_panels, false, false)),
    flag_field("show_parts_index_column", &t_layout::show_parts_index_column, false, true),
    flag_field("show_parts_use_it_column", &t_layout::show_parts_use_it_column, true, true),
    flag_field("show_parts_size_columns", &t_layout::show_parts_size_columns, true, true),
    in_group(flag_field("show_parts_shape_column", &t_layout::show_parts_shape_column, false, true),
             k_shape_group),
    in_group(
        flag_field("show_parts_mirror_column", &t_layout::show_parts_mirror_column, false, false),
        k_shape_group),
    flag_field("show_parts_customer_column", &t_layout::show_parts_customer_column, false, true),
    flag_field("show_parts_color_column", &t_layout::show_parts_color_column, false, true),
    in_group(
        flag_field("show_parts_angles_columns", &t_layout::show_parts_angles_columns, false, true),
        k_linear_group),
    in_group(flag_field("show_parts_edge_bands_column", &t_layout::show_parts_edge_bands_column,
                        false, false),
             k_rectangular_group),
    in_group(flag_field("show_parts_grinding_column", &t_layout::show_parts_grinding_column, false,
                        false),
             k_rectangular_group),
    in_group(
        flag_field("show_parts_grain_column", &t_layout::show_parts_grain_column, false, false),
        k_rectangular_group),
    flag_field("show_stock_index_column", &t_layout::show_stock_index_column, false, false),
    flag_field("show_stock_use_it_column", &t_layout::show_stock_use_it_column, true, true),
    flag_field("show_stock_size_columns", &t_layout::show_stock_size_columns, true, true),
    in_group(flag_field("show_stock_shape_column", &t_layout::show_stock_shape_column, false, true),
             k_shape_group),
    flag_field("show_stock_priority_column", &t_layout::show_stock_priority_column, false, true),
    flag_field("show_stock_price_column", &t_layout::show_stock_price_column, true, true),
    flag_field("show_stock_trim_column", &t_layout::show_stock_trim_column, false, false),
    kept_when_missing(integer_field("PartsPanelHeight", &t_layout::PartsPanelHeight, 400, 400)),
    kept_when_missing(integer_field("BasicDataWidth", &t_layout::BasicDataWidth, 500, 500)),
    kept_when_missing(
        integer_field("products_panel_width", &t_layout::products_panel_width, 300, 300)),
    width_list<&t_layout::PartsColsWidth, 30, 65, 65, 65, 65, 65>("PartsColsWidth"),
    width_list<&t_layout::StockColsWidth, 30, 65, 65, 65, 65, 65, 65, 65>("StockColsWidth"),
    in_group(width_list<&t_layout::DemandUtilizationColsWidth1D, 30, 65, 65, 65, 65>(
                 "DemandUtilizationColsWidth1D"),
             k_linear_group),
    in_group(width_list<&t_layout::InventoryUtilizationColsWidth1D, 30, 65, 65, 65, 65, 65, 65>(
                 "InventoryUtilizationColsWidth1D"),
             k_linear_group),
    in_group(
        width_list<&t_layout::ReusedWasteColsWidth1D, 30, 65, 65, 65>("ReusedWasteColsWidth1D"),
        k_linear_group),
    in_group(
        width_list<&t_layout::GarbageWasteColsWidth1D, 30, 65, 65, 65>("GarbageWasteColsWidth1D"),
        k_linear_group),
    in_group(width_list<&t_layout::MaterialStatisticsColsWidth1D, 30, 65, 65, 65, 65, 65, 65, 65>(
                 "MaterialStatisticsColsWidth1D"),
             k_linear_group),
    in_group(width_list<&t_layout::CutsColsWidth1D, 30, 65, 65, 65, 65, 500>("CutsColsWidth1D"),
             k_linear_group),
    in_group(width_list<&t_layout::MiscelColsWidth1D, 200, 200>("MiscelColsWidth1D"),
             k_linear_group),
    in_group(
        width_list<&t_layout::GraphicColsWidth1D, 30, 65, 65, 65, 65, 500>("GraphicColsWidth1D"),
        k_linear_group),
    in_group(width_list<&t_layout::ImportPartsColsWidth>("ImportPartsColsWidth"), k_linear_group),
    in_group(
        width_list_if_used<&t_layout::DemandUtilizationColsWidth2D>("DemandUtilizationColsWidth2D"),
        k_rectangular_group),
    in_group(width_list_if_used<&t_layout::InventoryUtilizationColsWidth2D>(
                 "InventoryUtilizationColsWidth2D"),
             k_rectangular_group),
    in_group(width_list_if_used<&t_layout::ReusedWasteColsWidth2D>("ReusedWasteColsWidth2D"),
             k_rectangular_group),
    in_group(width_list_if_used<&t_layout::GarbageWasteColsWidth2D>("GarbageWasteColsWidth2D"),
             k_rectangular_group),
    in_group(width_list_if_used<&t_layout::MaterialStatisticsColsWidth2D>(
                 "MaterialStatisticsColsWidth2D"),
             k_rectangular_group),
    in_group(width_list_if_used<&t_layout::CutsColsWidth2D>("CutsColsWidth2D"),
             k_rectangular_group),
    in_group(width_list_if_used<&t_layout::MiscelColsWidth2D>("MiscelColsWidth2D"),
             k_rectangular_group),
    in_group(width_list_if_used<&t_layout::DiagramColsWidth2D>("DiagramColsWidth2D"),
             k_rectangular_group),
    width_list_if_used<&t_layout::edge_bands_stats_cols_width>("edge_bands_stats_cols_width"),
    width_list_if_used<&t_layout::extra_components_stats_cols_width>(
        "extra_components_stats_cols_width"),
    width_list_if_used<&t_layout::misc_extra_stats_cols_width>("misc_extra_stats_cols_width"),
    width_list_if_used<&t_layout::products_cols_width>("products_cols_width"),
    width_list_if_used<&t_layout::products_PartsColsWidth>("products_PartsColsWidth"),
    in_group(width_list<&t_layout::ManualPolygonColsWidth>("ManualPolygonColsWidth"),
             k_shape_group),
    kept_when_missing(
        integer_field("OpenDemandFilterIndex", &t_layout::OpenDemandFilterIndex, 1, 1)),
    kept_when_missing(
        integer_field("SaveDemandFilterIndex", &t_layout::SaveDemandFilterIndex, 1, 1)),
    kept_when_missing(
        integer_field("OpenInventoryFilterIndex", &t_layout::OpenInventoryFilterIndex, 1, 1)),
};

// Start-up gives every flag but the stock price flag, and every width list, its default; the sizes,
// the filter indexes and the price flag keep what the constructor gave them.
bool set_at_start_up(const t_field<t_layout>& field) {
  // Integer entries are the sizes and filter indexes. field.flag points at the member of a flag
  // entry, so the comparison leaves out the price flag alone; show_stock_trim_column is reset,
  // PartsPanelHeight is not.
  return field.kind != t_field_kind::integer && field.flag != &t_layout::show_stock_price_column;
}
}  // namespace

// Record entries are skipped, so every width list keeps the count 0 its own constructor gave it.
t_interface_layout::t_interface_layout() {
  for (const auto& field : k_layout_fields)
    if (field.kind != t_field_kind::record) reset_field(*this, field);
  // Set after the loop, because the loop gives this flag the table's value.
  show_stock_priority_column = true;
}

bool t_interface_layout::save_xml(pugi::xml_node node, bool linear_group, bool rectangular_group,
                                  bool shape_group) const {
  // Linear and shape groups without rectangular give 1 | 4 = 5: ReusedWasteColsWidth1D can be
  // written, show_parts_grain_column is skipped, and keys outside any group are written either
  // way.
  const unsigned groups = (linear_group ? k_linear_group : 0) |
                          (rectangular_group ? k_rectangular_group : 0) |
                          (shape_group ? k_shape_group : 0);
  return save_fields(node, *this, k_layout_fields, groups);
}

bool t_interface_layout::load_xml(pugi::xml_node node) {
  // The groups play no part here: every key in the table is looked for, whatever a save wrote.
  load_fields(node, *this, k_layout_fields);
  return true;
}

void set_start_up_layout(t_interface_layout& layout) {
  // Fields that fail set_at_start_up keep what they hold. On a loaded layout this keeps the sizes,
  // filter indexes and price flag but overwrites the other flags and restores the start-up widths
  // and counts.
  for (const auto& field : k_layout_fields)
    if (set_at_start_up(field)) reset_field(layout, field);
}
