// What the main window does when it is shown, sized or closed from the menu, on F5 and
// on a resized Cuts column, and how it puts the current texts, the interface settings
// and the saved column widths on its controls.
#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include "dialogs/column_fit.h"
#include "app/main_vorn_window.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "app/stock_grid.h"
#include "data/the_interface_file.h"
#include "dialogs/toolkit_font.h"
#include "runs/project.h"
#include "texts/ui_texts.h"

namespace {
const int kNarrowestRestoredColumn = 25;

wxString ui_text(const char* text) { return wxString::FromUTF8(text); }

// A button's caption sits under or beside its picture, on a line of its own.
wxString button_text(const char* text) { return ui_text(text) + wxT("\n"); }

void set_column_label(wxGrid* grid, int column, const char* text) {
  if (column >= 0 && column < grid->GetNumberCols()) grid->SetColLabelValue(column, ui_text(text));
}

// A bar of buttons keeps its given height unless its buttons need more: their captions
// take two lines under or beside a picture, in a size that depends on the font.
void fit_bar_height(wxWindow* bar, int height) {
  wxSizer* sizer = bar->GetSizer();
  if (!sizer) return;
  const int need = std::max(height, sizer->GetMinSize().y);
  if (bar->GetMinSize().y != need) {
    bar->SetMinSize(wxSize(-1, need));
    bar->GetParent()->Layout();
  }
}

// The width of a row of controls laid out on one line.
int one_line_width(wxSizer* sizer) {
  int width = 0;
  for (wxSizerItem* item : sizer->GetChildren())
    if (item->IsShown()) width += item->GetMinSizeWithBorder().x;
  return width;
}

// The width of the widest control of a row.
int widest_item(wxSizer* sizer) {
  int width = 0;
  for (wxSizerItem* item : sizer->GetChildren())
    if (item->IsShown()) width = std::max(width, item->GetMinSizeWithBorder().x);
  return width;
}

// The height of a row of controls that goes on in further lines where it is wider than
// width, line by line as the wrap sizer breaks it.
int wrapped_height(wxSizer* sizer, int width) {
  int height = 0;
  int line_width = 0;
  int line_height = 0;
  for (wxSizerItem* item : sizer->GetChildren()) {
    if (!item->IsShown()) continue;
    const wxSize size = item->GetMinSizeWithBorder();
    if (line_width > 0 && line_width + size.x > width) {
      height += line_height;
      line_width = 0;
      line_height = 0;
    }
    line_width += size.x;
    line_height = std::max(line_height, size.y);
  }
  return height + line_height;
}

// A bar whose row of controls wraps: at least its given height, and as high as its lines.
bool fit_wrapped_bar_height(wxWindow* bar, int height) {
  wxSizer* sizer = bar->GetSizer();
  if (!sizer) return false;
  const int need = std::max(height, wrapped_height(sizer, bar->GetClientSize().x));
  if (bar->GetMinSize().y == need) return false;
  bar->SetMinSize(wxSize(-1, need));
  return true;
}

// A control keeps the size of the text it was made with as its least size, which would
// cut a longer text of another language; the size of the new text is taken instead.
void set_caption(wxControl* control, const wxString& text) {
  control->SetLabel(text);
  control->SetMinSize(wxDefaultSize);
  control->InvalidateBestSize();
}

void apply_grid_font(wxGrid* grid, const wxFont& font) {
  grid->SetLabelFont(font);
  grid->SetDefaultCellFont(font);
  grid->AutoSizeRows(false);
}
}  // namespace

void t_main_vorn_window::on_show(wxShowEvent& event) {
  if (event.IsShown()) {
    set_texts();
    restore_column_widths();
    apply_interface_settings(the_interface_file.interface_settings);
    show_project_lists();
    fit_columns();
    // A sample project is offered for saving at close; a file from the command line is
    // not, as after Load, until its parts are changed.
    parts_grid->modified = the_project && the_project->parts->count > 0 && !parts_read_from_file;
    // Once: a later show must never clear the mark of edits made meanwhile.
    parts_read_from_file = false;
  }
  event.Skip();
}

