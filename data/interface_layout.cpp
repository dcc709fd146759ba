#include "data/interface_layout.h"

#include <pugixml.hpp>

#include <cstdio>
#include <initializer_list>

#include "core/xml_values.h"
#include "data/interface_file.h"
#include "data/the_interface_file.h"

namespace {
bool save_widths(pugi::xml_node node, const char* key, const int32_t* widths, int32_t count) {
  pugi::xml_node list = node.append_child(key);
  if (!list) return false;
  bool ok = true;
  for (int32_t k = 0; k < count; ++k) {
    char entry_key[16];
    snprintf(entry_key, sizeof entry_key, "w%d", static_cast<int>(k));
    ok = append_int_value(list, entry_key, widths[k]) && ok;
  }
  return ok;
}

void load_widths(pugi::xml_node node, const char* key, int32_t* widths, int32_t count) {
  pugi::xml_node list = node.child(key);
  if (!list) return;
  for (int32_t k = 0; k < count; ++k) {
    char entry_key[16];
    snprintf(entry_key, sizeof entry_key, "w%d", static_cast<int>(k));
    widths[k] = read_int_value(list, entry_key, widths[k]);
  }
}

// A count outside 0..capacity can only come from a bug elsewhere; never step past the array.
template <int32_t n>
int32_t entries_in_use(const t_column_widths<n>& list) {
  return list.count < 0 ? 0 : (list.count > n ? n : list.count);
}

template <int32_t n>
bool save_list(pugi::xml_node node, const char* key, const t_column_widths<n>& list) {
  return save_widths(node, key, list.widths, entries_in_use(list));
}

template <int32_t n>
bool save_list_if_used(pugi::xml_node node, const char* key, const t_column_widths<n>& list) {
  return list.count > 0 ? save_list(node, key, list) : true;
}

template <int32_t n>
void load_list(pugi::xml_node node, const char* key, t_column_widths<n>& list) {
  load_widths(node, key, list.widths, entries_in_use(list));
}

template <int32_t n>
void set_list(t_column_widths<n>& list, std::initializer_list<int32_t> widths) {
  static_assert(n > 0, "");
  list.count = 0;
  for (int32_t width : widths) {
    if (list.count == n) break;
    list.widths[list.count++] = width;
  }
}

template <int32_t n>
void clear_list(t_column_widths<n>& list) {
  list.count = 0;
}

void set_default_flags(t_interface_layout& layout) {
  layout.two_panels = false;
  layout.show_parts_index_column = false;
  layout.show_parts_grain_column = false;
  layout.show_parts_edge_bands_column = false;
  layout.show_parts_grinding_column = false;
  layout.show_parts_customer_column = false;
  layout.show_parts_use_it_column = true;
  layout.show_parts_color_column = false;
  layout.show_parts_angles_columns = false;
  layout.show_parts_shape_column = false;
  layout.show_parts_mirror_column = false;
  layout.show_parts_size_columns = true;
  layout.show_stock_index_column = false;
  layout.show_stock_shape_column = false;
  layout.show_stock_size_columns = true;
  layout.show_stock_priority_column = false;
  layout.show_stock_trim_column = false;
  layout.show_stock_use_it_column = true;
}
}  // namespace

t_interface_layout::t_interface_layout()
    : PartsPanelHeight(400),
      BasicDataWidth(500),
      products_panel_width(300),
      OpenDemandFilterIndex(1),
      SaveDemandFilterIndex(1),
      OpenInventoryFilterIndex(1) {
  set_default_flags(*this);
  show_stock_priority_column = true;
  show_stock_price_column = true;
}

