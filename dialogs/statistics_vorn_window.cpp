/*
 * Shows the project's statistics in a notebook of seven read-only grids, one per page, and saves
 * them as CSV or prints the selected page. Construction makes the grids with column counts from
 * the layout. On each showing OnShow restores saved widths, applies catalogue labels and the grid
 * font, fills the rows and fits the columns, in that order. The grids are filled from
 * t_statistics_tables built by the statistics page code, and the CSV reads them back through
 * read_table, so the report holds what the grids show.
 */
#include "dialogs/statistics_vorn_window.h"

#include <algorithm>
#include <memory>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "data/the_interface_file.h"
#include "dialogs/column_fit.h"
#include "dialogs/current_timestamp.h"
#include "dialogs/dialog_fit.h"
#include "dialogs/file_dialog_seam.h"
#include "dialogs/message_box.h"
#include "dialogs/print_seam.h"
#include "dialogs/print_statistics_options_window.h"
#include "dialogs/printout_grid.h"
#include "dialogs/statistics_csv_report.h"
#include "dialogs/statistics_vorn_window.xpm"
#include "dialogs/toolkit_font.h"
#include "runs/project.h"
#include "texts/ui_texts.h"

namespace {
const int kBorder = 10;
// Captions until the catalogue texts are applied at the first showing.
const char* const kConstructionCaptions[k_statistics_page_count] = {
    "Utilized parts", "Utilized stock", "Cuts", "Reused waste",
    "Garbage waste",  "Materials",      "Misc"};
// The Misc grid has its seven rows from the start; every other grid starts with none and grows as
// it is filled.
const int kMiscRows = 7;

wxButton* new_picture_button(wxWindow* parent, const wxString& caption, const char* const* xpm) {
  auto* button = new wxButton(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, wxT("button"));
  button->SetBitmap(wxBitmap(xpm), wxLEFT);
  return button;
}

wxGrid* new_statistics_grid(wxWindow* parent, int rows, int columns, int column_width) {
  auto* grid =
      new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxRAISED_BORDER, wxT("grid"));
  grid->EnableEditing(false);
  grid->SetDefaultColSize(column_width);
  // A negative column count becomes 0 columns.
  grid->CreateGrid(rows, std::max(columns, 0), wxGrid::wxGridSelectCells);
  grid->EnableDragColMove(false);
  grid->SetRowLabelSize(35);
  grid->SetColMinimalAcceptableWidth(30);
  grid->SetRowMinimalAcceptableHeight(20);
  return grid;
}

// Texts running over several lines where the column is too narrow for them.
void wrap_column(wxGrid* grid, int column) {
  if (column < 0 || column >= grid->GetNumberCols()) return;
  // SetColAttr takes over the attribute's reference, so it is not released here.
  auto* attribute = new wxGridCellAttr;
  attribute->SetRenderer(new wxGridCellAutoWrapStringRenderer);
  grid->SetColAttr(column, attribute);
}

std::string utf8_of(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  // length() makes the copy take every byte of the conversion, an embedded nul included.
  return std::string(bytes.data(), bytes.length());
}
}  // namespace

t_statistics_vorn_window::t_statistics_vorn_window(wxWindow* parent, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size,
                                                   t_project* shown_project)
    : wxDialog(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE, wxT("dialog")),
      save_button(nullptr),
      print_button(nullptr),
      notebook(nullptr),
      utilized_parts_grid(nullptr),
      utilized_stock_grid(nullptr),
      cuts_grid(nullptr),
      reused_waste_grid(nullptr),
      garbage_waste_grid(nullptr),
      materials_grid(nullptr),
      misc_grid(nullptr),
      project(shown_project),
      options_window(nullptr) {
  SetIcon(wxIcon(statistics_icon_xpm));
  create_controls();
  Bind(wxEVT_SHOW, &t_statistics_vorn_window::OnShow, this);
  Bind(wxEVT_SIZE, &t_statistics_vorn_window::OnSize, this);
}

// The controls and the options dialog are children; the toolkit destroys them.
t_statistics_vorn_window::~t_statistics_vorn_window() = default;

