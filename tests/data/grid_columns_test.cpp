// Grid column tables: constructed positions, the start-up positions every grid reads, and
// the XML forms of the tables.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

#include "data/grid_columns.h"
#include "data/interface_file.h"
#include "data/the_interface_file.h"

namespace {
// All positions of a table that holds nothing but its int32 positions.
template <class t_table>
const int32_t* positions(const t_table& table) {
  // Works only because each table holds nothing but consecutive int32 fields, so index k is the
  // k-th field in declaration order; callers bound k by field_count.
  return reinterpret_cast<const int32_t*>(&table);
}

template <class t_table>
int count_not_minus_one(const t_table& table) {
  int n = 0;
  // A position of -1 means the field has no column, so this counts the fields that have one.
  for (int k = 0; k < t_table::field_count; ++k) n += positions(table)[k] != -1;
  return n;
}

template <class t_table>
std::string written_keys(const t_table& table) {
  // Writes the table under a node named "t" and lists each child as name=value with a trailing
  // space in document order, so the expected strings also pin the order of the keys.
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("t");
  EXPECT_TRUE(table.save_xml(node));
  std::string keys;
  for (pugi::xml_node child : node.children())
    keys += std::string(child.name()) + "=" + child.child_value() + " ";
  return keys;
}
}  // namespace

TEST(GridColumns, ConstructedTablesHaveNoColumns) {
  // Every constructed table starts with all positions at -1, except the manual polygon table
  // checked below.
  EXPECT_EQ(count_not_minus_one(t_parts_columns()), 0);
  EXPECT_EQ(count_not_minus_one(t_stock_columns()), 0);
  EXPECT_EQ(count_not_minus_one(t_waste_columns()), 0);
  EXPECT_EQ(count_not_minus_one(t_edge_band_columns()), 0);
  EXPECT_EQ(count_not_minus_one(t_extra_component_columns()), 0);
  EXPECT_EQ(count_not_minus_one(t_sheet_bar_columns()), 0);
  EXPECT_EQ(count_not_minus_one(t_cuts_columns()), 0);
  EXPECT_EQ(count_not_minus_one(t_material_statistics_columns()), 0);
  EXPECT_EQ(count_not_minus_one(t_misc_statistics_columns()), 0);
  EXPECT_EQ(count_not_minus_one(t_diagram_columns()), 0);
  const t_manual_polygon_columns polygon;
  // In the manual polygon table, position k starts at k, so its six fields already sit in columns
  // 0 to 5.
  for (int k = 0; k < t_manual_polygon_columns::field_count; ++k)
    EXPECT_EQ(positions(polygon)[k], k);
}

