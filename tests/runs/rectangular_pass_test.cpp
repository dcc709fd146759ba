// The rectangular pass with the real engine: grouping by material, what the engine is
// given (units, sizes with bands, grindings and trims, the mode, user data), the
// parameters, the codes 8 and 9, a stop, and boards read back from the right rows.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "data/project_file.h"
#include "tests/runs/nesting_test_items.h"
#include "tests/runs/sheet_test_items.h"

namespace {
// Joins the material of each result board, each followed by a semicolon, in the order
// result_boards gives them. Tests compare the whole string, so "pine;oak;" and "oak;pine;" differ,
// and an empty string means no boards.
std::string materials_of_boards(const t_project& project) {
  std::string text;
  for (const t_board* board : result_boards(project)) {
    text += board->sheet.material.c_str();
    text += ";";
  }
  return text;
}

// Every piece names a part of the list and carries that part's texts and colour; every
// sheet names a stock item and carries its label and id; pieces lie inside the sheet's
// trims.
void expect_boards_read_from_their_rows(const t_project& project, bool sizes_as_typed = true) {
  for (const t_board* board : result_boards(project)) {
    const t_board_sheet& sheet = board->sheet;
    // The index is bounded before it picks the stock item. A failed ASSERT here returns from this
    // helper only, so the calling test goes on to its other checks.
    ASSERT_GE(sheet.stock_row_index, 0);
    ASSERT_LT(sheet.stock_row_index, project.stock->count);
    const t_stock_item& item = project.stock->items[sheet.stock_row_index];
    EXPECT_STREQ(sheet.label.c_str(), item.label.c_str());
    EXPECT_EQ(sheet.id, item.id);
    EXPECT_EQ(sheet.length, item.length);
    EXPECT_EQ(sheet.width, item.width);
    for (int k = 0; k < board->num_pieces; ++k) {
      const t_piece_2d& piece = board->pieces[k];
      ASSERT_GE(piece.row_index, 0);
      ASSERT_LT(piece.row_index, project.parts->count);
      const t_part& part = project.parts->items[piece.row_index];
      EXPECT_STREQ(piece.label.c_str(), part.label.c_str());
      EXPECT_EQ(piece.color, part.color);
      // A turned piece must show the part's length and width swapped. Callers pass false where
      // settings change the sizes the engine works with, so only the rows, texts and trims are
      // checked.
      if (sizes_as_typed) {
        EXPECT_TRUE(piece.rotated ? piece.length == part.width && piece.width == part.length
                                  : piece.length == part.length && piece.width == part.width);
      }
      // top is the piece's corner nearest the sheet origin and bottom the far corner, both on the
      // whole sheet. With a sheet 1000 long and a right trim of 40, bottom.x may reach at most
      // 960.
      EXPECT_GE(piece.top.x, item.trim.left_thick);
      EXPECT_GE(piece.top.y, item.trim.top_thick);
      EXPECT_LE(piece.bottom.x, item.length - item.trim.right_thick);
      EXPECT_LE(piece.bottom.y, item.width - item.trim.bottom_thick);
    }
  }
}

// Pieces of each part row over all boards.
std::vector<long long> pieces_per_row(const t_project& project) {
  // Sized by the part list, so every row has a count, including rows that gave no pieces. Each
  // piece adds its board's quantity, since one merged board stands for that many identical sheets:
  // a board of quantity 2 holding one piece of row 0 adds 2 to row 0.
  std::vector<long long> count(static_cast<size_t>(project.parts->count), 0);
  for (const t_board* board : result_boards(project))
    for (int k = 0; k < board->num_pieces; ++k)
      count[board->pieces[k].row_index] += board->quantity;
  return count;
}

// Rows with only a length, set through set_parts and set_stock, never reach the rectangular
// engine. The run still reports k_run_ok, and every board list and rectangular summary stays
// empty.
TEST(RectangularPass, GridDataRunsNoSearch) {
  t_project project;
  set_parts(project, {{"1000", 2}});
  set_stock(project, {{"3000"}});
  SheetInputRecorder recorder(project);
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_EQ(recorder.input.runs, 0);
  EXPECT_EQ(project.boards->count, 0);
  EXPECT_EQ(project.rectangular_used_stock.count, 0);
  EXPECT_EQ(project.rectangular_cut_parts.count, 0);
  EXPECT_EQ(project.rectangular_material_statistics.count, 0);
  EXPECT_EQ(project.edge_band_usage.count, 0);
}

// The rows' own row indices are stale here, as in a loaded or edited list: the engine
// gets each item's position, and the boards are read from the rows at those positions.
TEST(RectangularPass, BoardsComeFromTheRowsAtTheEnginesPositions) {
  t_project project;
  set_plates(project, {{"400", "300", 2, "wood", "door", 1, -1, 0x0000ff},
                       {"200", "100", 3, "wood", "shelf", 1, -1, 0x00ff00, 0},
                       {"250", "150", 2, "wood", "lid", 1, -1, 0xff0000}});
  set_sheets(project, {{"100", "100", 4, "steel", "other"}, {"1000", "600", 3, "wood", "board A"}});
  // These row_index values, 7 and -1, disagree with the positions 0 and 2; the user ids checked
  // below follow the positions, not these fields.
  project.parts->items[0].row_index = 7;
  project.parts->items[2].row_index = -1;
  project.stock->items[1].row_index = -1;
  use_quick_search(project);
  SheetInputRecorder recorder(project);

  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  ASSERT_EQ(recorder.input.runs, 1);
  ASSERT_EQ(recorder.input.parts[0].size(), 4u);
  // The shelf row gives no units, so the four units are two of row 0 (user id 0) followed by two
  // of row 2 (user id 2).
  for (int k = 0; k < 4; ++k) EXPECT_EQ(recorder.input.parts[0][k].user_id, k < 2 ? 0 : 2);
  ASSERT_EQ(recorder.input.stocks[0].size(), 3u);
  // Only the wood stock row at position 1 belongs to the group. Its quantity 3 gives three units,
  // each with user id 1 despite its row_index of -1.
  for (const EngineStock& s : recorder.input.stocks[0]) EXPECT_EQ(s.user_id, 1);

  ASSERT_GE(project.boards->count, 1);
  EXPECT_EQ(materials_of_boards(project).substr(0, 5), "wood;");
  expect_boards_read_from_their_rows(project);
  // The boards hold two pieces each of rows 0 and 2 and none of the shelf row, so every piece was
  // read from the row its engine position names.
  EXPECT_EQ(pieces_per_row(project), (std::vector<long long>{2, 0, 2}));
}

TEST(RectangularPass, ProjectDocumentWithWidthsIsLaidOut) {
  t_project project;
  t_project_read sections;
  // Only the parts and stock sections are chosen; the bars list is handed over as well, as the
  // reader takes it.
  sections.chosen.parts = sections.chosen.stock = true;
  sections.parts = project.parts;
  sections.stock = project.stock;
  sections.bars = project.bars;
  ASSERT_TRUE(read_project_xml(TARNWELL_TEST_DIR "/fixtures/sheet_job.xml", sections));
  use_quick_search(project);
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_EQ(placed_pieces(project), 4);  // the bars of the document's linear row
  expect_boards_read_from_their_rows(project);
  // Rows 0 and 2 of the document give no pieces; rows 1 and 3 give two each.
  EXPECT_EQ(pieces_per_row(project), (std::vector<long long>{0, 2, 0, 2}));
  for (const t_board* board : result_boards(project)) {
    EXPECT_STREQ(board->sheet.material.c_str(), "wood");  // as the first wood part writes it
    EXPECT_EQ(board->sheet.id, 7);
    // Every board was cut from stock row 1, whose id in the document is 7.
    EXPECT_EQ(board->sheet.stock_row_index, 1);
  }
}

TEST(RectangularPass, OnlyPositiveQuantitiesGiveUnits) {
  t_project project;
  // Quantities 0 and -2 give no units and 5 gives five, so every part unit carries user id 2. On
  // the stock side only the row with quantity 2 is handed over, as two sheets.
  set_plates(project, {{"100", "100", 0}, {"100", "100", -2}, {"100", "100", 5}});
  set_sheets(project, {{"500", "200", 0}, {"500", "200", -1}, {"500", "200", 2}});
  use_quick_search(project);
  SheetInputRecorder recorder(project);
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  ASSERT_EQ(recorder.input.runs, 1);
  ASSERT_EQ(recorder.input.parts[0].size(), 5u);
  for (const EnginePart& part : recorder.input.parts[0]) EXPECT_EQ(part.user_id, 2);
  ASSERT_EQ(recorder.input.stocks[0].size(), 2u);
  for (const EngineStock& s : recorder.input.stocks[0]) EXPECT_EQ(s.user_id, 2);
  EXPECT_EQ(placed_plates(project), 5);
}

// A layout never needs more sheets of a row than there are pieces; a row typed with a
// huge quantity gives the engine no more than that.
TEST(RectangularPass, ARowGivesAtMostOneSheetPerPiece) {
  t_project project;
  set_plates(project, {{"100", "100", 3}, {"50", "50", 2}});
  // There are 3 + 2 = 5 piece units, so the row typed with 1000000 sheets is handed over as 5
  // sheets (user id 0), and the second row adds its own 2 (user id 1), seven in all.
  set_sheets(project, {{"500", "200", 1000000}, {"300", "300", 2}});
  use_quick_search(project);
  SheetInputRecorder recorder(project);
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  ASSERT_EQ(recorder.input.runs, 1);
  ASSERT_EQ(recorder.input.stocks[0].size(), 7u);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(recorder.input.stocks[0][k].user_id, k < 5 ? 0 : 1);
  EXPECT_EQ(placed_plates(project), 5);
}

// A group with more units on one side than the engine can count is not run; when it is
// the parts or the sheets handed over that pass the count, the run says the job is too
// large and names the row with the most units (parts first, then stock items). Sheets
// beyond the count that are never handed over do not stop the run.
TEST(RectangularPass, CountsBeyondTheEnginesRangeAreNotRun) {
  struct Case {
    const char* name;
    std::vector<PlateRow> plates;
    std::vector<SheetRow> sheets;
    int code;
    // Rows are numbered parts first, then stock items. quantity is that row's typed quantity as
    // status.numbers[0] reports it.
    int32_t item;
    int32_t quantity;
  };
  const Case cases[] = {
      {"demand",
       {{"100", "100", INT_MAX}, {"50", "50", 1}},
       {{"500", "200", 1}, {"500", "200", 1}},
       k_run_job_too_large,
       0,
       INT_MAX},
      {"demand, the larger row second",
       {{"50", "50", 2}, {"100", "100", INT_MAX}},
       {{"500", "200", 1}},
       k_run_job_too_large,
       1,
       INT_MAX},
      {"sheets handed, each row at most one per piece",
       {{"100", "100", INT_MAX - 1}},
       {{"500", "200", 5}, {"500", "200", INT_MAX}, {"500", "200", INT_MAX - 2}},
       k_run_job_too_large,
       1 + 1,
       INT_MAX},
      {"supply beyond the count, handed one sheet per piece",
       {{"100", "100", 1}, {"50", "50", 1}},
       {{"500", "200", INT_MAX}, {"500", "200", 1}},
       k_run_ok,
       k_no_item,
       0},
  };
  // In the third case the INT_MAX - 1 part units fit, but the sheets handed after the
  // one-per-piece cap, 5 + (INT_MAX - 1) + (INT_MAX - 2), do not. With one part row, stock row 1
  // is item 1 + 1, and its typed INT_MAX is the most of any row. In the last case the INT_MAX
  // sheets are cut down to two, one per piece, and the run goes ahead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_plates(project, c.plates);
    set_sheets(project, c.sheets);
    SheetInputRecorder recorder(project);
    const t_run_status status = project.optimize(no_progress);
    EXPECT_EQ(status.code, c.code);
    if (c.code == k_run_job_too_large) {
      EXPECT_EQ(status.items[0], c.item);
      EXPECT_EQ(status.numbers[0], c.quantity);
    }
    // A job too large hands nothing to the engine and leaves no boards; an ok one is one run
    // giving one board.
    EXPECT_EQ(recorder.input.runs, c.code == k_run_ok ? 1 : 0);
    EXPECT_EQ(project.boards->count, c.code == k_run_ok ? 1 : 0);
  }
}

