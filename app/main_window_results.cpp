// The result commands: Accept / Undo Accept, Save results (a results CSV or a results
// document), Print results and Statistics.
#include <cstdio>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "app/main_vorn_window.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "core/atomic_file.h"
#include "data/project_file.h"
#include "data/results_linear.h"
#include "data/the_interface_file.h"
#include "dialogs/current_timestamp.h"
#include "dialogs/message_box.h"
#include "dialogs/save_path_choice.h"
#include "dialogs/statistics_vorn_window.h"
#include "runs/project.h"
#include "texts/ui_texts.h"

namespace {
bool has_result_bars() { return the_project && the_project->bars->count > 0; }
}  // namespace

bool t_main_vorn_window::take_open_edits_for_results() {
  const bool had_results = has_result_bars();
  if (!take_open_edits()) return false;
  if (!had_results || has_result_bars()) return true;
  // The typed value stays in its cell; the results it made stale are gone, and saying
  // nothing would leave the user believing the command was done.
  tell_results_dropped();
  return false;
}

void t_main_vorn_window::drop_results_for_edit() {
  // A mouse press gives the button the keyboard, which ends the open edit before the
  // click comes; by the click the edit has dropped the results and disabled the button.
  const wxWindow* const focus = wxWindow::FindFocus();
  const bool command_pressed = has_result_bars() && focus &&
                               (focus == accept_button || focus == save_results_button ||
                                focus == print_results_button || focus == statistics_button);
  reset_results();
  if (!command_pressed) return;
  // Told once the edit has ended. When the click still reaches its command (the edit was
  // ended there), the command tells it, and this does nothing.
  results_drop_to_tell = true;
  CallAfter([this] {
    if (results_drop_to_tell) tell_results_dropped();
  });
}

void t_main_vorn_window::tell_results_dropped() {
  results_drop_to_tell = false;
  show_message_box(wxString::FromUTF8(txt_the_results_no_longer_match_the), wxT("Info"),
                   wxOK | wxICON_INFORMATION);
}

wxString results_save_path(const wxString& chosen_path, int filter) {
  wxFileName name(chosen_path);
  if (name.GetExt().empty()) name.SetExt(filter == 0 ? wxT("csv") : wxT("xml"));
  return name.GetFullPath();
}

namespace {
const char kResultsCsvSeparator = ';';

// A text in double quotes when it holds the separator, a quote or a line break, as the
// parts CSV writes it: a ";" in a material or a label would otherwise split its column,
// and every column after it would be read in the wrong place.
t_string csv_field(const t_string& text) {
  t_string field(text);
  field.quote_for_csv(kResultsCsvSeparator);
  return field;
}
t_string csv_field(const char* text) { return csv_field(t_string(text)); }
}  // namespace

bool write_results_csv(const char* path, const t_list& bars, bool group_identical_parts,
                       bool show_part_labels) {
  t_atomic_file file(path);
  FILE* out = file.file();
  if (!out) return false;
  std::fprintf(out, "%s;%s;%s;%s;%s\n", csv_field(txt_length).c_str(),
               csv_field(txt_material).c_str(), csv_field(txt_quantity).c_str(),
               csv_field(txt_waste).c_str(), csv_field(txt_cuts).c_str());
  for (const t_list_node* node = bars.head; node; node = node->next) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    std::fprintf(
        out, "%s;%s;%d;%s;%s\n", bar.length.to_string().c_str(), csv_field(bar.material).c_str(),
        static_cast<int>(bar.quantity), bar.waste.to_string().c_str(),
        csv_field(bar.cutting_pattern_text(group_identical_parts, show_part_labels)).c_str());
  }
  // A write that failed on the way shows in commit, which then keeps the old file.
  return file.commit();
}

void t_main_vorn_window::accept_results() {
  if (!has_result_bars() || !the_project->stopped) return;
  the_project->apply_layouts();
  show_project_lists();
  // A stock file someone else wrote is not replaced without the user's answer; left as
  // it is, the next close asks again.
  if (ask_before_replacing_stock(false) == wxYES)
    save_stock();
  else
    keep_stock_in_backup();
  the_drawing_view.result_state = kResultsAccepted;
  update_accept_button();
}

void t_main_vorn_window::undo_accept_results() {
  the_drawing_view.result_state = kResultsNone;
  update_accept_button();
  if (!the_project) return;
  the_project->undo_apply_layouts();
  show_project_lists();
  // The parts are the ones from before Accept again, which no file may hold any more.
  parts_grid->modified = true;
}

void t_main_vorn_window::on_accept_clicked(wxCommandEvent& event) {
  // An edit taken here drops the results, and Accept then has nothing to take off.
  if (!take_open_edits_for_results()) {
    event.Skip();
    return;
  }
  if (the_drawing_view.result_state == kResultsAcceptable)
    accept_results();
  else if (the_drawing_view.result_state == kResultsAccepted)
    undo_accept_results();
  event.Skip();
}

bool t_main_vorn_window::save_results(const wxString& path) {
  if (!the_project) return false;
  const wxScopedCharBuffer utf8 = path.utf8_str();
  bool written;
  if (wxFileName(path).GetExt() == wxT("csv")) {
    const t_display_options_1d& flags = the_interface_file.interface_settings.show_info_1d;
    written = write_results_csv(utf8.data(), *the_project->bars, flags.group_identical_parts_1d,
                                flags.show_part_label_1d);
  } else {
    written = write_project_xml(utf8.data(), nullptr, nullptr, nullptr, nullptr, the_project->bars,
                                nullptr, nullptr, nullptr, nullptr);
  }
  if (!written) show_message_box(wxString::FromUTF8(txt_cannot_save_the_file), wxT("Info"), wxOK);
  return written;
}

void t_main_vorn_window::on_save_results_clicked(wxCommandEvent& event) {
  if (take_open_edits_for_results() && has_result_bars()) {
    save_results_file_dialog().SetFilename(wxString::FromUTF8(txt_results) + wxT("_") +
                                           current_timestamp_text());
    // A job's files are kept together: results go where the last ones went, else beside
    // the project last saved or read.
    const wxString& folder = results_folder.empty() ? project_folder : results_folder;
    wxString path;
    if (choose_save_path(save_results_file_dialog(), folder, results_save_path, path) &&
        save_results(path))
      results_folder = wxFileName(path).GetPath();
  }
  event.Skip();
}

void t_main_vorn_window::OnPrintImageClicked(wxCommandEvent& event) {
  if (take_open_edits_for_results() && has_result_bars()) print_grid(results_grid, txt_results);
  event.Skip();
}

void t_main_vorn_window::on_statistics_clicked(wxCommandEvent& event) {
  if (take_open_edits_for_results() && has_result_bars()) {
    if (!statistics_window)
      statistics_window = new t_statistics_vorn_window(this, wxT("Statistics"), wxPoint(50, 50),
                                                       wxSize(450, 340), the_project);
    t_interface_layout* layout = the_interface_file.interface_layout;
    if (layout) statistics_window->restore_column_sizes(*layout);
    statistics_window->Centre(wxBOTH);
    if (statistics_window->ShowModal() == wxID_OK && layout)
      statistics_window->store_column_sizes(*layout);
  }
  event.Skip();
}
