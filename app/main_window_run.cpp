// Start and F5: the grids become the project's lists, the project runs, and the results
// grid, the result buttons and a message show what came of it. Also what every command
// uses to show or drop results.
#include <cstdio>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "dialogs/column_fit.h"
#include "app/clicks_made_while_busy.h"
#include "app/main_vorn_window.h"
#include "app/main_window_pictures.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "app/stock_grid.h"
#include "data/parts.h"
#include "data/results_linear.h"
#include "data/stock.h"
#include "data/the_interface_file.h"
#include "dialogs/message_box.h"
#include "runs/project.h"
#include "texts/ui_texts.h"

namespace {
wxString ui_text(const char* text) { return wxString::FromUTF8(text); }

void set_cell(wxGrid* grid, int row, int column, const wxString& text) {
  if (column >= 0 && column < grid->GetNumberCols()) grid->SetCellValue(row, column, text);
}

wxString fraction_text(const t_fraction& size) {
  return wxString::FromUTF8(size.to_string().c_str());
}

wxString cutting_pattern(const t_bar& bar) {
  const t_display_options_1d& options = the_interface_file.interface_settings.show_info_1d;
  return wxString::FromUTF8(
      bar.cutting_pattern_text(options.group_identical_parts_1d, options.show_part_label_1d)
          .c_str());
}

// The material of the first part or stock item in use that has the size.
wxString material_with_size(const t_fraction& size, const t_parts& parts, const t_stock& stock) {
  for (int i = 0; i < parts.count; i++)
    if (parts.items[i].use_it && parts.items[i].length == size)
      return wxString::FromUTF8(parts.items[i].material.c_str());
  for (int i = 0; i < stock.count; i++)
    if (stock.items[i].use_it && stock.items[i].length == size)
      return wxString::FromUTF8(stock.items[i].material.c_str());
  return wxString();
}

int result_bar_count() { return the_project ? the_project->bars->count : 0; }

void info_box(const wxString& text) {
  show_message_box(text, wxT("Info"), wxOK | wxICON_INFORMATION);
}

// The name of an item of the input checks: a row of either list or a parameter; empty
// for items that name nothing.
std::string item_name(int item, bool is_decimal, int part_count, int stock_count) {
  std::string name;
  if (item >= 0 && item < part_count) {
    name = std::string(txt_pieces_2) + " " + txt_row + " # " + std::to_string(item + 1);
  } else if (item >= part_count && item < part_count + stock_count) {
    name = std::string(txt_stock) + " " + txt_row + " # " + std::to_string(item - part_count + 1);
  } else if (item >= part_count + stock_count) {
    name = is_decimal ? txt_an_optimization_parameter_is_a_real : txt_an_optimization_parameter_is;
  } else {
    switch (item) {
      case k_item_rectangular_cutter_thickness:
        name = txt_cut_thickness;
        break;
      case k_item_rectangular_maximal_cut_length:
        name = txt_maximal_cut_length;
        break;
      case k_item_rectangular_minimal_break_width:
        name = txt_minimal_break_size;
        break;
      case k_item_rectangular_minimal_useful_size:
        name = txt_minimal_useful_size;
        break;
      case k_item_rectangular_size_tolerance:
        name = txt_tolerance_for_height;
        break;
      case k_item_rectangular_edge_band_tollerance:
        name = txt_tolerance_for_edge_bands;
        break;
      case k_item_linear_cutter_thickness:
        name = txt_cut_thickness;
        break;
      case k_item_linear_minimal_useful_size:
        name = txt_minimal_useful_size;
        break;
      case k_item_linear_waste_less_equal_to:
      case k_item_linear_waste_greater_equal_to:
        name = txt_the_range_for_waste;
        break;
      default:
        break;
    }
  }
  return name;
}

// "name=value " of one item of the status-10 text; empty for items that name nothing.
std::string item_text(int item, bool is_decimal, const std::string& value, int part_count,
                      int stock_count) {
  const std::string name = item_name(item, is_decimal, part_count, stock_count);
  if (name.empty()) return name;
  return name + "=" + value + " ";
}

// The value of a row that a code 11 names, as its column is called.
const char* row_value_name(int value) {
  switch (value) {
    case k_value_length:
      return txt_length;
    case k_value_width:
      return txt_width;
    default:
      return nullptr;
  }
}
}  // namespace

wxString unscalable_size_message(const t_fraction& size, const t_parts& parts,
                                 const t_stock& stock) {
  wxString text = ui_text(txt_invalid_number) + wxT(": ") + fraction_text(size);
  const wxString material = material_with_size(size, parts, stock);
  if (!material.empty()) text += wxT("\n") + ui_text(txt_material) + wxT(": ") + material;
  return text;
}

