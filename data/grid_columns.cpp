/*
 * Holds, for each grid, the column position of every value it shows, with -1 meaning the value has
 * no column, and stores these positions as XML. Each grid type has one constant field table whose
 * keys name its positions in writing order. Its constructor resets through that table, save_xml
 * appends one integer element per key, and load_xml reads every key back, leaving a position whose
 * key the file lacks as it was. The waste grid has no table and is never stored, and static
 * assertions tie each type's size to its field_count.
 */
#include "data/grid_columns.h"

#include <pugixml.hpp>

#include "data/field_table.h"

namespace {
// A position: -1 (no column) unless given. A key missing from a file keeps the position.
template <class t_table>
constexpr t_field<t_table> column(const char* key, int32_t t_table::*member,
                                  int32_t position = -1) {
  // The default and the missing value are both the given position, but kept_when_missing makes a
  // load leave a missing key's position untouched, so the missing value is never used; only
  // reset_fields applies the default. For example, column("Grain", &t_stock_columns::Grain) resets
  // Grain to -1, and a file without a Grain element leaves whatever Grain held before the load.
  return kept_when_missing(integer_field(key, member, position, position));
}

// Parts grid keys in writing order; every position starts at -1.
constexpr t_field<t_parts_columns> k_parts_columns[] = {
    column("Index", &t_parts_columns::Index),
    column("use_it", &t_parts_columns::use_it),
    column("Shape", &t_parts_columns::Shape),
    column("ShapeButton", &t_parts_columns::ShapeButton),
    column("Length", &t_parts_columns::Length),
    column("Width", &t_parts_columns::Width),
    column("Quantity", &t_parts_columns::Quantity),
    column("Material", &t_parts_columns::Material),
    column("Label", &t_parts_columns::Label),
    column("BandTop", &t_parts_columns::BandTop),
    column("BandLeft", &t_parts_columns::BandLeft),
    column("BandBottom", &t_parts_columns::BandBottom),
    column("BandRight", &t_parts_columns::BandRight),
    column("GrindingTop", &t_parts_columns::GrindingTop),
    column("GrindingLeft", &t_parts_columns::GrindingLeft),
    column("GrindingBottom", &t_parts_columns::GrindingBottom),
    column("GrindingRight", &t_parts_columns::GrindingRight),
    column("A1", &t_parts_columns::A1),
    column("A2", &t_parts_columns::A2),
    column("Customer", &t_parts_columns::Customer),
    column("Rotation", &t_parts_columns::Rotation),
    column("Mirror", &t_parts_columns::Mirror),
    column("Grain", &t_parts_columns::Grain),
    // Written, never read: the position held stays.
    write_only(column("Color", &t_parts_columns::Color)),
};

// Stock grid keys in writing order, all resetting to -1 and capitalised like the parts keys, while
// the catalogue tables below use lower-case keys.
constexpr t_field<t_stock_columns> k_stock_columns[] = {
    column("Index", &t_stock_columns::Index),
    column("use_it", &t_stock_columns::use_it),
    column("Shape", &t_stock_columns::Shape),
    column("ShapeButton", &t_stock_columns::ShapeButton),
    column("Length", &t_stock_columns::Length),
    column("Width", &t_stock_columns::Width),
    column("Quantity", &t_stock_columns::Quantity),
    column("Material", &t_stock_columns::Material),
    column("Label", &t_stock_columns::Label),
    column("TrimTop", &t_stock_columns::TrimTop),
    column("TrimLeft", &t_stock_columns::TrimLeft),
    column("TrimBottom", &t_stock_columns::TrimBottom),
    column("TrimRight", &t_stock_columns::TrimRight),
    column("Priority", &t_stock_columns::Priority),
    column("Price", &t_stock_columns::Price),
    column("Grain", &t_stock_columns::Grain),
};

// Edge band catalogue columns; pugixml matches element names exactly, so a file's elements must
// use these lower-case keys to be read.
constexpr t_field<t_edge_band_columns> k_edge_band_columns[] = {
    column("index", &t_edge_band_columns::index),
    column("name", &t_edge_band_columns::name),
    column("thickness", &t_edge_band_columns::thickness),
    column("price", &t_edge_band_columns::price),
    column("label", &t_edge_band_columns::label),
    column("quantity", &t_edge_band_columns::quantity),
    column("color", &t_edge_band_columns::color),
    column("button_color", &t_edge_band_columns::button_color),
};

// Written with label before quantity.
constexpr t_field<t_extra_component_columns> k_extra_component_columns[] = {
    column("index", &t_extra_component_columns::index),
    column("name", &t_extra_component_columns::name),
    column("unit", &t_extra_component_columns::unit),
    column("price", &t_extra_component_columns::price),
    column("label", &t_extra_component_columns::label),
    column("quantity", &t_extra_component_columns::quantity),
    column("color", &t_extra_component_columns::color),
    column("button_color", &t_extra_component_columns::button_color),
};

// Sheet and bar catalogue columns: six positions, all -1 after a reset.
constexpr t_field<t_sheet_bar_columns> k_sheet_bar_columns[] = {
    column("index", &t_sheet_bar_columns::index),
    column("name", &t_sheet_bar_columns::name),
    column("thickness", &t_sheet_bar_columns::thickness),
    column("label", &t_sheet_bar_columns::label),
    column("color", &t_sheet_bar_columns::color),
    column("button_color", &t_sheet_bar_columns::button_color),
};

// Written with the waste keys before Cuts, and relative_cuts last.
constexpr t_field<t_cuts_columns> k_cuts_columns[] = {
    column("Index", &t_cuts_columns::Index),
    column("Length", &t_cuts_columns::Length),
    column("Width", &t_cuts_columns::Width),
    column("Quantity", &t_cuts_columns::Quantity),
    column("Material", &t_cuts_columns::Material),
    column("Label", &t_cuts_columns::Label),
    column("Waste", &t_cuts_columns::Waste),
    column("Waste_Percent", &t_cuts_columns::Waste_Percent),
    column("Cuts", &t_cuts_columns::Cuts),
    column("relative_cuts", &t_cuts_columns::relative_cuts),
};

// Material statistics columns. Only these nine members have keys; the constructor sets the
// remaining ones by hand.
constexpr t_field<t_material_statistics_columns> k_material_columns[] = {
    column("Index", &t_material_statistics_columns::Index),
    column("Material", &t_material_statistics_columns::Material),
    column("UtilizedSize", &t_material_statistics_columns::UtilizedSize),
    column("ReusedWaste", &t_material_statistics_columns::ReusedWaste),
    column("GarbageWaste", &t_material_statistics_columns::GarbageWaste),
    column("SizeOfStock", &t_material_statistics_columns::SizeOfStock),
    column("LengthOfCuts", &t_material_statistics_columns::LengthOfCuts),
    column("Price", &t_material_statistics_columns::Price),
    column("CountParts", &t_material_statistics_columns::CountParts),
};

// Misc statistics columns, handled like the material table, with RunningTime written last.
constexpr t_field<t_misc_statistics_columns> k_misc_columns[] = {
    column("Index", &t_misc_statistics_columns::Index),
    column("UtilizedSize", &t_misc_statistics_columns::UtilizedSize),
    column("ReusedWaste", &t_misc_statistics_columns::ReusedWaste),
    column("GarbageWaste", &t_misc_statistics_columns::GarbageWaste),
    column("SizeOfStock", &t_misc_statistics_columns::SizeOfStock),
    column("LengthOfCuts", &t_misc_statistics_columns::LengthOfCuts),
    column("Price", &t_misc_statistics_columns::Price),
    column("CountParts", &t_misc_statistics_columns::CountParts),
    column("RunningTime", &t_misc_statistics_columns::RunningTime),
};

// Diagram list columns, all -1 after a reset.
constexpr t_field<t_diagram_columns> k_diagram_columns[] = {
    column("index", &t_diagram_columns::index),
    column("length", &t_diagram_columns::length),
    column("width", &t_diagram_columns::width),
    column("quantity", &t_diagram_columns::quantity),
    column("material", &t_diagram_columns::material),
    column("pieces", &t_diagram_columns::pieces),
    column("wastes", &t_diagram_columns::wastes),
};

// The only table with fixed defaults: vertex_x resets to 0 and so on up to arc_center_y at 5. A
// fresh object therefore already has a column for each value, and a file lacking a key keeps that
// numbered position rather than -1.
constexpr t_field<t_manual_polygon_columns> k_polygon_columns[] = {
    column("vertex_x", &t_manual_polygon_columns::vertex_x, 0),
    column("vertex_y", &t_manual_polygon_columns::vertex_y, 1),
    column("is_arc", &t_manual_polygon_columns::is_arc, 2),
    column("arc_direction", &t_manual_polygon_columns::arc_direction, 3),
    column("arc_center_x", &t_manual_polygon_columns::arc_center_x, 4),
    column("arc_center_y", &t_manual_polygon_columns::arc_center_y, 5),
};
}  // namespace

