/*
 * Reads and writes interface.xml and places the start-up grid columns. save_file builds a whole
 * document in memory: settings with the label settings inside them, the layout when one is
 * attached, the import orders under `columns`, then first_start. It writes the document only when
 * every part of it was built. load_file reads each section that is present over the current
 * values, and takes the import orders from `columns` or, when that is absent, from `data` itself.
 * The column tables never reach the file; set_default_columns fills them with place_columns.
 */
#include "data/interface_file.h"

#include <pugixml.hpp>

#include <sys/stat.h>

#include <cstdio>
#include <initializer_list>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/xml_values.h"

namespace {
// Builds the keys i0, i1 and so on. Sixteen characters hold the "i", any int32 including its sign
// (at most 11 characters) and the terminator, so snprintf never cuts a key short.
void entry_key(char (&key)[16], int32_t k) {
  snprintf(key, sizeof key, "i%d", static_cast<int>(k));
}

// An order with no element in the file keeps its current entries rather than being emptied.
void load_order(pugi::xml_node node, const char* key, t_import_order& order, int32_t max_count) {
  pugi::xml_node child = node.child(key);
  if (child) order.load_xml(child, max_count);
}

// False when the child cannot be appended; order.save_xml is then never called.
bool save_order(pugi::xml_node node, const char* key, const t_import_order& order) {
  pugi::xml_node child = node.append_child(key);
  return child && order.save_xml(child);
}
// The table as constructed, then the given fields in columns 0, 1, 2, ...
template <class t_columns>
void place_columns(t_columns& columns, std::initializer_list<int32_t t_columns::*> fields) {
  // The table is reset first, so fields that are not named keep their constructed value and not an
  // earlier placement. For example, {Length, Quantity, Material} gives Length 0, Quantity 1 and
  // Material 2.
  columns = t_columns();
  int32_t column = 0;
  for (int32_t t_columns::*field : fields) columns.*field = column++;
}

}  // namespace

// --- t_import_order

t_import_order::t_import_order() : entries(nullptr), count(0) {}

t_import_order::~t_import_order() { clear(); }

void t_import_order::clear() {
  delete[] entries;
  entries = nullptr;
  count = 0;
}

// The old array is released before the new one is made; for 0 or less the order stays empty, with
// entries null.
void t_import_order::set_count(int32_t new_count) {
  clear();
  if (new_count <= 0) return;
  entries = new int32_t[new_count];
  count = new_count;
  for (int32_t k = 0; k < count; ++k) entries[k] = -1;
}

bool t_import_order::save_xml(pugi::xml_node node) const {
  // A null array is saved as count 0, so the loop below never reads through null.
  const int32_t used = entries ? count : 0;
  bool ok = append_int_value(node, "count", used);
  for (int32_t k = 0; k < used; ++k) {
    char key[16];
    entry_key(key, k);
    // The call comes before `&& ok`, so one failed key does not stop the later keys from being
    // written.
    ok = append_int_value(node, key, entries[k]) && ok;
  }
  return ok;
}

bool t_import_order::load_xml(pugi::xml_node node, int32_t max_count) {
  // A missing count reads as 0, and a negative count leaves the order empty through set_count. For
  // example, count 30 with max_count 24 keeps i0 to i23 and ignores any key from i24 on.
  int32_t new_count = read_int_value(node, "count", 0);
  if (new_count > max_count) new_count = max_count;
  set_count(new_count);
  for (int32_t k = 0; k < count; ++k) {
    char key[16];
    entry_key(key, k);
    entries[k] = read_int_value(node, key, -1);
  }
  return true;
}

// --- t_interface_file

t_interface_file::t_interface_file() : interface_layout(nullptr), first_start(true) {
  // Only the constructed positions are set here; the start-up positions come from
  // set_default_columns.
  reset_columns();
}

t_interface_file::~t_interface_file() { clear_import_orders(); }

