// Copy and paste of grid cells as plain text (cells of a row joined by a tab, rows by a
// line feed) and the text colour of a grid row. The text-building and text-splitting
// steps work on a grid's table of texts and run without a window; the clipboard steps
// open the system clipboard for the length of one call.
#pragma once
#include <functional>
#include <vector>

#include <wx/string.h>

class wxColour;
class wxGrid;
class wxGridTableBase;

// Lines of pasted text, each split into its fields.
typedef std::vector<std::vector<wxString>> t_paste_lines;

// The cells for which selected(row, column) holds, row by row and left to right: a tab
// before every further cell of a row; a line feed before the first cell of a row, but
// only once the text collected is not empty (leading empty rows vanish). A cell of
// use_it_column (when >= 0) is written as "1" or "0" by the "Use it" rule: an off box
// copied as an empty field would, as the last field of a line, paste back as on.
wxString selection_text(wxGridTableBase& table,
                        const std::function<bool(int row, int column)>& selected,
                        int use_it_column);

// Splits at line feeds (at carriage returns when the text has no line feed), skipping
// empty lines and lines that hold only the carriage return of a CRLF pair; each line is
// split at tabs, and splitting stops where the rest of a line is empty, so a trailing
// tab adds no field while an empty field between two tabs is kept.
t_paste_lines split_paste_text(const wxString& text);

// Writes the fields from (start_row, start_column) rightwards and downwards, as they
// stand, but a field that lands in use_it_column (when >= 0) as "1" or empty by the
// "Use it" rule (spreadsheet rows bring "TRUE", "no" or a price there); fields beyond the
// last column are dropped. With add_rows a row is appended when a line would fall just
// below the table, with "1" in its use_it_column; without it such lines are dropped.
// Returns the number of lines written.
int paste_lines_into_table(wxGridTableBase& table, const t_paste_lines& lines, int start_row,
                           int start_column, bool add_rows, int use_it_column);

// The grid's selected cells (cells, blocks, whole rows or columns) as text.
wxString grid_selection_text(wxGrid* grid, int use_it_column);
// The text on the system clipboard as plain text; false when the clipboard cannot be
// opened. The copy keeps every character the toolkit's strings hold.
bool put_text_on_clipboard(const wxString& text);
// The clipboard's plain text (empty when it holds none); false when it cannot be opened.
bool get_text_from_clipboard(wxString& text);

// Puts the grid's selected cells on the clipboard; nothing when it cannot be opened.
void copy_grid_selection(wxGrid* grid, int use_it_column);
// Pastes text from the grid's current cell (the first cell when it has none), then
// refreshes the grid; returns the number of lines written.
int paste_text_into_grid(wxGrid* grid, const wxString& text, bool add_rows, int use_it_column);
// paste_text_into_grid with the clipboard's text; 0 when the clipboard cannot be opened
// or holds no text.
int paste_into_grid(wxGrid* grid, bool add_rows, int use_it_column);

// Gives every cell of the row the text colour; backgrounds stay.
void colour_grid_row(wxGrid* grid, int row, const wxColour& colour);
