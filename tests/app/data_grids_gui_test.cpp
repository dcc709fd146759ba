// The parts and stock grids on a real toolkit: the wiring of their editors, clicks, keys,
// popup commands, clipboard and colours, and what they tell their owner.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/settings.h>

#include <string>
#include <vector>

#include "app/grid_clipboard.h"
#include "app/parts_grid.h"
#include "app/stock_grid.h"
#include "core/list.h"
#include "data/parts.h"
#include "data/results_linear.h"
#include "data/stock.h"
#include "data/technical_parameters.h"
#include "data/the_interface_file.h"
#include "dialogs/message_box.h"
#include "tests/app/check_box_drawing.h"
#include "tests/support/dialog_answers.h"
#include "texts/ui_texts.h"

namespace {
// Texts of the message boxes shown during a test, in order; SetUp empties it so each test sees
// only its own messages.
std::vector<wxString> g_messages;

// Installed in SetUp as the message box function: every message must carry the title "Message",
// its text is recorded, and wxOK is returned so the code goes on as if the user had pressed OK.
int record_message(const char* text_utf8, const char* title_utf8, long) {
  const wxString text = wxString::FromUTF8(text_utf8), title = wxString::FromUTF8(title_utf8);
  EXPECT_EQ(title, "Message");
  g_messages.push_back(text);
  return wxOK;
}

// Changed callback for both grids: user_data is the address of parts_changes or stock_changes, and
// each report adds one, so a test can count how often a grid said its data changed.
void count_change(void* user_data) { ++*static_cast<int*>(user_data); }

// Each test gets a fresh frame holding one parts grid and one stock grid, built with English
// texts, default columns and layout, and every message recorded rather than shown.
class DataGrids : public testing::Test {
 protected:
  // the_interface_file.interface_layout points here while a test runs; TearDown sets it back to
  // nullptr so the global does not outlive this member.
  t_interface_layout layout;
  // Both grids read their precision through a pointer to this, so a test that changes it, as with
  // set_round_to_fractional_index, changes how the grids round lengths.
  t_technical_parameters parameters;
  wxFrame* frame = nullptr;
  t_parts_grid* parts = nullptr;
  t_stock_grid* stock = nullptr;
  int parts_changes = 0;
  int stock_changes = 0;
  // The message box function in force before SetUp, returned by set_message_box_function and put
  // back in TearDown.
  t_message_box_function before = nullptr;

  void SetUp() override {
    fill_ui_texts_english();
    set_default_columns();
    the_interface_file.interface_layout = &layout;
    set_default_layout();
    g_messages.clear();
    before = set_message_box_function(record_message);
    // Queued dialog answers left by another test would otherwise answer this test's dialogs.
    t_dialog_answers::get().clear();

    // The grids are children of the frame, so destroying the frame in TearDown takes both with it.
    frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell", wxDefaultPosition, wxSize(800, 900));
    parts = new t_parts_grid(frame, wxID_ANY, wxPoint(0, 0), wxSize(480, 400));
    stock = new t_stock_grid(frame, wxID_ANY, wxPoint(0, 420), wxSize(480, 400));
    parts->setup();
    stock->setup();
    parts->set_column_labels();
    stock->set_column_labels();
    parts->set_technical_parameters(&parameters);
    stock->set_technical_parameters(&parameters);
    // From here on, every change a grid reports bumps its own counter, which therefore starts each
    // test at zero.
    parts->set_changed_function(count_change, &parts_changes);
    stock->set_changed_function(count_change, &stock_changes);
    frame->Show();
    pump_events();
  }

  void TearDown() override {
    // wxWidgets defers the deletion of a top-level window, so pending events are handled before
    // the globals are reset.
    frame->Destroy();
    pump_events();
    the_interface_file.interface_layout = nullptr;
    set_message_box_function(before);
  }

  // Sends a grid event of the given type straight to the grid's handlers, with no mouse involved;
  // the handler sees the row and column given here.
  static void click(wxGrid* grid, wxEventType type, int row, int column) {
    wxGridEvent event(grid->GetId(), type, grid, row, column);
    grid->ProcessWindowEvent(event);
  }

