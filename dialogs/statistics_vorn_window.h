// The statistics dialog: the outcome of the last optimisation as seven read-only tables on
// the pages of a notebook (parts cut, stock used, cutting patterns, reusable leftovers,
// garbage waste, totals per material, overall figures), rebuilt from the project every
// time the dialog is shown. Save writes chosen tables to a CSV file, Print prints the
// table of the current page.
//
// The main window makes one dialog at its first Statistics command and keeps it; before
// each showing it restores the grids' column widths from the layout, and after OK it
// stores them back.
#pragma once
#include <wx/dialog.h>

#include "dialogs/statistics_pages.h"

class wxButton;
class wxGrid;
class wxGridSizeEvent;
class wxNotebook;
class wxShowEvent;
class wxSizeEvent;
class t_interface_layout;
class t_parts;
class t_print_statistics_options_vorn_window;
class t_printout_grid;
class t_project;
class t_stock;

class t_statistics_vorn_window : public wxDialog {
 public:
  wxButton* save_button;
  wxButton* print_button;
  wxNotebook* notebook;
  // One grid per page, in page order (t_statistics_page).
  wxGrid* utilized_parts_grid;
  wxGrid* utilized_stock_grid;
  wxGrid* cuts_grid;
  wxGrid* reused_waste_grid;
  wxGrid* garbage_waste_grid;
  wxGrid* materials_grid;
  wxGrid* misc_grid;
  // The run controller whose results the pages show; not owned, and read only while the
  // pages are filled. Null shows empty pages.
  t_project* project;
  // Made at the first Save, a child of this dialog.
  t_print_statistics_options_vorn_window* options_window;

  t_statistics_vorn_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                           const wxSize& size, t_project* shown_project);
  ~t_statistics_vorn_window() override;

  // Buttons, notebook and grids; each grid has as many columns as its width list in the
  // layout of the_interface_file allows.
  void create_controls();
  // Row-label width from entry 0 of each grid's width list, column i from entry i + 1.
  void restore_column_sizes(const t_interface_layout& layout);
  void store_column_sizes(t_interface_layout& layout) const;
  // Catalogue texts on the buttons, the pages and the column and row labels.
  void set_column_labels();
  // The interface settings' grid font on the labels and cells of every grid.
  void apply_fonts();
  // Deletes the rows of the six list grids; the Misc grid keeps its seven rows.
  void clear_grids();
  // clear_grids, then all seven pages from the project.
  void fill_grids();
  void fill_utilized_stock(const t_stock& stock);
  void fill_utilized_parts(const t_parts& parts);

  // The grid of a page; null outside 0 .. k_statistics_page_count - 1.
  wxGrid* page_grid(int page) const;
  // The page as displayed: labels, current widths, row labels and cell texts.
  void read_table(int page, t_statistics_table& table) const;
  // A printout of the selected page's grid titled with the page's caption; null (nothing
  // to print) when that grid has no rows. The caller deletes it.
  t_printout_grid* create_page_printout();

  // The steps of Save. The options dialog: true after OK, with the choices stored in the
  // interface settings.
  bool ask_report_options();
  // The save-file dialog: true with the chosen path.
  bool ask_report_path(wxString& path);
  // Writes the report; when it cannot be written the user is told in an "Info" box.
  bool save_report(const wxString& path);

  void OnShow(wxShowEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnCutsGridColSize(wxGridSizeEvent& event);
  void OnSaveClicked(wxCommandEvent& event);
  void OnPrintClicked(wxCommandEvent& event);

 private:
  // Rows of the table appended to the grid as needed, cells written, heights re-fitted.
  void show_table_rows(wxGrid* grid, const t_statistics_table& table);
};

// The chosen tables of the dialog (print_statistics_options_1d of the_interface_file),
// as displayed, into a CSV file at path. separator steers the quoting of cell texts; the
// fields are always ended by ';'. False when the file cannot be created or fully
// written; whatever was at path then stays as it was.
bool save_statistics_csv(const t_statistics_vorn_window& dialog, const wxString& path,
                         char separator);
