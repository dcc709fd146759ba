#include "data/grid_columns.h"

#include <pugixml.hpp>

#include "core/xml_values.h"
#include "data/interface_file.h"
#include "data/the_interface_file.h"

namespace {
template <class t_table>
struct t_column_key {
  const char* key;
  int32_t t_table::*field;
};

template <class t_table, size_t n>
bool save_keys(pugi::xml_node node, const t_table& table, const t_column_key<t_table> (&keys)[n]) {
  bool ok = true;
  for (const auto& entry : keys) ok = append_int_value(node, entry.key, table.*entry.field) && ok;
  return ok;
}

template <class t_table, size_t n>
void load_keys(pugi::xml_node node, t_table& table, const t_column_key<t_table> (&keys)[n]) {
  for (const auto& entry : keys)
    table.*entry.field = read_int_value(node, entry.key, table.*entry.field);
}

template <class t_table, size_t n>
void set_all(t_table& table, const t_column_key<t_table> (&keys)[n], int32_t value) {
  for (const auto& entry : keys) table.*entry.field = value;
}

using t_parts_key = t_column_key<t_parts_columns>;
const t_parts_key kPartsKeys[] = {
    {"Index", &t_parts_columns::Index},
    {"use_it", &t_parts_columns::use_it},
    {"Shape", &t_parts_columns::Shape},
    {"ShapeButton", &t_parts_columns::ShapeButton},
    {"Length", &t_parts_columns::Length},
    {"Width", &t_parts_columns::Width},
    {"Quantity", &t_parts_columns::Quantity},
    {"Material", &t_parts_columns::Material},
    {"Label", &t_parts_columns::Label},
    {"BandTop", &t_parts_columns::BandTop},
    {"BandLeft", &t_parts_columns::BandLeft},
    {"BandBottom", &t_parts_columns::BandBottom},
    {"BandRight", &t_parts_columns::BandRight},
    {"GrindingTop", &t_parts_columns::GrindingTop},
    {"GrindingLeft", &t_parts_columns::GrindingLeft},
    {"GrindingBottom", &t_parts_columns::GrindingBottom},
    {"GrindingRight", &t_parts_columns::GrindingRight},
    {"A1", &t_parts_columns::A1},
    {"A2", &t_parts_columns::A2},
    {"Customer", &t_parts_columns::Customer},
    {"Rotation", &t_parts_columns::Rotation},
    {"Mirror", &t_parts_columns::Mirror},
    {"Grain", &t_parts_columns::Grain},
    {"Color", &t_parts_columns::Color},
};

using t_stock_key = t_column_key<t_stock_columns>;
const t_stock_key kStockKeys[] = {
    {"Index", &t_stock_columns::Index},         {"use_it", &t_stock_columns::use_it},
    {"Shape", &t_stock_columns::Shape},         {"ShapeButton", &t_stock_columns::ShapeButton},
    {"Length", &t_stock_columns::Length},       {"Width", &t_stock_columns::Width},
    {"Quantity", &t_stock_columns::Quantity},   {"Material", &t_stock_columns::Material},
    {"Label", &t_stock_columns::Label},         {"TrimTop", &t_stock_columns::TrimTop},
    {"TrimLeft", &t_stock_columns::TrimLeft},   {"TrimBottom", &t_stock_columns::TrimBottom},
    {"TrimRight", &t_stock_columns::TrimRight}, {"Priority", &t_stock_columns::Priority},
    {"Price", &t_stock_columns::Price},         {"Grain", &t_stock_columns::Grain},
};

using t_edge_band_key = t_column_key<t_edge_band_columns>;
const t_edge_band_key kEdgeBandKeys[] = {
    {"index", &t_edge_band_columns::index},
    {"name", &t_edge_band_columns::name},
    {"thickness", &t_edge_band_columns::thickness},
    {"price", &t_edge_band_columns::price},
    {"label", &t_edge_band_columns::label},
    {"quantity", &t_edge_band_columns::quantity},
    {"color", &t_edge_band_columns::color},
    {"button_color", &t_edge_band_columns::button_color},
};

// Written with label before quantity.
using t_extra_component_key = t_column_key<t_extra_component_columns>;
const t_extra_component_key kExtraComponentKeys[] = {
    {"index", &t_extra_component_columns::index},
    {"name", &t_extra_component_columns::name},
    {"unit", &t_extra_component_columns::unit},
    {"price", &t_extra_component_columns::price},
    {"label", &t_extra_component_columns::label},
    {"quantity", &t_extra_component_columns::quantity},
    {"color", &t_extra_component_columns::color},
    {"button_color", &t_extra_component_columns::button_color},
};

using t_sheet_bar_key = t_column_key<t_sheet_bar_columns>;
const t_sheet_bar_key kSheetBarKeys[] = {
    {"index", &t_sheet_bar_columns::index},
    {"name", &t_sheet_bar_columns::name},
    {"thickness", &t_sheet_bar_columns::thickness},
    {"label", &t_sheet_bar_columns::label},
    {"color", &t_sheet_bar_columns::color},
    {"button_color", &t_sheet_bar_columns::button_color},
};

// Written with the waste keys before Cuts, and relative_cuts last.
using t_cuts_key = t_column_key<t_cuts_columns>;
const t_cuts_key kCutsKeys[] = {
    {"Index", &t_cuts_columns::Index},       {"Length", &t_cuts_columns::Length},
    {"Width", &t_cuts_columns::Width},       {"Quantity", &t_cuts_columns::Quantity},
    {"Material", &t_cuts_columns::Material}, {"Label", &t_cuts_columns::Label},
    {"Waste", &t_cuts_columns::Waste},       {"Waste_Percent", &t_cuts_columns::Waste_Percent},
    {"Cuts", &t_cuts_columns::Cuts},         {"relative_cuts", &t_cuts_columns::relative_cuts},
};

using t_material_key = t_column_key<t_material_statistics_columns>;
const t_material_key kMaterialKeys[] = {
    {"Index", &t_material_statistics_columns::Index},
    {"Material", &t_material_statistics_columns::Material},
    {"UtilizedSize", &t_material_statistics_columns::UtilizedSize},
    {"ReusedWaste", &t_material_statistics_columns::ReusedWaste},
    {"GarbageWaste", &t_material_statistics_columns::GarbageWaste},
    {"SizeOfStock", &t_material_statistics_columns::SizeOfStock},
    {"LengthOfCuts", &t_material_statistics_columns::LengthOfCuts},
    {"Price", &t_material_statistics_columns::Price},
    {"CountParts", &t_material_statistics_columns::CountParts},
};

using t_misc_key = t_column_key<t_misc_statistics_columns>;
const t_misc_key kMiscKeys[] = {
    {"Index", &t_misc_statistics_columns::Index},
    {"UtilizedSize", &t_misc_statistics_columns::UtilizedSize},
    {"ReusedWaste", &t_misc_statistics_columns::ReusedWaste},
    {"GarbageWaste", &t_misc_statistics_columns::GarbageWaste},
    {"SizeOfStock", &t_misc_statistics_columns::SizeOfStock},
    {"LengthOfCuts", &t_misc_statistics_columns::LengthOfCuts},
    {"Price", &t_misc_statistics_columns::Price},
    {"CountParts", &t_misc_statistics_columns::CountParts},
    {"RunningTime", &t_misc_statistics_columns::RunningTime},
};

using t_diagram_key = t_column_key<t_diagram_columns>;
const t_diagram_key kDiagramKeys[] = {
    {"index", &t_diagram_columns::index},       {"length", &t_diagram_columns::length},
    {"width", &t_diagram_columns::width},       {"quantity", &t_diagram_columns::quantity},
    {"material", &t_diagram_columns::material}, {"pieces", &t_diagram_columns::pieces},
    {"wastes", &t_diagram_columns::wastes},
};

using t_polygon_key = t_column_key<t_manual_polygon_columns>;
const t_polygon_key kPolygonKeys[] = {
    {"vertex_x", &t_manual_polygon_columns::vertex_x},
    {"vertex_y", &t_manual_polygon_columns::vertex_y},
    {"is_arc", &t_manual_polygon_columns::is_arc},
    {"arc_direction", &t_manual_polygon_columns::arc_direction},
    {"arc_center_x", &t_manual_polygon_columns::arc_center_x},
    {"arc_center_y", &t_manual_polygon_columns::arc_center_y},
};
}  // namespace