  // Key presses go to the grid window, where the grid handles keys; the code is set directly, so
  // 'C' with control down stands for Control C.
  static void press(wxGrid* grid, int key, bool control) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetControlDown(control);
    event.SetEventObject(grid->GetGridWindow());
    grid->GetGridWindow()->ProcessWindowEvent(event);
  }

  // Delivers a popup command as the popup menu would; handlers that need a row read it from the
  // grid's context_row, which the test sets itself.
  static void menu_command(wxGrid* grid, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(grid);
    grid->ProcessWindowEvent(event);
  }

  // Types text into a cell through the grid's own editor, as the user would.
  static void type_into(wxGrid* grid, int row, int column, const wxString& text) {
    // The editor is opened on the cursor cell, its text control filled, then the edit ended;
    // ending it is what runs the grid's check, veto and change report.
    grid->SetGridCursor(row, column);
    grid->EnableCellEditControl();
    ASSERT_TRUE(grid->IsCellEditControlShown());
    // GetCellEditor returns a counted reference, released at once; the control itself stays owned
    // by the grid, so the pointer remains usable.
    wxGridCellEditor* editor = grid->GetCellEditor(row, column);
    // Only an editor built on a text control passes this cast, which the size columns rely on to
    // keep fractions as typed.
    auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    ASSERT_NE(control, nullptr);
    control->SetValue(text);
    grid->DisableCellEditControl();
  }

  // Joins every column's text with '|', so "12 3/16|2|||1" is a parts row with length, quantity,
  // empty Material and Label, and "Use it" on.
  static std::string row_of(wxGrid* grid, int row) {
    std::string text;
    for (int column = 0; column < grid->GetNumberCols(); column++) {
      if (column > 0) text += "|";
      text += grid->GetCellValue(row, column).utf8_str().data();
    }
    return text;
  }
};

// Rows with "Use it" on are expected in the button text colour, rows with it off in the grey text
// colour.
wxColour normal() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT); }
wxColour grey() { return wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT); }

// Texts a spreadsheet brings into the "Use it" column, and the cell the rule makes of
// them: off for a text that is empty or "0" once its trailing blanks are gone.
struct UseItText {
  // Text as it arrives from the clipboard.
  const char* pasted;
  // Text the cell must hold afterwards: "1" for on, empty for off.
  const char* stored;
};
// Only trailing blanks are dropped before the test: "0 " becomes "0" and is off, while " 0 " keeps
// its leading blank and is on, as are "FALSE" and "no".
const UseItText kUseItTexts[] = {
    {"FALSE", "1"}, {"no", "1"}, {"0", ""},    {" 0 ", "1"}, {"0 ", ""},
    {"", ""},       {"1", "1"},  {"yes", "1"}, {"x", "1"},   {"TRUE", "1"},
};

// The cell, its check box, the row's colour and the list entry agree on "Use it".
void expect_use_it_shown(wxGrid* grid, int row, int use_it, const char* stored, bool in_list) {
  // An empty stored text means off; any other means on.
  const bool on = *stored != '\0';
  EXPECT_EQ(grid->GetCellValue(row, use_it), stored);
  // The check box is judged by the pixels its renderer draws, not by the cell's text.
  EXPECT_EQ(check_box_shown(*grid, row, use_it), on ? "ticked" : "empty");
  // The colour is checked both on the first column and on the "Use it" column itself, so the whole
  // row follows the rule.
  EXPECT_EQ(grid->GetCellTextColour(row, 0), on ? normal() : grey());
  EXPECT_EQ(grid->GetCellTextColour(row, use_it), on ? normal() : grey());
  // in_list comes from the list the grid produced, so the grid, its drawing and its data must
  // agree.
  EXPECT_EQ(in_list, on);
}
}  // namespace

