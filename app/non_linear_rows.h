// Sheet and free-shape rows of a parts or stock list read from a file. The linear grids
// cannot hold them: put into a grid, such a row would become a bar length, its width and
// outline lost, and a later save would write it back as one. They are taken out of the
// list before the grids are filled, and the user is told how many there were.
#pragma once
#include <wx/string.h>

class t_parts;
class t_stock;

struct t_rows_left_out {
  int sheets = 0;
  int free_shapes = 0;
  int total() const { return sheets + free_shapes; }
};

// Removes every row that is not linear from the list and counts them by kind.
t_rows_left_out take_out_non_linear_rows(t_parts& parts);
t_rows_left_out take_out_non_linear_rows(t_stock& stock);

// The one box's text: how many rows of each kind the file holds that the window does not
// show, and that saving from the window will not keep them. English only: the catalogue
// has no text for it.
wxString rows_left_out_message(const t_rows_left_out& parts, const t_rows_left_out& stock);
// Its parts: the counts ("1 sheet part, 2 sheet stock items") and the closing sentence.
wxString rows_left_out_counts(const t_rows_left_out& parts, const t_rows_left_out& stock);
wxString not_shown_not_planned_not_kept();
// What every box at loading ends with: the file that it names is not the current file.
wxString file_stays_as_it_was();
