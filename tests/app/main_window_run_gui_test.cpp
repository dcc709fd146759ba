// Start and F5 in the main window on a real toolkit: the results grid against the
// project's result bars, the result buttons, the status messages with their red rows, and
// the invalid cell that stops a run before it starts.
#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include <map>
#include <string>
#include <vector>

#include "app/data_grid.h"
#include "app/grid_clipboard.h"
#include "data/parts.h"
#include "data/results_linear.h"
#include "data/stock.h"
#include "tests/app/check_box_drawing.h"
#include "tests/app/program_fixture.h"

namespace {
const char kNotAllPlaced[] =
    "Info|Not all pieces have been optimized. Possible causes: There are not enough pieces in "
    "the Stock. Pieces are not enabled. Material of the pieces and Stock are different. Other "
    "parameters have been incorrectly set.";

wxString fraction_text(const t_fraction& size) {
  return wxString::FromUTF8(size.to_string().c_str());
}

bool row_is_red(wxGrid* grid, int row) {
  return grid->GetCellTextColour(row, 0) == row_colour_unplaced();
}

class MainWindowRun : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(start());
    t_dialog_answers::get().clear();
  }

  static void expect_result_buttons(bool enabled) {
    EXPECT_EQ(window().save_results_button->IsEnabled(), enabled);
    EXPECT_EQ(window().print_results_button->IsEnabled(), enabled);
    EXPECT_EQ(window().statistics_button->IsEnabled(), enabled);
    EXPECT_EQ(window().accept_button->IsEnabled(), enabled);
    EXPECT_EQ(the_drawing_view.result_state, enabled ? kResultsAcceptable : kResultsNone);
  }

  // Every results row shows its bar, in list order.
  static void expect_rows_show_bars() {
    wxGrid* grid = window().results_grid;
    const t_cuts_columns& columns = the_interface_file.cuts_columns[1];
    const t_display_options_1d& flags = the_interface_file.interface_settings.show_info_1d;
    ASSERT_EQ(grid->GetNumberRows(), the_project->bars->count);
    int row = 0;
    for (const t_list_node* node = the_project->bars->head; node; node = node->next, row++) {
      SCOPED_TRACE(row);
      const t_bar& bar = *static_cast<const t_bar*>(node->item);
      EXPECT_EQ(grid->GetCellValue(row, columns.Length), fraction_text(bar.length));
      EXPECT_EQ(grid->GetCellValue(row, columns.Quantity), wxString::Format("%d", bar.quantity));
      EXPECT_EQ(grid->GetCellValue(row, columns.Material),
                wxString::FromUTF8(bar.material.c_str()));
      EXPECT_EQ(grid->GetCellValue(row, columns.Waste), fraction_text(bar.waste));
      EXPECT_EQ(grid->GetCellValue(row, columns.Cuts),
                wxString::FromUTF8(bar.cutting_pattern_text(flags.group_identical_parts_1d,
                                                            flags.show_part_label_1d)
                                       .c_str()));
    }
  }
};

TEST_F(MainWindowRun, StartAndF5ShowOneRowPerDistinctBarOfTheSample) {
  for (bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "F5" : "Start");
    window().reset_results();
    expect_result_buttons(false);
    if (by_key)
      press_f5();
    else
      click(window().start_button);

    EXPECT_TRUE(boxes().empty());
    ASSERT_GT(the_project->bars->count, 0);
    expect_rows_show_bars();
    expect_result_buttons(true);
    EXPECT_TRUE(window().start_button->IsEnabled());

    // Identical bars are counted, not repeated, and every piece of the demand is placed.
    int placed = 0;
    for (const t_list_node* a = the_project->bars->head; a; a = a->next) {
      const t_bar& bar = *static_cast<const t_bar*>(a->item);
      placed += bar.quantity * bar.num_pieces;
      for (const t_list_node* b = a->next; b; b = b->next)
        EXPECT_FALSE(bar.same_layout(*static_cast<const t_bar*>(b->item)));
    }
    int demand = 0;
    for (int i = 0; i < the_project->parts->count; i++)
      if (the_project->parts->items[i].use_it) demand += the_project->parts->items[i].quantity;
    EXPECT_EQ(placed, demand);
  }
}

