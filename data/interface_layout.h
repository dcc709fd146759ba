// The window layout kept in interface.xml: splitter positions, panel sizes, which columns
// the grids show, the column widths of every grid and the file-filter choices. The XML
// keys of the sizes, width lists and filter indexes are UpperCamelCase, as in the files
// that exist.
#pragma once
#include <cstdint>

namespace pugi {
class xml_node;
}

// A grid's widths in pixels: entry 0 is the row-label width, entry i + 1 the width of
// column i. count never exceeds capacity and is set by the program, never by a file.
template <int32_t capacity_value>
class t_column_widths {
 public:
  static constexpr int32_t capacity = capacity_value;
  int32_t count;
  int32_t widths[capacity_value];

  t_column_widths() : count(0), widths() {}
};

class t_interface_layout {
 public:
  bool two_panels;
  int32_t PartsPanelHeight;  // splitter between the parts and the stock panel
  int32_t BasicDataWidth;    // splitter between the data panels and the results
  int32_t products_panel_width;
  bool show_parts_index_column;
  bool show_parts_grain_column;
  bool show_parts_edge_bands_column;
  bool show_parts_grinding_column;
  bool show_parts_customer_column;
  bool show_parts_use_it_column;
  bool show_parts_color_column;
  bool show_parts_angles_columns;
  bool show_parts_shape_column;
  bool show_parts_mirror_column;
  bool show_parts_size_columns;
  bool show_stock_index_column;
  bool show_stock_shape_column;
  bool show_stock_size_columns;
  bool show_stock_priority_column;
  bool show_stock_price_column;
  bool show_stock_trim_column;
  bool show_stock_use_it_column;
  t_column_widths<23> PartsColsWidth;
  t_column_widths<16> StockColsWidth;
  t_column_widths<5> products_cols_width;
  t_column_widths<23> products_PartsColsWidth;
  t_column_widths<23> DemandUtilizationColsWidth1D;
  t_column_widths<16> InventoryUtilizationColsWidth1D;
  t_column_widths<5> ReusedWasteColsWidth1D;
  t_column_widths<5> GarbageWasteColsWidth1D;
  t_column_widths<11> MaterialStatisticsColsWidth1D;
  t_column_widths<8> CutsColsWidth1D;
  t_column_widths<2> MiscelColsWidth1D;
  t_column_widths<8> GraphicColsWidth1D;
  t_column_widths<23> DemandUtilizationColsWidth2D;
  t_column_widths<16> InventoryUtilizationColsWidth2D;
  t_column_widths<5> ReusedWasteColsWidth2D;
  t_column_widths<5> GarbageWasteColsWidth2D;
  t_column_widths<12> MaterialStatisticsColsWidth2D;
  t_column_widths<8> CutsColsWidth2D;
  t_column_widths<2> MiscelColsWidth2D;
  t_column_widths<8> DiagramColsWidth2D;
  t_column_widths<4> edge_bands_stats_cols_width;
  t_column_widths<5> extra_components_stats_cols_width;
  t_column_widths<2> misc_extra_stats_cols_width;
  t_column_widths<19> ImportPartsColsWidth;
  t_column_widths<7> ManualPolygonColsWidth;
  int32_t OpenDemandFilterIndex;
  int32_t SaveDemandFilterIndex;
  int32_t OpenInventoryFilterIndex;

  // Sizes, filter indexes, the stock priority and price flags; every width list empty.
  // The other flags start at their set_default_layout values.
  t_interface_layout();

  // Appends the layout keys; the groups choose the keys of linear results, rectangular
  // results and shapes.
  bool save_xml(pugi::xml_node node, bool linear_group, bool rectangular_group,
                bool shape_group) const;
  // Reads every key whatever the groups. A width list fills only the entries it already
  // has; a missing flag takes the value the file format gives it. Always true.
  bool load_xml(pugi::xml_node node);
};

// The start-up flags and width lists.
void set_start_up_layout(t_interface_layout& layout);