wxString invalid_size_message(const t_run_status& status, int part_count, int stock_count) {
  char value[64];
  std::snprintf(value, sizeof value, "%g", status.numbers[0]);
  const int item = status.items[0];
  // Two parameters that only this check names.
  std::string where = item == k_item_rectangular_minimal_break_length ? txt_minimal_break_size
                      : item == k_item_true_shape_cutter_diameter
                          ? txt_cut_thickness
                          : item_name(item, true, part_count, stock_count);
  const bool part = item >= 0 && item < part_count;
  const bool row = item >= 0 && item < part_count + stock_count;
  if (row) {
    const char* column = row_value_name(status.items[1]);
    where += std::string(", ") + (column ? column : part ? txt_grinding : txt_trim);
  }
  return ui_text(txt_invalid_number) + wxT(": ") +
         wxString::FromUTF8((where + "=" + value).c_str());
}

t_string build_mixed_values_message(int decimal_item, int fraction_item,
                                    const t_fraction& fraction_value, int part_count,
                                    int stock_count, double decimal_value) {
  char decimal[64];
  std::snprintf(decimal, sizeof decimal, "%lf", decimal_value);
  std::string text = std::string(txt_you_cannot_mix_fractional_values) + " ";
  text += item_text(decimal_item, true, decimal, part_count, stock_count);
  text +=
      item_text(fraction_item, false, fraction_value.to_string().c_str(), part_count, stock_count);
  return t_string(text.c_str());
}

t_string build_too_large_message(int item, int quantity, int part_count, int stock_count) {
  std::string text = txt_the_number_is_too_big;
  if (item >= 0 && item < part_count + stock_count) {
    const bool part = item < part_count;
    text += std::string("\n") + (part ? txt_pieces_2 : txt_stock) + " " + txt_row + " # " +
            std::to_string((part ? item : item - part_count) + 1) + ", " + txt_quantity + ": " +
            std::to_string(quantity);
  }
  return t_string(text.c_str());
}

void t_main_vorn_window::on_start_clicked(wxCommandEvent& event) {
  run_optimization();
  event.Skip();
}

void t_main_vorn_window::optimization_progress() {}

void t_main_vorn_window::run_optimization() {
  if (!the_project || running_optimization) return;
  running_optimization = true;
  wxWindow* const had_focus = wxWindow::FindFocus();
  run_and_report();
  // A result button or Accept that had the focus is disabled when a run finds no bars.
  keep_keyboard_focus(had_focus);
  running_optimization = false;
}

void t_main_vorn_window::keep_keyboard_focus(wxWindow* had_focus) {
  // A focus elsewhere (a dialog of the program, another window) is the user's.
  if (wxWindow::FindFocus()) return;
  // Only a control of this window that can still take it gets the focus back; anything
  // else (a closed dialog, a disabled button) hands it to the results grid.
  wxWindow* owner = had_focus;
  while (owner && owner != this) owner = owner->GetParent();
  if (owner == this && had_focus->IsEnabled() && had_focus->IsShownOnScreen() &&
      had_focus->CanAcceptFocus())
    had_focus->SetFocus();
  else
    results_grid->SetFocus();
}

void t_main_vorn_window::run_and_report() {
  if (!take_open_edits()) return;
  if (!parts_grid->validate()) return;
  if (!stock_grid->validate()) return;

  parts_grid->to_parts_list(*the_project->parts);
  stock_grid->to_stock_list(*the_project->stock);
  clear_results();

  t_run_status status;
  {
    // The wait cursor covers the whole run and is gone before any message below.
    wxBusyCursor wait;
    // The toolkit drops the focus of a control that is disabled while it has it; Start
    // clicked with the mouse has it, and a window whose focus is nowhere hears no F5.
    wxWindow* const had_focus = wxWindow::FindFocus();
    start_button->Disable();
    status = the_project->optimize(&t_main_vorn_window::optimization_progress);
    // Clicks made meanwhile were made on a disabled window; handled now they would act on
    // enabled controls, and a click on Start would run the same job again.
    drop_clicks_made_while_busy();
    start_button->Enable();
    keep_keyboard_focus(had_focus);
    if (result_bar_count() > 0) {
      show_results();
      the_drawing_view.result_state = kResultsAcceptable;
    } else {
      the_drawing_view.result_state = kResultsNone;
    }
    update_accept_button();
  }

  switch (status.code) {
    case k_run_not_all_placed:
      info_box(ui_text(txt_not_all_pieces_have_been_optimized));
      parts_grid->mark_unplaced_parts(*the_project->bars);
      break;
    // A size that cannot be scaled leaves its whole group unplaced; the user is told which
    // value did it and shown which parts, rather than finding fewer bars without a word.
    case k_run_size_not_scalable:
      info_box(unscalable_size_message(status.sizes[0], *the_project->parts, *the_project->stock));
      parts_grid->mark_unplaced_parts(*the_project->bars);
      break;
    // A size no engine can plan with (below zero, not a number) stops the run before
    // anything is planned; the user is told which row and value to mend.
    case k_run_invalid_size:
      info_box(invalid_size_message(status, the_project->parts->count, the_project->stock->count));
      break;
    case k_run_job_too_large:
      info_box(wxString::FromUTF8(
          build_too_large_message(status.items[0], static_cast<int>(status.numbers[0]),
                                  the_project->parts->count, the_project->stock->count)
              .c_str()));
      parts_grid->mark_unplaced_parts(*the_project->bars);
      break;
    case k_run_mixed_fraction_input:
      info_box(wxString::FromUTF8(
          build_mixed_values_message(status.items[0], status.items[1], status.sizes[0],
                                     the_project->parts->count, the_project->stock->count,
                                     status.numbers[0])
              .c_str()));
      break;
    default:
      break;
  }
  enable_result_buttons();
}

