// What a typist does in the grids, through the X server at 30 to 150 ms a key, and what
// the program then writes: a value typed down a column with Down or Up, or row after row
// ended with Return, keeps its own row, also past the last row; a cell still being edited
// when the window is closed (Alt+F4, the window manager's close button) or a command runs
// is taken as an edit, checked and saved; an empty quantity is saved as 1.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/parts_file_io.h"
#include "data/parts.h"
#include "data/stock.h"
#include "dialogs/print_seam.h"
#include "dialogs/file_dialog_seam.h"
#include "tests/app/program_on_screen_fixture.h"
#include "tests/support/real_windows.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include "tests/app/x_keyboard.h"

namespace {
std::string utf8(const wxString& text) { return text.utf8_str().data(); }

// Keys of a script: characters are typed as they are, names in braces are keys ({Down},
// {Up}, {Tab}, {Return}, {Home}, {Alt+F4}).
std::vector<t_key> keys_of(const std::string& script) {
  struct t_named {
    const char* name;
    KeySym symbol;
    bool alt;
  };
  const t_named named[] = {{"Down", XK_Down, false}, {"Up", XK_Up, false},
                           {"Tab", XK_Tab, false},   {"Return", XK_Return, false},
                           {"Home", XK_Home, false}, {"Alt+F4", XK_F4, true}};
  std::vector<t_key> keys;
  for (size_t i = 0; i < script.size(); i++) {
    if (script[i] != '{') {
      keys.push_back({symbol_of(script[i]), false, 0});
      continue;
    }
    const size_t end = script.find('}', i);
    const std::string name = script.substr(i + 1, end - i - 1);
    bool known = false;
    for (const t_named& key : named) {
      if (name != key.name) continue;
      keys.push_back({key.symbol, false, 0, key.alt});
      known = true;
    }
    EXPECT_TRUE(known) << "no key {" << name << "}";
    i = end;
  }
  return keys;
}

// "length|quantity" of every entry, as the files hold them.
std::vector<std::string> saved_parts(const std::string& path) {
  t_parts parts;
  EXPECT_TRUE(read_parts_file(wxString::FromUTF8(path.c_str()), parts)) << path;
  std::vector<std::string> rows;
  for (int i = 0; i < parts.count; i++)
    rows.push_back(std::string(parts.items[i].length.to_string().c_str()) + "|" +
                   std::to_string(parts.items[i].quantity));
  return rows;
}

std::vector<std::string> saved_stock(const std::string& path) {
  t_stock stock;
  EXPECT_TRUE(stock.load_file(path.c_str())) << path;
  std::vector<std::string> rows;
  for (int i = 0; i < stock.count; i++)
    rows.push_back(std::string(stock.items[i].length.to_string().c_str()) + "|" +
                   std::to_string(stock.items[i].quantity));
  return rows;
}

bool was_shown(const std::vector<std::string>& boxes, const std::string& box) {
  for (const std::string& shown : boxes)
    if (shown == box) return true;
  return false;
}

const char kSaveQuestion[] = "info|Do you want to save the parts?";
const char kResultsGone[] =
    "Info|The results no longer match the parts and stock lists. Start again.";

// What reached the print system and the results file dialog; neither is shown.
std::vector<std::string>& printed_titles() {
  static std::vector<std::string> titles;
  return titles;
}
wxPrinterError record_printing(wxWindow*, wxPrintout& printout) {
  printed_titles().push_back(utf8(printout.GetTitle()));
  return wxPRINTER_NO_ERROR;
}
struct t_results_file {
  std::string path;
  int filter = 0;
  bool asked = false;
};
t_results_file& results_file() {
  static t_results_file file;
  return file;
}
bool choose_results_file(wxFileDialog& dialog, wxString& path) {
  results_file().asked = true;
  dialog.SetFilterIndex(results_file().filter);
  path = wxString::FromUTF8(results_file().path.c_str());
  return true;
}

class GridEditKeys : public ProgramOnScreenTest {
 protected:
  t_temp_dir folder;

  // The program as a new process starts it, its window raised.
  void start_again() {
    ASSERT_TRUE(restart());
    window().Raise();
    run_events_for(500);
    t_dialog_answers::get().clear();
  }

