// The written form of every file a data set goes into, pinned byte for byte: project
// documents of each kind with every section, results documents, parts and stock documents
// and every parts and stock CSV layout. A change to how records are read or written must
// leave these files exactly as they are.
#include <gtest/gtest.h>

#include <string>

#include "core/list.h"
#include "core/shape.h"
#include "data/interface_settings.h"
#include "data/label_print_settings.h"
#include "data/materials.h"
#include "data/parts.h"
#include "data/project_file.h"
#include "data/results.h"
#include "data/stock.h"
#include "data/technical_parameters.h"
#include "tests/data/interface_test_values.h"
#include "tests/data/parts_stock_test_values.h"
#include "tests/data/results_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"

namespace {
// Every golden fixture, and the technical parameters fixture the data set loads, is read from the
// fixtures directory under TARNWELL_TEST_DIR. The trailing slash lets a bare file name be
// appended.
const std::string kFixtures = std::string(TARNWELL_TEST_DIR) + "/fixtures/";

// A t_list that also deletes its items when it is destroyed. The result records in fill_results
// are made with new and appended here, so they are freed together with the data set.
template <typename T>
class t_owning_list : public t_list {
 public:
  ~t_owning_list() {
    // The stored item pointer is cast back to T before delete, so T's own destructor runs on each
    // record.
    for (t_list_node* node = head; node; node = node->next) delete static_cast<T*>(node->item);
  }
};

// A data set with every section filled and most fields away from their defaults: linear,
// sheet and free-shape rows, every parameter section, materials of every kind and results
// of all three engines.
struct t_full_data_set {
  t_parts parts;
  t_stock stock;
  t_technical_parameters parameters;
  t_linear_materials linear_materials;
  t_materials materials;
  // These three lists own the linear, sheet and free-shape results that the project documents
  // write.
  t_owning_list<t_bar> bars;
  t_owning_list<t_board> boards;
  t_owning_list<t_true_shape_sheet> sheets;
  t_project_info header;
  t_interface_settings settings;
  t_label_print_settings demand_labels;
  t_label_print_settings inventory_labels;

  // A failed fixture load is reported with EXPECT, not ASSERT, so the data set is still built and
  // every golden comparison still runs and shows its difference.
  t_full_data_set() {
    fill_rows();
    EXPECT_TRUE(parameters.load_file((kFixtures + "technical_every_section.xml").c_str()));
    fill_materials();
    fill_results();
    header.demand_file_name = "/home/u/parts.xml";
    header.inventory_file_name = "/home/u/stock.xml";
    header.version = "2021.09.13.0";
    // The quote, ampersand and angle brackets make the golden project files pin how the XML writer
    // escapes text.
    header.comments = "every section; \"quoted\" & <marked>";
    // Every creation time field is set by hand, so the written stamp never depends on when the
    // test runs.
    header.creation_time.year = 126;
    header.creation_time.mon = 11;
    header.creation_time.mday = 9;
    header.creation_time.hour = 14;
    header.creation_time.min = 5;
    header.creation_time.sec = 30;
    header.creation_time.isdst = 0;
    interface_test::fill_interface_settings(settings);
    // The two label records are filled with different arguments, 0 for demand and 1 for inventory.
    interface_test::fill_label_settings(demand_labels, 0);
    interface_test::fill_label_settings(inventory_labels, 1);
  }

  // The parts list holds four rows: the two helper rows, a door with a mixed whole-and-fraction
  // width and grain set, and a bracket whose shape makes it a free-shape row. The stock list holds
  // three rows: the helper row, a copy of it resized as a board, and a bar.
  void fill_rows() {
    parts.append_item(rich_part());
    parts.append_item(rail_part());
    t_part door;
    door.length = size_of("700");
    // "300 1/2" is a whole number plus a fraction, so the golden files pin how fractional sizes
    // are written.
    door.width = size_of("300 1/2");
    door.quantity = 2;
    door.grain = 1;
    door.material = "Oak 18";
    door.label = "Door";
    parts.append_item(door);
    t_part bracket;
    bracket.length = size_of("120");
    bracket.width = size_of("80");
    bracket.quantity = 3;
    bracket.material = "Steel 2";
    bracket.label = "Bracket";
    // The quad's corners run from (0, 0) to (120, 80), the same as the bracket's length and width.
    bracket.shape_reference.shape = make_quad_shape(0, 0, 120, 0, 120, 80, 0, 80, true, true);
    parts.append_item(bracket);

    stock.append_item(rich_stock_item());
    // The sheet starts as a copy of the rich stock row, so it keeps that row's other fields and
    // differs only in size, material and label.
    t_stock_item sheet = rich_stock_item();
    sheet.length = size_of("2800");
    sheet.width = size_of("2070");
    sheet.material = "Oak 18";
    sheet.label = "Board";
    stock.append_item(sheet);
    t_stock_item bar;
    bar.length = size_of("6000");
    bar.quantity = 10;
    bar.label = "Rack";
    bar.material = "Alu";
    bar.price = 12.5;
    bar.priority = 1;
    stock.append_item(bar);
  }