TEST_F(MainWindowRun, ANewRunDropsTheRowsOfTheLastOne) {
  click(window().start_button);
  const int rows = window().results_grid->GetNumberRows();
  ASSERT_GT(rows, 0);
  type_parts({{"1000", "1", "Steel", "A"}});
  type_stock({{"6000", "1", "Steel", "S"}});
  click(window().start_button);
  EXPECT_EQ(window().results_grid->GetNumberRows(), 1);
  expect_rows_show_bars();
}

TEST_F(MainWindowRun, UnplacedPartsAreToldAndMarkedRed) {
  struct t_case {
    const char* what;
    std::vector<std::vector<const char*>> parts;
    std::vector<std::vector<const char*>> stock;
    int result_rows;
    int status;
    std::string box;
  };
  // The Oak part has no stock at all; the long part cannot be scaled to the engine's
  // integers. Both leave that part unplaced and say so (the second naming the value and
  // its material); the Steel part is cut.
  const t_case cases[] = {
      {"no stock for a material",
       {{"1000", "2", "Steel", "A"}, {"500", "1", "Oak", "B"}},
       {{"6000", "5", "Steel", "S"}},
       1,
       k_run_not_all_placed,
       kNotAllPlaced},
      {"a size beyond the engine's integers",
       {{"1000", "2", "Steel", "A"}, {"300000000", "1", "Oak", "B"}},
       {{"6000", "5", "Steel", "S"}, {"300000000", "1", "Oak", "T"}},
       1,
       k_run_size_not_scalable,
       "Info|Invalid number: 300000000\nMaterial: Oak"},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.what);
    type_parts(c.parts);
    type_stock(c.stock);
    t_dialog_answers::get().clear();
    bool red_before_box_closed = true;
    t_dialog_answers::get().push_answer([&red_before_box_closed](wxDialog*) {
      red_before_box_closed = row_is_red(window().parts_grid, 1);
      return static_cast<int>(wxID_OK);
    });
    click(window().start_button);

    EXPECT_EQ(the_project->get_last_run_status().code, c.status);
    EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
    EXPECT_FALSE(red_before_box_closed) << "the rows are marked after the box";
    EXPECT_FALSE(row_is_red(window().parts_grid, 0));
    EXPECT_TRUE(row_is_red(window().parts_grid, 1));
    EXPECT_EQ(window().results_grid->GetNumberRows(), c.result_rows);
    expect_rows_show_bars();
    expect_result_buttons(true);
  }
}

TEST_F(MainWindowRun, FractionsMixedWithDecimalsRunNothingAndNameBothItems) {
  type_parts({{"12 3/16", "1", "Steel", "A"}});
  type_stock({{"6000", "1", "Steel", "S"}, {"1.5", "1", "Steel", "T"}});
  click(window().start_button);
  EXPECT_EQ(boxes(),
            std::vector<std::string>{"Info|You cannot mix fractional values with real "
                                     "values! STOCK row # 2=1.500000 PIECES row # 1=12 3/16 "});
  EXPECT_EQ(window().results_grid->GetNumberRows(), 0);
  expect_result_buttons(false);
}

TEST_F(MainWindowRun, AnInvalidCellIsSelectedAndNamedAndNothingRuns) {
  click(window().start_button);
  const int rows = window().results_grid->GetNumberRows();
  ASSERT_GT(rows, 0);

  struct t_case {
    bool parts;
    int row;
    const char* text;
  };
  const t_case cases[] = {{true, 2, "12a"}, {false, 1, "abc"}};
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.text);
    t_data_grid* grid = c.parts ? static_cast<t_data_grid*>(window().parts_grid)
                                : static_cast<t_data_grid*>(window().stock_grid);
    const int column =
        c.parts ? window().parts_grid->columns().Length : window().stock_grid->columns().Quantity;
    const wxString before = grid->GetCellValue(c.row, column);
    grid->SetCellValue(c.row, column, c.text);
    t_dialog_answers::get().clear();
    click(window().start_button);

    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].rfind("Message|Invalid number", 0), 0u) << boxes()[0];
    EXPECT_NE(boxes()[0].find(c.text), std::string::npos) << boxes()[0];
    EXPECT_TRUE(grid->IsInSelection(c.row, column));
    EXPECT_EQ(window().results_grid->GetNumberRows(), rows);
    expect_result_buttons(true);
    grid->SetCellValue(c.row, column, before);
  }
}