TEST(GridColumns, StartUpPositions) {
  t_interface_file file;
  // Fills only some tables of the object it is given: index 0 for parts and stock, index 1 for
  // cuts, materials and misc, indexes 2 and 3 for waste.
  set_default_columns(file);

  struct PositionCase {
    const char* field;
    int32_t got;
    int32_t want;
  };
  const t_parts_columns& parts = file.parts_columns[0];
  const t_stock_columns& stock = file.stock_columns[0];
  const t_cuts_columns& cuts = file.cuts_columns[1];
  const t_material_statistics_columns& materials = file.material_statistics_columns[1];
  const t_misc_statistics_columns& misc = file.misc_statistics_columns[1];
  // Each named field gets a column from 0 up; the fields listed with -1 are samples of fields left
  // without one.
  const PositionCase kCases[] = {
      {"parts Length", parts.Length, 0},
      {"parts Quantity", parts.Quantity, 1},
      {"parts Material", parts.Material, 2},
      {"parts Label", parts.Label, 3},
      {"parts use_it", parts.use_it, 4},
      {"parts Width", parts.Width, -1},
      {"parts Color", parts.Color, -1},
      {"parts A1", parts.A1, -1},
      {"stock Length", stock.Length, 0},
      {"stock Quantity", stock.Quantity, 1},
      {"stock Material", stock.Material, 2},
      {"stock Label", stock.Label, 3},
      {"stock Price", stock.Price, 4},
      {"stock Priority", stock.Priority, 5},
      {"stock use_it", stock.use_it, 6},
      {"stock Width", stock.Width, -1},
      {"cuts Length", cuts.Length, 0},
      {"cuts Quantity", cuts.Quantity, 1},
      {"cuts Material", cuts.Material, 2},
      {"cuts Waste", cuts.Waste, 3},
      {"cuts Cuts", cuts.Cuts, 4},
      {"cuts Label", cuts.Label, -1},
      {"materials Material", materials.Material, 0},
      {"materials UtilizedSize", materials.UtilizedSize, 1},
      {"materials ReusedWaste", materials.ReusedWaste, 2},
      {"materials GarbageWaste", materials.GarbageWaste, 3},
      {"materials SizeOfStock", materials.SizeOfStock, 4},
      {"materials Price", materials.Price, 5},
      {"materials CountParts", materials.CountParts, 6},
      {"materials LengthOfCuts", materials.LengthOfCuts, -1},
      {"misc UtilizedSize", misc.UtilizedSize, 0},
      {"misc ReusedWaste", misc.ReusedWaste, 1},
      {"misc GarbageWaste", misc.GarbageWaste, 2},
      {"misc SizeOfStock", misc.SizeOfStock, 3},
      {"misc Price", misc.Price, 4},
      {"misc CountParts", misc.CountParts, 5},
      {"misc RunningTime", misc.RunningTime, 6},
      {"misc Index", misc.Index, -1},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.got, c.want) << c.field;
  // Exactly the named positions, nothing else.
  EXPECT_EQ(count_not_minus_one(parts), 5);
  // Stock has seven columns, Length through use_it at 0 to 6.
  EXPECT_EQ(count_not_minus_one(stock), 7);
  EXPECT_EQ(count_not_minus_one(cuts), 5);
  EXPECT_EQ(count_not_minus_one(materials), 7);
  EXPECT_EQ(count_not_minus_one(misc), 7);

  for (int table : {2, 3}) {
    const t_waste_columns& waste = file.waste_columns[table];
    // The waste table is read through its index array and field constants rather than named
    // members.
    EXPECT_EQ(waste.index[t_waste_columns::length_field], 0);
    EXPECT_EQ(waste.index[t_waste_columns::quantity_field], 1);
    EXPECT_EQ(waste.index[t_waste_columns::material_field], 2);
    EXPECT_EQ(count_not_minus_one(waste), 3);
  }
  // Tables not in use stay as constructed.
  for (int table : {1, 2, 3}) EXPECT_EQ(count_not_minus_one(file.parts_columns[table]), 0);
  EXPECT_EQ(count_not_minus_one(file.waste_columns[0]), 0);
  EXPECT_EQ(count_not_minus_one(file.cuts_columns[0]), 0);
  EXPECT_EQ(count_not_minus_one(file.diagram_columns[0]), 0);
  for (int k = 0; k < t_manual_polygon_columns::field_count; ++k)
    EXPECT_EQ(positions(file.manual_polygon_columns[0])[k], k);

  // Eight unset entries for the parts and stock import orders, none for the others.
  for (const t_import_order* order : {&file.import_parts_order, &file.import_stock_order}) {
    // ASSERT stops the loop before reading eight entries that are not there.
    ASSERT_EQ(order->count, 8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(order->entries[k], -1);
  }
  // An order with no entries holds a null pointer rather than an empty array.
  EXPECT_EQ(file.import_edge_bands_order.count, 0);
  EXPECT_EQ(file.import_edge_bands_order.entries, nullptr);

  // Calling it again gives the same tables, not more entries.
  set_default_columns(file);
  // Running it a second time leaves five parts columns and eight order entries, so it sets values
  // rather than adding to them.
  EXPECT_EQ(count_not_minus_one(file.parts_columns[0]), 5);
  EXPECT_EQ(file.import_parts_order.count, 8);
}

TEST(GridColumns, ProgramWideObjectBeforeAndAfterStartUp) {
  EXPECT_TRUE(the_interface_file.first_start);
  EXPECT_EQ(the_interface_file.interface_layout, nullptr);
  EXPECT_STREQ(the_interface_file.program_version.c_str(), "");
  EXPECT_EQ(the_interface_file.parts_columns[0].Length, -1);
  // Without an argument it acts on the program-wide the_interface_file, as the Length now at 0
  // shows.
  set_default_columns();
  EXPECT_EQ(the_interface_file.parts_columns[0].Length, 0);
  EXPECT_EQ(the_interface_file.stock_columns[0].use_it, 6);
  // No layout attached yet: set_default_layout refuses and changes nothing.
  EXPECT_FALSE(set_default_layout());
  // reset_columns puts the tables back to their constructed -1 values and empties the parts import
  // order.
  the_interface_file.reset_columns();
  EXPECT_EQ(the_interface_file.parts_columns[0].Length, -1);
  EXPECT_EQ(the_interface_file.import_parts_order.count, 0);
}

TEST(GridColumns, WriteOrders) {
  t_cuts_columns cuts;
  cuts.Cuts = 4;
  cuts.Waste = 3;
  // Waste and Waste_Percent are written before Cuts, though Cuts comes first among the fields; the
  // written order is the write code's own.
  EXPECT_EQ(written_keys(cuts),
            "Index=-1 Length=-1 Width=-1 Quantity=-1 Material=-1 Label=-1 Waste=3 Waste_Percent=-1 "
            "Cuts=4 "
            "relative_cuts=-1 ");
  EXPECT_EQ(written_keys(t_extra_component_columns()),
            "index=-1 name=-1 unit=-1 price=-1 label=-1 quantity=-1 color=-1 button_color=-1 ");
  // The waste table writes no keys at all, yet written_keys also expects save_xml to return true
  // for it.
  EXPECT_EQ(written_keys(t_waste_columns()), "");
  EXPECT_EQ(written_keys(t_manual_polygon_columns()),
            "vertex_x=0 vertex_y=1 is_arc=2 arc_direction=3 arc_center_x=4 arc_center_y=5 ");
  EXPECT_EQ(written_keys(t_material_statistics_columns()),
            "Index=-1 Material=-1 UtilizedSize=-1 ReusedWaste=-1 GarbageWaste=-1 SizeOfStock=-1 "
            "LengthOfCuts=-1 Price=-1 CountParts=-1 ");
  EXPECT_EQ(
      written_keys(t_misc_statistics_columns()),
      "Index=-1 UtilizedSize=-1 ReusedWaste=-1 GarbageWaste=-1 SizeOfStock=-1 LengthOfCuts=-1 "
      "Price=-1 CountParts=-1 RunningTime=-1 ");
  const std::string parts = written_keys(t_parts_columns());
  // The parts table has 24 keys, so only its first six and two later keys are pinned here; the
  // full list is checked further down.
  EXPECT_EQ(parts.find("Index=-1 use_it=-1 Shape=-1 ShapeButton=-1 Length=-1 Width=-1"), 0u);
  EXPECT_NE(parts.find("Grain=-1 Color=-1 "), std::string::npos);
}

TEST(GridColumns, ReadingTakesThePresentKeys) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<t><Length>7</Length><Color>9</Color><Label>x</Label><Price>2</Price></t>"));
  pugi::xml_node node = document.child("t");

  t_parts_columns parts;
  // Quantity has no key in the node, so the 1 set here must survive the read.
  parts.Quantity = 1;
  parts.load_xml(node);
  EXPECT_EQ(parts.Length, 7);
  EXPECT_EQ(parts.Color, -1);  // never read
  EXPECT_EQ(parts.Label, 0);   // not a number
  EXPECT_EQ(parts.Quantity, 1);

  t_stock_columns stock;
  stock.load_xml(node);
  // The stock table reads the same node and takes Length and Price from it.
  EXPECT_EQ(stock.Length, 7);
  EXPECT_EQ(stock.Price, 2);

  // Round trips of the tables with an XML form.
  t_cuts_columns cuts;
  // The values 10 to 19 go out in the order listed, and the check after the read expects position
  // k to hold 10 + k, so this list must follow the declaration order.
  int32_t value = 10;
  for (int32_t* field :
       {&cuts.Index, &cuts.Length, &cuts.Width, &cuts.Quantity, &cuts.Material, &cuts.Label,
        &cuts.Cuts, &cuts.Waste, &cuts.Waste_Percent, &cuts.relative_cuts}) {
    *field = value++;
  }
  pugi::xml_document out;
  cuts.save_xml(out.append_child("t"));
  t_cuts_columns read;
  read.load_xml(out.child("t"));
  for (int k = 0; k < t_cuts_columns::field_count; ++k) EXPECT_EQ(positions(read)[k], 10 + k) << k;

  t_diagram_columns diagram;
  diagram.pieces = 3;
  pugi::xml_document out2;
  diagram.save_xml(out2.append_child("t"));
  t_diagram_columns read_diagram;
  read_diagram.load_xml(out2.child("t"));
  // Only pieces is changed; wastes goes out as -1 and comes back as -1.
  EXPECT_EQ(read_diagram.pieces, 3);
  EXPECT_EQ(read_diagram.wastes, -1);
}

