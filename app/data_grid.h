// What the parts grid and the stock grid share: the popup menu with Delete row, Copy and
// Paste, the "Use it" toggle, the check of every typed edit, the Down arrow that adds a
// row, the Control (Command) C and V shortcuts, validation with its message, clearing,
// and the column widths. The owner (the main window) attaches the technical parameters
// that the checks use and a function that drops the shown results whenever the user
// changes the grid's data.
#pragma once
#include <initializer_list>

#include <wx/grid.h>

#include "app/grid_validation.h"

class wxMenu;
class wxMenuItem;
class t_technical_parameters;

// Called after the user changed a grid's data (an accepted edit, a "Use it" click,
// Delete row, a paste): the owner drops the shown results.
typedef void (*t_grid_changed_function)(void* user_data);

class t_data_grid : public wxGrid {
 public:
  int context_row;     // row of the last right click, read by Delete row
  wxMenu* popup_menu;  // owned: "Delete row", "Copy", "Paste"
  wxMenuItem* delete_row_item;
  wxMenuItem* copy_item;
  wxMenuItem* paste_item;

  ~t_data_grid() override;

  // The parameters whose rounding index and linear precision the checks use (not owned;
  // null gives the defaults: sixteenths and 0.001).
  void set_technical_parameters(const t_technical_parameters* parameters);
  void set_changed_function(t_grid_changed_function function, void* user_data);
  int rounding_index() const;
  double minimum_length() const;

  // Hands the text of a cell still being edited to the grid as any edit is handed over:
  // checked, and when valid stored and reported as a change of the data. False when the
  // text was refused (its box shown, the cell keeping its old text): a command that reads
  // or replaces the grid then stops, as nothing typed may be lost without a word.
  bool take_open_edit();
  // Trims and normalises every filled row. The first invalid cell is named in a box
  // titled "Message", then selected alone and scrolled into view; false then, and false
  // when an open edit was refused.
  bool validate();
  // For the saves, which write the texts as they stand: true when validate() would pass
  // every filled row, the texts left as they are; otherwise the grid is validated as at
  // Start (the first invalid cell named and selected) and false, so that no save writes
  // a number the user did not type.
  bool validate_before_saving();
  // Empties every cell, gives every row the normal text colour and "1" in "Use it"; the
  // number of rows stays.
  void clear();

  // The commands behind the handlers, for the owner and for tests.
  void toggle_use_it(int row);
  // Deletes context_row when its length is filled; true when a row went.
  bool delete_context_row();
  void copy_selection();
  // Pastes the clipboard at the cursor, adding rows as needed; a paste that wrote
  // anything is a change of the data. Validation follows every paste, even one that
  // wrote nothing. Returns the lines written.
  int paste_clipboard();
  int paste_text(const wxString& text);

  void on_cell_left_click(wxGridEvent& event);
  void on_cell_right_click(wxGridEvent& event);
  void on_cell_changing(wxGridEvent& event);
  void on_cell_changed(wxGridEvent& event);
  // Down arrow and Return on the last row add a row and are passed on (the cursor
  // follows into it); Control (Command) C and V copy and paste and end there; Control
  // Tab and Control Shift Tab take the open edit and leave the grid.
  void on_key_down(wxKeyEvent& event);
  void on_delete_row(wxCommandEvent& event);
  void on_copy(wxCommandEvent& event);
  void on_paste(wxCommandEvent& event);

  virtual int length_column() const = 0;
  virtual int use_it_column() const = 0;
  // The parts grid's colour column; -1 for none.
  virtual int colour_column() const { return -1; }

 protected:
  t_data_grid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name, int delete_row_id, int copy_id, int paste_id);

  // Validation of the texts without any message.
  virtual bool validate_texts(t_invalid_cell& invalid) = 0;
  // The same check on any table of this grid's columns (the grid's own or a copy).
  virtual bool validate_table(wxGridTableBase& table, t_invalid_cell& invalid) const = 0;
  // The check of a typed edit (text trimmed, UTF-8); non-zero to accept it.
  virtual int is_valid_cell(const char* text, int column) const = 0;
  // After the owner was told; the parts grid marks itself modified.
  virtual void after_data_changed() {}

  void bind_handlers();
  void data_changed();
  // Sizes and numbers are typed and checked as text: a number editor would read "12 3/16"
  // as 12316. A column at -1 is not shown and is passed over.
  void edit_as_text(std::initializer_list<int> columns);
  // The "Use it" column shows a check box that a click toggles; no editor opens on it.
  void show_use_it_as_check_box(int column);
  // The last steps of both grids' setup: row labels, the least column width and row
  // height, the grid font from the interface settings, the handlers.
  void finish_setup(int minimal_row_height);
  // The header of a column the grid shows.
  void set_column_label(int column, const char* text);
  // Grid font from the interface settings as label and default cell font.
  void apply_grid_font();
  // Row-label width from entry 0, column i from entry i + 1 (at least 25).
  void restore_widths(const int32_t* widths, int32_t count);
  void save_widths(int32_t* widths, int32_t count) const;
  // Normal or grey text, by the row's "Use it".
  void colour_row_by_use_it(int row);

 private:
  const t_technical_parameters* m_parameters;
  t_grid_changed_function m_changed;
  void* m_changed_data;
  // Set when the check refuses an edit, for take_open_edit.
  bool m_edit_refused;

  // Appends a row with "Use it" on.
  void append_row();
};

// Text colours of the rows: in use, not in use, demand a run could not place.
wxColour row_colour_in_use();
wxColour row_colour_not_in_use();
wxColour row_colour_unplaced();