TEST_F(MainWindowRun, ThePatternCheckBoxesRewriteOnlyTheCutsColumn) {
  type_parts({{"1500", "2", "Steel", "A"}, {"800", "1", "Steel", "B"}});
  type_stock({{"6000", "1", "Steel", "S"}});
  click(window().start_button);
  ASSERT_EQ(window().results_grid->GetNumberRows(), 1);
  const t_cuts_columns& columns = the_interface_file.cuts_columns[1];
  const wxString length = window().results_grid->GetCellValue(0, columns.Length);

  for (wxCheckBox* box :
       {window().group_identical_parts_check_box, window().piece_label_check_box}) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue());
    box->ProcessWindowEvent(event);
    EXPECT_EQ(the_interface_file.interface_settings.show_info_1d.group_identical_parts_1d,
              window().group_identical_parts_check_box->GetValue());
    EXPECT_EQ(the_interface_file.interface_settings.show_info_1d.show_part_label_1d,
              window().piece_label_check_box->GetValue());
    expect_rows_show_bars();
    EXPECT_EQ(window().results_grid->GetCellValue(0, columns.Length), length);
  }
}

TEST_F(MainWindowRun, ChangingTheGridsDropsTheResults) {
  for (bool parts : {true, false}) {
    SCOPED_TRACE(parts ? "parts" : "stock");
    click(window().start_button);
    ASSERT_GT(window().results_grid->GetNumberRows(), 0);
    window().parts_grid->modified = false;
    t_data_grid* grid = parts ? static_cast<t_data_grid*>(window().parts_grid)
                              : static_cast<t_data_grid*>(window().stock_grid);
    grid->toggle_use_it(0);
    EXPECT_EQ(window().results_grid->GetNumberRows(), 0);
    EXPECT_EQ(the_project->bars->count, 0);
    expect_result_buttons(false);
    EXPECT_EQ(window().parts_grid->modified, parts);
    grid->toggle_use_it(0);
  }
}

// Texts a spreadsheet brings into the "Use it" column, and whether the rule reads them as
// on (off only for a text that is empty or "0" once its trailing blanks are gone).
struct PastedUseIt {
  const char* text;
  bool on;
};
const PastedUseIt kPastedUseIt[] = {
    {"FALSE", true}, {"no", true}, {"0", false},  {" 0 ", true}, {"0 ", false},
    {"", false},     {"1", true},  {"yes", true}, {"x", true},   {"TRUE", true},
};
const int kPastedRows = static_cast<int>(sizeof kPastedUseIt / sizeof kPastedUseIt[0]);

// Rows pasted with Control V, as from a spreadsheet with a column more than the grid.
void paste_rows(wxGrid* grid, const wxString& text) {
  grid->SetGridCursor(0, 0);
  ASSERT_TRUE(put_text_on_clipboard(text));
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = 'V';
  key.SetControlDown(true);
  key.SetEventObject(grid->GetGridWindow());
  grid->GetGridWindow()->ProcessWindowEvent(key);
  pump_events();
}

// The cell holds "1" or nothing, and the check box and the row's colour show the same.
void expect_row_shows(wxGrid* grid, int row, int use_it, bool on) {
  EXPECT_EQ(grid->GetCellValue(row, use_it), on ? wxT("1") : wxT(""));
  EXPECT_EQ(check_box_shown(*grid, row, use_it), on ? "ticked" : "empty");
  EXPECT_EQ(grid->GetCellTextColour(row, 0), on ? row_colour_in_use() : row_colour_not_in_use());
}