TEST_F(DataGrids, SetupGivesTheDefaultColumnsAndRows) {
  ASSERT_EQ(parts->GetNumberCols(), 5);
  ASSERT_EQ(stock->GetNumberCols(), 7);
  EXPECT_EQ(parts->GetNumberRows(), 50);
  EXPECT_EQ(stock->GetNumberRows(), 50);
  const char* parts_headers[] = {"Length", "Quantity", "Material", "Label", "Use it"};
  for (int column = 0; column < 5; column++)
    EXPECT_EQ(parts->GetColLabelValue(column), parts_headers[column]);
  const char* stock_headers[] = {"Length", "Quantity", "Material", "Label",
                                 "Price",  "Priority", "Use it"};
  for (int column = 0; column < 7; column++)
    EXPECT_EQ(stock->GetColLabelValue(column), stock_headers[column]);
  // Row 49 is the last of the 50 default rows; even an empty row starts with "Use it" on.
  EXPECT_EQ(parts->GetCellValue(49, 4), "1");
  EXPECT_EQ(stock->GetCellValue(49, 6), "1");
  // "Use it" is read-only, so it changes only through clicks, pastes and toggle_use_it, never
  // through an editor.
  EXPECT_TRUE(parts->IsReadOnly(0, 4));
  EXPECT_TRUE(stock->IsReadOnly(0, 6));
  // Building the grids is not an edit of the data.
  EXPECT_FALSE(parts->modified);
  EXPECT_EQ(parts->delete_row_item->GetItemLabelText(), "Delete row");
  // Sizes are edited as text: a number editor would read 12 3/16 as 12316.
  for (wxGrid* grid : {static_cast<wxGrid*>(parts), static_cast<wxGrid*>(stock)}) {
    wxGridCellEditor* editor = grid->GetCellEditor(0, 0);
    EXPECT_NE(dynamic_cast<wxGridCellTextEditor*>(editor), nullptr);
    EXPECT_EQ(dynamic_cast<wxGridCellFloatEditor*>(editor), nullptr);
    editor->DecRef();
  }
}

// A vetoed edit leaves the old text, names the bad input once, and reports no change.
TEST_F(DataGrids, AnInvalidEditIsVetoedAndTheOldTextKept) {
  parts->SetCellValue(0, 0, "100");
  type_into(parts, 0, 0, "12a");
  EXPECT_EQ(parts->GetCellValue(0, 0), "100");
  ASSERT_EQ(g_messages.size(), 1u);
  // The editor's message has no blank after the colon, unlike the messages of validate further
  // down.
  EXPECT_EQ(g_messages[0], "Invalid number:12a");
  EXPECT_EQ(parts_changes, 0);
  EXPECT_FALSE(parts->modified);

  // Below the precision is refused as well.
  type_into(parts, 0, 0, "0");
  EXPECT_EQ(parts->GetCellValue(0, 0), "100");
  EXPECT_EQ(g_messages.size(), 2u);
}

TEST_F(DataGrids, AValidEditIsStoredAsTypedAndDropsTheResults) {
  // The trailing blank is kept exactly as typed; the edit counts as one change and marks the parts
  // as modified.
  type_into(parts, 0, 0, "12 3/16 ");
  EXPECT_EQ(parts->GetCellValue(0, 0), "12 3/16 ");
  EXPECT_TRUE(g_messages.empty());
  EXPECT_EQ(parts_changes, 1);
  EXPECT_TRUE(parts->modified);

  // A label edit drops the results just as a length does.
  type_into(parts, 0, 3, "frame");
  EXPECT_EQ(parts_changes, 2);

  // The looser edit check lets +3 in; the next validation names it.
  type_into(parts, 0, 1, "+3");
  EXPECT_EQ(parts->GetCellValue(0, 1), "+3");
  EXPECT_FALSE(parts->validate());
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0], "Invalid number: PIECES| Quantity: +3");
}

// Price is column 4 and Priority column 5; a negative value in either is refused, leaving the
// empty cell, and no change is reported.
TEST_F(DataGrids, StockEditsAreCheckedByColumn) {
  type_into(stock, 0, 4, "-1");
  EXPECT_EQ(stock->GetCellValue(0, 4), "");
  type_into(stock, 0, 5, "-1");
  EXPECT_EQ(stock->GetCellValue(0, 5), "");
  EXPECT_EQ(g_messages.size(), 2u);
  EXPECT_EQ(stock_changes, 0);
  // A fractional price is accepted and is the first change reported.
  type_into(stock, 0, 4, "2.5");
  EXPECT_EQ(stock->GetCellValue(0, 4), "2.5");
  EXPECT_EQ(stock_changes, 1);
}

