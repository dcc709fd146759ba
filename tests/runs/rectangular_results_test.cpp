// The rectangular results: boards read from the engine's sheets (a result put in place
// inside the finish callback, so every position is known), their merging, cost, waste
// and trims, the summaries and edge band use of a two-material run, the board merge and
// expand operations and the CSV export.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/runs/sheet_test_items.h"
#include "texts/ui_texts.h"

// Reaches the optimizer inside a t_2d_component, so FakeResult can rewrite its stock units and
// best solution.
struct t_2d_component_probe {
  static t_rectangular_optimizer& optimizer(t_2d_component& c) { return c.optimizer; }
};

namespace {
struct FakeRect {
  // Corners in engine units: x1, y1 is the near corner and x2, y2 the far one. A cut with x1 equal
  // to x2 is a line across the sheet.
  int x1, y1, x2, y2;
};

struct FakePiece {
  FakeRect at;
  int rotated;
  // Becomes the piece's user id, which the project reads as a position in the part list.
  int64_t part_row;
};

struct FakeSheet {
  // Index into the engine's stock units; that unit's length and width become the sheet's size.
  int stock_unit;
  std::vector<FakePiece> pieces;
  std::vector<FakeRect> wastes;
  std::vector<FakeRect> cuts;  // thickness 3, level 1
};

// Replaces whatever the search found by the given sheets (one list per run) inside the
// finish callback, then lets the project read them as usual.
class FakeResult {
 public:
  FakeResult(t_project& project, std::vector<std::vector<FakeSheet>> runs)
      : project_(project), runs_(std::move(runs)) {
    // Takes over the finish callback for the life of this object. The destructor hands it back to
    // t_project::on_rectangular_finished, so the fake must not outlive the project.
    project.rectangular_engine->finished_callback = {&FakeResult::on_finish, this};
  }
  ~FakeResult() {
    project_.rectangular_engine->finished_callback = {&t_project::on_rectangular_finished,
                                                      &project_};
  }
  // Counts finished runs and picks the list of sheets for each one; a run beyond the given lists
  // makes runs_.at throw.
  int calls = 0;
  // Stock units whose user data is replaced, as a stale list would give it.
  std::vector<std::pair<int, int64_t>> stock_user_data;
  // Stock units the engine reports without length.
  std::vector<int> stock_without_length;

 private:
  t_project& project_;
  std::vector<std::vector<FakeSheet>> runs_;

  // The fake sheets are put in place first, then the project's own handler reads them as it would
  // read a real result.
  static void on_finish(void* user_data) {
    FakeResult* self = static_cast<FakeResult*>(user_data);
    self->put_in_place();
    t_project::on_rectangular_finished(&self->project_);
  }