// Rows of parts 500 x 2 "a" and bars 6000 x 10, one of each per pasted "Use it" text: the
// grids, the run, the parts file, Accept with its stock file, and Undo Accept agree on
// which rows are in use. Parts not in use lie among the planned ones with the same size,
// so Accept must tell them apart.
TEST_F(MainWindowRun, PastedUseItIsShownRunSavedAndAcceptedAlike) {
  window().parts_grid->clear();
  window().stock_grid->clear();
  wxString parts_text, stock_text;
  int stock_rows = 0;
  for (const PastedUseIt& c : kPastedUseIt) {
    const wxString use_it = wxString::FromUTF8(c.text) + wxT("\tnote\n");
    parts_text += wxT("500\t2\tSteel\ta\t") + use_it;
    // Lengths of their own, so that Accept merges no bars that are equal.
    stock_text += wxString::Format("%d\t10\tSteel\tS\t0\t0\t", 6000 + stock_rows++) + use_it;
  }
  paste_rows(window().parts_grid, parts_text);
  paste_rows(window().stock_grid, stock_text);
  EXPECT_TRUE(boxes().empty());
  for (int i = 0; i < kPastedRows; i++) {
    SCOPED_TRACE(std::string("pasted [") + kPastedUseIt[i].text + "]");
    expect_row_shows(window().parts_grid, i, 4, kPastedUseIt[i].on);
    expect_row_shows(window().stock_grid, i, 6, kPastedUseIt[i].on);
  }

  // The run takes exactly the rows shown in use, and cuts every piece of them.
  click(window().start_button);
  EXPECT_TRUE(boxes().empty());
  ASSERT_EQ(the_project->parts->count, kPastedRows);
  ASSERT_EQ(the_project->stock->count, kPastedRows);
  std::map<int, int> cut;
  for (const t_list_node* node = the_project->bars->head; node; node = node->next) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    EXPECT_TRUE(kPastedUseIt[bar.stock_row_index].on) << "bar from row " << bar.stock_row_index;
    for (int k = 0; k < bar.num_pieces; k++) cut[bar.pieces[k].part_index] += bar.quantity;
  }
  for (int i = 0; i < kPastedRows; i++) {
    SCOPED_TRACE(std::string("pasted [") + kPastedUseIt[i].text + "]");
    EXPECT_EQ(the_project->parts->items[i].use_it != 0, kPastedUseIt[i].on);
    EXPECT_EQ(the_project->stock->items[i].use_it != 0, kPastedUseIt[i].on);
    EXPECT_EQ(cut[i], kPastedUseIt[i].on ? 2 : 0);
  }

  // The parts file says the same.
  const std::string parts_file = home.path() + "/use_it.xml";
  t_dialog_answers::get().push_answer(wxID_OK);
  next_file_paths().push_back(wxString::FromUTF8(parts_file.c_str()));
  click(window().save_parts_as_button);
  t_parts saved;
  ASSERT_TRUE(saved.load_file(parts_file.c_str()));
  ASSERT_EQ(saved.count, kPastedRows);
  for (int i = 0; i < kPastedRows; i++)
    EXPECT_EQ(saved.items[i].use_it != 0, kPastedUseIt[i].on) << kPastedUseIt[i].text;
  t_parts found;
  found.assign(*the_project->parts);

  // Accept takes the pieces off the planned rows only: the rows not in use stay whole,
  // still not in use, and so do the bars not in use in the stock file.
  click(window().accept_button);
  ASSERT_EQ(the_drawing_view.result_state, kResultsAccepted);
  int off = 0;
  for (const PastedUseIt& c : kPastedUseIt) off += c.on ? 0 : 1;
  ASSERT_EQ(the_project->parts->count, off);
  for (int i = 0; i < off; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(the_project->parts->items[i].use_it, 0);
    EXPECT_EQ(the_project->parts->items[i].quantity, 2);
    EXPECT_EQ(window().parts_grid->GetCellValue(i, 1), wxT("2"));
    expect_row_shows(window().parts_grid, i, 4, false);
  }
  t_stock stock_file;
  ASSERT_TRUE(stock_file.load_file((root() + "/stock.xml").c_str()));
  std::vector<std::string> stock_off;
  for (int i = 0; i < stock_file.count; i++) {
    const t_stock_item& item = stock_file.items[i];
    if (!item.use_it)
      stock_off.push_back(std::string(item.length.to_string().c_str()) + " x " +
                          std::to_string(item.quantity));
  }
  std::vector<std::string> expected_off;
  for (int i = 0; i < kPastedRows; i++)
    if (!kPastedUseIt[i].on) expected_off.push_back(std::to_string(6000 + i) + " x 10");
  EXPECT_EQ(stock_off, expected_off);

  // Undo Accept gives back the very list Accept found, "Use it" and order included.
  click(window().accept_button);
  ASSERT_EQ(the_project->parts->count, found.count);
  for (int i = 0; i < found.count; i++) {
    SCOPED_TRACE(std::string("pasted [") + kPastedUseIt[i].text + "]");
    EXPECT_TRUE(the_project->parts->items[i].equals(found.items[i]));
    EXPECT_EQ(the_project->parts->items[i].quantity, 2);
    expect_row_shows(window().parts_grid, i, 4, kPastedUseIt[i].on);
  }
}
}  // namespace
