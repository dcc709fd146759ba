// The parts grid: the table in which the user types the demand, one part per row
// (Length, Quantity, Material, Label, "Use it" with the default columns). Between runs it
// is the master copy of the parts: runs and saves build the project's list from it, and
// loading fills it from a list.
#pragma once
#include "app/data_grid.h"

class t_list;
class t_part;
class t_parts;
class t_parts_columns;

// Identifiers of the parts grid's popup menu items.
enum {
  kPartsDeleteRowId = 1011,
  kPartsCopyId = 1013,
  kPartsPasteId = 1014,
};

class t_parts_grid : public t_data_grid {
 public:
  // Set by every change the user makes to the parts here, and by the owner when it puts
  // parts into the grid; cleared by the owner when the parts are saved, made new or
  // loaded. The owner asks whether to save while it is set.
  bool modified;

  t_parts_grid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
               const wxString& name = wxGridNameStr);
  ~t_parts_grid() override;

  // Once after construction: 50 rows with "1" in "Use it", the column editors, the grid
  // font; binds the grid's own event handlers.
  void setup();
  // Column headers, and the Delete row item, in the current language.
  void set_column_labels();

  // The parts list from the filled rows, row_index the ordinal of each filled row. Call
  // validate first; this never fails.
  void to_parts_list(t_parts& parts);
  // Shows the list from row 0, adding rows as needed; rows below it keep their texts.
  void from_parts_list(const t_parts& parts);
  void fill_row(const t_part& part, int row);
  // Normal or grey text colour by each row's "Use it".
  void colour_rows();
  // Red text for the rows whose demand the result bars (a list of t_bar) do not cover.
  void mark_unplaced_parts(const t_list& bars);

  void restore_column_widths();
  void save_column_widths();

  const t_parts_columns& columns() const;
  int length_column() const override;
  int use_it_column() const override;
  int colour_column() const override;

 protected:
  bool validate_texts(t_invalid_cell& invalid) override;
  bool validate_table(wxGridTableBase& table, t_invalid_cell& invalid) const override;
  int is_valid_cell(const char* text, int column) const override;
  void after_data_changed() override { modified = true; }
};