// Row 2 holds a length, so a click on its "Use it" cell turns it off, greys the row including
// Label, and counts as a change.
TEST_F(DataGrids, UseItClicksToggleTheRowAndItsColour) {
  parts->SetCellValue(2, 0, "100");
  click(parts, wxEVT_GRID_CELL_LEFT_CLICK, 2, 4);
  EXPECT_EQ(parts->GetCellValue(2, 4), "");
  EXPECT_EQ(parts->GetCellTextColour(2, 0), grey());
  EXPECT_EQ(parts->GetCellTextColour(2, 3), grey());
  EXPECT_EQ(parts_changes, 1);
  EXPECT_TRUE(parts->modified);

  // A second click turns it back on and restores the normal colour.
  click(parts, wxEVT_GRID_CELL_LEFT_CLICK, 2, 4);
  EXPECT_EQ(parts->GetCellValue(2, 4), "1");
  EXPECT_EQ(parts->GetCellTextColour(2, 0), normal());
  EXPECT_EQ(parts_changes, 2);

  // A pasted "0" counts as off.
  stock->SetCellValue(5, 6, "0");
  // The cell held "0", read as off, so the click makes it "1", on.
  click(stock, wxEVT_GRID_CELL_LEFT_CLICK, 5, 6);
  EXPECT_EQ(stock->GetCellValue(5, 6), "1");
  EXPECT_EQ(stock_changes, 1);

  // Other columns have nothing to toggle.
  click(parts, wxEVT_GRID_CELL_LEFT_CLICK, 2, 0);
  EXPECT_EQ(parts_changes, 2);
  EXPECT_EQ(parts->GetCellValue(2, 4), "1");
}

// context_row is the row the popup was opened on; each grid deletes only from itself, so the stock
// row at the same index stays.
TEST_F(DataGrids, DeleteRowRemovesOnlyAFilledRowOfItsOwnGrid) {
  parts->SetCellValue(7, 0, "700");
  parts->SetCellValue(8, 0, "800");
  stock->SetCellValue(7, 0, "6000");
  parts->context_row = 7;
  stock->context_row = 7;
  menu_command(parts, kPartsDeleteRowId);
  EXPECT_EQ(parts->GetNumberRows(), 49);
  EXPECT_EQ(parts->GetCellValue(7, 0), "800");
  EXPECT_EQ(parts_changes, 1);
  EXPECT_TRUE(parts->modified);
  EXPECT_EQ(stock->GetNumberRows(), 50);
  EXPECT_EQ(stock->GetCellValue(7, 0), "6000");

  // A row without a length stays, without a message.
  parts->context_row = 20;
  menu_command(parts, kPartsDeleteRowId);
  EXPECT_EQ(parts->GetNumberRows(), 49);
  EXPECT_EQ(parts_changes, 1);

  // The stock grid's own command removes its filled row 7 and reports one change.
  menu_command(stock, kStockDeleteRowId);
  EXPECT_EQ(stock->GetNumberRows(), 49);
  EXPECT_EQ(stock_changes, 1);
  EXPECT_TRUE(g_messages.empty());
}

// On a row other than the last, the down arrow only moves the cursor.
TEST_F(DataGrids, DownArrowOnTheLastRowAddsARow) {
  parts->SetGridCursor(10, 0);
  press(parts, WXK_DOWN, false);
  EXPECT_EQ(parts->GetNumberRows(), 50);
  EXPECT_EQ(parts->GetGridCursorRow(), 11);

  // On the last row the arrow appends row 50, with "Use it" on, and moves to it.
  parts->SetGridCursor(49, 0);
  press(parts, WXK_DOWN, false);
  EXPECT_EQ(parts->GetNumberRows(), 51);
  EXPECT_EQ(parts->GetCellValue(50, 4), "1");
  EXPECT_EQ(parts->GetGridCursorRow(), 50);
  // An empty row is no change of the data.
  EXPECT_EQ(parts_changes, 0);
  EXPECT_FALSE(parts->modified);
}