bool t_interface_layout::save_xml(pugi::xml_node node, bool linear_group, bool rectangular_group,
                                  bool shape_group) const {
  bool ok = append_flag_value(node, "two_panels", two_panels);
  ok = append_flag_value(node, "show_parts_index_column", show_parts_index_column) && ok;
  ok = append_flag_value(node, "show_parts_use_it_column", show_parts_use_it_column) && ok;
  ok = append_flag_value(node, "show_parts_size_columns", show_parts_size_columns) && ok;
  if (shape_group) {
    ok = append_flag_value(node, "show_parts_shape_column", show_parts_shape_column) && ok;
    ok = append_flag_value(node, "show_parts_mirror_column", show_parts_mirror_column) && ok;
  }
  ok = append_flag_value(node, "show_parts_customer_column", show_parts_customer_column) && ok;
  ok = append_flag_value(node, "show_parts_color_column", show_parts_color_column) && ok;
  if (linear_group) {
    ok = append_flag_value(node, "show_parts_angles_columns", show_parts_angles_columns) && ok;
  }
  if (rectangular_group) {
    ok =
        append_flag_value(node, "show_parts_edge_bands_column", show_parts_edge_bands_column) && ok;
    ok = append_flag_value(node, "show_parts_grinding_column", show_parts_grinding_column) && ok;
    ok = append_flag_value(node, "show_parts_grain_column", show_parts_grain_column) && ok;
  }
  ok = append_flag_value(node, "show_stock_index_column", show_stock_index_column) && ok;
  ok = append_flag_value(node, "show_stock_use_it_column", show_stock_use_it_column) && ok;
  ok = append_flag_value(node, "show_stock_size_columns", show_stock_size_columns) && ok;
  if (shape_group) {
    ok = append_flag_value(node, "show_stock_shape_column", show_stock_shape_column) && ok;
  }
  ok = append_flag_value(node, "show_stock_priority_column", show_stock_priority_column) && ok;
  ok = append_flag_value(node, "show_stock_price_column", show_stock_price_column) && ok;
  ok = append_flag_value(node, "show_stock_trim_column", show_stock_trim_column) && ok;
  ok = append_int_value(node, "PartsPanelHeight", PartsPanelHeight) && ok;
  ok = append_int_value(node, "BasicDataWidth", BasicDataWidth) && ok;
  ok = append_int_value(node, "products_panel_width", products_panel_width) && ok;
  ok = save_list(node, "PartsColsWidth", PartsColsWidth) && ok;
  ok = save_list(node, "StockColsWidth", StockColsWidth) && ok;
  if (linear_group) {
    ok = save_list(node, "DemandUtilizationColsWidth1D", DemandUtilizationColsWidth1D) && ok;
    ok = save_list(node, "InventoryUtilizationColsWidth1D", InventoryUtilizationColsWidth1D) && ok;
    ok = save_list(node, "ReusedWasteColsWidth1D", ReusedWasteColsWidth1D) && ok;
    ok = save_list(node, "GarbageWasteColsWidth1D", GarbageWasteColsWidth1D) && ok;
    ok = save_list(node, "MaterialStatisticsColsWidth1D", MaterialStatisticsColsWidth1D) && ok;
    ok = save_list(node, "CutsColsWidth1D", CutsColsWidth1D) && ok;
    ok = save_list(node, "MiscelColsWidth1D", MiscelColsWidth1D) && ok;
    ok = save_list(node, "GraphicColsWidth1D", GraphicColsWidth1D) && ok;
    ok = save_list(node, "ImportPartsColsWidth", ImportPartsColsWidth) && ok;
  }
  if (rectangular_group) {
    ok =
        save_list_if_used(node, "DemandUtilizationColsWidth2D", DemandUtilizationColsWidth2D) && ok;
    ok = save_list_if_used(node, "InventoryUtilizationColsWidth2D",
                           InventoryUtilizationColsWidth2D) &&
         ok;
    ok = save_list_if_used(node, "ReusedWasteColsWidth2D", ReusedWasteColsWidth2D) && ok;
    ok = save_list_if_used(node, "GarbageWasteColsWidth2D", GarbageWasteColsWidth2D) && ok;
    ok = save_list_if_used(node, "MaterialStatisticsColsWidth2D", MaterialStatisticsColsWidth2D) &&
         ok;
    ok = save_list_if_used(node, "CutsColsWidth2D", CutsColsWidth2D) && ok;
    ok = save_list_if_used(node, "MiscelColsWidth2D", MiscelColsWidth2D) && ok;
    ok = save_list_if_used(node, "DiagramColsWidth2D", DiagramColsWidth2D) && ok;
  }
  ok = save_list_if_used(node, "edge_bands_stats_cols_width", edge_bands_stats_cols_width) && ok;
  ok = save_list_if_used(node, "extra_components_stats_cols_width",
                         extra_components_stats_cols_width) &&
       ok;
  ok = save_list_if_used(node, "misc_extra_stats_cols_width", misc_extra_stats_cols_width) && ok;
  ok = save_list_if_used(node, "products_cols_width", products_cols_width) && ok;
  ok = save_list_if_used(node, "products_PartsColsWidth", products_PartsColsWidth) && ok;
  if (shape_group) {
    ok = save_list(node, "ManualPolygonColsWidth", ManualPolygonColsWidth) && ok;
  }
  ok = append_int_value(node, "OpenDemandFilterIndex", OpenDemandFilterIndex) && ok;
  ok = append_int_value(node, "SaveDemandFilterIndex", SaveDemandFilterIndex) && ok;
  ok = append_int_value(node, "OpenInventoryFilterIndex", OpenInventoryFilterIndex) && ok;
  return ok;
}