void t_main_vorn_window::on_size(wxSizeEvent& event) {
  const t_interface_layout* layout = the_interface_file.interface_layout;
  if (IsMaximized() && !sashes_placed && layout) {
    inner_splitter->SetSashPosition(layout->PartsPanelHeight, true);
    outer_splitter->SetSashPosition(layout->BasicDataWidth, true);
    sashes_placed = true;
  }
  // After the frame's children have their new sizes: the window manager can report the
  // maximised state before the whole screen is given, and a sash placed then is held
  // to the smaller width.
  if (sashes_placed) CallAfter([this] { widen_data_side(); });
  event.Skip();
}

void t_main_vorn_window::fit_columns() {
  fit_columns_to_texts(*parts_grid);
  fit_columns_to_texts(*stock_grid);
  fit_columns_to_texts(*results_grid, the_interface_file.cuts_columns[1].Cuts);
  widen_data_side();
}

void t_main_vorn_window::widen_data_side() {
  if (!sashes_placed) return;
  wxWindow* left = outer_splitter->GetWindow1();
  if (!left) return;
  // The panels fill the left pane inside its border.
  const int borders = std::max(0, left->GetSize().x - left->GetClientSize().x);
  const int width = outer_splitter->GetClientSize().x - outer_splitter->GetSashSize();
  // The headers' buttons on one row and every column of both grids whole.
  const int data_line = std::max({one_line_width(parts_header_sizer) + borders,
                                  one_line_width(stock_header_sizer) + borders,
                                  width_showing_every_column(*parts_grid) + borders,
                                  width_showing_every_column(*stock_grid) + borders});
  const int results_line =
      std::max({outer_splitter->GetMinimumPaneSize(), one_line_width(results_buttons_sizer),
                one_line_width(check_boxes_sizer)}) +
      borders;
  const int results_least =
      std::max({outer_splitter->GetMinimumPaneSize(), widest_item(results_buttons_sizer),
                widest_item(check_boxes_sizer)}) +
      borders;
  const int sash = outer_splitter->GetSashPosition();
  int target = sash;
  if (data_line + results_line <= width) {
    // Both sides' rows on one line.
    target = std::min(std::max(sash, data_line), width - results_line);
  } else if (data_line + results_least <= width) {
    // The headers on one line; the results side wraps.
    target = data_line;
  } else {
    // Both wrap; the results side still shows its widest control whole.
    target = std::max(
        width - results_least,
        std::max(widest_item(parts_header_sizer), widest_item(stock_header_sizer)) + borders);
  }
  if (target != sash) {
    outer_splitter->SetSashPosition(target, true);
    outer_splitter->UpdateSize();
    left->Layout();
  }
  fit_wrapping_rows();
}

void t_main_vorn_window::fit_wrapping_rows() {
  wxWindow* buttons = accept_button->GetParent();
  wxWindow* checks = piece_label_check_box->GetParent();
  const bool buttons_changed = fit_wrapped_bar_height(buttons, kResultsButtonsHeight);
  const bool checks_changed = fit_wrapped_bar_height(checks, kCheckBoxesHeight);
  if (buttons_changed || checks_changed) buttons->GetParent()->Layout();
  for (wxSizer* header :
       {static_cast<wxSizer*>(parts_header_sizer), static_cast<wxSizer*>(stock_header_sizer)}) {
    wxWindow* panel =
        header == parts_header_sizer ? parts_caption->GetParent() : stock_caption->GetParent();
    const int need = wrapped_height(header, panel->GetClientSize().x);
    if (header->GetSize().y != need) {
      header->SetMinSize(wxSize(0, need));
      panel->Layout();
    }
  }
}

void t_main_vorn_window::on_wrapping_row_size(wxSizeEvent& event) {
  event.Skip();
  // After the size is taken: the bars' heights change the layout that sized them.
  CallAfter([this] { fit_wrapping_rows(); });
}

void t_main_vorn_window::on_char_hook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_F5 && !running_optimization && run_key.starts_run(event))
    run_optimization();
  event.Skip();
}

void t_main_vorn_window::on_exit(wxCommandEvent& event) {
  Close(false);
  event.Skip();
}

void t_main_vorn_window::on_results_grid_col_size(wxGridSizeEvent& event) {
  if (event.GetRowOrCol() == the_interface_file.cuts_columns[1].Cuts)
    results_grid->AutoSizeRows(true);
  event.Skip();
}