// Also empties the import orders, so "reset" covers them as well as the column tables.
void t_interface_file::reset_columns() {
  for (auto& table : parts_columns) table = t_parts_columns();
  for (auto& table : stock_columns) table = t_stock_columns();
  for (auto& table : waste_columns) table = t_waste_columns();
  for (auto& table : edge_band_columns) table = t_edge_band_columns();
  for (auto& table : extra_component_columns) table = t_extra_component_columns();
  for (auto& table : sheet_bar_columns) table = t_sheet_bar_columns();
  for (auto& table : cuts_columns) table = t_cuts_columns();
  for (auto& table : material_statistics_columns) table = t_material_statistics_columns();
  for (auto& table : misc_statistics_columns) table = t_misc_statistics_columns();
  for (auto& table : diagram_columns) table = t_diagram_columns();
  for (auto& table : manual_polygon_columns) table = t_manual_polygon_columns();
  clear_import_orders();
}

void t_interface_file::clear_import_orders() {
  import_parts_order.clear();
  import_stock_order.clear();
  import_edge_bands_order.clear();
  import_extra_components_order.clear();
  import_sheets_bars_order.clear();
}

// Each order is saved even after an earlier one failed; the result is false if any of them failed.
bool t_interface_file::save_import_orders(pugi::xml_node node) const {
  bool ok = save_order(node, "import_parts_order", import_parts_order);
  ok = save_order(node, "import_stock_order", import_stock_order) && ok;
  ok = save_order(node, "import_edge_bands_order", import_edge_bands_order) && ok;
  ok = save_order(node, "import_extra_components_order", import_extra_components_order) && ok;
  ok = save_order(node, "import_sheets_bars_order", import_sheets_bars_order) && ok;
  return ok;
}

void t_interface_file::load_import_orders(pugi::xml_node node) {
  // An import has no more columns to place than its grid has fields.
  load_order(node, "import_parts_order", import_parts_order, t_parts_columns::field_count);
  load_order(node, "import_stock_order", import_stock_order, t_stock_columns::field_count);
  load_order(node, "import_edge_bands_order", import_edge_bands_order,
             t_edge_band_columns::field_count);
  load_order(node, "import_extra_components_order", import_extra_components_order,
             t_extra_component_columns::field_count);
  load_order(node, "import_sheets_bars_order", import_sheets_bars_order,
             t_sheet_bar_columns::field_count);
}

bool t_interface_file::save_file(const char* path, bool linear_group, bool rectangular_group,
                                 bool shape_group) const {
  // A null or empty path fails before any document is built.
  if (!path || !*path) return false;
  // The locale object lives until the function returns, so it also covers the atomic write below.
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("data");
  if (!data) return false;

  pugi::xml_node settings = data.append_child("interface_settings");
  bool ok = settings && interface_settings.save_xml(settings);
  // If settings is null, pugixml's append_child on a null node gives null nodes. The label nodes
  // below are then null and ok stays false.
  pugi::xml_node labels = settings.append_child("adhesive_labels");
  pugi::xml_node demand = labels.append_child("demand_labels");
  pugi::xml_node inventory = labels.append_child("inventory_labels");
  // The `&&` chain stops at the first failure, so the later save_xml calls are skipped. This
  // differs from save_import_orders, which tries every order.
  ok = ok && demand && demand_labels.save_xml(demand);
  ok = ok && inventory && inventory_labels.save_xml(inventory);

  // When no layout is attached, its element is left out and the save can still succeed.
  if (interface_layout) {
    pugi::xml_node layout = data.append_child("interface_layout");
    ok = ok && layout &&
         interface_layout->save_xml(layout, linear_group, rectangular_group, shape_group);
  }
  pugi::xml_node columns = data.append_child("columns");
  ok = ok && columns && save_import_orders(columns);
  ok = ok && append_flag_value(data, "first_start", first_start);
  // A document that could not be built whole is not written over the old file.
  if (!ok) return false;
  return save_xml_document_atomically(document, path);
}