// The block of rows 0 and 1, columns 0 and 1, copies as tab-separated cells and newline-separated
// rows, with no newline after the last row.
TEST_F(DataGrids, ControlCThenControlVRoundTripsASelection) {
  parts->SetCellValue(0, 0, "12 3/16");
  parts->SetCellValue(0, 1, "2");
  parts->SetCellValue(1, 0, "500");
  parts->SetCellValue(1, 1, "4");
  parts->SelectBlock(0, 0, 1, 1);
  press(parts, 'C', true);
  wxString copied;
  ASSERT_TRUE(get_text_from_clipboard(copied));
  EXPECT_EQ(copied, "12 3/16\t2\n500\t4");

  parts->ClearSelection();
  // A paste starting on the last row appends the row it needs, and the columns it does not reach
  // stay empty, with "Use it" on.
  parts->SetGridCursor(49, 0);
  press(parts, 'V', true);
  EXPECT_EQ(parts->GetNumberRows(), 51);
  EXPECT_EQ(row_of(parts, 49), "12 3/16|2|||1");
  EXPECT_EQ(row_of(parts, 50), "500|4|||1");
  // A paste is an edit: stale results go and the parts are offered for saving.
  EXPECT_EQ(parts_changes, 1);
  EXPECT_TRUE(parts->modified);
  EXPECT_TRUE(g_messages.empty());
}

// Rows copied whole with Control C and pasted back with Control V, through the system
// clipboard, over rows that hold other texts and below the last row: every cell and each
// row's colour come back as they were, an off "Use it" included.
TEST_F(DataGrids, CopiedRowsPasteBackAsTheyWere) {
  // Rows are filled through column indexes, so each row lists one text per column of its grid.
  struct t_case {
    const char* what;
    t_data_grid* grid;
    std::vector<const char*> row;  // valid texts, as validation leaves them
  };
  const t_case cases[] = {
      {"parts", parts, {"1200", "2", "pine", "shelf", "1"}},
      {"parts, empty Label", parts, {"800", "1", "", "", "1"}},
      {"stock", stock, {"6000", "3", "oak", "A", "2.5", "1", "1"}},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.what);
    t_data_grid* grid = c.grid;
    grid->clear();
    const int use_it = grid->use_it_column();
    // Row 2 as given with "Use it" on, row 3 the same with it off.
    for (int row = 2; row <= 3; row++) {
      for (int column = 0; column < grid->GetNumberCols(); column++)
        grid->SetCellValue(row, column, wxString::FromUTF8(c.row[column]));
    }
    // Row 3 was filled with "Use it" on like row 2, so toggling it makes it the off row.
    grid->toggle_use_it(3);
    const std::string on = row_of(grid, 2), off = row_of(grid, 3);
    // Guards that the toggle really changed a cell, so that the two pasted rows differ.
    ASSERT_NE(on, off);
    grid->SelectRow(2);
    // The second call adds row 3 to row 2 instead of replacing the selection.
    grid->SelectRow(3, true);
    press(grid, 'C', true);
    grid->ClearSelection();

    // At 10 the paste lands over two existing rows; at 49 its second row falls below the last row
    // and must be appended.
    for (int start : {10, 49}) {
      SCOPED_TRACE(start);
      // Rows of other texts, the one to be pasted off over on and on over off.
      for (int row = start; row < start + 2 && row < grid->GetNumberRows(); row++) {
        for (int column = 0; column < grid->GetNumberCols(); column++)
          grid->SetCellValue(row, column, column == use_it && row == start ? "" : "9");
      }
      grid->SetGridCursor(start, 0);
      press(grid, 'V', true);
      EXPECT_EQ(row_of(grid, start), on);
      EXPECT_EQ(row_of(grid, start + 1), off);
      EXPECT_EQ(grid->GetCellTextColour(start, 0), normal());
      EXPECT_EQ(grid->GetCellTextColour(start + 1, 0), grey());
    }
    // Only the paste at 49 added a row, taking the grid from 50 to 51.
    EXPECT_EQ(grid->GetNumberRows(), 51);
    EXPECT_TRUE(g_messages.empty());
  }
}

// Copying goes through copy_selection and the system clipboard; the text must come back unchanged
// even with characters the C locale cannot convert.
TEST_F(DataGrids, CopiedTextKeepsCharactersBeyondTheCLocale) {
  // The test runs in the "C" locale, whose multibyte conversion knows no Ø.
  const wxString material = wxString::FromUTF8("Stahl Ø 40×2");
  parts->SetCellValue(0, 2, material);
  parts->SelectBlock(0, 2, 0, 2);
  parts->copy_selection();
  wxString copied;
  ASSERT_TRUE(get_text_from_clipboard(copied));
  EXPECT_EQ(copied, material);
}