void t_main_vorn_window::set_texts() {
  stock_grid->set_column_labels();
  parts_grid->set_column_labels();

  const t_cuts_columns& results = the_interface_file.cuts_columns[1];
  set_column_label(results_grid, results.Length, txt_length);
  set_column_label(results_grid, results.Material, txt_material);
  set_column_label(results_grid, results.Quantity, txt_quantity);
  set_column_label(results_grid, results.Waste, txt_waste);
  set_column_label(results_grid, results.Cuts, txt_cuts);

  set_caption(parts_caption, ui_text(txt_pieces_2));
  new_parts_button->SetLabel(ui_text(txt_clear));
  load_parts_button->SetLabel(ui_text(txt_open));
  save_parts_button->SetLabel(ui_text(txt_save));
  save_parts_as_button->SetLabel(ui_text(txt_save_as));
  print_parts_button->SetLabel(ui_text(txt_print));
  labels_button->SetLabel(ui_text(txt_labels));
  // The header sizer keeps the width of its last layout; the panel gives it the width
  // the new captions need.
  parts_header_sizer->Layout();
  parts_caption->GetParent()->Layout();

  // The program's main command reads the same in every language.
  start_button->SetLabel(wxT("Start\n"));
  save_results_button->SetLabel(button_text(txt_save));
  print_results_button->SetLabel(button_text(txt_print));
  about_button->SetLabel(button_text(txt_about));
  updates_button->SetLabel(button_text(txt_updates));
  technical_settings_button->SetLabel(button_text(txt_technical));
  interface_settings_button->SetLabel(button_text(txt_interface));
  statistics_button->SetLabel(button_text(txt_statistics));
  accept_button->SetLabel(button_text(txt_accept));
  project_button->SetLabel(button_text(txt_project));
  results_buttons_sizer->Layout();
  top_bar_sizer->Layout();
  fit_bar_height(start_button->GetParent(), kTopBarHeight);

  set_caption(stock_caption, ui_text(txt_stock));
  clear_stock_button->SetLabel(ui_text(txt_clear));
  print_stock_button->SetLabel(ui_text(txt_print));
  stock_header_sizer->Layout();
  stock_caption->GetParent()->Layout();

  set_caption(piece_label_check_box, ui_text(txt_piece_s_label));
  set_caption(group_identical_parts_check_box, ui_text(txt_group_identical_parts));
  check_boxes_sizer->Layout();
  // Captions of another language can need more room than the data side has, and more
  // lines on the results side.
  widen_data_side();
  fit_wrapping_rows();

  parts_delete_row_item->SetItemLabel(ui_text(txt_delete_row));
  stock_delete_row_item->SetItemLabel(ui_text(txt_delete_row));
  // Headers of another language can be wider than the columns.
  fit_columns();
}

void t_main_vorn_window::apply_interface_settings(const t_interface_settings& settings) {
  piece_label_check_box->SetValue(settings.show_info_1d.show_part_label_1d);
  group_identical_parts_check_box->SetValue(settings.show_info_1d.group_identical_parts_1d);
  wxFont font = parts_grid->GetDefaultCellFont();
  apply_font(font, settings.font_grid);
  if (font.IsOk()) {
    apply_grid_font(parts_grid, font);
    apply_grid_font(stock_grid, font);
  }
  fit_columns();
}

void t_main_vorn_window::restore_column_widths() {
  parts_grid->restore_column_widths();
  stock_grid->restore_column_widths();
  t_interface_layout* layout = the_interface_file.interface_layout;
  if (!layout) return;
  auto& widths = layout->GraphicColsWidth1D;
  if (widths.count < 1) return;
  results_grid->SetRowLabelSize(widths.widths[0]);
  // The grid ignores a width below its minimal acceptable one instead of widening it, and
  // it accepts nothing below 30 while dragging; a stored width is held only to 25, so the
  // floor is lowered for the restore alone.
  const int acceptable = results_grid->GetColMinimalAcceptableWidth();
  results_grid->SetColMinimalAcceptableWidth(std::min(acceptable, kNarrowestRestoredColumn));
  for (int column = 0; column + 1 < widths.count && column < results_grid->GetNumberCols();
       column++) {
    // Corrected in the record too, so the layout saved at exit holds a usable width.
    if (widths.widths[column + 1] < kNarrowestRestoredColumn)
      widths.widths[column + 1] = kNarrowestRestoredColumn;
    results_grid->SetColSize(column, widths.widths[column + 1]);
  }
  results_grid->SetColMinimalAcceptableWidth(acceptable);
}