// Construction resets every listed position to its default; the same reset, save and load trio
// repeats for each table type below.
t_parts_columns::t_parts_columns() { reset_fields(*this, k_parts_columns); }
// False when any element could not be appended, though the remaining keys are still written; no
// field here has a group or a condition, so every key except read-only ones is written.
bool t_parts_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_parts_columns);
}
// Never fails, since load_fields returns nothing. Loading over a fresh object leaves the defaults
// in place for keys the node lacks.
bool t_parts_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_parts_columns);
  return true;
}

t_stock_columns::t_stock_columns() { reset_fields(*this, k_stock_columns); }
bool t_stock_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_stock_columns);
}
bool t_stock_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_stock_columns);
  return true;
}

// No table: every entry of index is set to -1 and stays so, because save and load below do
// nothing.
t_waste_columns::t_waste_columns() {
  for (int32_t& position : index) position = -1;
}
// Writes nothing and reports success, so a save that includes this part does not fail on it.
bool t_waste_columns::save_xml(pugi::xml_node) const { return true; }
bool t_waste_columns::load_xml(pugi::xml_node) { return true; }

t_edge_band_columns::t_edge_band_columns() { reset_fields(*this, k_edge_band_columns); }
bool t_edge_band_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_edge_band_columns);
}
bool t_edge_band_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_edge_band_columns);
  return true;
}