// The popup copy of a stock row pastes into the parts grid at row 4: Length and Quantity fill the
// first two columns, and only the parts grid reports a change.
TEST_F(DataGrids, PopupCopyAndPasteCommandsUseTheClipboard) {
  stock->SetCellValue(0, 0, "6000");
  stock->SetCellValue(0, 1, "2");
  stock->SelectBlock(0, 0, 0, 1);
  menu_command(stock, kStockCopyId);
  stock->ClearSelection();
  parts->SetGridCursor(4, 0);
  menu_command(parts, kPartsPasteId);
  EXPECT_EQ(row_of(parts, 4), "6000|2|||1");
  EXPECT_EQ(parts_changes, 1);
  EXPECT_TRUE(parts->modified);
  EXPECT_EQ(stock_changes, 0);
}

TEST_F(DataGrids, APasteIsValidatedAndKeepsABadValueInTheGrid) {
  stock->SetGridCursor(3, 0);
  // Both rows are pasted and counted, the bad second row included.
  EXPECT_EQ(stock->paste_text("6000 1/3\t\tSteel\r\n6000\t\t\t\t-2\r\n"), 2);
  // The first row is normalised, the bad price named and left for the user to correct.
  EXPECT_EQ(row_of(stock, 3), "6000 3/8|1|Steel||0|0|1");
  EXPECT_EQ(stock->GetCellValue(4, 4), "-2");
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0], "Invalid number: STOCK| Price: -2");
  EXPECT_EQ(stock_changes, 1);
  // The bad price stays in its cell and is selected, so the user sees where to correct it.
  EXPECT_TRUE(stock->IsInSelection(4, 4));

  // An empty clipboard text changes nothing, but the grid is validated all the same.
  parts->SetCellValue(0, 0, "12 1/3 ");
  // Only blank lines paste no rows and report no change, yet the validation still rounds "12 1/3 "
  // to "12 3/8".
  EXPECT_EQ(parts->paste_text("\n\n"), 0);
  EXPECT_EQ(parts_changes, 0);
  EXPECT_FALSE(parts->modified);
  EXPECT_EQ(parts->GetCellValue(0, 0), "12 3/8");
}

TEST_F(DataGrids, ValidateSelectsTheBadCellAloneWithoutMovingTheCursor) {
  // Row 0 is fine but unrounded, row 3 has a Quantity with a leading zero; validation rounds row 0
  // before it stops at row 3.
  parts->SetCellValue(0, 0, "12 1/3");
  parts->SetCellValue(3, 0, "100");
  parts->SetCellValue(3, 1, "03");
  parts->SetGridCursor(10, 2);
  parts->SelectBlock(20, 0, 22, 2);
  EXPECT_FALSE(parts->validate());
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0], "Invalid number: PIECES| Quantity: 03");
  // The earlier block selection is replaced by the bad cell alone, and the cursor stays where it
  // was.
  EXPECT_TRUE(parts->IsInSelection(3, 1));
  EXPECT_FALSE(parts->IsInSelection(21, 1));
  EXPECT_FALSE(parts->IsInSelection(3, 0));
  EXPECT_EQ(parts->GetGridCursorRow(), 10);
  EXPECT_EQ(parts->GetGridCursorCol(), 2);
  EXPECT_EQ(parts->GetCellValue(0, 0), "12 3/8");

  // With index 4 the rounding is in 32nds: 1/3 is about 0.333, closer to 11/32 at 0.344 than to
  // 10/32 at 0.3125.
  parameters.set_round_to_fractional_index(4);
  parts->SetCellValue(3, 1, "3");
  parts->SetCellValue(5, 0, "1 1/3");
  EXPECT_TRUE(parts->validate());
  EXPECT_EQ(parts->GetCellValue(5, 0), "1 11/32");
}

