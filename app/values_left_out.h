// Values that the linear rows of a parts file or project hold and that the grids neither
// show nor give back: end angles other than 90, customers, the fields that the sheet and
// free-shape products keep in the same rows, and the fields of a CSV line after the ones
// the program writes. Start plans a row from what its grid shows, and a save writes that
// alone, so such a file must not be written over from the window without the user
// choosing so; the user is told at loading what the window leaves out.
#pragma once
#include <string>
#include <vector>

#include <wx/string.h>

class t_part;
class t_parts;
class t_stock_item;
class t_stock;

struct t_values_left_out {
  // How many rows hold a value of one kind, by the name the box gives it.
  struct t_count {
    std::string what;
    int rows = 0;
  };
  std::vector<t_count> counts;  // in the order the checks find them, each kind once
  // What a document holds beside its rows' values, as data/document_content.h names it
  // ("the sections stock, results", "comments", "the elements drawing, note", ...).
  std::vector<std::string> content;
  // Texts the grids show otherwise than the file spells them (app/texts_shown_otherwise.h):
  // the rows are in the grids as shown, but a save would write the shown texts.
  std::vector<std::string> shown_otherwise;

  // Values the grids neither show nor keep.
  bool not_shown() const { return !counts.empty() || !content.empty(); }
  bool any() const { return not_shown() || !shown_otherwise.empty(); }
  // Adds one row to the count of what.
  void count(const std::string& what);
};

// The values of the linear rows that the parts grid does not keep: those that differ from
// kept, what a row saved from the grid reads back as in the file's format (a new part for
// a CSV file, linear_row_read_back of one for a document, data/row_read_back.h). Rows of
// other kinds are not looked at: they are left out of the grid whole.
t_values_left_out find_values_left_out(const t_parts& parts, const t_part& kept);
// The same for the stock grid.
t_values_left_out find_values_left_out(const t_stock& stock, const t_stock_item& kept);

// Counts, under the name "fields after the customer", the lines of a parts CSV that hold
// something after the fields the program reads and writes.
void count_extra_csv_fields(const wxString& path, char separator, t_values_left_out& values);

// The text of the one box that tells about rows and values left out and texts shown
// otherwise ("" when there are none); see rows_left_out_message in app/non_linear_rows.h
// for the rows. It says for each kind what becomes of it, and that the file stays as it
// was, since it is not the current file.
struct t_rows_left_out;
wxString left_out_message(const t_rows_left_out& parts_rows, const t_rows_left_out& stock_rows,
                          const t_values_left_out& parts_values,
                          const t_values_left_out& stock_values);
