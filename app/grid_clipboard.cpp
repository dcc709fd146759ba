/*
 * Turns a grid's selected cells into tab-and-line-feed text for the system clipboard, and writes
 * such text back into a grid from its cursor. Copying runs grid_selection_text through
 * selection_text to put_text_on_clipboard. Pasting runs get_text_from_clipboard, split_paste_text
 * and paste_lines_into_table, then redraws the grid. Both ways the "Use it" column goes through
 * the rules of grid_cells, so its meaning survives a round trip, and the clipboard is opened and
 * closed within one call.
 */
#include "app/grid_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/colour.h>
#include <wx/dataobj.h>
#include <wx/grid.h>

#include "app/grid_cells.h"

wxString selection_text(wxGridTableBase& table,
                        const std::function<bool(int row, int column)>& selected,
                        int use_it_column) {
  wxString text;
  const int rows = table.GetNumberRows();
  const int columns = table.GetNumberCols();
  for (int row = 0; row < rows; row++) {
    bool first_of_row = true;
    for (int column = 0; column < columns; column++) {
      if (!selected(row, column)) continue;
      // Example: with cells (0,1), (0,2) and (2,0) selected, holding a, b and c, the text is
      // "a\tb\nc"; row 1, with nothing selected, adds no empty line.
      if (first_of_row) {
        if (!text.empty()) text += wxT('\n');
        first_of_row = false;
      } else {
        text += wxT('\t');
      }
      const wxString cell = table.GetValue(row, column);
      if (column == use_it_column)
        text += use_it_is_on(cell) ? wxT("1") : wxT("0");
      else
        text += cell;
    }
  }
  return text;
}

t_paste_lines split_paste_text(const wxString& text) {
  t_paste_lines lines;
  // A text with any line feed splits there, so each line of a CRLF text keeps its carriage return
  // at its end; only a text without line feeds splits at carriage returns.
  const wxUniChar separator = text.find(wxT('\n')) != wxString::npos ? wxT('\n') : wxT('\r');
  // Positions rather than a shrinking copy of the rest: a paste of many thousand rows
  // would otherwise copy the remaining text once per line.
  size_t start = 0;
  while (start < text.length()) {
    size_t end = text.find(separator, start);
    if (end == wxString::npos) end = text.length();
    const wxString line = text.substr(start, end - start);
    start = end + 1;
    // A blank line of a CRLF text is its lone carriage return: as empty as any other.
    if (line.empty() || line == wxT("\r")) continue;
    std::vector<wxString> fields;
    size_t field_start = 0;
    while (field_start < line.length()) {
      size_t tab = line.find(wxT('\t'), field_start);
      if (tab == wxString::npos) tab = line.length();
      fields.push_back(line.substr(field_start, tab - field_start));
      field_start = tab + 1;
    }
    // A line of two tabs gives two empty fields, and a line of one tab gives a single empty field.
    lines.push_back(fields);
  }
  return lines;
}

int paste_lines_into_table(wxGridTableBase& table, const t_paste_lines& lines, int start_row,
                           int start_column, bool add_rows, int use_it_column) {
  // A negative start, as from a grid without a cursor, becomes the first row or column.
  if (start_row < 0) start_row = 0;
  if (start_column < 0) start_column = 0;
  int written = 0;
  int row = start_row;
  for (const std::vector<wxString>& fields : lines) {
    // Rows are appended one at a time: with 5 rows, a cursor on row 4 and three lines, the first
    // line writes row 4 and the next two append rows 5 and 6.
    if (add_rows && row == table.GetNumberRows()) {
      table.AppendRows(1);
      // The new row's "Use it" is set before its fields, so a pasted field in that column still
      // decides it.
      if (use_it_column >= 0 && use_it_column < table.GetNumberCols())
        table.SetValue(row, use_it_column, wxT("1"));
    }
    // Without add_rows the first line below the table ends the paste, and the lines after it are
    // dropped too.
    if (row >= table.GetNumberRows()) break;
    const int columns = table.GetNumberCols();
    int column = start_column;
    for (const wxString& field : fields) {
      if (column >= columns) break;
      table.SetValue(row, column, column == use_it_column ? use_it_cell_text(field) : field);
      column++;
    }
    written++;
    row++;
  }
  return written;
}

wxString grid_selection_text(wxGrid* grid, int use_it_column) {
  if (!grid || !grid->GetTable()) return wxString();
  return selection_text(
      *grid->GetTable(), [grid](int row, int column) { return grid->IsInSelection(row, column); },
      use_it_column);
}

bool put_text_on_clipboard(const wxString& text) {
  if (!wxTheClipboard->Open()) return false;
  wxTheClipboard->Clear();
  wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->Close();
  return true;
}

bool get_text_from_clipboard(wxString& text) {
  text.clear();
  if (!wxTheClipboard->Open()) return false;
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) text = data.GetText();
  }
  wxTheClipboard->Close();
  return true;
}

void copy_grid_selection(wxGrid* grid, int use_it_column) {
  if (!grid) return;
  put_text_on_clipboard(grid_selection_text(grid, use_it_column));
}

int paste_text_into_grid(wxGrid* grid, const wxString& text, bool add_rows, int use_it_column) {
  if (!grid || !grid->GetTable()) return 0;
  const t_paste_lines lines = split_paste_text(text);
  if (lines.empty()) return 0;
  // A cell being edited would write its old text over the pasted one when it closes.
  grid->DisableCellEditControl();
  const int written = paste_lines_into_table(*grid->GetTable(), lines, grid->GetGridCursorRow(),
                                             grid->GetGridCursorCol(), add_rows, use_it_column);
  // The writes went to the table, not through the grid, so the grid is redrawn to show them.
  grid->ForceRefresh();
  return written;
}

int paste_into_grid(wxGrid* grid, bool add_rows, int use_it_column) {
  wxString text;
  if (!grid || !get_text_from_clipboard(text)) return 0;
  return paste_text_into_grid(grid, text, add_rows, use_it_column);
}

void colour_grid_row(wxGrid* grid, int row, const wxColour& colour) {
  if (!grid || row < 0 || row >= grid->GetNumberRows()) return;
  const int columns = grid->GetNumberCols();
  for (int column = 0; column < columns; column++) grid->SetCellTextColour(row, column, colour);
}