t_parts_columns::t_parts_columns() { set_all(*this, kPartsKeys, -1); }
bool t_parts_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kPartsKeys);
}
bool t_parts_columns::load_xml(pugi::xml_node node) {
  const int32_t color = Color;
  load_keys(node, *this, kPartsKeys);
  Color = color;
  return true;
}

t_stock_columns::t_stock_columns() { set_all(*this, kStockKeys, -1); }
bool t_stock_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kStockKeys);
}
bool t_stock_columns::load_xml(pugi::xml_node node) {
  load_keys(node, *this, kStockKeys);
  return true;
}

t_waste_columns::t_waste_columns() {
  for (int32_t& position : index) position = -1;
}
bool t_waste_columns::save_xml(pugi::xml_node) const { return true; }
bool t_waste_columns::load_xml(pugi::xml_node) { return true; }

t_edge_band_columns::t_edge_band_columns() { set_all(*this, kEdgeBandKeys, -1); }
bool t_edge_band_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kEdgeBandKeys);
}
bool t_edge_band_columns::load_xml(pugi::xml_node node) {
  load_keys(node, *this, kEdgeBandKeys);
  return true;
}

t_extra_component_columns::t_extra_component_columns() { set_all(*this, kExtraComponentKeys, -1); }
bool t_extra_component_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kExtraComponentKeys);
}
bool t_extra_component_columns::load_xml(pugi::xml_node node) {
  load_keys(node, *this, kExtraComponentKeys);
  return true;
}