void t_main_vorn_window::show_results() {
  const int bars = result_bar_count();
  if (bars <= 0) return;
  results_grid->AppendRows(bars);
  fill_results_grid();
  fit_columns_to_texts(*results_grid, the_interface_file.cuts_columns[1].Cuts);
  results_grid->AutoSizeRows(false);
}

void t_main_vorn_window::fill_results_grid() {
  if (!the_project) return;
  const t_cuts_columns& columns = the_interface_file.cuts_columns[1];
  int row = 0;
  for (const t_list_node* node = the_project->bars->head;
       node && row < results_grid->GetNumberRows(); node = node->next, row++) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    set_cell(results_grid, row, columns.Length, fraction_text(bar.length));
    set_cell(results_grid, row, columns.Quantity, wxString::Format(wxT("%d"), bar.quantity));
    set_cell(results_grid, row, columns.Material, wxString::FromUTF8(bar.material.c_str()));
    set_cell(results_grid, row, columns.Waste, fraction_text(bar.waste));
    set_cell(results_grid, row, columns.Cuts, cutting_pattern(bar));
  }
}

void t_main_vorn_window::rewrite_cuts_column() {
  if (!the_project || result_bar_count() == 0) return;
  const int cuts = the_interface_file.cuts_columns[1].Cuts;
  int row = 0;
  for (const t_list_node* node = the_project->bars->head;
       node && row < results_grid->GetNumberRows(); node = node->next, row++)
    set_cell(results_grid, row, cuts, cutting_pattern(*static_cast<const t_bar*>(node->item)));
  results_grid->AutoSizeRows(true);
}

void t_main_vorn_window::update_accept_button() {
  switch (the_drawing_view.result_state) {
    case kResultsNone:
    case kResultsAcceptable:
      accept_button->SetBitmap(button_picture(k_picture_accept), wxLEFT);
      accept_button->Enable(the_drawing_view.result_state == kResultsAcceptable);
      accept_button->SetLabel(ui_text(txt_accept) + wxT("\n"));
      break;
    case kResultsAccepted:
      accept_button->SetBitmap(button_picture(k_picture_undo), wxLEFT);
      accept_button->Enable(true);
      accept_button->SetLabel(ui_text(txt_undo_accept) + wxT("\n"));
      break;
    default:
      return;
  }
  results_buttons_sizer->Layout();
  // "Undo Accept" can need a line more where the buttons wrap.
  fit_wrapping_rows();
}

void t_main_vorn_window::enable_result_buttons() {
  const bool results = result_bar_count() > 0;
  save_results_button->Enable(results);
  print_results_button->Enable(results);
  statistics_button->Enable(results);
}

void t_main_vorn_window::delete_results_rows() {
  if (results_grid->GetNumberRows() > 0) results_grid->DeleteRows(0, results_grid->GetNumberRows());
}

void t_main_vorn_window::clear_results() {
  if (the_project) the_project->clear_results();
  parts_grid->colour_rows();
  delete_results_rows();
}

void t_main_vorn_window::reset_results() {
  wxWindow* const had_focus = wxWindow::FindFocus();
  clear_results();
  enable_result_buttons();
  the_drawing_view.result_state = kResultsNone;
  update_accept_button();
  keep_keyboard_focus(had_focus);
}

void t_main_vorn_window::on_piece_label_clicked(wxCommandEvent& event) {
  the_interface_file.interface_settings.show_info_1d.show_part_label_1d =
      piece_label_check_box->GetValue();
  rewrite_cuts_column();
  event.Skip();
}

void t_main_vorn_window::on_group_identical_parts_clicked(wxCommandEvent& event) {
  the_interface_file.interface_settings.show_info_1d.group_identical_parts_1d =
      group_identical_parts_check_box->GetValue();
  rewrite_cuts_column();
  event.Skip();
}

void t_main_vorn_window::store_check_boxes(t_interface_settings& settings) const {
  settings.show_info_1d.show_part_label_1d = piece_label_check_box->GetValue();
  settings.show_info_1d.group_identical_parts_1d = group_identical_parts_check_box->GetValue();
}