  void fill_materials() {
    t_linear_material alu;
    alu.name = "Alu";
    // Alu turns rotation off, while Steel S235 keeps every default, so both forms of a linear
    // material reach the file.
    alu.oz_rotation_allowed = 0;
    linear_materials.append(alu);
    t_linear_material steel;
    steel.name = "Steel S235";
    linear_materials.append(steel);
    materials.set_defaults();
  }

  // Builds two bars, one board and one free-shape sheet. Each is made with new and handed to an
  // owning list, which deletes it.
  void fill_results() {
    t_bar* first = new t_bar;
    // Only the first rail gets make_piece's two extra arguments, so both forms of a piece are
    // written.
    fill_bar(*first, {make_piece("1500 3/16", "Rail", 45, 90), make_piece("1500 3/16", "Rail")});
    first->material = "Alu";
    first->quantity = 2;
    first->waste = size_of("2993 5/8");
    bars.append(first);
    t_bar* second = new t_bar;
    fill_bar(*second, {make_piece("812.5", "Post")}, "6000 1/2");
    second->quantity = 1;
    bars.append(second);

    t_board* board = new t_board;
    board->sheet.length = size_of("2800");
    board->sheet.width = size_of("2070");
    board->sheet.label = "Board";
    board->sheet.material = "Oak 18";
    board->quantity = 2;
    // Each resize_* call comes before the writes to that array; pieces[1] would be out of range
    // without resize_pieces(2).
    board->resize_pieces(2);
    board->pieces[0].length = size_of("700");
    board->pieces[0].width = size_of("300 1/2");
    board->pieces[0].grain = 1;
    board->pieces[0].label = "Door";
    board->pieces[1].length = size_of("700");
    board->pieces[1].width = size_of("300 1/2");
    // The first piece sets grain and the second sets rotated, so both flags reach the 2D results.
    board->pieces[1].rotated = 1;
    board->resize_cuts(1);
    board->cuts[0].thickness = size_of("4");
    board->cuts[0].level = 1;
    board->resize_wastes(1);
    board->wastes[0].length = size_of("2100");
    board->wastes[0].width = size_of("2070");
    board->garbage_waste = size_of("12.5");
    boards.append(board);

    t_true_shape_sheet* sheet = new t_true_shape_sheet;
    sheet->material = "Steel 2";
    sheet->label = "Plate";
    sheet->quantity = 3;
    sheet->trim = 5;
    sheet->priority = 2;
    sheet->solution_cost = 17.25;
    sheets.append(sheet);
  }
};

// Pairs a fixture name with a function that writes one form of the data set to a path and returns
// whether the write succeeded. The name serves both as the file written in the temporary directory
// and as the fixture it is compared with.
struct GoldenCase {
  const char* name;
  bool (*write)(const t_full_data_set& data, const char* path);
};

// The lambdas capture nothing, so each one converts to the plain function pointer in GoldenCase.
const GoldenCase kGoldenFiles[] = {
    {"golden_project_linear.xml",
     [](const t_full_data_set& d, const char* path) {
       return write_project_xml(path, &d.parts, &d.stock, &d.parameters, &d.linear_materials,
                                &d.bars, &d.header, &d.settings, &d.demand_labels,
                                &d.inventory_labels);
     }},
    {"golden_results_linear.xml",
     [](const t_full_data_set& d, const char* path) {
       // The same writer with every input except the bars set to null produces the results-only
       // document.
       return write_project_xml(path, nullptr, nullptr, nullptr, nullptr, &d.bars, nullptr, nullptr,
                                nullptr, nullptr);
     }},
    {"golden_project_2d.xml",
     [](const t_full_data_set& d, const char* path) {
       return write_project_xml_2d(path, &d.parts, &d.stock, &d.parameters, &d.materials, &d.boards,
                                   &d.bars, &d.header, &d.settings, &d.demand_labels,
                                   &d.inventory_labels);
     }},
    {"golden_project_true_shape.xml",
     [](const t_full_data_set& d, const char* path) {
       return write_project_xml_true_shape(
           path, &d.parts, true, &d.stock, true, &d.parameters, true, &d.materials, &d.boards,
           &d.bars, &d.sheets, true, &d.header, &d.settings, &d.demand_labels, &d.inventory_labels);
     }},
    {"golden_parts_linear.xml",
     [](const t_full_data_set& d, const char* path) {
       // The save methods are called on a non-const object while the shared data set is const,
       // hence the const_cast. The export_* calls below need none.
       return const_cast<t_parts&>(d.parts).save_linear_file(path);
     }},
    {"golden_parts_rectangular.xml",
     [](const t_full_data_set& d, const char* path) {
       return const_cast<t_parts&>(d.parts).save_rectangular_file(path);
     }},
    {"golden_parts_true_shape.xml",
     [](const t_full_data_set& d, const char* path) {
       return const_cast<t_parts&>(d.parts).save_true_shape_file(path);
     }},
    {"golden_stock_all_kinds.xml",
     [](const t_full_data_set& d, const char* path) {
       return const_cast<t_stock&>(d.stock).save_file(path);
     }},
    {"golden_stock_linear.xml",
     [](const t_full_data_set& d, const char* path) {
       return const_cast<t_stock&>(d.stock).save_linear_file(path);
     }},
    {"golden_stock_true_shape.xml",
     [](const t_full_data_set& d, const char* path) {
       return const_cast<t_stock&>(d.stock).save_true_shape_file(path);
     }},
    {"golden_parts_linear.csv",
     [](const t_full_data_set& d, const char* path) {
       // Most CSV forms use ';', but the sizes export of the parts uses ',', so the golden files
       // pin both separators.
       return d.parts.export_linear_csv(path, ';');
     }},
    {"golden_parts_sheet.csv",
     [](const t_full_data_set& d, const char* path) { return d.parts.export_csv(path, ';'); }},
    {"golden_parts_sizes.csv",
     [](const t_full_data_set& d, const char* path) { return d.parts.export_size_csv(path, ','); }},
    {"golden_parts_true_shape.csv",
     [](const t_full_data_set& d, const char* path) {
       return d.parts.export_true_shape_csv(path, ';');
     }},
    {"golden_stock.csv",
     [](const t_full_data_set& d, const char* path) { return d.stock.export_csv(path, ';'); }},
    {"golden_stock_sizes.csv",
     [](const t_full_data_set& d, const char* path) { return d.stock.export_size_csv(path, ';'); }},
    {"golden_stock_prices.csv",
     [](const t_full_data_set& d, const char* path) {
       return d.stock.export_price_csv(path, ';');
     }},
    {"golden_stock_prices_by_quantity.csv",
     [](const t_full_data_set& d, const char* path) {
       return d.stock.export_price_csv_by_quantity(path, ';');
     }},
    {"golden_materials.xml",
     [](const t_full_data_set& d, const char* path) {
       return const_cast<t_materials&>(d.materials).save_file(path);
     }},
    {"golden_linear_materials.xml",
     [](const t_full_data_set& d, const char* path) { return d.linear_materials.save_file(path); }},
};
}  // namespace

TEST(WrittenForms, EveryFileMatchesItsGoldenFileByteForByte) {
  // The CSV files follow the numeric locale in force; pin the C locale's point.
  t_numeric_locale_guard locale("C");
  // If the C locale cannot be set, the CSV decimals would not match the fixtures, so the test
  // stops here.
  ASSERT_TRUE(locale.ok());
  t_temp_dir dir;
  // One data set is built and shared by every case, and the cases run in table order.
  const t_full_data_set data;
  for (const GoldenCase& c : kGoldenFiles) {
    // Any failure inside the loop is tagged with the file name being checked.
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    // A failed write stops the whole loop, because nothing could be compared.
    ASSERT_TRUE(c.write(data, path.c_str()));
    const std::string golden = read_file_bytes(kFixtures + c.name);
    // An empty read counts as a missing fixture, so an empty golden file can never pass.
    ASSERT_FALSE(golden.empty()) << "missing fixture";
    // EXPECT rather than ASSERT, so one mismatch still lets every later form be checked.
    EXPECT_EQ(read_file_bytes(path), golden);
  }
}