t_sheet_bar_columns::t_sheet_bar_columns() { set_all(*this, kSheetBarKeys, -1); }
bool t_sheet_bar_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kSheetBarKeys);
}
bool t_sheet_bar_columns::load_xml(pugi::xml_node node) {
  load_keys(node, *this, kSheetBarKeys);
  return true;
}

t_cuts_columns::t_cuts_columns() { set_all(*this, kCutsKeys, -1); }
bool t_cuts_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kCutsKeys);
}
bool t_cuts_columns::load_xml(pugi::xml_node node) {
  load_keys(node, *this, kCutsKeys);
  return true;
}

t_material_statistics_columns::t_material_statistics_columns() {
  set_all(*this, kMaterialKeys, -1);
  unnamed_3 = unnamed_6 = unnamed_7 = -1;
}
bool t_material_statistics_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kMaterialKeys);
}
bool t_material_statistics_columns::load_xml(pugi::xml_node node) {
  load_keys(node, *this, kMaterialKeys);
  return true;
}

t_misc_statistics_columns::t_misc_statistics_columns() {
  set_all(*this, kMiscKeys, -1);
  unnamed_4 = unnamed_5 = unnamed_6 = -1;
}
bool t_misc_statistics_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kMiscKeys);
}
bool t_misc_statistics_columns::load_xml(pugi::xml_node node) {
  load_keys(node, *this, kMiscKeys);
  return true;
}

t_diagram_columns::t_diagram_columns() { set_all(*this, kDiagramKeys, -1); }
bool t_diagram_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kDiagramKeys);
}
bool t_diagram_columns::load_xml(pugi::xml_node node) {
  load_keys(node, *this, kDiagramKeys);
  return true;
}

t_manual_polygon_columns::t_manual_polygon_columns()
    : vertex_x(0), vertex_y(1), is_arc(2), arc_direction(3), arc_center_x(4), arc_center_y(5) {}
bool t_manual_polygon_columns::save_xml(pugi::xml_node node) const {
  return save_keys(node, *this, kPolygonKeys);
}
bool t_manual_polygon_columns::load_xml(pugi::xml_node node) {
  load_keys(node, *this, kPolygonKeys);
  return true;
}

