// The project and settings commands: Project (load a project document, save it with a
// choice of sections, save everything), Technical settings, Interface settings and About.
#include <string>

#include <wx/cursor.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>

#include "app/about_window.h"
#include "app/main_vorn_window.h"
#include "app/main_window_pictures.h"
#include "app/non_linear_rows.h"
#include "app/parts_file_io.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "app/project_options_window.h"
#include "app/project_selector_window.h"
#include "app/stock_grid.h"
#include "app/texts_shown_otherwise.h"
#include "app/values_left_out.h"
#include "data/document_content.h"
#include "core/project_save_load_options.h"
#include "data/label_print_settings.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/row_read_back.h"
#include "data/the_interface_file.h"
#include "dialogs/current_timestamp.h"
#include "dialogs/file_dialog_seam.h"
#include "dialogs/interface_settings_window.h"
#include "dialogs/message_box.h"
#include "dialogs/save_path_choice.h"
#include "dialogs/technical_settings_window.h"
#include "dialogs/toolkit_font.h"
#include "runs/project.h"
#include "texts/ui_texts.h"

namespace {
// The texts are stored as UTF-8, so they are converted from UTF-8 here.
wxString ui_text(const char* text) { return wxString::FromUTF8(text); }

// "Project_VORN_2021_09_13_14_05_09" in English.
wxString default_project_file_name() {
  return ui_text(txt_project) + wxT("_VORN_") + current_timestamp_text();
}

// Adds .xml only when the chosen name has no extension: "plan" becomes "plan.xml", while
// "plan.txt" is kept as it is. The filter index is ignored.
wxString project_save_path(const wxString& chosen_path, int) {
  wxFileName name(chosen_path);
  if (name.GetExt().empty()) name.SetExt(wxT("xml"));
  return name.GetFullPath();
}

// The grids whose lists a project save writes, each checked as before any save, parts
// first; true when every one of them reads.
bool grids_read(t_main_vorn_window& window, bool parts, bool stock) {
  // Parts are checked first, and stock is not checked once parts have failed. With neither list
  // chosen the result is true.
  if (parts && !window.parts_grid->validate_before_saving()) return false;
  return !stock || window.stock_grid->validate_before_saving();
}

t_project_save_load_options_window* options_window(t_main_vorn_window& window) {
  // The options dialog is made on first use as a child of the window and then reused.
  if (!window.project_options_window)
    window.project_options_window = new t_project_save_load_options_window(
        &window, wxT("Options"), wxDefaultPosition, wxDefaultSize, frame_icon());
  return window.project_options_window;
}

std::string utf8_of(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  // Copies the bytes by their length rather than stopping at the first zero byte.
  return std::string(bytes.data(), bytes.length());
}

void tell_load_failed(const wxString& path) {
  show_message_box(ui_text(txt_error_loading_file) + wxT("\n") + path, wxT("Error"),
                   wxOK | wxICON_ERROR);
}

}  // namespace

void t_main_vorn_window::on_project_clicked(wxCommandEvent& event) {
  // Edits still open in a grid are taken first; if that fails, the command does nothing.
  if (!take_open_edits()) {
    event.Skip();
    return;
  }
  if (!project_selector)
    project_selector = new t_project_selector_window(this, wxT("Project"), wxDefaultPosition,
                                                     wxDefaultSize, frame_icon());
  switch (project_selector->choose()) {
    case kProjectLoad:
      load_project();
      break;
    case kProjectSave:
      save_project();
      break;
    case kProjectSaveEverything:
      save_everything();
      break;
    // Any other result, such as a cancel, does nothing.
    default:
      break;
  }
  event.Skip();
}

void t_main_vorn_window::load_project() {
  if (!the_project || !take_open_edits()) return;
  wxString path;
  if (!show_file_dialog_in(open_project_file_dialog(), opened_project_folder, path)) return;
  // The folder is remembered as soon as a file is picked, so the next open dialog starts there
  // even if this load is given up below.
  opened_project_folder = wxFileName(path).GetPath();
  // Yes saves the parts first and gives up if that save fails. No goes on, and the changes are
  // lost. Cancel, or any other answer, gives up.
  if (parts_grid->modified) {
    const int answer = show_message_box(ui_text(txt_the_parts_have_been_changed_do_2),
                                        wxT("Confirmation"), wxYES_NO | wxCANCEL);
    // Parts that could not be saved are not replaced.
    if (answer == wxYES) {
      if (!save_changed_parts()) return;
    } else if (answer != wxNO) {
      return;
    }
  }

  t_project_sections held;
  t_string comments;
  // The probe only finds which sections the file holds; the options dialog then offers those
  // sections alone.
  if (!probe_project_xml(utf8_of(path).c_str(), held, comments)) {
    // Not a document at all (empty, cut short, not XML): said, so that it is not taken
    // for an empty one.
    tell_load_failed(path);
    return;
  }
  t_project_save_load_options options;
  options.available_parts = held.parts;
  options.available_stock = held.stock;
  options.available_parameters = held.parameters;
  options.available_results = held.results;
  if (options_window(*this)->edit_choices(options) != wxID_OK) return;
  // project_folder, where the save dialogs start, changes only after a successful read.
  if (read_project_file(path, options)) project_folder = wxFileName(path).GetPath();
}