void t_statistics_vorn_window::create_controls() {
  save_button = new_picture_button(this, wxT("Save"), statistics_save_xpm);
  print_button = new_picture_button(this, wxT("Print"), statistics_print_xpm);
  save_button->Bind(wxEVT_BUTTON, &t_statistics_vorn_window::OnSaveClicked, this);
  print_button->Bind(wxEVT_BUTTON, &t_statistics_vorn_window::OnPrintClicked, this);

  notebook =
      new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(800, 600), 0, wxT("notebook"));
  wxGrid** grids[k_statistics_page_count] = {
      &utilized_parts_grid, &utilized_stock_grid, &cuts_grid, &reused_waste_grid,
      &garbage_waste_grid,  &materials_grid,      &misc_grid};
  for (int page = 0; page < k_statistics_page_count; ++page) {
    const bool misc = page == k_statistics_misc;
    *grids[page] =
        new_statistics_grid(notebook, misc ? kMiscRows : 0,
                            statistics_column_count(the_interface_file, page), misc ? 100 : 65);
  }
  utilized_parts_grid->SetWindowVariant(wxWINDOW_VARIANT_LARGE);

  // The pattern column of the cuts grid wraps, and its row heights are refitted whenever a column
  // of that grid is resized.
  wrap_column(cuts_grid, the_interface_file.cuts_columns[1].Cuts);
  cuts_grid->Bind(wxEVT_GRID_COL_SIZE, &t_statistics_vorn_window::OnCutsGridColSize, this);
  wrap_column(materials_grid, the_interface_file.material_statistics_columns[1].GarbageWaste);

  // Pages are added in page order, so a notebook index equals its t_statistics_page value;
  // page_grid, set_column_labels and create_page_printout rely on this.
  for (int page = 0; page < k_statistics_page_count; ++page)
    notebook->AddPage(page_grid(page), kConstructionCaptions[page], page == 0);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(save_button, 0, 0, 0);
  buttons->Add(print_button, 0, 0, 0);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(buttons, 0, wxEXPAND, 0);
  column->Add(notebook, 1, wxEXPAND | wxTOP, kBorder);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
  SetSizerAndFit(column);
  keep_dialog_fitted(this);
}

wxGrid* t_statistics_vorn_window::page_grid(int page) const {
  switch (page) {
    case k_statistics_utilized_parts:
      return utilized_parts_grid;
    case k_statistics_utilized_stock:
      return utilized_stock_grid;
    case k_statistics_cuts:
      return cuts_grid;
    case k_statistics_reused_waste:
      return reused_waste_grid;
    case k_statistics_garbage_waste:
      return garbage_waste_grid;
    case k_statistics_materials:
      return materials_grid;
    case k_statistics_misc:
      return misc_grid;
    default:
      return nullptr;
  }
}

// A page with no usable width list keeps the grid's defaults. Entry 0 goes to the row labels and
// the later entries to the columns, up to the grid's column count.
void t_statistics_vorn_window::restore_column_sizes(const t_interface_layout& layout) {
  for (int page = 0; page < k_statistics_page_count; ++page) {
    wxGrid* grid = page_grid(page);
    int32_t count = 0;
    const int32_t* widths = statistics_layout_widths(layout, page, count);
    if (!widths || count < 1) continue;
    grid->SetRowLabelSize(widths[0]);
    for (int i = 0; i + 1 < count && i < grid->GetNumberCols(); ++i)
      grid->SetColSize(i, widths[i + 1]);
  }
}

// The reverse of restore_column_sizes: grid widths are written into the layout's own arrays
// through the returned pointer.
void t_statistics_vorn_window::store_column_sizes(t_interface_layout& layout) const {
  for (int page = 0; page < k_statistics_page_count; ++page) {
    const wxGrid* grid = page_grid(page);
    int32_t count = 0;
    int32_t* widths = statistics_layout_widths(layout, page, count);
    if (!widths || count < 1) continue;
    widths[0] = grid->GetRowLabelSize();
    for (int i = 0; i + 1 < count && i < grid->GetNumberCols(); ++i)
      widths[i + 1] = grid->GetColSize(i);
  }
}

void t_statistics_vorn_window::set_column_labels() {
  save_button->SetLabel(wxString::FromUTF8(txt_save));
  print_button->SetLabel(wxString::FromUTF8(txt_print));
  for (int page = 0; page < k_statistics_page_count; ++page) {
    notebook->SetPageText(page, wxString::FromUTF8(statistics_page_caption(page)));
    t_statistics_table table;
    // Labels come from a fresh table built by the shared label code, and only the columns both the
    // table and the grid have are labelled.
    set_statistics_labels(table, page, the_interface_file);
    wxGrid* grid = page_grid(page);
    const int columns = std::min(table.column_count(), grid->GetNumberCols());
    for (int c = 0; c < columns; ++c)
      grid->SetColLabelValue(c, wxString::FromUTF8(table.column_labels[c].c_str()));
    // Only Misc has fixed row labels; the other pages number their rows as they are filled.
    if (page != k_statistics_misc) continue;
    const int rows = std::min(table.row_count(), grid->GetNumberRows());
    for (int r = 0; r < rows; ++r)
      grid->SetRowLabelValue(r, wxString::FromUTF8(table.row_labels[r].c_str()));
  }
  // The Misc row labels are words, so the label width follows their length.
  misc_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
}

