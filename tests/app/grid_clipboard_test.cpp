// The clipboard text of the grids: selected cells joined by tabs and line feeds, and
// pasted text split into lines and fields and written from the current cell on.
#include "app/grid_clipboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/grid_cells.h"
#include "tests/app/grid_table_texts.h"

namespace {
typedef std::set<std::pair<int, int>> t_cells;

wxString copied(wxGridTableBase& table, const t_cells& cells) {
  return selection_text(
      table,
      [&](int row, int column) {
        return cells.count({row, column}) > 0;
      },
      -1);
}

std::string utf8(const wxString& text) { return text.utf8_str().data(); }

std::string joined(const t_paste_lines& lines) {
  std::string text;
  for (const std::vector<wxString>& fields : lines) {
    text += "[";
    for (size_t i = 0; i < fields.size(); i++) {
      if (i > 0) text += "|";
      text += fields[i].utf8_str().data();
    }
    text += "]";
  }
  return text;
}

struct CopyCase {
  const char* what;
  t_cells selected;
  const char* text;
};

struct SplitCase {
  const char* text;
  const char* lines;
};
const SplitCase kSplits[] = {
    {"1\t2\n3\t4", "[1|2][3|4]"},
    {"a\t\tb", "[a||b]"},
    {"a\t", "[a]"},
    {"\tb", "[|b]"},
    {"a\n\n\nb\n", "[a][b]"},
    {"a\rb\rc", "[a][b][c]"},
    {"one line", "[one line]"},
    {"a\r\nb\r\n", "[a\r][b\r]"},
    // A blank line of CRLF text leaves no blank row either.
    {"a\r\n\r\nb", "[a\r][b]"},
    {"", ""},
    {"\n\n", ""},
    {"1\t2\n\t\t3\n4\t", "[1|2][||3][4]"},
    {"\r\rx\ty\r", "[x|y]"},
};
}  // namespace

TEST(GridClipboard, SelectedCellsAreJoinedByTabsAndLineFeeds) {
  auto table = make_table(3, {{"1", "2", "x"}, {"3", "4", "y"}, {"", "", "z"}, {"", "q", ""}});
  const CopyCase cases[] = {
      {"block A1:B2", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, "1\t2\n3\t4"},
      {"scattered cells in column order", {{1, 2}, {0, 1}, {1, 0}}, "2\n3\ty"},
      {"rows without selected cells add nothing", {{0, 0}, {3, 1}}, "1\nq"},
      {"empty cells inside keep their tabs", {{2, 0}, {2, 1}, {2, 2}}, "\t\tz"},
      {"nothing selected", {}, ""},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(copied(*table, c.selected), wxString::FromUTF8(c.text));
  }
}

TEST(GridClipboard, LeadingEmptyRowsVanishFromTheCopy) {
  auto table = make_table(1, {{""}, {""}, {"5"}, {""}, {"6"}});
  EXPECT_EQ(copied(*table, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}), "5\n\n6");
}

TEST(GridClipboard, PastedTextIsSplitIntoLinesAndFields) {
  for (const SplitCase& c : kSplits) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(joined(split_paste_text(wxString::FromUTF8(c.text))), c.lines);
  }
}

TEST(GridClipboard, PasteWritesFromTheStartCellAndDropsWhatFallsOutside) {
  auto table = make_table(3, {{"a", "b", "c"}, {"d", "e", "f"}});
  const int written =
      paste_lines_into_table(*table, split_paste_text("1\t2\t3\t4\n5"), 0, 1, false, -1);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(row_text(*table, 0), "a|1|2");
  EXPECT_EQ(row_text(*table, 1), "d|5|f");
  // Without add_rows, lines below the last row are dropped.
  EXPECT_EQ(paste_lines_into_table(*table, split_paste_text("x\ny\nz"), 1, 0, false, -1), 1);
  EXPECT_EQ(table->GetNumberRows(), 2);
  EXPECT_EQ(row_text(*table, 1), "x|5|f");
}

TEST(GridClipboard, AnEmptyFieldBetweenTabsEmptiesItsCell) {
  auto table = make_table(3, {{"p", "q", "r"}});
  paste_lines_into_table(*table, split_paste_text("a\t\tb"), 0, 0, true, -1);
  EXPECT_EQ(row_text(*table, 0), "a||b");
}

TEST(GridClipboard, PasteAppendsRowsWithUseItSwitchedOn) {
  wxGridStringTable table(50, 5);
  const int written =
      paste_lines_into_table(table, split_paste_text("10\t1\n20\t2\n30\t3\n"), 48, 0, true, 4);
  EXPECT_EQ(written, 3);
  EXPECT_EQ(table.GetNumberRows(), 51);
  EXPECT_EQ(row_text(table, 48), "10|1|||");
  EXPECT_EQ(row_text(table, 49), "20|2|||");
  EXPECT_EQ(row_text(table, 50), "30|3|||1");
}

TEST(GridClipboard, PastedUseItFieldsAreWrittenOverTheNewRowsOne) {
  wxGridStringTable table(0, 5);
  paste_lines_into_table(table, split_paste_text("10\t1\t\t\t0"), 0, 0, true, 4);
  ASSERT_EQ(table.GetNumberRows(), 1);
  EXPECT_EQ(row_text(table, 0), "10|1|||");
}

