// Rows typed into the main window's grids as a user types them: keys sent through the X
// server 30 to 150 ms apart by a thread of their own, Tab after every cell, Down and Home
// after every row, while the program's event loop runs on as it does for a user, busy or
// not. Every key must land in its cell, and every column must still show its header and
// its widest text whole.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "dialogs/technical_settings_window.h"
#include "tests/app/program_on_screen_fixture.h"
#include "tests/support/real_windows.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include "tests/app/x_keyboard.h"

namespace {
const int kRows = 20;

std::string utf8(const wxString& text) { return text.utf8_str().data(); }

// The keys of one row: each cell's text and Tab, from the first column to the one
// before "Use it", then Down and Home to the start of the next row.
std::vector<t_key> row_keys(const std::vector<std::string>& cells) {
  std::vector<t_key> keys;
  for (const std::string& cell : cells) {
    for (char c : cell)
      keys.push_back({symbol_of(c), std::isupper(static_cast<unsigned char>(c)) != 0, 0});
    keys.push_back({XK_Tab, false, 0});
  }
  keys.push_back({XK_Down, false, 0});
  keys.push_back({XK_Home, false, 0});
  return keys;
}

// Texts a user would type, each valid in its column; a few are longer than their column
// is at the start, so that typing has to widen it. Fractions bring in the space and the
// slash.
std::string length_text(std::mt19937& random) {
  const int whole = std::uniform_int_distribution<int>(100, 9999)(random);
  if (std::uniform_int_distribution<int>(0, 4)(random) > 0) return std::to_string(whole);
  const int sixteenths = std::uniform_int_distribution<int>(1, 15)(random);
  return std::to_string(whole) + " " + std::to_string(sixteenths) + "/16";
}

std::string count_text(std::mt19937& random, int most) {
  return std::to_string(std::uniform_int_distribution<int>(1, most)(random));
}

std::string name_text(const char* start, int row, int wide_row) {
  return start + std::to_string(row + 1) + (row == wide_row ? " of a wide name" : "");
}

class GridTyping : public ProgramOnScreenTest {
 protected:
  // Types rows (texts by column, "Use it" left out) into the grid from its first row.
  void type_rows(wxGrid& grid, const std::vector<std::vector<std::string>>& rows,
                 std::mt19937& random) {
    grid.GoToCell(0, 0);
    grid.SetFocus();
    run_events_for(300);
    wxWindow* focus = wxWindow::FindFocus();
    while (focus && focus != &grid) focus = focus->GetParent();
    ASSERT_EQ(focus, &grid) << "the focus is not in the grid";

    std::vector<t_key> keys;
    for (const auto& row : rows) {
      const std::vector<t_key> more = row_keys(row);
      keys.insert(keys.end(), more.begin(), more.end());
    }
    std::piecewise_linear_distribution<double> gap = key_gaps();
    for (size_t i = 1; i < keys.size(); i++) keys[i].delay_ms = static_cast<int>(gap(random));
    type_keys(keys);
  }

  // Types the rows and checks what the grid holds and shows.
  void type_and_check(wxGrid& grid, const std::vector<std::vector<std::string>>& rows, int use_it,
                      std::mt19937& random) {
    ASSERT_EQ(use_it, grid.GetNumberCols() - 1) << "\"Use it\" is expected last";
    type_rows(grid, rows, random);
    expect_cells(grid, rows, use_it);
    for (size_t r = 0; r < rows.size(); r++)
      EXPECT_EQ(utf8(grid.GetCellValue(static_cast<int>(r), use_it)), "1") << "row " << r + 1;
    expect_whole_texts(grid);
  }

  // Every typed cell holds its text; every cell of the rows below is empty.
  static void expect_cells(wxGrid& grid, const std::vector<std::vector<std::string>>& rows,
                           int use_it) {
    int wrong_rows = 0;
    for (int row = 0; row < grid.GetNumberRows(); row++) {
      bool row_right = true;
      for (int column = 0; column < grid.GetNumberCols(); column++) {
        if (column == use_it) continue;
        const std::string typed =
            row < static_cast<int>(rows.size()) && column < static_cast<int>(rows[row].size())
                ? rows[row][column]
                : std::string();
        const std::string stored = utf8(grid.GetCellValue(row, column));
        if (stored == typed) continue;
        row_right = false;
        ADD_FAILURE() << "row " << row + 1 << ", column " << column + 1 << ": typed \"" << typed
                      << "\", stored \"" << stored << "\"";
      }
      if (!row_right) wrong_rows++;
    }
    EXPECT_EQ(wrong_rows, 0) << "rows stored wrong";
  }