  // The program for the next case of a table: started again after the first case, both
  // grids empty, one stock bar.
  void next_case(bool& first) {
    if (!first) start_again();
    first = false;
    empty_grids();
    type_stock({{"6000", "2"}});
  }

  // Both grids empty, nothing unsaved.
  static void empty_grids() {
    window().parts_grid->clear();
    window().parts_grid->modified = false;
    window().stock_grid->clear();
  }

  // A parts file of one part, 1200 long, 2 pieces, loaded: nothing unsaved.
  std::string load_two_pieces() {
    t_parts parts;
    t_part part;
    part.length.from_text("1200");
    part.quantity = 2;
    parts.append_item(part);
    const std::string path = folder.file("two_pieces.xml");
    EXPECT_TRUE(write_parts_file(wxString::FromUTF8(path.c_str()), parts));
    EXPECT_TRUE(window().load_parts_file(wxString::FromUTF8(path.c_str())));
    EXPECT_FALSE(window().parts_grid->modified);
    return path;
  }

  static void focus_cell(wxGrid& grid, int row, int column) {
    grid.GoToCell(row, column);
    grid.SetFocus();
    run_events_for(300);
    wxWindow* focus = wxWindow::FindFocus();
    while (focus && focus != &grid) focus = focus->GetParent();
    ASSERT_EQ(focus, &grid) << "the focus is not in the grid";
  }

  // Types the script at a typist's pace; the seed is printed so that a run can be replayed.
  static void type(const std::string& script) {
    static std::mt19937 random(typing_seed());
    std::vector<t_key> keys = keys_of(script);
    std::piecewise_linear_distribution<double> gap = key_gaps();
    for (size_t i = 1; i < keys.size(); i++) keys[i].delay_ms = static_cast<int>(gap(random));
    type_keys(keys);
  }

  // Lets the program run until its window has gone, for at most ms milliseconds.
  static bool closed_within(int ms) {
    for (int waited = 0; the_main_window && waited < ms; waited += 50) run_events_for(50);
    return the_main_window == nullptr;
  }