void t_statistics_vorn_window::apply_fonts() {
  // apply_font starts from the cuts grid's current font, so anything it leaves unchanged keeps
  // that font's values.
  wxFont font = cuts_grid->GetFont();
  apply_font(font, the_interface_file.interface_settings.font_grid);
  // A face the system cannot give leaves the grids in the font they have.
  if (!font.IsOk()) return;
  for (int page = 0; page < k_statistics_page_count; ++page) {
    page_grid(page)->SetLabelFont(font);
    page_grid(page)->SetDefaultCellFont(font);
  }
}

void t_statistics_vorn_window::clear_grids() {
  for (int page = 0; page < k_statistics_page_count; ++page) {
    // The Misc grid keeps its seven rows and labels; only its cells are rewritten.
    if (page == k_statistics_misc) continue;
    wxGrid* grid = page_grid(page);
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
  }
}

void t_statistics_vorn_window::show_table_rows(wxGrid* grid, const t_statistics_table& table) {
  grid->BeginBatch();
  // Rows are added but never removed here, so callers clear the grid first, as clear_grids does
  // for every page but Misc.
  const int missing = table.row_count() - grid->GetNumberRows();
  if (missing > 0) grid->AppendRows(missing);
  // Only columns both the table and the grid have are written.
  const int columns = std::min(table.column_count(), grid->GetNumberCols());
  for (int r = 0; r < table.row_count(); ++r)
    for (int c = 0; c < columns; ++c)
      grid->SetCellValue(r, c, wxString::FromUTF8(table.cell(r, c).c_str()));
  // BeginBatch and EndBatch hold back redrawing until all cells are in and the row heights fit the
  // wrapped texts.
  grid->AutoSizeRows(false);
  grid->EndBatch();
}

void t_statistics_vorn_window::fill_utilized_stock(const t_stock& stock) {
  t_statistics_table table;
  // The table takes the grid's column count, not the layout's, so its cells line up with the grid;
  // no labels are needed because only cells are copied.
  table.set_column_count(utilized_stock_grid->GetNumberCols());
  fill_utilized_stock_rows(table, stock, the_interface_file);
  show_table_rows(utilized_stock_grid, table);
}

void t_statistics_vorn_window::fill_utilized_parts(const t_parts& parts) {
  t_statistics_table table;
  table.set_column_count(utilized_parts_grid->GetNumberCols());
  fill_utilized_parts_rows(table, parts, the_interface_file);
  show_table_rows(utilized_parts_grid, table);
}

void t_statistics_vorn_window::fill_grids() {
  clear_grids();
  // Without a project every page ends up empty: the others were cleared above, and the Misc cells
  // are erased while its row labels stay.
  if (!project) {
    misc_grid->ClearGrid();
    return;
  }
  fill_utilized_stock(project->linear_used_stock);
  fill_utilized_parts(project->linear_cut_parts);
  // The first two pages were filled above; the loop covers the rest in page order.
  for (int page = k_statistics_cuts; page < k_statistics_page_count; ++page) {
    t_statistics_table table;
    set_statistics_labels(table, page, the_interface_file);
    fill_statistics_rows(table, page, *project, the_interface_file);
    show_table_rows(page_grid(page), table);
  }
}

void t_statistics_vorn_window::read_table(int page, t_statistics_table& table) const {
  // The reset makes a page without a grid read as an empty table with no columns.
  table = t_statistics_table();
  const wxGrid* grid = page_grid(page);
  if (!grid) return;
  table.set_column_count(grid->GetNumberCols());
  for (int c = 0; c < table.column_count(); ++c) {
    table.column_labels[c] = utf8_of(grid->GetColLabelValue(c));
    // Widths are taken from the grid, so a column the user dragged to width 0 is left out of the
    // CSV.
    table.column_widths[c] = grid->GetColSize(c);
  }
  table.append_numbered_rows(grid->GetNumberRows());
  for (int r = 0; r < table.row_count(); ++r) {
    // Rows were numbered by append_numbered_rows; the grid's own labels replace the numbers, so
    // Misc keeps its texts.
    table.row_labels[r] = utf8_of(grid->GetRowLabelValue(r));
    // A grid without a table has only empty cells.
    if (!grid->GetTable()) continue;
    for (int c = 0; c < table.column_count(); ++c)
      table.set_cell(r, c, utf8_of(grid->GetCellValue(r, c)));
  }
}