namespace {
// Gives position k the value 10 + k, so every key of the written form shows which field it
// came from.
template <class t_table>
t_table numbered() {
  t_table table;
  int32_t* position = reinterpret_cast<int32_t*>(&table);
  // Gives every position a distinct value, so a key written or read from the wrong field shows up
  // in the expected strings.
  for (int k = 0; k < t_table::field_count; ++k) position[k] = 10 + k;
  return table;
}

// Writes the numbered table, reads it into a constructed one and gives the positions read.
template <class t_table>
std::vector<int32_t> read_back(const t_table& written) {
  pugi::xml_document document;
  // Both the write and the read must report success, and the read goes into a table that starts at
  // its constructed values.
  EXPECT_TRUE(written.save_xml(document.append_child("t")));
  t_table read;
  EXPECT_TRUE(read.load_xml(document.child("t")));
  return std::vector<int32_t>(positions(read), positions(read) + t_table::field_count);
}

// 10, 11, ... for every position, with the listed positions at their constructed value.
std::vector<int32_t> numbered_except(int count, std::vector<std::pair<int, int32_t>> kept) {
  // For example, numbered_except(4, {{1, -1}}) gives {10, -1, 12, 13}.
  std::vector<int32_t> values;
  for (int k = 0; k < count; ++k) values.push_back(10 + k);
  for (const auto& entry : kept) values[entry.first] = entry.second;
  return values;
}
}  // namespace