// A "Use it" field is stored as the rule reads it, "1" or nothing, so that the check
// box, which ticks "1" alone, shows what a run will take.
TEST(GridClipboard, PastedUseItTextsAreStoredAsTheRuleReadsThem) {
  const struct {
    const char* pasted;
    const char* stored;
  } cases[] = {
      {"FALSE", "1"}, {"no", "1"},  {"0", ""},  {" 0 ", "1"},  {"0 ", ""},  {"", ""},
      {"1", "1"},     {"yes", "1"}, {"x", "1"}, {"TRUE", "1"}, {"1 ", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("[") + c.pasted + "]");
    // The field before the last column, as from a spreadsheet with more columns; a
    // field of other columns is written as it stands.
    auto table = make_table(4, {{"1", "1", "1", "1"}});
    const wxString line = wxString::FromUTF8(c.pasted) + wxT("\tno\tmore");
    paste_lines_into_table(*table, split_paste_text(line), 0, 1, false, 1);
    EXPECT_EQ(row_text(*table, 0), std::string("1|") + c.stored + "|no|more");
  }
}

TEST(GridClipboard, BlankLinesLeaveNoBlankRows) {
  wxGridStringTable table(2, 2);
  paste_lines_into_table(table, split_paste_text("a\n\nb\n\n\nc"), 0, 0, true, -1);
  EXPECT_EQ(table.GetNumberRows(), 3);
  EXPECT_EQ(row_text(table, 0), "a|");
  EXPECT_EQ(row_text(table, 1), "b|");
  EXPECT_EQ(row_text(table, 2), "c|");
}

TEST(GridClipboard, ANegativeStartMeansTheFirstCell) {
  wxGridStringTable table(1, 2);
  paste_lines_into_table(table, split_paste_text("a\tb"), -1, -1, false, -1);
  EXPECT_EQ(row_text(table, 0), "a|b");
}

// Rows of the parts grid (Length, Quantity, Material, Label, "Use it") and of the stock
// grid (... Price, Priority, "Use it"), copied whole and pasted back over a row that a
// new grid row holds ("Use it" on) and into rows the paste appends: every cell comes
// back as it was, an off "Use it" included, whether it ends the line or not.
TEST(GridClipboard, CopiedRowsPasteBackAsTheyWere) {
  struct t_case {
    const char* what;
    int columns;
    int use_it;
    int first_column;  // of the selection and of the paste
    std::vector<const char*> row;
  };
  const t_case cases[] = {
      {"parts, on", 5, 4, 0, {"1200", "2", "pine", "shelf", "1"}},
      {"parts, off", 5, 4, 0, {"1200", "2", "pine", "shelf", ""}},
      {"parts, off, empty cells before it", 5, 4, 0, {"800", "", "", "", ""}},
      {"parts, on, empty cells before it", 5, 4, 0, {"800", "", "", "", "1"}},
      {"parts, an empty row", 5, 4, 0, {"", "", "", "", ""}},
      {"parts, Label and Use it alone, off", 5, 4, 3, {"", "", "", "edge", ""}},
      {"parts, Use it alone, off", 5, 4, 4, {"", "", "", "", ""}},
      {"stock, on", 7, 6, 0, {"6000", "3", "oak", "A", "2.5", "1", "1"}},
      {"stock, off", 7, 6, 0, {"6000", "3", "oak", "A", "2.5", "1", ""}},
      {"stock, off, no price or priority", 7, 6, 0, {"6000", "", "", "", "", "", ""}},
      {"Use it first, off", 3, 0, 0, {"", "500", "x"}},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row twice, on and off, so that a block of rows makes the trip as well.
    auto source = std::make_unique<wxGridStringTable>(2, c.columns);
    for (int column = 0; column < c.columns; column++) {
      source->SetValue(0, column, wxString::FromUTF8(c.row[column]));
      source->SetValue(1, column, wxString::FromUTF8(c.row[column]));
    }
    source->SetValue(1, c.use_it, use_it_is_on(c.row[c.use_it]) ? "" : "1");
    const wxString text = selection_text(
        *source, [&](int, int column) { return column >= c.first_column; }, c.use_it);

    // Over rows of a new grid, and below its last row.
    wxGridStringTable target(2, c.columns);
    for (int row = 0; row < 2; row++)
      for (int column = 0; column < c.columns; column++)
        target.SetValue(row, column, column == c.use_it ? "1" : "old");
    EXPECT_EQ(
        paste_lines_into_table(target, split_paste_text(text), 0, c.first_column, true, c.use_it),
        2);
    EXPECT_EQ(
        paste_lines_into_table(target, split_paste_text(text), 2, c.first_column, true, c.use_it),
        2);
    ASSERT_EQ(target.GetNumberRows(), 4);
    for (int row = 0; row < 4; row++) {
      SCOPED_TRACE(row);
      // Cells left of the paste keep what they held: "old", or nothing in appended rows.
      const wxString untouched = row < 2 ? wxString("old") : wxString();
      for (int column = 0; column < c.columns; column++)
        EXPECT_EQ(utf8(target.GetValue(row, column)),
                  utf8(column >= c.first_column ? source->GetValue(row % 2, column) : untouched))
            << "column " << column;
    }
  }
}

TEST(GridClipboard, UseItIsCopiedAsOneOrZero) {
  auto table = make_table(3, {{"10", "", "1"}, {"20", "", ""}, {"30", "", "0"}, {"", "", ""}});
  const wxString text = selection_text(
      *table, [](int, int) { return true; }, 2);
  EXPECT_EQ(text, "10\t\t1\n20\t\t0\n30\t\t0\n\t\t0");
}