bool t_interface_layout::load_xml(pugi::xml_node node) {
  two_panels = read_flag_value(node, "two_panels", two_panels);
  PartsPanelHeight = read_int_value(node, "PartsPanelHeight", PartsPanelHeight);
  BasicDataWidth = read_int_value(node, "BasicDataWidth", BasicDataWidth);
  products_panel_width = read_int_value(node, "products_panel_width", products_panel_width);
  OpenDemandFilterIndex = read_int_value(node, "OpenDemandFilterIndex", OpenDemandFilterIndex);
  SaveDemandFilterIndex = read_int_value(node, "SaveDemandFilterIndex", SaveDemandFilterIndex);
  OpenInventoryFilterIndex =
      read_int_value(node, "OpenInventoryFilterIndex", OpenInventoryFilterIndex);

  load_list(node, "PartsColsWidth", PartsColsWidth);
  load_list(node, "StockColsWidth", StockColsWidth);
  load_list(node, "products_cols_width", products_cols_width);
  load_list(node, "products_PartsColsWidth", products_PartsColsWidth);
  load_list(node, "DemandUtilizationColsWidth1D", DemandUtilizationColsWidth1D);
  load_list(node, "InventoryUtilizationColsWidth1D", InventoryUtilizationColsWidth1D);
  load_list(node, "ReusedWasteColsWidth1D", ReusedWasteColsWidth1D);
  load_list(node, "GarbageWasteColsWidth1D", GarbageWasteColsWidth1D);
  load_list(node, "MaterialStatisticsColsWidth1D", MaterialStatisticsColsWidth1D);
  load_list(node, "CutsColsWidth1D", CutsColsWidth1D);
  load_list(node, "MiscelColsWidth1D", MiscelColsWidth1D);
  load_list(node, "GraphicColsWidth1D", GraphicColsWidth1D);
  load_list(node, "DemandUtilizationColsWidth2D", DemandUtilizationColsWidth2D);
  load_list(node, "InventoryUtilizationColsWidth2D", InventoryUtilizationColsWidth2D);
  load_list(node, "ReusedWasteColsWidth2D", ReusedWasteColsWidth2D);
  load_list(node, "GarbageWasteColsWidth2D", GarbageWasteColsWidth2D);
  load_list(node, "MaterialStatisticsColsWidth2D", MaterialStatisticsColsWidth2D);
  load_list(node, "CutsColsWidth2D", CutsColsWidth2D);
  load_list(node, "MiscelColsWidth2D", MiscelColsWidth2D);
  load_list(node, "DiagramColsWidth2D", DiagramColsWidth2D);
  load_list(node, "edge_bands_stats_cols_width", edge_bands_stats_cols_width);
  load_list(node, "extra_components_stats_cols_width", extra_components_stats_cols_width);
  load_list(node, "misc_extra_stats_cols_width", misc_extra_stats_cols_width);
  load_list(node, "ImportPartsColsWidth", ImportPartsColsWidth);
  load_list(node, "ManualPolygonColsWidth", ManualPolygonColsWidth);

  show_parts_index_column = read_flag_value(node, "show_parts_index_column", true);
  show_parts_size_columns = read_flag_value(node, "show_parts_size_columns", true);
  show_parts_angles_columns = read_flag_value(node, "show_parts_angles_columns", true);
  show_parts_shape_column = read_flag_value(node, "show_parts_shape_column", true);
  show_parts_customer_column = read_flag_value(node, "show_parts_customer_column", true);
  show_parts_color_column = read_flag_value(node, "show_parts_color_column", true);
  show_parts_use_it_column = read_flag_value(node, "show_parts_use_it_column", true);
  show_stock_size_columns = read_flag_value(node, "show_stock_size_columns", true);
  show_stock_use_it_column = read_flag_value(node, "show_stock_use_it_column", true);
  show_stock_shape_column = read_flag_value(node, "show_stock_shape_column", true);
  show_stock_priority_column = read_flag_value(node, "show_stock_priority_column", true);
  show_stock_price_column = read_flag_value(node, "show_stock_price_column", true);
  show_parts_grain_column = read_flag_value(node, "show_parts_grain_column", false);
  show_parts_mirror_column = read_flag_value(node, "show_parts_mirror_column", false);
  show_parts_edge_bands_column = read_flag_value(node, "show_parts_edge_bands_column", false);
  show_parts_grinding_column = read_flag_value(node, "show_parts_grinding_column", false);
  show_stock_index_column = read_flag_value(node, "show_stock_index_column", false);
  show_stock_trim_column = read_flag_value(node, "show_stock_trim_column", false);
  return true;
}

