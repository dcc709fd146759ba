// Everything interface.xml holds, and the state kept beside it: the interface settings, the
// two adhesive-label settings, the window layout, five import column orders, first_start,
// the grid column tables (set at start-up, never stored) and the running version text
// (never stored).
#pragma once
#include <cstdint>

#include "core/text.h"
#include "data/grid_columns.h"
#include "data/interface_layout.h"
#include "data/interface_settings.h"
#include "data/label_print_settings.h"

namespace pugi {
class xml_node;
}

// For an import of parts, stock, edge bands, extra components or sheet and bar materials:
// which field each column of the imported data goes to.
class t_import_order {
 public:
  int32_t* entries;  // owned, null when empty
  int32_t count;

  t_import_order();
  ~t_import_order();
  t_import_order(const t_import_order&) = delete;
  t_import_order& operator=(const t_import_order&) = delete;

  void clear();
  // Replaces the entries by new_count entries of -1 (none for 0 or less).
  void set_count(int32_t new_count);
  // Appends count and the entries i0, i1, ...
  bool save_xml(pugi::xml_node node) const;
  // Replaces the entries by those of node; a missing entry reads as -1. The count is held
  // to 0..max_count, so a damaged count cannot ask for a huge array.
  bool load_xml(pugi::xml_node node, int32_t max_count);
};

class t_interface_file {
 public:
  t_parts_columns parts_columns[4];
  t_stock_columns stock_columns[4];
  t_waste_columns waste_columns[4];
  t_edge_band_columns edge_band_columns[2];
  t_extra_component_columns extra_component_columns[2];
  t_sheet_bar_columns sheet_bar_columns[2];
  t_cuts_columns cuts_columns[2];
  t_material_statistics_columns material_statistics_columns[3];
  t_misc_statistics_columns misc_statistics_columns[3];
  t_diagram_columns diagram_columns[1];
  t_manual_polygon_columns manual_polygon_columns[1];
  t_import_order import_parts_order;
  t_import_order import_stock_order;
  t_import_order import_edge_bands_order;
  t_import_order import_extra_components_order;
  t_import_order import_sheets_bars_order;
  t_interface_settings interface_settings;
  t_interface_layout* interface_layout;  // not owned; attached by start-up
  t_label_print_settings demand_labels;
  t_label_print_settings inventory_labels;
  t_string program_version;
  bool first_start;

  t_interface_file();
  ~t_interface_file();
  t_interface_file(const t_interface_file&) = delete;
  t_interface_file& operator=(const t_interface_file&) = delete;

  // Every column table to its constructed positions; the import orders empty.
  void reset_columns();
  void clear_import_orders();

  // Writes interface.xml atomically under the "C" numeric locale: interface settings with
  // the label settings, the layout when one is attached (only the chosen key groups), the
  // import orders and first_start. False, the old file kept, when it cannot be written.
  bool save_file(const char* path, bool linear_group, bool rectangular_group,
                 bool shape_group) const;
  // Reads what the file holds over the current values; a key the file does not mention
  // keeps or takes the value the format gives it. False, nothing changed, when the file
  // is missing, does not parse or has no root "data".
  bool load_file(const char* path);

  // The five orders under node; load_import_orders reads those present.
  bool save_import_orders(pugi::xml_node node) const;
  void load_import_orders(pugi::xml_node node);
};

// Whether the file system reports an entry (a file, a folder or anything else) at path.
bool file_exists(const char* path);

// The start-up positions of every grid of the given file object, and eight entries for
// its parts and stock import orders. Positions it does not name stay as constructed.
void set_default_columns(t_interface_file& file);
// The start-up flags and width lists of the layout attached to file; false, nothing
// changed, when none is attached.
bool set_default_layout(t_interface_file& file);