  // Types the script into the grid from row 46 of its 50, in the Length column; the
  // window is then closed, the parts saved under a name asked for.
  std::string type_and_close(wxGrid& grid, int length_column, const std::string& script) {
    std::printf("typed with seed %u (TARNWELL_TYPING_SEED replays it)\n", typing_seed());
    empty_grids();
    EXPECT_EQ(grid.GetNumberRows(), 50);
    focus_cell(grid, 46, length_column);
    type(script);
    const std::string path = folder.file("typed.xml");
    t_dialog_answers::get().push_answer(wxID_YES);
    t_dialog_answers::get().push_answer(wxID_OK);
    next_file_paths().push_back(wxString::FromUTF8(path.c_str()));
    EXPECT_TRUE(close_program()) << "the window did not close";
    return path;
  }
};

// Down and Up in an open cell store its text and move on, Down past the last row adds a
// row, Return on the last row adds one and moves into it; "1111 Down 2222 Down" is two
// rows, never one.
const char kTypedDownUpAndReturn[] =
    "1111{Down}2222{Down}3333{Down}4444{Down}5555{Up}33{Up}{Down}{Down}{Down}"
    "600{Tab}4{Return}{Home}700{Tab}5{Return}{Home}";
// Rows 46 to 50 by Down and Up (4444 on row 49 replaced by 33 on the way up), 51 and 52
// by Return; empty quantities are saved as the one piece Start plans.
const std::vector<std::string> kSavedRows = {"1111|1", "2222|1", "3333|1", "33|1",
                                             "5555|1", "600|4",  "700|5"};

TEST_F(GridEditKeys, PartsTypedDownUpAndWithReturnKeepEveryRow) {
  t_parts_grid& grid = *window().parts_grid;
  const std::string path = type_and_close(grid, grid.columns().Length, kTypedDownUpAndReturn);
  EXPECT_EQ(saved_parts(path), kSavedRows);
}

TEST_F(GridEditKeys, StockTypedDownUpAndWithReturnKeepsEveryRow) {
  t_stock_grid& grid = *window().stock_grid;
  const std::string stock_path = utf8(the_file_names.stock_file_name);
  type_and_close(grid, grid.columns().Length, kTypedDownUpAndReturn);
  EXPECT_EQ(saved_stock(stock_path), kSavedRows);
}

// A cell still being edited when the window is closed: Alt+F4 (the window manager's key)
// or the close button of its frame. The edit is checked as any edit: a valid one is saved
// (for the parts, after the question), a refused one keeps the window open.
TEST_F(GridEditKeys, ClosingWithAnOpenEditTakesItsText) {
  struct t_case {
    const char* name;
    bool parts;
    const char* typed;
    bool by_key;  // Alt+F4, else the frame's close button
    bool closes;
    std::vector<std::string> saved;  // the parts file or stock.xml
    const char* box;
  };
  const t_case cases[] = {
      {"parts, Alt+F4", true, "7", true, true, {"1200|7"}, kSaveQuestion},
      {"parts, close button", true, "7", false, true, {"1200|7"}, kSaveQuestion},
      {"stock, Alt+F4", false, "4", true, true, {"6000|4"}, nullptr},
      {"stock, refused text, close button",
       false,
       "4x",
       false,
       false,
       {},
       "Message|Invalid number:4x"},
  };
  bool first = true;
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case(first);
    const std::string parts_path = c.parts ? load_two_pieces() : std::string();
    const std::string stock_path = utf8(the_file_names.stock_file_name);
    const std::string title = utf8(window().GetTitle());
    wxGrid& grid = c.parts ? static_cast<wxGrid&>(*window().parts_grid)
                           : static_cast<wxGrid&>(*window().stock_grid);
    const int quantity =
        c.parts ? window().parts_grid->columns().Quantity : window().stock_grid->columns().Quantity;
    focus_cell(grid, 0, quantity);
    type(c.typed);
    ASSERT_TRUE(grid.IsCellEditControlShown()) << "the typed text is not in an open editor";
    t_dialog_answers::get().push_answer(wxID_YES);
    if (c.by_key)
      type("{Alt+F4}");
    else
      ASSERT_TRUE(close_managed_window(title)) << "no window titled " << title;
    const bool closed = closed_within(5000);
    EXPECT_EQ(closed, c.closes);
    if (c.box) {
      EXPECT_TRUE(was_shown(boxes(), c.box)) << "not shown: " << c.box;
    }
    if (!closed) {
      EXPECT_EQ(utf8(grid.GetCellValue(0, quantity)), "2");
      continue;
    }
    end_program();
    EXPECT_EQ(c.parts ? saved_parts(parts_path) : saved_stock(stock_path), c.saved);
  }
}