bool t_interface_file::load_file(const char* path) {
  pugi::xml_document document;
  // When the file cannot be loaded, the function returns before any member is touched.
  if (!load_xml_file(document, path)) return false;
  pugi::xml_node data = document.child("data");
  if (!data) return false;

  t_c_numeric_locale c_locale;
  // Older files keep the import orders directly under data.
  pugi::xml_node columns = data.child("columns");
  // Falling back to data makes load_order look for the order elements directly under the root.
  load_import_orders(columns ? columns : data);
  // The current value is passed as the default, so a file without the key keeps first_start as it
  // was.
  first_start = read_flag_value(data, "first_start", first_start);

  pugi::xml_node settings = data.child("interface_settings");
  if (settings) {
    interface_settings.load_xml(settings);
    pugi::xml_node labels = settings.child("adhesive_labels");
    if (labels) {
      pugi::xml_node demand = labels.child("demand_labels");
      if (demand) demand_labels.load_xml(demand);
      pugi::xml_node inventory = labels.child("inventory_labels");
      if (inventory) inventory_labels.load_xml(inventory);
    }
  }
  pugi::xml_node layout = data.child("interface_layout");
  // A layout element in the file is skipped when no layout is attached. The return is true once
  // the root has been found, whatever the section loads report.
  if (layout && interface_layout) interface_layout->load_xml(layout);
  return true;
}

// Any stat failure reads as false, including one where an entry exists but cannot be examined.
bool file_exists(const char* path) {
  if (!path || !*path) return false;
  struct stat info;
  return stat(path, &info) == 0;
}

// Only parts and stock table 0, waste tables 2 and 3, and cuts, material and misc statistics table
// 1 are placed. Every other table is left as it is.
void set_default_columns(t_interface_file& file) {
  using t_parts = t_parts_columns;
  // This gives Length 0, Quantity 1, Material 2, Label 3 and use_it 4.
  place_columns(file.parts_columns[0], {&t_parts::Length, &t_parts::Quantity, &t_parts::Material,
                                        &t_parts::Label, &t_parts::use_it});
  using t_stock = t_stock_columns;
  place_columns(file.stock_columns[0],
                {&t_stock::Length, &t_stock::Quantity, &t_stock::Material, &t_stock::Label,
                 &t_stock::Price, &t_stock::Priority, &t_stock::use_it});

  // The waste table keeps its positions in an array, not in named members, so each of its three
  // fields is set by hand after the reset.
  for (int table : {2, 3}) {
    t_waste_columns& waste = file.waste_columns[table];
    waste = t_waste_columns();
    waste.index[t_waste_columns::length_field] = 0;
    waste.index[t_waste_columns::quantity_field] = 1;
    waste.index[t_waste_columns::material_field] = 2;
  }

  using t_cuts = t_cuts_columns;
  place_columns(file.cuts_columns[1], {&t_cuts::Length, &t_cuts::Quantity, &t_cuts::Material,
                                       &t_cuts::Waste, &t_cuts::Cuts});
  using t_materials = t_material_statistics_columns;
  place_columns(file.material_statistics_columns[1],
                {&t_materials::Material, &t_materials::UtilizedSize, &t_materials::ReusedWaste,
                 &t_materials::GarbageWaste, &t_materials::SizeOfStock, &t_materials::Price,
                 &t_materials::CountParts});
  using t_misc = t_misc_statistics_columns;
  // These numbers are rows of the "Other statistics" grid: UtilizedSize is row 0 and RunningTime
  // is row 6.
  place_columns(file.misc_statistics_columns[1],
                {&t_misc::UtilizedSize, &t_misc::ReusedWaste, &t_misc::GarbageWaste,
                 &t_misc::SizeOfStock, &t_misc::Price, &t_misc::CountParts, &t_misc::RunningTime});

  // The import orders get their eight entries unset: nothing in this program imports
  // through them, and -1 is also what a missing entry reads as.
  file.import_parts_order.set_count(8);
  file.import_stock_order.set_count(8);
}

bool set_default_layout(t_interface_file& file) {
  if (!file.interface_layout) return false;
  set_start_up_layout(*file.interface_layout);
  return true;
}