TEST(RectangularPass, TheFirstPartChoosesRotationOrGrainForTheGroup) {
  struct Case {
    const char* name;
    int first_rotation;
    uint8_t second_rotation;  // as the engine holds it
    uint8_t second_grain;
  };
  const Case cases[] = {
      // Grain mode leaves the permission as a fresh engine record has it (255).
      {"unset rotation: grain mode for all", -1, 255, 2},
      {"rotation mode for all", 0, 1, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_plates(project, {{"100", "50", 1, "wood", "", c.first_rotation, 1},
                         {"60", "40", 1, "wood", "", 1, 2}});
    set_sheets(project, {{"500", "200"}});
    use_quick_search(project);
    SheetInputRecorder recorder(project);
    project.optimize(no_progress);
    ASSERT_EQ(recorder.input.runs, 1);
    ASSERT_EQ(recorder.input.parts[0].size(), 2u);
    // With the first part's rotation unset (-1), the group runs in grain mode: the second part's
    // grain 2 is passed and its rotation permission stays 255. With the first part's rotation 0,
    // the group runs in rotation mode: the second part's rotation 1 is passed and its grain stays
    // 255.
    EXPECT_EQ(recorder.input.parts[0][1].allow_rotation, c.second_rotation);
    EXPECT_EQ(recorder.input.parts[0][1].grain, c.second_grain);
  }
}

TEST(RectangularPass, SizesTheEngineIsGiven) {
  struct Case {
    const char* name;
    bool subtract_bands;
    bool add_grinding;
    bool trim_everything;
    EnginePart part;
    EngineStock stock;
  };
  // Part 300 x 200 with bands 2 (top) 3 (left) 4 (bottom) 5 (right) thick and grindings
  // 1, 1, 2, 2; sheet 1000 x 600 with trims 10 (top) 20 (left) 30 (bottom) 40 (right).
  const Case cases[] = {
      {"as typed", false, false, false, {300, 200}, {980, 590, 0, 0, 30, 40}},
      {"bands taken off", true, false, false, {292, 194}, {980, 590, 0, 0, 30, 40}},
      {"grindings added", false, true, false, {303, 203}, {980, 590, 0, 0, 30, 40}},
      {"every trim taken off first", false, false, true, {300, 200}, {940, 560, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_plates(project, {{"300", "200", 1, "wood", "a"}});
    t_part& part = project.parts->items[0];
    part.edge_band.top_thick = 2;
    part.edge_band.left_thick = 3;
    part.edge_band.bottom_thick = 4;
    part.edge_band.right_thick = 5;
    part.grinding = t_grinding(t_fraction(1), t_fraction(1), t_fraction(2), t_fraction(2));
    set_sheets(project, {{"1000", "600", 1, "wood", "s"}});
    project.stock->items[0].trim =
        t_trim(t_fraction(10), t_fraction(20), t_fraction(30), t_fraction(40));
    t_rectangular_parameters& p = project.technical_parameters->rectangular;
    p.subtract_band_thickness_from_part_size = c.subtract_bands;
    p.add_grinding_thickness_to_part_size = c.add_grinding;
    p.trim_everything_from_beginning = c.trim_everything;
    use_quick_search(project);
    SheetInputRecorder recorder(project);
    EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
    ASSERT_EQ(recorder.input.runs, 1);
    const EnginePart& given = recorder.input.parts[0][0];
    // Part sizes traced: taking the bands off gives 300 - (3 + 5) = 292 and 200 - (2 + 4) = 194.
    // Adding the grindings gives 300 + 1 + 2 = 303 and 200 + 1 + 2 = 203. The left and right sides
    // change the length, and the top and bottom sides change the width.
    EXPECT_EQ(given.length, c.part.length);
    EXPECT_EQ(given.width, c.part.width);
    const EngineStock& sheet = recorder.input.stocks[0][0];
    // Sheet sizes traced: by default the left and top trims come off the size, giving 1000 - 20 =
    // 980 and 600 - 10 = 590, and the bottom and right trims 30 and 40 are handed over as margins.
    // With every trim taken off first, the size is 1000 - 20 - 40 = 940 by 600 - 10 - 30 = 560,
    // and no margins remain.
    EXPECT_EQ(sheet.length, c.stock.length);
    EXPECT_EQ(sheet.width, c.stock.width);
    // In both modes the top and left margins reach the engine as 0, since those trims have already
    // left the sheet size.
    EXPECT_EQ(sheet.top, 0);
    EXPECT_EQ(sheet.left, 0);
    EXPECT_EQ(sheet.bottom, c.stock.bottom);
    EXPECT_EQ(sheet.right, c.stock.right);
    // The board shows the whole sheet, trims included, whatever the engine was given.
    ASSERT_EQ(project.boards->count, 1);
    const t_board& board = *result_boards(project)[0];
    EXPECT_EQ(text_of(board.sheet.length), "1000");
    EXPECT_EQ(text_of(board.sheet.width), "600");
    EXPECT_EQ(text_of(board.sheet.bottom.x), "1000");
    EXPECT_EQ(text_of(board.sheet.bottom.y), "600");
    // false, since with bands or grindings applied the pieces need not have the typed sizes.
    expect_boards_read_from_their_rows(project, false);
  }
}

// Rectangular parameters of every kind at scale 10, as the engine's getters read them.
TEST(RectangularPass, ParametersReachTheEngineScaled) {
  t_project project;
  t_rectangular_parameters& p = project.technical_parameters->rectangular;
  p.cutter_thickness = size_of("0.4");
  p.minimal_break_width = size_of("2.25");
  p.minimal_break_length_2d = size_of("1 1/2");
  p.optimization_level = 3;
  p.random_seed = 77;
  p.cut_all_strips_first = 1;
  p.first_direction_multi_stages = 2;
  p.single_piece_strips = 1;
  p.waste_type = 1;
  p.only_pieces_of_the_same_size_in_a_strip = 1;
  p.number_of_stages = 3;
  p.size_tolerance = size_of("0.1");
  p.maximal_cut_length = size_of("700");
  p.minimal_useful_size = size_of("12.34");
  // Sizes are multiplied by 10 and rounded to a whole number: 0.4 gives 4, 2.25 gives 22.5 and so
  // 23, 1 1/2 gives 15, 12.34 gives 123.4 and so 123, and 700 gives 7000. Counts, modes and the
  // seed pass unscaled.
  project.set_rectangular_parameters(10);

  const t_2d_component& c = *project.rectangular_engine;
  int32_t value = -1;
  bool flag = false;
  struct Read {
    const char* name;
    // A pointer to a const member getter that writes into an int32_t, so one loop reads every
    // integer parameter. single_piece_strips has a bool getter and is read on its own below.
    void (t_2d_component::*getter)(int32_t&) const;
    int32_t expected;
  };
  const Read reads[] = {
      {"cutter thickness", &t_2d_component::get_cutter_thickness, 4},
      {"minimal break width", &t_2d_component::get_minimal_break_width, 23},
      {"minimal break length", &t_2d_component::get_minimal_break_length, 15},
      {"optimization level", &t_2d_component::get_optimization_level, 3},
      {"random seed", &t_2d_component::get_random_seed, 77},
      {"cut all strips first", &t_2d_component::get_cut_all_strips_first, 1},
      {"first direction", &t_2d_component::get_first_direction_multi_stages, 2},
      {"waste type", &t_2d_component::get_waste_type, 1},
      {"same size in a strip", &t_2d_component::get_only_pieces_of_the_same_size_in_a_strip, 1},
      {"stages", &t_2d_component::get_number_of_stages, 3},
      {"size tolerance", &t_2d_component::get_size_tolerance, 1},
      {"maximal cut length", &t_2d_component::get_maximal_cut_length, 7000},
      {"minimal useful size", &t_2d_component::get_minimal_useful_size, 123},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(r.name);
    // Reset before each read, so a getter that writes nothing shows as -1 instead of the previous
    // value.
    value = -1;
    (c.*r.getter)(value);
    EXPECT_EQ(value, r.expected);
  }
  c.get_single_piece_strips(flag);
  EXPECT_TRUE(flag);
}

TEST(RectangularPass, MaterialsDifferingInCaseFormOneGroup) {
  t_project project;
  set_plates(project, {{"100", "100", 1, "Oak"}, {"100", "100", 1, "OAK"}});
  set_sheets(project, {{"300", "100", 1, "oak"}});
  use_quick_search(project);
  SheetInputRecorder recorder(project);
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_EQ(recorder.input.runs, 1);
  // The group takes the spelling of its first part, "Oak", though the sheet is typed "oak".
  EXPECT_EQ(materials_of_boards(project), "Oak;");
  EXPECT_EQ(placed_plates(project), 2);
}

// A material with a free shape, among its parts or its sheets, goes whole to the
// true-shape pass, its rectangles included.
TEST(RectangularPass, FreeShapeMaterialsAreLeftToTheTrueShapePass) {
  for (int shaped_sheet = 0; shaped_sheet <= 1; ++shaped_sheet) {
    SCOPED_TRACE(shaped_sheet);
    t_project project;
    set_plates(project, {{"100", "100", 1, "steel"}, {"20", "20", 1, "steel"}, {"50", "50"}});
    set_sheets(project, {{"500", "500", 1, "steel"}, {"500", "500", 1, "steel"}, {"500", "500"}});
    // Either the second steel sheet or the second steel part gets the L-shaped contour. In both
    // cases every steel row, shaped or not, stays out of this pass.
    if (shaped_sheet)
      shape_item(project.stock->items[1], l_contour());
    else
      shape_item(project.parts->items[1], l_contour());
    use_quick_search(project);
    SheetInputRecorder recorder(project);
    // optimize_rectangular is called directly instead of through optimize, so the stop flag is
    // cleared here by hand.
    project.stopped = 0;  // as during a run
    EXPECT_EQ(project.optimize_rectangular(no_progress).code, k_run_ok);
    // The one run is for the rows typed without a material, whose boards show wood; the steel
    // group is never handed over.
    EXPECT_EQ(recorder.input.runs, 1);
    EXPECT_EQ(materials_of_boards(project), "wood;");
  }
}

// One material's failure gives its code; the other material is still laid out.
TEST(RectangularPass, AFailingMaterialLeavesTheOthersRunning) {
  struct Case {
    const char* name;
    std::function<void(t_project&)> prepare;
    int code;
    const char* failing_size;
    long long placed;
    const char* materials;
  };
  const Case cases[] = {
      {"no rectangular stock for pine",
       [](t_project& p) {
         // The pine sheet is 0 wide, which leaves pine no rectangular stock: none of the three
         // pine units is placed, and status.sizes[0] reads 0.
         set_sheets(p, {{"900", "900", 1, "oak"}, {"2000", "0", 5, "pine"}});
       },
       k_run_not_all_placed, "0", 3, "oak;"},
      {"a pine size with too many decimals",
       [](t_project& p) { p.parts->items[0].length = size_of("100.123456789"); },
       k_run_size_not_scalable, "100.123457", 3, "oak;"},
      {"a pine part larger than every sheet",
       [](t_project& p) { p.parts->items[0].length = size_of("5000"); }, k_run_not_all_placed, "0",
       5, "pine;oak;"},
      {"a pine part made 0 long by its bands",
       [](t_project& p) {
         p.technical_parameters->rectangular.subtract_band_thickness_from_part_size = 1;
         p.parts->items[0].edge_band.left_thick = 50;
         p.parts->items[0].edge_band.right_thick = 50;
       },
       k_run_not_all_placed, "0", 5, "pine;oak;"},
      {"the pine sheet trimmed away", [](t_project& p) { p.stock->items[1].trim.left_thick = 900; },
       k_run_not_all_placed, "0", 3, "oak;"},
      {"no such search",
       [](t_project& p) { p.technical_parameters->rectangular.which_optimization_engine = 3; },
       k_run_not_all_placed, "0", 0, ""},
  };
  // Counts traced: the job has 1 + 2 pine units and 3 oak units. When the whole pine group fails,
  // only the 3 oak units are placed. When only the bad part fails (larger than every sheet, or 100
  // - 50 - 50 = 0 long), 2 + 3 = 5 are placed and the pine boards come first. With the unknown
  // search number 3, nothing is placed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_plates(project, {{"100", "80", 1, "pine", "bad"},
                         {"100", "80", 2, "pine", "good"},
                         {"200", "100", 3, "oak", "o"}});
    set_sheets(project, {{"900", "900", 1, "oak"}, {"900", "900", 1, "pine"}});
    use_quick_search(project);
    c.prepare(project);
    const t_run_status status = project.optimize(no_progress);
    EXPECT_EQ(status.code, c.code);
    // Shows the size that failed scaling, printed to six decimals; in the other cases it reads 0.
    EXPECT_EQ(text_of(status.sizes[0]), c.failing_size);
    EXPECT_EQ(placed_plates(project), c.placed);
    EXPECT_EQ(materials_of_boards(project), c.materials);
    expect_boards_read_from_their_rows(project);
  }
}