  // Every column at least as wide as its header and as each of its cells, drawn by the
  // grid's own renderers.
  static void expect_whole_texts(wxGrid& grid) {
    wxClientDC dc(grid.GetGridWindow());
    for (int column = 0; column < grid.GetNumberCols(); column++) {
      const int width = grid.GetColSize(column);
      dc.SetFont(grid.GetLabelFont());
      const wxString header = grid.GetColLabelValue(column);
      EXPECT_LE(dc.GetMultiLineTextExtent(header).x, width)
          << "header \"" << utf8(header) << "\" is cut";
      for (int row = 0; row < grid.GetNumberRows(); row++) {
        if (grid.GetCellValue(row, column).empty()) continue;
        wxGridCellAttrPtr attr = grid.GetOrCreateCellAttrPtr(row, column);
        wxGridCellRendererPtr renderer = attr->GetRendererPtr(&grid, row, column);
        const int need = renderer->GetBestWidth(grid, *attr, dc, row, column, 0);
        EXPECT_LE(need, width) << "cell \"" << utf8(grid.GetCellValue(row, column))
                               << "\" in column " << column + 1 << " is cut";
      }
    }
  }
};

TEST_F(GridTyping, PartsGridKeepsEveryKeyAndShowsEveryTextWhole) {
  const unsigned seed = typing_seed();
  std::printf("parts grid typed with seed %u (TARNWELL_TYPING_SEED replays it)\n", seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  t_parts_grid& grid = *window().parts_grid;
  grid.clear();
  const t_parts_columns& c = grid.columns();
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < kRows; r++) {
    std::vector<std::string> row(c.use_it);
    row[c.Length] = length_text(random);
    row[c.Quantity] = count_text(random, 99);
    row[c.Material] = name_text("m", r, 4);
    row[c.Label] = name_text("L", r, 11);
    rows.push_back(row);
  }
  type_and_check(grid, rows, c.use_it, random);
}

TEST_F(GridTyping, StockGridKeepsEveryKeyAndShowsEveryTextWhole) {
  const unsigned seed = typing_seed();
  std::printf("stock grid typed with seed %u (TARNWELL_TYPING_SEED replays it)\n", seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  t_stock_grid& grid = *window().stock_grid;
  grid.clear();
  const t_stock_columns& c = grid.columns();
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < kRows; r++) {
    std::vector<std::string> row(c.use_it);
    row[c.Length] = length_text(random);
    row[c.Quantity] = count_text(random, 20);
    row[c.Material] = name_text("m", r, 13);
    row[c.Label] = name_text("S", r, 6);
    row[c.Price] = count_text(random, 300);
    row[c.Priority] = count_text(random, 3);
    rows.push_back(row);
  }
  type_and_check(grid, rows, c.use_it, random);
}
// The cause of lost keys, step by step: Tab closes the cell's editor, and a key typed
// before the program has caught up opens the next cell's editor; the close that the
// toolkit queued for the focus the first editor lost must not take the new one.
TEST_F(GridTyping, AnEditorOpenedRightAfterTabOutlivesTheLateCloseOfTheLastOne) {
  for (wxGrid* grid :
       {static_cast<wxGrid*>(window().parts_grid), static_cast<wxGrid*>(window().stock_grid)}) {
    SCOPED_TRACE(grid == window().parts_grid ? "parts grid" : "stock grid");
    grid->GoToCell(0, 0);
    grid->SetFocus();
    run_events_for(200);
    grid->EnableCellEditControl();
    run_events_for(200);
    wxGridCellEditorPtr first(grid->GetCellEditor(0, 0));
    ASSERT_TRUE(first->GetWindow()->IsDescendant(wxWindow::FindFocus()))
        << "the editor does not have the keyboard";
    // What Tab does, then what the next key does, with no event handled in between.
    grid->MoveCursorRight(false);
    ASSERT_FALSE(grid->IsCellEditControlEnabled());
    grid->EnableCellEditControl();
    run_events_for(300);
    EXPECT_TRUE(grid->IsCellEditControlShown()) << "the new editor was closed";
    EXPECT_EQ(grid->GetGridCursorCol(), 1);
    grid->DisableCellEditControl();
  }
}

// The dialogs' text fields do nothing of their own on a key; one of them, typed into at
// the fastest speed, shows that the keys reach it all the same in a real dialog.
TEST_F(GridTyping, TechnicalSettingsFieldKeepsEveryKey) {
  const std::string typed = "12 3/16";
  std::string shown;
  bool looked = false;
  show_next_dialog_for_real([&](wxDialog* dialog) {
    auto* window = dynamic_cast<t_technical_settings_vorn_window*>(dialog);
    ASSERT_NE(window, nullptr);
    looked = true;
    window->cutter_thickness_field->ChangeValue(wxString());
    window->cutter_thickness_field->SetFocus();
    run_events_for(300);
    std::vector<t_key> keys;
    for (char c : typed) keys.push_back({symbol_of(c), false, keys.empty() ? 0 : kFastestKeyMs});
    type_keys(keys);
    shown = utf8(window->cutter_thickness_field->GetValue());
  });
  click(window().technical_settings_button);
  run_events_for(300);
  ASSERT_TRUE(looked) << "the technical settings dialog was not shown";
  EXPECT_EQ(shown, typed);
}
}  // namespace