TEST(GridColumns, EveryKeyIsWrittenInItsOrderAndReadBack) {
  struct WriteCase {
    const char* table;
    std::string written;
    const char* want;
  };
  // The expected strings show where the write order differs from the field order: extra components
  // write quantity (14) after label (15), cuts write Cuts (16) after Waste_Percent (18), and
  // materials skip 13, 16 and 17 while misc skip 14, 15 and 16, positions that have no key.
  const WriteCase kWrites[] = {
      {"parts", written_keys(numbered<t_parts_columns>()),
       "Index=10 use_it=11 Shape=12 ShapeButton=13 Length=14 Width=15 Quantity=16 Material=17 "
       "Label=18 BandTop=19 BandLeft=20 BandBottom=21 BandRight=22 GrindingTop=23 "
       "GrindingLeft=24 GrindingBottom=25 GrindingRight=26 A1=27 A2=28 Customer=29 Rotation=30 "
       "Mirror=31 Grain=32 Color=33 "},
      {"stock", written_keys(numbered<t_stock_columns>()),
       "Index=10 use_it=11 Shape=12 ShapeButton=13 Length=14 Width=15 Quantity=16 Material=17 "
       "Label=18 TrimTop=19 TrimLeft=20 TrimBottom=21 TrimRight=22 Priority=23 Price=24 "
       "Grain=25 "},
      {"edge bands", written_keys(numbered<t_edge_band_columns>()),
       "index=10 name=11 thickness=12 price=13 label=14 quantity=15 color=16 button_color=17 "},
      {"extra components", written_keys(numbered<t_extra_component_columns>()),
       "index=10 name=11 unit=12 price=13 label=15 quantity=14 color=16 button_color=17 "},
      {"sheets and bars", written_keys(numbered<t_sheet_bar_columns>()),
       "index=10 name=11 thickness=12 label=13 color=14 button_color=15 "},
      {"cuts", written_keys(numbered<t_cuts_columns>()),
       "Index=10 Length=11 Width=12 Quantity=13 Material=14 Label=15 Waste=17 "
       "Waste_Percent=18 Cuts=16 relative_cuts=19 "},
      {"materials", written_keys(numbered<t_material_statistics_columns>()),
       "Index=10 Material=11 UtilizedSize=12 ReusedWaste=14 GarbageWaste=15 SizeOfStock=18 "
       "LengthOfCuts=19 Price=20 CountParts=21 "},
      {"misc", written_keys(numbered<t_misc_statistics_columns>()),
       "Index=10 UtilizedSize=11 ReusedWaste=12 GarbageWaste=13 SizeOfStock=17 "
       "LengthOfCuts=18 Price=19 CountParts=20 RunningTime=21 "},
      {"diagram", written_keys(numbered<t_diagram_columns>()),
       "index=10 length=11 width=12 quantity=13 material=14 pieces=15 wastes=16 "},
      {"manual polygon", written_keys(numbered<t_manual_polygon_columns>()),
       "vertex_x=10 vertex_y=11 is_arc=12 arc_direction=13 arc_center_x=14 arc_center_y=15 "},
  };
  for (const auto& c : kWrites) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(c.written, c.want);
  }

  // Read back into constructed tables: every keyed position, but the parts' Color, which
  // is never read, and the positions without a key.
  struct ReadCase {
    const char* table;
    std::vector<int32_t> read;
    std::vector<int32_t> want;
  };
  // The positions left at -1 match the gaps in the written strings: materials 3, 6 and 7, misc 4,
  // 5 and 6, and parts 23, the Color that is written as 33 but never read back.
  const ReadCase kReads[] = {
      {"parts", read_back(numbered<t_parts_columns>()), numbered_except(24, {{23, -1}})},
      {"stock", read_back(numbered<t_stock_columns>()), numbered_except(16, {})},
      {"edge bands", read_back(numbered<t_edge_band_columns>()), numbered_except(8, {})},
      {"extra components", read_back(numbered<t_extra_component_columns>()),
       numbered_except(8, {})},
      {"sheets and bars", read_back(numbered<t_sheet_bar_columns>()), numbered_except(6, {})},
      {"cuts", read_back(numbered<t_cuts_columns>()), numbered_except(10, {})},
      {"materials", read_back(numbered<t_material_statistics_columns>()),
       numbered_except(12, {{3, -1}, {6, -1}, {7, -1}})},
      {"misc", read_back(numbered<t_misc_statistics_columns>()),
       numbered_except(12, {{4, -1}, {5, -1}, {6, -1}})},
      {"diagram", read_back(numbered<t_diagram_columns>()), numbered_except(7, {})},
      {"manual polygon", read_back(numbered<t_manual_polygon_columns>()), numbered_except(6, {})},
  };
  for (const auto& c : kReads) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(c.read, c.want);
  }
}