// The progress callback takes no arguments, so the stop test reaches its project and counter
// through these globals; the test clears g_project after the run.
t_project* g_project = nullptr;
int g_calls_in_search = 0;

// Asks for a stop as soon as the engine reports progress from inside its search.
void stop_inside_the_search() {
  // Progress reported while get_which_optimization_engine reads below 0 is ignored, so only
  // reports made inside a search are counted and stop the run.
  if (g_project->rectangular_engine->get_which_optimization_engine() < 0) return;
  ++g_calls_in_search;
  g_project->stop();
}

// Oak and pine form two groups. The stop asked for in the oak search keeps the pine group from
// ever being handed to the engine.
TEST(RectangularPass, AStopEndsTheSearchAndKeepsItsResults) {
  t_project project;
  set_plates(project, {{"200", "100", 6, "oak"}, {"200", "100", 6, "pine"}});
  set_sheets(project, {{"900", "900", 2, "oak"}, {"900", "900", 2, "pine"}});
  SheetInputRecorder recorder(project);
  g_project = &project;
  g_calls_in_search = 0;
  project.optimize(stop_inside_the_search);
  g_project = nullptr;
  EXPECT_GE(g_calls_in_search, 1);
  EXPECT_EQ(recorder.input.runs, 1);  // the next material was not started
  EXPECT_EQ(project.stopped, 1);
  EXPECT_EQ(materials_of_boards(project).find("pine"), std::string::npos);
  // What the stopped search found is kept, and the summaries describe it.
  long long cut = 0;
  // Sums the quantities in the cut-parts summary; the total must equal the pieces on the kept
  // boards.
  for (int i = 0; i < project.rectangular_cut_parts.count; ++i)
    cut += project.rectangular_cut_parts.items[i].quantity;
  EXPECT_EQ(cut, placed_plates(project));
  // The statistics hold one entry for the one material laid out, or none if the stopped search
  // left no board.
  EXPECT_EQ(project.rectangular_material_statistics.count, project.boards->count > 0 ? 1 : 0);
}

TEST(RectangularPass, FractionsInTheInputComeBackAsFractions) {
  t_project project;
  set_plates(project, {{"12 3/16", "10", 2, "wood", "f"}});
  set_sheets(project, {{"100", "50", 1, "wood", "s"}});
  // A left trim of a quarter shifts every piece by 1/4 on the whole sheet, so the positions
  // checked below are fractions with a nonzero numerator.
  project.stock->items[0].trim.left_thick = size_of("0 1/4");
  use_quick_search(project);
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  ASSERT_EQ(project.boards->count, 1);
  const t_board& board = *result_boards(project)[0];
  ASSERT_EQ(board.num_pieces, 2);
  for (int k = 0; k < 2; ++k) {
    const t_piece_2d& piece = board.pieces[k];
    // The 12 3/16 length comes back as typed whichever way the piece lies, so the size went
    // through the engine and back without rounding.
    EXPECT_EQ(text_of(piece.rotated ? piece.width : piece.length), "12 3/16");
    EXPECT_NE(piece.top.x.numerator, 0) << "positions are shifted by the trim of a quarter";
  }
  EXPECT_EQ(text_of(board.sheet.length), "100");
}
}  // namespace