// Sixty parts, with every odd-indexed one off, make the grid grow from 50 to 60 rows.
TEST_F(DataGrids, ListsGoInAndOutWithTheirColours) {
  t_parts list;
  for (int i = 0; i < 60; i++) {
    t_part part;
    part.length = 100 + i;
    part.quantity = i + 1;
    part.use_it = i % 2 == 0;
    list.append_item(part);
  }
  parts->clear();
  parts->from_parts_list(list);
  EXPECT_EQ(parts->GetNumberRows(), 60);
  EXPECT_EQ(row_of(parts, 0), "100|1|||1");
  EXPECT_EQ(row_of(parts, 1), "101|2|||");
  EXPECT_EQ(parts->GetCellTextColour(1, 0), grey());
  EXPECT_EQ(parts->GetCellTextColour(2, 0), normal());

  t_parts back;
  parts->to_parts_list(back);
  ASSERT_EQ(back.count, 60);
  // Each list entry records the grid row it came from.
  EXPECT_EQ(back.items[59].row_index, 59);
  EXPECT_EQ(back.items[59].quantity, 60);
  EXPECT_EQ(back.items[1].use_it, 0);

  // A shorter list leaves the rows below it as they were.
  t_parts two;
  two.append_item(list.items[5]);
  two.append_item(list.items[6]);
  parts->from_parts_list(two);
  EXPECT_EQ(row_of(parts, 0), "105|6|||");
  EXPECT_EQ(row_of(parts, 2), "102|3|||1");

  // clear keeps all 60 rows but empties them, sets "Use it" on and restores the normal colour.
  parts->clear();
  EXPECT_EQ(parts->GetNumberRows(), 60);
  EXPECT_EQ(row_of(parts, 1), "||||1");
  EXPECT_EQ(parts->GetCellTextColour(1, 0), normal());
}

// Grid rows 0, 2 and 3 hold parts; row 3 is off and grey before the bars are read.
TEST_F(DataGrids, UnplacedPartsTurnRed) {
  parts->SetCellValue(0, 0, "100");
  parts->SetCellValue(0, 1, "1");
  parts->SetCellValue(2, 0, "200");
  parts->SetCellValue(2, 1, "1");
  parts->SetCellValue(3, 0, "300");
  parts->SetCellValue(3, 1, "1");
  parts->SetCellValue(3, 4, "");
  parts->colour_rows();
  EXPECT_EQ(parts->GetCellTextColour(3, 0), grey());

  t_list bars;
  t_bar bar;
  bar.num_pieces = 1;
  bar.pieces = new t_piece_1d[1];
  // part_index counts filled rows only, skipping the empty row 1, so index 1 is grid row 2.
  bar.pieces[0].part_index = 1;  // the second filled row: grid row 2
  bar.quantity = 1;
  bars.append(&bar);
  // Rows 0 and 3 are in no bar and turn red, even row 3 whose "Use it" is off; row 2 keeps its
  // normal colour.
  parts->mark_unplaced_parts(bars);
  const wxColour red(255, 0, 0);
  EXPECT_EQ(parts->GetCellTextColour(0, 0), red);
  EXPECT_EQ(parts->GetCellTextColour(2, 0), normal());
  EXPECT_EQ(parts->GetCellTextColour(3, 2), red);
  // The list is emptied before bar goes out of scope, so no entry is left pointing at it.
  bars.clear();
}

TEST_F(DataGrids, ColumnWidthsAreRestoredAndSaved) {
  // Entry 0 is the row label width and entry n the width of column n minus one.
  layout.PartsColsWidth.widths[0] = 40;
  layout.PartsColsWidth.widths[1] = 10;
  layout.PartsColsWidth.widths[2] = 120;
  parts->restore_column_widths();
  EXPECT_EQ(parts->GetRowLabelSize(), 40);
  // A stored width is held to 25 at least, below the 30 that dragging accepts.
  EXPECT_EQ(parts->GetColSize(0), 25);
  EXPECT_EQ(parts->GetColMinimalAcceptableWidth(), 30);
  EXPECT_EQ(parts->GetColSize(1), 120);
  stock->SetColSize(6, 77);
  stock->save_column_widths();
  // Eight entries: the row label and all seven columns, so entry 7 is column 6.
  EXPECT_EQ(layout.StockColsWidth.count, 8);
  EXPECT_EQ(layout.StockColsWidth.widths[7], 77);
  EXPECT_EQ(layout.StockColsWidth.widths[0], stock->GetRowLabelSize());
}