void set_default_columns(t_interface_file& file) {
  t_parts_columns& parts = file.parts_columns[0];
  parts = t_parts_columns();
  parts.Length = 0;
  parts.Quantity = 1;
  parts.Material = 2;
  parts.Label = 3;
  parts.use_it = 4;

  t_stock_columns& stock = file.stock_columns[0];
  stock = t_stock_columns();
  stock.Length = 0;
  stock.Quantity = 1;
  stock.Material = 2;
  stock.Label = 3;
  stock.Price = 4;
  stock.Priority = 5;
  stock.use_it = 6;

  for (int table : {2, 3}) {
    t_waste_columns& waste = file.waste_columns[table];
    waste = t_waste_columns();
    waste.index[t_waste_columns::length_field] = 0;
    waste.index[t_waste_columns::quantity_field] = 1;
    waste.index[t_waste_columns::material_field] = 2;
  }

  t_cuts_columns& cuts = file.cuts_columns[1];
  cuts = t_cuts_columns();
  cuts.Length = 0;
  cuts.Quantity = 1;
  cuts.Material = 2;
  cuts.Waste = 3;
  cuts.Cuts = 4;

  t_material_statistics_columns& materials = file.material_statistics_columns[1];
  materials = t_material_statistics_columns();
  materials.Material = 0;
  materials.UtilizedSize = 1;
  materials.ReusedWaste = 2;
  materials.GarbageWaste = 3;
  materials.SizeOfStock = 4;
  materials.Price = 5;
  materials.CountParts = 6;

  t_misc_statistics_columns& misc = file.misc_statistics_columns[1];
  misc = t_misc_statistics_columns();
  misc.UtilizedSize = 0;
  misc.ReusedWaste = 1;
  misc.GarbageWaste = 2;
  misc.SizeOfStock = 3;
  misc.Price = 4;
  misc.CountParts = 5;
  misc.RunningTime = 6;

  // The import orders get their eight entries unset: nothing in this program imports
  // through them, and -1 is also what a missing entry reads as.
  file.import_parts_order.set_count(8);
  file.import_stock_order.set_count(8);
}

void set_default_columns() { set_default_columns(the_interface_file); }

// Every table is exactly its positions, so the key lists above can be checked for gaps.
static_assert(sizeof(t_parts_columns) == t_parts_columns::field_count * sizeof(int32_t), "");
static_assert(sizeof(t_stock_columns) == t_stock_columns::field_count * sizeof(int32_t), "");
static_assert(sizeof(t_edge_band_columns) == t_edge_band_columns::field_count * sizeof(int32_t),
              "");
static_assert(sizeof(t_extra_component_columns) ==
                  t_extra_component_columns::field_count * sizeof(int32_t),
              "");
static_assert(sizeof(t_sheet_bar_columns) == t_sheet_bar_columns::field_count * sizeof(int32_t),
              "");
static_assert(sizeof(t_cuts_columns) == t_cuts_columns::field_count * sizeof(int32_t), "");
static_assert(sizeof(t_material_statistics_columns) ==
                  t_material_statistics_columns::field_count * sizeof(int32_t),
              "");
static_assert(sizeof(t_misc_statistics_columns) ==
                  t_misc_statistics_columns::field_count * sizeof(int32_t),
              "");
static_assert(sizeof(t_diagram_columns) == t_diagram_columns::field_count * sizeof(int32_t), "");
static_assert(sizeof(t_manual_polygon_columns) ==
                  t_manual_polygon_columns::field_count * sizeof(int32_t),
              "");
static_assert(sizeof kPartsKeys / sizeof kPartsKeys[0] == t_parts_columns::field_count, "");
static_assert(sizeof kStockKeys / sizeof kStockKeys[0] == t_stock_columns::field_count, "");
static_assert(sizeof kCutsKeys / sizeof kCutsKeys[0] == t_cuts_columns::field_count, "");