t_printout_grid* t_statistics_vorn_window::create_page_printout() {
  const int page = notebook->GetSelection();
  wxGrid* grid = page_grid(page);
  // An empty page gives no printout, and Print then does nothing.
  if (!grid || grid->GetNumberRows() == 0) return nullptr;
  return new t_printout_grid(grid, notebook->GetPageText(page));
}

bool t_statistics_vorn_window::ask_report_options() {
  // The options window is made once and reused; as a child of this dialog it is destroyed with it.
  if (!options_window)
    options_window = new t_print_statistics_options_vorn_window(
        this, wxT("Print Statistics Options"), wxPoint(50, 50), wxSize(450, 340));
  t_statistics_print_options& options =
      the_interface_file.interface_settings.print_statistics_options_1d;
  // The stored options are written back only on OK, so Cancel leaves them as they were.
  options_window->load_options(options);
  options_window->Centre(wxBOTH);
  if (options_window->ShowModal() != wxID_OK) return false;
  options_window->store_options(options);
  return true;
}

bool t_statistics_vorn_window::ask_report_path(wxString& path) {
  // The suggested name is the catalogue word, an underscore and the current timestamp.
  const wxString name = wxString::FromUTF8(txt_statistics) + wxT("_") + current_timestamp_text();
  wxFileDialog dialog(this, wxGetTranslation(wxT("Save files")), wxEmptyString, name,
                      wxT("CSV files (.csv)|*.csv"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                      wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
  return show_file_dialog(dialog, path);
}

bool t_statistics_vorn_window::save_report(const wxString& path) {
  // ';' matches the field terminator the CSV always writes, so cells holding ';' are quoted.
  if (save_statistics_csv(*this, path, ';')) return true;
  show_message_box(wxString::FromUTF8(txt_cannot_save_the_file), wxT("Info"), wxOK);
  return false;
}

void t_statistics_vorn_window::OnShow(wxShowEvent& event) {
  if (event.IsShown()) {
    // Widths are restored before labels and rows, so the fitting at the end starts from the saved
    // widths.
    if (the_interface_file.interface_layout)
      restore_column_sizes(*the_interface_file.interface_layout);
    set_column_labels();
    apply_fonts();
    fill_grids();
    // A size such as "101 15/16" and the headers of every language shown whole.
    for (int page = 0; page < k_statistics_page_count; ++page)
      fit_columns_to_texts(*page_grid(page), page == k_statistics_cuts
                                                 ? the_interface_file.cuts_columns[1].Cuts
                                                 : -1);
  }
  // Skip lets the toolkit go on handling the event, whether the dialog was shown or hidden.
  event.Skip();
}

void t_statistics_vorn_window::OnSize(wxSizeEvent& event) {
  // Resizing the dialog can change how the pattern texts wrap, so the cuts rows are refitted.
  if (cuts_grid) cuts_grid->AutoSizeRows(true);
  event.Skip();
}

void t_statistics_vorn_window::OnCutsGridColSize(wxGridSizeEvent& event) {
  // Only the pattern column wraps, so only its width changes the row heights.
  if (event.GetRowOrCol() == the_interface_file.cuts_columns[1].Cuts) cuts_grid->AutoSizeRows(true);
  event.Skip();
}

void t_statistics_vorn_window::OnSaveClicked(wxCommandEvent& event) {
  wxString path;
  // The path is asked for only after the options are confirmed; cancelling either step saves
  // nothing.
  if (ask_report_options() && ask_report_path(path)) save_report(path);
  event.Skip();
}

void t_statistics_vorn_window::OnPrintClicked(wxCommandEvent& event) {
  // The printout is freed however printing ends.
  std::unique_ptr<t_printout_grid> printout(create_page_printout());
  if (printout) {
    const wxPrinterError outcome = print_with_dialog(this, *printout);
    if (outcome != wxPRINTER_NO_ERROR) log_print_failure(outcome);
  }
  event.Skip();
}

bool save_statistics_csv(const t_statistics_vorn_window& dialog, const wxString& path,
                         char separator) {
  t_statistics_table tables[k_statistics_page_count];
  // Tables are read back from the grids, so the report holds the texts, labels and widths as
  // displayed.
  for (int page = 0; page < k_statistics_page_count; ++page) dialog.read_table(page, tables[page]);
  return save_statistics_tables_csv(
      path.utf8_str().data(), tables,
      the_interface_file.interface_settings.print_statistics_options_1d, separator);
}
