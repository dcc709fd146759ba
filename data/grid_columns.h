// The column tables of the grids: for every field a grid can show, the index of the column
// that shows it, or -1 when the grid has no column for it. Start-up fills them with
// set_default_columns; they are not stored in interface.xml. The field names are the keys
// of each table's XML form.
#pragma once
#include <cstdint>

namespace pugi {
class xml_node;
}

class t_parts_columns {
 public:
  static constexpr int32_t field_count = 24;
  int32_t Index;
  int32_t use_it;
  int32_t Shape;
  int32_t ShapeButton;
  int32_t Length;
  int32_t Width;
  int32_t Quantity;
  int32_t Material;
  int32_t Label;
  int32_t BandTop;
  int32_t BandLeft;
  int32_t BandBottom;
  int32_t BandRight;
  int32_t GrindingTop;
  int32_t GrindingLeft;
  int32_t GrindingBottom;
  int32_t GrindingRight;
  int32_t A1;
  int32_t A2;
  int32_t Customer;
  int32_t Rotation;
  int32_t Mirror;
  int32_t Grain;
  int32_t Color;

  t_parts_columns();
  bool save_xml(pugi::xml_node node) const;
  // Reads every key but Color, which stays as it is.
  bool load_xml(pugi::xml_node node);
};

class t_stock_columns {
 public:
  static constexpr int32_t field_count = 16;
  int32_t Index;
  int32_t use_it;
  int32_t Shape;
  int32_t ShapeButton;
  int32_t Length;
  int32_t Width;
  int32_t Quantity;
  int32_t Material;
  int32_t Label;
  int32_t TrimTop;
  int32_t TrimLeft;
  int32_t TrimBottom;
  int32_t TrimRight;
  int32_t Priority;
  int32_t Price;
  int32_t Grain;

  t_stock_columns();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

// Nine positions without keys; the waste grids use three of them.
class t_waste_columns {
 public:
  static constexpr int32_t field_count = 9;
  static constexpr int32_t length_field = 2;
  static constexpr int32_t quantity_field = 4;
  static constexpr int32_t material_field = 5;
  int32_t index[field_count];

  t_waste_columns();
  // The table has no XML form: both write and read nothing.
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_edge_band_columns {
 public:
  static constexpr int32_t field_count = 8;
  int32_t index;
  int32_t name;
  int32_t thickness;
  int32_t price;
  int32_t label;
  int32_t quantity;
  int32_t color;
  int32_t button_color;

  t_edge_band_columns();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_extra_component_columns {
 public:
  static constexpr int32_t field_count = 8;
  int32_t index;
  int32_t name;
  int32_t unit;
  int32_t price;
  int32_t quantity;
  int32_t label;
  int32_t color;
  int32_t button_color;

  t_extra_component_columns();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_sheet_bar_columns {
 public:
  static constexpr int32_t field_count = 6;
  int32_t index;
  int32_t name;
  int32_t thickness;
  int32_t label;
  int32_t color;
  int32_t button_color;

  t_sheet_bar_columns();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_cuts_columns {
 public:
  static constexpr int32_t field_count = 10;
  int32_t Index;
  int32_t Length;
  int32_t Width;
  int32_t Quantity;
  int32_t Material;
  int32_t Label;
  int32_t Cuts;
  int32_t Waste;
  int32_t Waste_Percent;
  int32_t relative_cuts;

  t_cuts_columns();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_material_statistics_columns {
 public:
  static constexpr int32_t field_count = 12;
  int32_t Index;
  int32_t Material;
  int32_t UtilizedSize;
  int32_t unnamed_3;
  int32_t ReusedWaste;
  int32_t GarbageWaste;
  int32_t unnamed_6;
  int32_t unnamed_7;
  int32_t SizeOfStock;
  int32_t LengthOfCuts;
  int32_t Price;
  int32_t CountParts;

  t_material_statistics_columns();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

// In the "Other statistics" grid the positions are row indexes.
class t_misc_statistics_columns {
 public:
  static constexpr int32_t field_count = 12;
  int32_t Index;
  int32_t UtilizedSize;
  int32_t ReusedWaste;
  int32_t GarbageWaste;
  int32_t unnamed_4;
  int32_t unnamed_5;
  int32_t unnamed_6;
  int32_t SizeOfStock;
  int32_t LengthOfCuts;
  int32_t Price;
  int32_t CountParts;
  int32_t RunningTime;

  t_misc_statistics_columns();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

class t_diagram_columns {
 public:
  static constexpr int32_t field_count = 7;
  int32_t index;
  int32_t length;
  int32_t width;
  int32_t quantity;
  int32_t material;
  int32_t pieces;
  int32_t wastes;

  t_diagram_columns();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};

// The only table whose constructor gives real positions: 0 to 5 in field order.
class t_manual_polygon_columns {
 public:
  static constexpr int32_t field_count = 6;
  int32_t vertex_x;
  int32_t vertex_y;
  int32_t is_arc;
  int32_t arc_direction;
  int32_t arc_center_x;
  int32_t arc_center_y;

  t_manual_polygon_columns();
  bool save_xml(pugi::xml_node node) const;
  bool load_xml(pugi::xml_node node);
};