// Commands run with a cell still being edited (the focus stays in it, as when a command
// comes from the keyboard) take its text first: New asks whether to save it, Labels
// prints it, and Accept does not apply a plan made for the parts before it.
TEST_F(GridEditKeys, CommandsTakeTheOpenEditFirst) {
  enum t_command { k_new, k_labels, k_accept };
  struct t_case {
    const char* name;
    t_command command;
  };
  const t_case cases[] = {{"New", k_new}, {"Labels", k_labels}, {"Accept", k_accept}};
  bool first = true;
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    next_case(first);
    const std::string path = load_two_pieces();
    t_parts_grid& grid = *window().parts_grid;
    const int quantity = grid.columns().Quantity;
    if (c.command == k_accept) {
      click(window().start_button);
      ASSERT_EQ(the_drawing_view.result_state, kResultsAcceptable);
    }
    focus_cell(grid, 0, quantity);
    type("7");
    ASSERT_TRUE(grid.IsCellEditControlShown()) << "the typed text is not in an open editor";
    t_dialog_answers::get().clear();
    switch (c.command) {
      case k_new:
        t_dialog_answers::get().push_answer(wxID_YES);
        click(window().new_parts_button);
        EXPECT_TRUE(was_shown(boxes(), kSaveQuestion));
        EXPECT_EQ(saved_parts(path), std::vector<std::string>{"1200|7"});
        break;
      case k_labels:
        click(window().labels_button);
        ASSERT_EQ(the_project->parts->count, 1);
        EXPECT_EQ(the_project->parts->items[0].quantity, 7);
        break;
      case k_accept:
        click(window().accept_button);
        EXPECT_EQ(the_drawing_view.result_state, kResultsNone);
        EXPECT_EQ(utf8(grid.GetCellValue(0, quantity)), "7");
        EXPECT_TRUE(grid.modified);
        break;
    }
    EXPECT_FALSE(grid.IsCellEditControlEnabled());
  }
}
// With results shown, a new length typed into a parts cell and not ended: each result
// command takes the edit first, which drops the results, and then writes, prints and
// applies nothing, says why in a box, and leaves the typed length in its cell.
TEST_F(GridEditKeys, ResultCommandsTakeTheOpenEditAndSayTheResultsAreGone) {
  enum t_command { k_save_csv, k_save_xml, k_print, k_accept, k_statistics };
  // The command comes from its button: a click the window gets straight away, and a
  // click of the mouse through the X server, whose press takes the keyboard from the
  // editor before the click comes.
  struct t_case {
    const char* name;
    t_command command;
    bool by_mouse;
  };
  const t_case cases[] = {{"Save results as CSV", k_save_csv, false},
                          {"Save results as XML", k_save_xml, false},
                          {"Print results", k_print, false},
                          {"Accept", k_accept, false},
                          {"Statistics", k_statistics, false},
                          {"Save results as CSV, by mouse", k_save_csv, true},
                          {"Print results, by mouse", k_print, true},
                          {"Accept, by mouse", k_accept, true},
                          {"Statistics, by mouse", k_statistics, true}};
  const t_print_function print_before = set_print_function(record_printing);
  const t_file_dialog_function files_before = set_file_dialog_function(choose_results_file);
  std::printf("typed with seed %u (TARNWELL_TYPING_SEED replays it)\n", typing_seed());
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    type_parts({{"2940", "6", "Steel", "A"}, {"3960", "1", "Steel", "B"}});
    type_stock({{"6000", "5", "Steel", "S"}, {"4000", "2", "Steel", "T"}});
    click(window().start_button);
    ASSERT_EQ(the_drawing_view.result_state, kResultsAcceptable);
    ASSERT_GT(window().results_grid->GetNumberRows(), 0);
    printed_titles().clear();
    results_file() = t_results_file();
    results_file().path = folder.file(c.command == k_save_csv ? "results.csv" : "results.xml");
    results_file().filter = c.command == k_save_csv ? 0 : 1;
    const std::string stock_path = utf8(the_file_names.stock_file_name);
    const std::string stock_before = read_file_bytes(stock_path);
    const std::vector<std::string> stock_rows_before = {
        utf8(window().stock_grid->GetCellValue(0, window().stock_grid->columns().Quantity)),
        utf8(window().stock_grid->GetCellValue(1, window().stock_grid->columns().Quantity))};

    t_parts_grid& grid = *window().parts_grid;
    const int length = grid.columns().Length;
    focus_cell(grid, 0, length);
    type("2500");
    ASSERT_TRUE(grid.IsCellEditControlShown()) << "the typed text is not in an open editor";
    t_dialog_answers::get().clear();
    wxButton* button = nullptr;
    switch (c.command) {
      case k_save_csv:
      case k_save_xml:
        button = window().save_results_button;
        break;
      case k_print:
        button = window().print_results_button;
        break;
      case k_accept:
        button = window().accept_button;
        break;
      case k_statistics:
        button = window().statistics_button;
        break;
    }
    if (c.by_mouse)
      click_through_x(button);
    else
      click(button);
    EXPECT_EQ(boxes(), std::vector<std::string>{kResultsGone});
    EXPECT_EQ(utf8(grid.GetCellValue(0, length)), "2500");
    EXPECT_FALSE(grid.IsCellEditControlEnabled());
    EXPECT_EQ(the_drawing_view.result_state, kResultsNone);
    // Nothing written, printed or applied.
    EXPECT_FALSE(results_file().asked) << "the results file dialog was shown";
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(results_file().path.c_str())));
    EXPECT_TRUE(printed_titles().empty());
    EXPECT_EQ(read_file_bytes(stock_path), stock_before) << "the stock was saved";
    EXPECT_EQ(utf8(window().stock_grid->GetCellValue(0, window().stock_grid->columns().Quantity)),
              stock_rows_before[0]);
    EXPECT_EQ(utf8(window().stock_grid->GetCellValue(1, window().stock_grid->columns().Quantity)),
              stock_rows_before[1]);
    EXPECT_EQ(window().statistics_window, nullptr) << "the statistics dialog was opened";
  }
  set_file_dialog_function(files_before);
  set_print_function(print_before);
}
}  // namespace