// Rows 0, 2 and 4 are filled; sorting by Label puts the filled rows at the top as a, b, c and
// leaves row 3 empty.
TEST_F(DataGrids, StockSortsByLabelAndShowsTheSortedList) {
  const char* labels[] = {"c", "a", "b"};
  for (int row = 0; row < 3; row++) {
    stock->SetCellValue(row * 2, 0, "6000");
    stock->SetCellValue(row * 2, 3, labels[row]);
  }
  stock->sort_by_column(3, kSortAscending);
  EXPECT_EQ(stock->GetCellValue(0, 3), "a");
  EXPECT_EQ(stock->GetCellValue(1, 3), "b");
  EXPECT_EQ(stock->GetCellValue(2, 3), "c");
  EXPECT_EQ(stock->GetCellValue(3, 0), "");
  EXPECT_EQ(stock->GetSortingColumn(), 3);
  EXPECT_TRUE(stock->IsSortOrderAscending());
}

TEST_F(DataGrids, PastedUseItTextsAreShownAndUsedAsTheRuleReadsThem) {
  // Ten texts, one grid row each.
  const int count = static_cast<int>(sizeof kUseItTexts / sizeof kUseItTexts[0]);
  wxString parts_text, stock_text;
  for (int i = 0; i < count; i++) {
    const UseItText& c = kUseItTexts[i];
    // Every row starts the other way round, so that each paste must change it.
    if (*c.stored) {
      parts->toggle_use_it(i);
      stock->toggle_use_it(i);
    }
    // A spreadsheet row has a column more than the grid, so even an empty "Use it"
    // field is pasted.
    const wxString use_it = wxString::FromUTF8(c.pasted) + wxT("\tnote\n");
    // A parts row has five columns, and the "note" field after "Use it" is one more than the grid
    // has.
    parts_text += wxString::Format("%d\t2\tSteel\tA\t", 100 + i) + use_it;
    // A stock row has seven columns: Price and Priority are 0, then "Use it" and the extra field.
    stock_text += wxString::Format("%d\t2\tSteel\tS\t0\t0\t", 6000 + i) + use_it;
  }
  parts->SetGridCursor(0, 0);
  stock->SetGridCursor(0, 0);
  EXPECT_EQ(parts->paste_text(parts_text), count);
  EXPECT_EQ(stock->paste_text(stock_text), count);
  // No "Use it" text is refused; each is read as on or off.
  EXPECT_TRUE(g_messages.empty());

  t_parts parts_list;
  parts->to_parts_list(parts_list);
  t_stock stock_list;
  stock->to_stock_list(stock_list);
  ASSERT_EQ(parts_list.count, count);
  ASSERT_EQ(stock_list.count, count);
  for (int i = 0; i < count; i++) {
    SCOPED_TRACE(std::string("[") + kUseItTexts[i].pasted + "]");
    expect_use_it_shown(parts, i, 4, kUseItTexts[i].stored, parts_list.items[i].use_it != 0);
    expect_use_it_shown(stock, i, 6, kUseItTexts[i].stored, stock_list.items[i].use_it != 0);
  }
}

// A stock row has seven fields; pasted into the five-column parts grid, its fifth field, Price,
// fills "Use it" and the last two are dropped.
TEST_F(DataGrids, StockRowsPastedIntoThePartsGridShowTheUseItTheyGet) {
  // The stock rows' Price lands in the parts grid's "Use it" column.
  const UseItText prices[] = {{"2.5", "1"}, {"0", ""}, {"", ""}, {"0.00", "1"}, {"0 ", ""}};
  const int count = static_cast<int>(sizeof prices / sizeof prices[0]);
  wxString text;
  for (int i = 0; i < count; i++) {
    if (*prices[i].stored) parts->toggle_use_it(i);
    text += wxString::Format("%d\t2\tSteel\tS\t", 6000 + i) + wxString::FromUTF8(prices[i].pasted) +
            wxT("\t0\t1\n");
  }
  parts->SetGridCursor(0, 0);
  EXPECT_EQ(parts->paste_text(text), count);
  t_parts list;
  parts->to_parts_list(list);
  ASSERT_EQ(list.count, count);
  for (int i = 0; i < count; i++) {
    SCOPED_TRACE(std::string("[") + prices[i].pasted + "]");
    expect_use_it_shown(parts, i, 4, prices[i].stored, list.items[i].use_it != 0);
  }
}