t_extra_component_columns::t_extra_component_columns() {
  reset_fields(*this, k_extra_component_columns);
}
bool t_extra_component_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_extra_component_columns);
}
bool t_extra_component_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_extra_component_columns);
  return true;
}

t_sheet_bar_columns::t_sheet_bar_columns() { reset_fields(*this, k_sheet_bar_columns); }
bool t_sheet_bar_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_sheet_bar_columns);
}
bool t_sheet_bar_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_sheet_bar_columns);
  return true;
}

t_cuts_columns::t_cuts_columns() { reset_fields(*this, k_cuts_columns); }
bool t_cuts_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_cuts_columns);
}
bool t_cuts_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_cuts_columns);
  return true;
}

t_material_statistics_columns::t_material_statistics_columns() {
  reset_fields(*this, k_material_columns);
  // These three members have no key in k_material_columns, so reset_fields leaves them alone and
  // they are set to -1 here; save and load never touch them.
  unnamed_3 = unnamed_6 = unnamed_7 = -1;
}
bool t_material_statistics_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_material_columns);
}
bool t_material_statistics_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_material_columns);
  return true;
}

t_misc_statistics_columns::t_misc_statistics_columns() {
  reset_fields(*this, k_misc_columns);
  // As for the material table, three members outside the key list are set to -1 by hand and are
  // never written or read.
  unnamed_4 = unnamed_5 = unnamed_6 = -1;
}
bool t_misc_statistics_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_misc_columns);
}
bool t_misc_statistics_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_misc_columns);
  return true;
}

t_diagram_columns::t_diagram_columns() { reset_fields(*this, k_diagram_columns); }
bool t_diagram_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_diagram_columns);
}
bool t_diagram_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_diagram_columns);
  return true;
}

t_manual_polygon_columns::t_manual_polygon_columns() { reset_fields(*this, k_polygon_columns); }
bool t_manual_polygon_columns::save_xml(pugi::xml_node node) const {
  return save_fields(node, *this, k_polygon_columns);
}
bool t_manual_polygon_columns::load_xml(pugi::xml_node node) {
  load_fields(node, *this, k_polygon_columns);
  return true;
}

// Every table is exactly its positions, so the key lists above can be checked for gaps.
static_assert(sizeof(t_parts_columns) == t_parts_columns::field_count * sizeof(int32_t), "");
// Each column type must consist of exactly field_count 32-bit positions with no other member or
// padding, so adding a member of another type to one of these structs stops the build.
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
// For parts, stock and cuts, the key list must also have exactly field_count entries, so a
// position added without its key, or a key without its position, stops the build. The other tables
// are checked by size alone.
static_assert(sizeof k_parts_columns / sizeof k_parts_columns[0] == t_parts_columns::field_count,
              "");
static_assert(sizeof k_stock_columns / sizeof k_stock_columns[0] == t_stock_columns::field_count,
              "");
static_assert(sizeof k_cuts_columns / sizeof k_cuts_columns[0] == t_cuts_columns::field_count, "");