bool set_default_layout(t_interface_file& file) {
  t_interface_layout* layout = file.interface_layout;
  if (!layout) return false;
  set_default_flags(*layout);
  set_list(layout->PartsColsWidth, {30, 65, 65, 65, 65, 65});
  set_list(layout->StockColsWidth, {30, 65, 65, 65, 65, 65, 65, 65});
  clear_list(layout->products_cols_width);
  clear_list(layout->products_PartsColsWidth);
  set_list(layout->DemandUtilizationColsWidth1D, {30, 65, 65, 65, 65});
  set_list(layout->InventoryUtilizationColsWidth1D, {30, 65, 65, 65, 65, 65, 65});
  set_list(layout->ReusedWasteColsWidth1D, {30, 65, 65, 65});
  set_list(layout->GarbageWasteColsWidth1D, {30, 65, 65, 65});
  set_list(layout->MaterialStatisticsColsWidth1D, {30, 65, 65, 65, 65, 65, 65, 65});
  set_list(layout->CutsColsWidth1D, {30, 65, 65, 65, 65, 500});
  set_list(layout->MiscelColsWidth1D, {200, 200});
  set_list(layout->GraphicColsWidth1D, {30, 65, 65, 65, 65, 500});
  clear_list(layout->DemandUtilizationColsWidth2D);
  clear_list(layout->InventoryUtilizationColsWidth2D);
  clear_list(layout->ReusedWasteColsWidth2D);
  clear_list(layout->GarbageWasteColsWidth2D);
  clear_list(layout->MaterialStatisticsColsWidth2D);
  clear_list(layout->CutsColsWidth2D);
  clear_list(layout->MiscelColsWidth2D);
  clear_list(layout->DiagramColsWidth2D);
  clear_list(layout->edge_bands_stats_cols_width);
  clear_list(layout->extra_components_stats_cols_width);
  clear_list(layout->misc_extra_stats_cols_width);
  clear_list(layout->ImportPartsColsWidth);
  clear_list(layout->ManualPolygonColsWidth);
  return true;
}

bool set_default_layout() { return set_default_layout(the_interface_file); }