bool t_main_vorn_window::read_project_file(const wxString& path,
                                           const t_project_save_load_options& options) {
  if (!the_project) return false;
  // The wait cursor is reset further down on both the success and the failure path, since nothing
  // returns in between.
  SetCursor(wxCursor(wxCURSOR_WAIT));
  clear_results();

  t_interface_settings& settings = the_interface_file.interface_settings;
  // The label settings a project carries are not taken over.
  t_label_print_settings demand_labels;
  t_label_print_settings inventory_labels;
  t_project_read sections;
  sections.chosen.parts = options.chosen_parts;
  sections.chosen.stock = options.chosen_stock;
  sections.chosen.parameters = options.chosen_parameters;
  sections.chosen.results = options.chosen_results;
  // The interface settings are always read, straight into the interface file's settings.
  sections.chosen.interface_settings = true;
  // The chosen sections are read straight into the project's own lists.
  sections.parts = the_project->parts;
  sections.stock = the_project->stock;
  sections.parameters = the_project->technical_parameters;
  sections.bars = the_project->bars;
  sections.interface_settings = &settings;
  sections.demand_labels = &demand_labels;
  sections.inventory_labels = &inventory_labels;
  const bool read = read_project_xml(utf8_of(path).c_str(), sections);
  // Whatever was shown before is gone; only a successful read shows loaded results, and
  // those are never accepted.
  the_drawing_view.result_state = kResultsNone;
  update_accept_button();
  t_rows_left_out parts_left_out, stock_left_out;
  t_values_left_out parts_values, stock_values;
  // All the steps that follow run only when the read succeeded.
  if (read) {
    if (options.chosen_parts) {
      // Rows that are not linear are taken out of the list and counted for the message shown at
      // the end.
      parts_left_out = take_out_non_linear_rows(*the_project->parts);
      parts_values = find_values_left_out(*the_project->parts, linear_row_read_back(t_part()));
    }
    if (options.chosen_stock) {
      stock_left_out = take_out_non_linear_rows(*the_project->stock);
      stock_values =
          find_values_left_out(*the_project->stock, linear_row_read_back(t_stock_item()));
    }
    // What the two sections hold beside their rows' values: comments, attributes,
    // elements the rows do not read, a section given twice.
    t_document_lists lists;
    lists.parts = options.chosen_parts != 0;
    lists.stock = options.chosen_stock != 0;
    const t_document_content_left_out content =
        document_content_left_out(utf8_of(path).c_str(), lists, t_document_scope::sections_read);
    parts_values.content = content.parts;
    stock_values.content = content.stock;
    note_texts_shown_otherwise(path, t_file_reading::xml_document, parts_values);
    the_project->stopped = 1;
    show_parts_file_name(wxString());
    // The fonts are checked before apply_interface_settings puts them to use.
    validate_font(settings.font);
    validate_font(settings.font_print);
    validate_font(settings.font_grid);
    // A grid is cleared and filled again only when its section was chosen; otherwise it keeps its
    // rows.
    if (options.chosen_stock) {
      stock_grid->clear();
      stock_grid->from_stock_list(*the_project->stock);
    }
    if (options.chosen_parts) {
      // Parts loaded from a project count as changed, so a later load asks whether to save them.
      parts_grid->modified = true;
      the_file_names.parts_file_name.clear();
      // The parts now come from the project, not from a file beside which to save them.
      parts_source_folder.clear();
      parts_grid->clear();
      parts_grid->from_parts_list(*the_project->parts);
    }
    apply_interface_settings(settings);
    the_project->collect_linear_results();
    // Linear results are collected every time, but they are shown only when the results section
    // was chosen.
    if (options.chosen_results) show_results();
  }
  SetCursor(wxNullCursor);
  // The result buttons are set again after the state was reset to no results.
  enable_result_buttons();
  if (!read) {
    tell_load_failed(path);
  } else {
    const wxString left_out =
        left_out_message(parts_left_out, stock_left_out, parts_values, stock_values);
    if (!left_out.empty()) show_message_box(left_out, wxT("Info"), wxOK | wxICON_INFORMATION);
  }
  // Sizes the project could not read came in as 0; the user is told which ones.
  const wxString unreadable =
      read ? unreadable_sizes_text(path, options.chosen_parts, options.chosen_stock) : wxString();
  if (!unreadable.empty()) show_message_box(unreadable, wxT("Info"), wxOK | wxICON_INFORMATION);
  return read;
}