  void put_in_place() {
    t_rectangular_optimizer& o = t_2d_component_probe::optimizer(*project_.rectangular_engine);
    const std::vector<FakeSheet>& sheets = runs_.at(static_cast<size_t>(calls++));
    // Stale user data and zero lengths are written into the engine's stock units before the sheets
    // are built, so the sheets read their sizes after the change.
    for (const auto& change : stock_user_data) o.stocks.items[change.first].user_id = change.second;
    for (int unit : stock_without_length) o.stocks.items[unit].length = 0;
    t_layout_solution& best = o.best_solution;
    // Drops whatever the search found, so only the fake sheets are read.
    best.reset();
    int32_t placed = 0;
    for (const FakeSheet& fake : sheets) {
      t_sheet_layout* sheet = new t_sheet_layout;
      sheet->index_repository = fake.stock_unit;
      // The sheet size comes from its stock unit, so a unit listed in stock_without_length gives a
      // sheet of length 0, with no area.
      sheet->L = o.stocks.items[fake.stock_unit].length;
      sheet->W = o.stocks.items[fake.stock_unit].width;
      sheet->num_pieces = static_cast<int32_t>(fake.pieces.size());
      // new[] of count + 1 gives an array even when a list is empty.
      sheet->pieces = new t_rect_piece[fake.pieces.size() + 1];
      for (size_t k = 0; k < fake.pieces.size(); ++k) {
        t_rect_piece& piece = sheet->pieces[k];
        const FakePiece& f = fake.pieces[k];
        piece.x1 = f.at.x1;
        piece.y1 = f.at.y1;
        piece.x2 = f.at.x2;
        piece.y2 = f.at.y2;
        piece.length = f.at.x2 - f.at.x1;
        piece.width = f.at.y2 - f.at.y1;
        piece.rotated = static_cast<uint8_t>(f.rotated);
        // part_index counts the pieces within this sheet; user_id carries the part row.
        piece.part_index = static_cast<int32_t>(k);
        piece.user_id = f.part_row;
      }
      placed += sheet->num_pieces;
      sheet->num_wastes = static_cast<int32_t>(fake.wastes.size());
      sheet->wastes = new t_rect_waste[fake.wastes.size() + 1];
      for (size_t k = 0; k < fake.wastes.size(); ++k) {
        t_rect_waste& waste = sheet->wastes[k];
        const FakeRect& f = fake.wastes[k];
        waste.x1 = f.x1;
        waste.y1 = f.y1;
        waste.x2 = f.x2;
        waste.y2 = f.y2;
        waste.length = f.x2 - f.x1;
        waste.width = f.y2 - f.y1;
      }
      sheet->num_cuts = static_cast<int32_t>(fake.cuts.size());
      sheet->cuts = new t_rect_cut[fake.cuts.size() + 1];
      for (size_t k = 0; k < fake.cuts.size(); ++k) {
        t_rect_cut& cut = sheet->cuts[k];
        const FakeRect& f = fake.cuts[k];
        cut.x1 = f.x1;
        cut.y1 = f.y1;
        cut.x2 = f.x2;
        cut.y2 = f.y2;
        cut.thickness = 3;
        cut.level = 1;
      }
      best.append_sheet(sheet);
    }
    // Totals are computed over the appended sheets, and the placed count is set to match, since
    // the project reads both.
    best.compute_totals(0);
    o.total_placed_pieces = placed;
  }
};

// One material: a part 100 x 50 (three units) on a sheet 1000 x 600 (three units).
void one_part_one_sheet(t_project& project) {
  // Three units of a 100 x 50 part on three 1000 x 600 sheets, all wood, laid out with the quick
  // search.
  set_plates(project, {{"100", "50", 3, "wood", "p"}});
  set_sheets(project, {{"1000", "600", 3, "wood", "s", 5}});
  use_quick_search(project);
}

// Both pieces use part row 0. The second lies 50 further along y, so a sheet holding it differs
// from one holding the first.
const FakePiece k_piece_at_origin = {{0, 0, 100, 50}, 0, 0};
const FakePiece k_piece_further_on = {{0, 50, 100, 100}, 0, 0};

std::vector<int> quantities(const t_project& project) {
  std::vector<int> out;
  // One entry per result board, holding its quantity, in board order.
  for (const t_board* board : result_boards(project)) out.push_back(board->quantity);
  return out;
}

TEST(RectangularResults, IdenticalLayoutsAreCountedInOneBoard) {
  struct Case {
    const char* name;
    std::vector<FakeSheet> sheets;
    std::vector<int> quantities;
    int merged;
  };
  const Case cases[] = {
      {"three identical sheets",
       {{0, {k_piece_at_origin}, {{100, 0, 1000, 600}}, {{100, 0, 100, 600}}},
        {1, {k_piece_at_origin}, {{100, 0, 1000, 600}}, {{100, 0, 100, 600}}},
        {2, {k_piece_at_origin}, {{100, 0, 1000, 600}}, {{100, 0, 100, 600}}}},
       {3},
       1},
      {"wastes are not compared",
       {{0, {k_piece_at_origin}, {{100, 0, 1000, 600}}, {}},
        {1, {k_piece_at_origin}, {{100, 0, 500, 600}, {500, 0, 1000, 600}}, {}}},
       {2},
       1},
      {"the same piece elsewhere",
       {{0, {k_piece_at_origin}, {}, {}}, {1, {k_piece_further_on}, {}, {}}},
       {1, 1},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_project project;
    one_part_one_sheet(project);
    FakeResult fake(project, {c.sheets});
    // There is only one material, so the finish callback runs once.
    project.optimize(no_progress);
    EXPECT_EQ(fake.calls, 1);
    // Three identical sheets give one board of quantity 3, and two sheets differing only in their
    // wastes also merge, into quantity 2. The piece moved 50 along keeps two boards of quantity 1,
    // and boards_merged stays 0.
    EXPECT_EQ(quantities(project), c.quantities);
    EXPECT_EQ(project.boards_merged, c.merged);
    // rectangular_sheet_count counts the engine's sheets before merging: 3 in the first case,
    // though only one board remains.
    EXPECT_EQ(project.rectangular_sheet_count, static_cast<int>(c.sheets.size()));
  }
}

TEST(RectangularResults, PositionsAreOnTheWholeSheetTrimsIncluded) {
  for (int trim_everything = 0; trim_everything <= 1; ++trim_everything) {
    SCOPED_TRACE(trim_everything);
    t_project project;
    one_part_one_sheet(project);
    // Trims in the order top, left, bottom, right: 5, 10, 15, 20.
    project.stock->items[0].trim =
        t_trim(t_fraction(5), t_fraction(10), t_fraction(15), t_fraction(20));
    project.technical_parameters->rectangular.trim_everything_from_beginning =
        static_cast<uint8_t>(trim_everything);
    FakeResult fake(project, {{{0, {k_piece_at_origin}, {{0, 0, 30, 40}}, {{0, 0, 0, 50}}}}});
    project.optimize(no_progress);
    ASSERT_EQ(project.boards->count, 1);
    const t_board& board = *result_boards(project)[0];
    EXPECT_EQ(text_of(board.sheet.length), "1000");
    EXPECT_EQ(text_of(board.sheet.width), "600");
    EXPECT_EQ(board.sheet.trim, project.stock->items[0].trim);
    ASSERT_EQ(board.num_pieces, 1);
    // Engine positions are shifted by the left and top trims in both modes. The piece at 0, 0 to
    // 100, 50 shows at 10, 5 to 110, 55, and the waste and the cut move by the same 10 and 5.
    EXPECT_EQ(text_of(board.pieces[0].top.x), "10");
    EXPECT_EQ(text_of(board.pieces[0].top.y), "5");
    EXPECT_EQ(text_of(board.pieces[0].bottom.x), "110");
    EXPECT_EQ(text_of(board.pieces[0].bottom.y), "55");
    EXPECT_EQ(text_of(board.pieces[0].length), "100");
    EXPECT_EQ(text_of(board.pieces[0].width), "50");
    ASSERT_EQ(board.num_wastes, 1);
    EXPECT_EQ(text_of(board.wastes[0].top.x), "10");
    EXPECT_EQ(text_of(board.wastes[0].top.y), "5");
    EXPECT_EQ(text_of(board.wastes[0].length), "30");
    EXPECT_EQ(text_of(board.wastes[0].width), "40");
    ASSERT_EQ(board.num_cuts, 1);
    EXPECT_EQ(text_of(board.cuts[0].top.x), "10");
    EXPECT_EQ(text_of(board.cuts[0].top.y), "5");
    EXPECT_EQ(text_of(board.cuts[0].bottom.y), "55");
    EXPECT_EQ(text_of(board.cuts[0].thickness), "3");
    EXPECT_EQ(board.cuts[0].level, 1);
    EXPECT_EQ(board.sheet.stock_row_index, 0);
    EXPECT_EQ(board.sheet.id, 200);
    EXPECT_STREQ(board.sheet.label.c_str(), "s");
    EXPECT_STREQ(board.sheet.material.c_str(), "wood");
  }
}

// Sizes with one decimal run at scale 10: the sheet 2 x 1 is 20 x 10 to the engine, and a
// piece 1.5 x 1 covers 1.5 square units.
TEST(RectangularResults, CostFollowsThePriceRule) {
  struct Case {
    const char* name;
    int price_per_what;
    double price;
    bool sheet_without_area;
    double cost;
  };
  const Case cases[] = {
      {"price per unit of area", 1, 2, false, 3},
      {"price of the sheet by the share covered", 0, 10, false, 7.5},
      {"a sheet without area costs nothing", 0, 10, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_plates(project, {{"1.5", "1", 1, "wood", "p"}});
    set_sheets(project, {{"2", "1", 1, "wood", "s", c.price}});
    // price_per_what 1 charges per unit of area; 0 charges the sheet's price by the share covered.
    project.technical_parameters->price_per_what = c.price_per_what;
    use_quick_search(project);
    // The piece 15 x 10 in engine units is 1.5 x 1 on the sheet 2 x 1 at scale 10.
    FakeResult fake(project, {{{0, {{{0, 0, 15, 10}, 0, 0}}, {}, {}}}});
    if (c.sheet_without_area) fake.stock_without_length.push_back(0);
    project.optimize(no_progress);
    ASSERT_EQ(project.boards->count, 1);
    const t_board& board = *result_boards(project)[0];
    EXPECT_EQ(text_of(board.area_covered), "1.5");
    // Traced: 2 per unit of area times 1.5 gives 3. A sheet price of 10 times 1.5 covered out of 2
    // gives 7.5. A sheet of length 0 has no area to share and costs 0.
    EXPECT_DOUBLE_EQ(board.solution_cost, c.cost);
  }
}

// A waste narrower than the minimal useful size is garbage however long it is; the
// summaries put each waste on its side of the minimum.
TEST(RectangularResults, NarrowWasteIsGarbage) {
  t_project project;
  one_part_one_sheet(project);
  project.technical_parameters->rectangular.minimal_useful_size = 50;
  FakeResult fake(project, {{{0,
                              {k_piece_at_origin},
                              {{100, 0, 1000, 30}, {100, 30, 160, 90}, {100, 90, 1000, 90}},
                              {}}}});
  // The 900 x 30 waste is narrower than 50 and counts as garbage, and the 60 x 60 one is reused.
  // The 900 x 0 one adds no surface and appears in neither summary.
  project.optimize(no_progress);
  ASSERT_EQ(project.boards->count, 1);
  const t_board& board = *result_boards(project)[0];
  EXPECT_EQ(text_of(board.garbage_waste), "27000");  // 900 x 30
  EXPECT_EQ(text_of(board.waste_surface), "30600");  // and 60 x 60
  ASSERT_EQ(project.rectangular_garbage_waste.count, 1);
  const t_waste_summary_row* garbage =
      t_waste_summary_list::item(project.rectangular_garbage_waste.head);
  EXPECT_EQ(text_of(garbage->length), "900");
  EXPECT_EQ(text_of(garbage->width), "30");
  ASSERT_EQ(project.rectangular_reused_waste.count, 1);
  const t_waste_summary_row* reused =
      t_waste_summary_list::item(project.rectangular_reused_waste.head);
  EXPECT_EQ(text_of(reused->length), "60");
  EXPECT_EQ(text_of(reused->width), "60");
  EXPECT_STREQ(reused->material.c_str(), "wood");
}

// The engine hands back the positions it was given; anything else names no row and is
// left out rather than read from outside the lists.
TEST(RectangularResults, PositionsOutsideTheListsAreLeftOut) {
  t_project project;
  one_part_one_sheet(project);
  // The second piece names part row 9, beyond the single part row, and the second sheet's unit
  // gets user id -1 below; both are left out.
  FakeResult fake(project, {{{0, {k_piece_at_origin, {{0, 50, 100, 100}, 0, 9}}, {}, {}},
                             {1, {k_piece_at_origin}, {}, {}}}});
  fake.stock_user_data.push_back({1, -1});
  project.optimize(no_progress);
  ASSERT_EQ(project.boards->count, 1);
  const t_board& board = *result_boards(project)[0];
  // Only the first sheet's piece at the origin remains, giving one board with one piece and one
  // used-stock entry.
  EXPECT_EQ(board.num_pieces, 1);
  EXPECT_EQ(board.pieces[0].row_index, 0);
  EXPECT_EQ(project.rectangular_used_stock.count, 1);
}

// Returns the used quantity of the named band as text, or "none" when no entry has that name.
std::string band_use(const t_project& project, const char* name) {
  for (int i = 0; i < project.edge_band_usage.count; ++i)
    if (project.edge_band_usage.items[i].name == t_string(name))
      return text_of(project.edge_band_usage.items[i].quantity);
  return "none";
}

// A piece the engine turned shows its bands and grindings turned with it; the bands
// still take the part's own length and width.
TEST(RectangularResults, TurnedPiecesTurnTheirBands) {
  t_project project;
  set_plates(project, {{"300", "200", 1, "wood", "p"}});
  t_part& part = project.parts->items[0];
  // Sides in the order top, left, bottom, right: ABS on top and PVC on the left, with a grinding
  // of 1 on top.
  part.edge_band = t_edge_band_sides("ABS", "PVC", "", "");
  part.grinding = t_grinding(t_fraction(1), t_fraction(0), t_fraction(0), t_fraction(0));
  set_sheets(project, {{"1000", "600", 1, "wood", "s"}});
  use_quick_search(project);
  FakeResult fake(project, {{{0, {{{0, 0, 200, 300}, 1, 0}}, {}, {}}}});
  project.optimize(no_progress);
  ASSERT_EQ(project.boards->count, 1);
  const t_piece_2d& piece = result_boards(project)[0]->pieces[0];
  EXPECT_EQ(piece.rotated, 1);
  EXPECT_EQ(text_of(piece.length), "200");
  EXPECT_EQ(text_of(piece.width), "300");
  // Turned a quarter, the top side moves to the left and the left side to the bottom. So ABS shows
  // on the left, PVC at the bottom, and the top grinding of 1 on the left.
  EXPECT_EQ(piece.edge_band, t_edge_band_sides(nullptr, "ABS", "PVC", nullptr));
  EXPECT_EQ(text_of(piece.grinding.left_thick), "1");
  EXPECT_TRUE(project.any_piece_has_edge_bands());

  EXPECT_EQ(project.edge_band_usage.count, 2);
  // Usage follows the part's own sides, whatever the turn: ABS on top runs along the length 300,
  // and PVC on the left along the width 200.
  EXPECT_EQ(band_use(project, "ABS"), "300");
  EXPECT_EQ(band_use(project, "PVC"), "200");
  // The cut-parts summary shows the part as it was typed.
  ASSERT_EQ(project.rectangular_cut_parts.count, 1);
  EXPECT_EQ(text_of(project.rectangular_cut_parts.items[0].length), "300");
  EXPECT_EQ(project.rectangular_cut_parts.items[0].edge_band, part.edge_band);
}

TEST(RectangularResults, MergeAndExpandRoundTrip) {
  t_project project;
  one_part_one_sheet(project);
  FakeResult fake(project, {{{0, {k_piece_at_origin}, {}, {}},
                             {1, {k_piece_further_on}, {}, {}},
                             {2, {k_piece_at_origin}, {}, {}}}});
  project.optimize(no_progress);
  // Sheets 0 and 2 hold the piece at the origin and merge into quantity 2; sheet 1 holds it 50
  // further along and stays alone.
  EXPECT_EQ(quantities(project), (std::vector<int>{2, 1}));
  EXPECT_EQ(project.boards_merged, 1);

  // Expanding splits the quantity-2 board into two boards of quantity 1: separate objects with the
  // same layout. A second expand finds nothing to split and returns false.
  EXPECT_TRUE(project.expand_boards());
  EXPECT_EQ(quantities(project), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(project.boards_merged, 0);
  const std::vector<t_board*> boards = result_boards(project);
  EXPECT_TRUE(boards[0]->same_layout(*boards[1], 1e-6));
  EXPECT_NE(boards[0], boards[1]);
  EXPECT_FALSE(project.expand_boards());

  EXPECT_TRUE(project.merge_identical_boards());
  EXPECT_EQ(quantities(project), (std::vector<int>{2, 1}));
  EXPECT_EQ(project.boards_merged, 1);
  // With nothing left to merge, the call returns false and boards_merged drops back to 0.
  EXPECT_FALSE(project.merge_identical_boards());
  EXPECT_EQ(project.boards_merged, 0);

  // A board that already counts several sheets brings all of them along.
  project.boards->append(result_boards(project)[0]->copy_from());
  EXPECT_TRUE(project.merge_identical_boards());
  EXPECT_EQ(quantities(project), (std::vector<int>{4, 1}));
}

// Two layouts alike in everything but the stock row they were cut from stay apart: each
// row gives up only its own sheets when the solution is accepted.
TEST(RectangularResults, LayoutsOfTwoStockRowsStayApart) {
  t_project project;
  set_plates(project, {{"100", "50", 2, "wood", "p"}});
  set_sheets(project, {{"1000", "600", 1, "wood", "s"}, {"1000", "600", 1, "wood", "s"}});
  use_quick_search(project);
  FakeResult fake(project, {{{0, {k_piece_at_origin}, {}, {}}, {1, {k_piece_at_origin}, {}, {}}}});
  project.optimize(no_progress);
  EXPECT_EQ(quantities(project), (std::vector<int>{1, 1}));
  // The boards differ only in their stock row, so merge finds nothing to join and returns false.
  EXPECT_FALSE(project.merge_identical_boards());
  ASSERT_EQ(project.rectangular_used_stock.count, 1);  // the summary counts equal sheets
  EXPECT_EQ(project.rectangular_used_stock.items[0].quantity, 2);
}

std::string file_text(const std::string& path) {
  // Reads the whole file as bytes; a missing file gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RectangularResults, ExportWritesTheHeaderAndOneBlockPerBoard) {
  const std::string path = testing::TempDir() + "rectangular_results.csv";
  t_project project;
  const std::string header = std::string("VERSION;2021.01.24.0;\n") + txt_number_of_pieces;
  // An empty project writes just the header and a count of 0.
  ASSERT_TRUE(project.export_results_csv(path.c_str(), 1, 1, 1));
  EXPECT_EQ(file_text(path), header + ";0;\n");

  one_part_one_sheet(project);
  FakeResult fake(project, {{{0, {k_piece_at_origin}, {}, {}}, {1, {k_piece_further_on}, {}, {}}}});
  project.optimize(no_progress);
  ASSERT_TRUE(project.export_results_csv(path.c_str(), 0, 0, 0));
  const std::string text = file_text(path);
  // After two sheets are laid out, the count after the header reads 2, and each board starts a
  // block headed by txt_sheet and its number, 1 and 2.
  EXPECT_EQ(text.substr(0, header.size() + 4), header + ";2;\n");
  EXPECT_NE(text.find(std::string("\n") + txt_sheet + ";1;\n"), std::string::npos);
  EXPECT_NE(text.find(std::string("\n") + txt_sheet + ";2;\n"), std::string::npos);
  // The file is removed before the failing export is tried.
  std::remove(path.c_str());

  // A path into a missing directory cannot be opened, so the export returns false.
  EXPECT_FALSE(
      project.export_results_csv((testing::TempDir() + "no/such/dir.csv").c_str(), 1, 1, 1));
}

// Two materials laid out by the real engine: the summaries count every piece, sheet and
// band of the boards.
TEST(RectangularResults, SummariesOfATwoMaterialRun) {
  t_project project;
  set_plates(project, {{"300", "200", 4, "oak", "shelf", 1},
                       {"150", "100", 3, "pine", "lid", 1},
                       {"400", "100", 2, "oak", "rail", 1}});
  project.parts->items[0].edge_band = t_edge_band_sides("ABS", nullptr, "ABS", "PVC");
  project.parts->items[1].edge_band = t_edge_band_sides(nullptr, "PVC", nullptr, nullptr);
  set_sheets(project, {{"700", "500", 3, "oak", "oak sheet", 4},
                       {"400", "300", 2, "pine", "pine sheet", 2}});
  use_quick_search(project);
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_TRUE(project.any_part_has_stock_material());

  // Cut parts: each part as often as demanded, under its material.
  ASSERT_EQ(project.rectangular_cut_parts.count, 3);
  for (int i = 0; i < 3; ++i) {
    const t_part& part = project.parts->items[i];
    bool found = false;
    for (int k = 0; k < project.rectangular_cut_parts.count; ++k) {
      const t_part& cut = project.rectangular_cut_parts.items[k];
      // Parts are matched to summary entries by label, which differs for all three rows here.
      if (!(cut.label == part.label)) continue;
      found = true;
      EXPECT_EQ(cut.quantity, part.quantity);
      EXPECT_EQ(cut.length, part.length);
      EXPECT_EQ(cut.width, part.width);
      EXPECT_TRUE(cut.material == part.material);
    }
    EXPECT_TRUE(found) << part.label.c_str();
  }

  // Used stock: one entry per row, counting that row's sheets.
  std::vector<int> sheets_of_row(2, 0);
  for (const t_board* board : result_boards(project))
    sheets_of_row[board->sheet.stock_row_index] += board->quantity;
  ASSERT_EQ(project.rectangular_used_stock.count, 2);
  for (int k = 0; k < 2; ++k) {
    const t_stock_item& used = project.rectangular_used_stock.items[k];
    // The two used-stock entries are told apart by label, so their order is not checked.
    const int row = used.label == t_string("oak sheet") ? 0 : 1;
    EXPECT_EQ(used.quantity, sheets_of_row[row]);
    EXPECT_EQ(used.length, project.stock->items[row].length);
  }

  // Material totals: pieces, covered area and sheet area per material.
  ASSERT_EQ(project.rectangular_material_statistics.count, 2);
  for (t_list_node* node = project.rectangular_material_statistics.head; node; node = node->next) {
    const t_material_statistics& totals = *t_material_statistics_list::item(node);
    const bool oak = totals.material == t_string("oak");
    EXPECT_EQ(totals.num_pieces, oak ? 6 : 3);
    // Traced: oak covers 4 x 300 x 200 + 2 x 400 x 100 = 320000 with 6 pieces; pine covers 3 x 150
    // x 100 = 45000 with 3.
    EXPECT_EQ(text_of(totals.utilized), oak ? "320000" : "45000");
    const int row = oak ? 0 : 1;
    // Sheet areas are 700 x 500 and 400 x 300. The stock used is that area times the sheets cut
    // from the row.
    const double sheet_area = oak ? 350000 : 120000;
    EXPECT_DOUBLE_EQ(totals.stock_used.to_double(), sheet_area * sheets_of_row[row]);
    const double price = oak ? 4 : 2;
    // The cost is the sheet price times the share of one sheet covered, for oak 4 x 320000 /
    // 350000.
    EXPECT_NEAR(totals.cost, price * totals.utilized.to_double() / sheet_area, 1e-9);
  }

  // Wastes: what is not covered (the cutter is 0), split at the minimal useful size 0.
  double waste = 0;
  for (const t_board* board : result_boards(project))
    waste += board->quantity * board->waste_surface.to_double();
  double listed = 0;
  for (t_list_node* node = project.rectangular_reused_waste.head; node; node = node->next) {
    const t_waste_summary_row* row = t_waste_summary_list::item(node);
    // Each summary row gives a size and how many wastes have it, so its area is length times width
    // times count.
    listed += row->length.to_double() * row->width.to_double() * row->count;
  }
  EXPECT_NEAR(listed, waste, 1e-6);
  EXPECT_EQ(project.rectangular_garbage_waste.count, 0);

  // Bands: top and bottom along the part's length, left and right along its width.
  EXPECT_EQ(project.edge_band_usage.count, 2);
  EXPECT_EQ(band_use(project, "ABS"), "2400");  // 4 x (300 + 300)
  EXPECT_EQ(band_use(project, "PVC"), "1100");  // 4 x 200 + 3 x 100
}
}  // namespace