bool t_main_vorn_window::save_project() {
  if (!the_project || !take_open_edits()) return false;
  t_project_save_load_options options;
  // Results can be chosen only when there is at least one bar to save.
  options.available_results = the_project->bars->count > 0;
  if (options_window(*this)->edit_choices(options) != wxID_OK) return false;
  // Only the grids whose lists were chosen are checked, and only after the user has chosen.
  if (!grids_read(*this, options.chosen_parts != 0, options.chosen_stock != 0)) return false;
  // Each save offers a new name with the current time instead of the last name used.
  save_project_file_dialog().SetFilename(default_project_file_name());
  wxString path;
  if (!choose_save_path(save_project_file_dialog(), project_folder, project_save_path, path))
    return false;
  if (!write_project_file(path, options, false)) return false;
  // The folder is remembered only once the file has been written.
  project_folder = wxFileName(path).GetPath();
  return true;
}

bool t_main_vorn_window::save_everything() {
  // No options dialog is shown here; both grids are always checked.
  if (!the_project || !take_open_edits() || !grids_read(*this, true, true)) return false;
  save_project_file_dialog().SetFilename(default_project_file_name());
  wxString path;
  if (!choose_save_path(save_project_file_dialog(), project_folder, project_save_path, path))
    return false;
  if (!write_project_file(path, t_project_save_load_options(), true)) return false;
  project_folder = wxFileName(path).GetPath();
  return true;
}

bool t_main_vorn_window::write_project_file(const wxString& path,
                                            const t_project_save_load_options& options,
                                            bool everything) {
  if (!the_project) return false;
  // The grids are copied into the project's lists first, so what is on screen is what gets
  // written.
  stock_grid->to_stock_list(*the_project->stock);
  parts_grid->to_parts_list(*the_project->parts);
  bool written;
  // The save-everything form writes parts, stock, parameters and bars, with a header that holds
  // the parts and stock file names and the program version. The other form passes null for each
  // section that was not chosen.
  if (everything) {
    t_project_info header;
    header.demand_file_name = utf8_of(the_file_names.parts_file_name).c_str();
    header.inventory_file_name = utf8_of(the_file_names.stock_file_name).c_str();
    header.version = the_interface_file.program_version;
    written = write_project_xml(utf8_of(path).c_str(), the_project->parts, the_project->stock,
                                the_project->technical_parameters, nullptr, the_project->bars,
                                &header, nullptr, nullptr, nullptr);
  } else {
    written = write_project_xml(
        utf8_of(path).c_str(), options.chosen_parts ? the_project->parts : nullptr,
        options.chosen_stock ? the_project->stock : nullptr,
        options.chosen_parameters ? the_project->technical_parameters : nullptr, nullptr,
        options.chosen_results ? the_project->bars : nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  // On failure the user is told, and false keeps the callers from updating project_folder.
  if (!written) show_message_box(ui_text(txt_cannot_save_the_file), wxT("Info"), wxOK);
  return written;
}

void t_main_vorn_window::on_technical_settings_clicked(wxCommandEvent& event) {
  // Without a project this command does nothing. The settings window is made on first use.
  if (the_project) {
    if (!technical_settings_window)
      technical_settings_window = new t_technical_settings_vorn_window(
          this, wxT("Technical Settings"), wxPoint(50, 50), wxSize(450, 340));
    // Results are reset only when the parameters dialog ends with OK.
    if (technical_settings_window->edit_parameters(*the_project->technical_parameters) == wxID_OK)
      reset_results();
  }
  event.Skip();
}

void t_main_vorn_window::on_interface_settings_clicked(wxCommandEvent& event) {
  t_interface_settings& settings = the_interface_file.interface_settings;
  if (!interface_settings_window)
    interface_settings_window = new t_interface_settings_vorn_window(
        this, &settings, wxT("Interface Settings"), wxPoint(50, 0), wxSize(450, -1));
  if (interface_settings_window->edit_settings(settings) == wxID_OK) {
    set_language(settings.language.c_str());
    set_texts();
    // set_texts labels the button "Accept" whatever the state; an accepted solution
    // still reads "Undo Accept".
    update_accept_button();
    // The grid font is built from the parts grid's font and then given to all three grids.
    wxFont font = parts_grid->GetFont();
    apply_font(font, settings.font_grid);
    wxGrid* const grids[] = {parts_grid, stock_grid, results_grid};
    if (font.IsOk()) {
      for (wxGrid* grid : grids) {
        grid->SetLabelFont(font);
        grid->SetDefaultCellFont(font);
      }
    }
    // Rows are sized again even when the font did not come out valid.
    for (wxGrid* grid : grids) grid->AutoSizeRows(true);
    fit_columns();
  }
  event.Skip();
}

void t_main_vorn_window::on_about_clicked(wxCommandEvent& event) {
  if (!about_window)
    about_window = new t_about_vorn_window(this, wxT("About"), wxPoint(50, 50), wxSize(450, 340));
  // The version is passed every time the About window is shown.
  about_window->show_version(wxString::FromUTF8(the_interface_file.program_version.c_str()));
  event.Skip();
}
