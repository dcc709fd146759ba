#include "app/vorn_app.h"

#include <clocale>
#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
// After msgdlg.h, which declares the dialog base it builds on.
#include <wx/generic/msgdlgg.h>
#include <wx/stdpaths.h>

#include "app/main_vorn_window.h"
#include "app/main_window_pictures.h"
#include "app/parts_file_io.h"
#include "app/program_objects.h"
#include "app/settings_paths.h"
#include "app/web_page_seam.h"
#include "core/file_state.h"
#include "data/interface_layout.h"
#include "data/the_interface_file.h"
#include "dialogs/choose_lang_window.h"
#include "dialogs/dialog_fit.h"
#include "dialogs/message_box.h"
#include "dialogs/toolkit_font.h"
#include "runs/project.h"
#include "texts/maker_contact.h"
#include "texts/ui_texts.h"

const char kProgramVersion[] = "2021.09.13.0";

namespace {
const char kCannotWriteConfig[] =
    "Cannot write config file. Please contact us at " TARNWELL_MAKER_CONTACT_ADDRESS;
const char kCannotSaveInterface[] =
    "Cannot save interface settings! Please contact us at " TARNWELL_MAKER_CONTACT_ADDRESS;
const char kCannotSaveTechnical[] =
    "Cannot save technical settings! Please contact us at " TARNWELL_MAKER_CONTACT_ADDRESS;

// A box is sized to its text, which can leave its title bar too narrow for the title;
// the first box of a run of the program is sized before the window manager's frame is
// known, and comes out narrower still.
void widen_for_title(wxDialog& box) {
  const int need = title_bar_width(&box);
  if (box.GetSize().x >= need) return;
  box.SetMinSize(wxSize(need, -1));
  box.SetSize(wxSize(need, box.GetSize().y));
  box.Layout();
  box.Centre(wxBOTH);
}

void show_error(const char* text) {
  show_message_box(wxString::FromUTF8(text), wxT("Error"), wxOK | wxCENTRE);
}

// A settings file that could not be written is named under the message, so the user can
// find what stands in its way (a folder in its place, a file without write rights).
void show_error_for_file(const char* text, const wxString& path) {
  show_message_box(wxString::FromUTF8(text) + wxT("\n") + path, wxT("Error"), wxOK | wxCENTRE);
}

// What read_settings_files found unreadable: files that are there but cannot be read
// (cut short, emptied, not XML, in a code page that cannot be read).
struct t_settings_read {
  bool interface_read = true;
  bool technical_read = true;
};

// interface.xml and technical.xml, or the older combined file when one is missing; what
// was not read keeps its default.
t_settings_read read_settings_files() {
  const wxString combined = combined_settings_file_name(the_file_names);
  t_interface_settings& settings = the_interface_file.interface_settings;
  // A font the file does not name takes the system's font below, not the built-in face.
  settings.font.set_name("");
  settings.font_print.set_name("");
  settings.font_grid.set_name("");

  // Whatever stands in a settings file's place is that file: a folder there is reported
  // as unreadable, as a damaged file is, instead of passing for a missing file that starts
  // the program afresh at every start without a word.
  t_settings_read read;
  const std::string interface_path = the_file_names.interface_file_name.utf8_str().data();
  if (file_exists(interface_path.c_str()))
    read.interface_read = the_interface_file.load_file(interface_path.c_str());
  else if (wxFileExists(combined))
    the_interface_file.load_file(combined.utf8_str().data());

  const std::string technical_path = the_file_names.technical_file_name.utf8_str().data();
  if (file_exists(technical_path.c_str()))
    read.technical_read = the_project->technical_parameters->load_file(technical_path.c_str());
  else if (wxFileExists(combined))
    the_project->technical_parameters->load_file(combined.utf8_str().data());

  validate_font(settings.font);
  validate_font(settings.font_print);
  validate_font(settings.font_grid);
  return read;
}

// A settings file that is there but cannot be read: the exit writes the defaults over
// it, so a copy is kept first, and the user is told why the settings are gone.
void tell_settings_reset(const wxString& path, const char* what, const char* stem) {
  const wxString copy = keep_backup_copy(the_file_names, path, stem);
  wxString text = wxString::Format(wxT("The %s settings could not be read and were reset:\n"),
                                   wxString::FromUTF8(what)) +
                  path;
  if (!copy.empty()) text += wxT("\nA copy of the file is kept in the backup folder:\n") + copy;
  show_message_box(text, wxT("Info"), wxOK | wxICON_WARNING);
}

void ask_for_language() {
  the_language_window = new t_choose_lang_window(the_main_window, wxT("Language"),
                                                 wxDefaultPosition, wxDefaultSize, frame_icon());
  // The main window is not shown yet: centred on it, the dialog would sit at its corner.
  the_language_window->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
  the_language_window->ShowModal();
  const wxString language = the_language_window->selected_language();
  if (!language.empty())
    the_interface_file.interface_settings.language = language.utf8_str().data();
}

// The stock of the last session. A stock.xml that is there but cannot be read is kept
// in the backup folder, the user is told, and the window asks before its stock replaces
// the file: nothing of the file is lost behind the user's back.
void read_stock_file() {
  const wxString& path = the_file_names.stock_file_name;
  if (!wxFileExists(path)) return;
  if (the_project->stock->load_file(path.utf8_str().data())) return;
  // Rows read before the fault would be a part of the file shown as the whole of it.
  the_project->stock->clear();
  the_main_window->stock_file_unread = true;
  const wxString copy = keep_backup_copy(the_file_names, path, "stock_unreadable");
  wxString text = wxT("The stock file could not be read:\n") + path;
  if (!copy.empty()) text += wxT("\nA copy of the file is kept in the backup folder:\n") + copy;
  show_message_box(text, wxT("Error"), wxOK | wxICON_ERROR);
}
}  // namespace

t_VORN_App::~t_VORN_App() {}

bool t_VORN_App::OnInit() {
  // Sizes in the grids, dialogs, printouts and CSV files are written and read with the
  // user's own decimal mark from the very start; the XML files switch to "C" around
  // themselves and come back to this.
  std::setlocale(LC_NUMERIC, "");
  wire_program_seams();
  return start_program(argv.GetArguments());
}

int t_VORN_App::OnExit() {
  end_program();
  return wxApp::OnExit();
}

int toolkit_message_box(const char* text_utf8, const char* title_utf8, long style) {
  const wxString text = wxString::FromUTF8(text_utf8), title = wxString::FromUTF8(title_utf8);
  // The GTK message box leaves its title bar empty when the title is the toolkit's
  // default caption ("Message"), and the grids title their boxes just that; such a box
  // is built by the toolkit's own dialog, which shows any title.
  if (title == wxMessageBoxCaptionStr) {
    wxGenericMessageDialog box(nullptr, text, title, style);
    // The box builds its controls as it is shown.
    box.Bind(wxEVT_SHOW, [&box](wxShowEvent& event) {
      if (event.IsShown()) widen_for_title(box);
      event.Skip();
    });
    switch (box.ShowModal()) {
      case wxID_YES:
        return wxYES;
      case wxID_NO:
        return wxNO;
      case wxID_CANCEL:
        return wxCANCEL;
      default:
        return wxOK;
    }
  }
  return wxMessageBox(text, title, style);
}

void wire_program_seams() {
  set_message_box_function(toolkit_message_box);
  set_web_page_function(open_in_default_browser);
}

bool start_program(const wxArrayString& arguments) {
  const wxStandardPathsBase& paths = wxStandardPaths::Get();
  return start_program_in(paths.GetUserDataDir(), paths.GetDocumentsDir(), arguments);
}

bool start_program_in(const wxString& user_data_folder, const wxString& documents_folder,
                      const wxArrayString& arguments) {
  if (user_data_folder.empty()) {
    show_error(kCannotWriteConfig);
    return false;
  }

  the_project = new t_project;
  the_interface_file.interface_layout = new t_interface_layout;
  set_default_layout();
  set_default_columns();

  build_settings_folders(documents_folder, the_file_names);
  const t_settings_read settings_read = read_settings_files();

  the_main_window = new t_main_vorn_window(wxT("Tarnwell"), wxDefaultPosition, wxDefaultSize);
  set_language("English");
  if (!settings_read.interface_read)
    tell_settings_reset(the_file_names.interface_file_name, "interface", "interface_unreadable");
  if (!settings_read.technical_read)
    tell_settings_reset(the_file_names.technical_file_name, "technical", "technical_unreadable");

  // Taken before the file is read: a write that comes between makes the close ask.
  the_main_window->stock_file_seen =
      file_state_of(the_file_names.stock_file_name.utf8_str().data());
  if (the_interface_file.first_start) {
    ask_for_language();
    the_interface_file.first_start = false;
    the_project->load_sample_linear_project();
  }
  // The stock is the user's, on a first start too (settings deleted to reset the layout,
  // or left from an earlier installation): the close writes the stock grid over
  // stock.xml, so the sample's stock may fill it only where there is no stock file.
  read_stock_file();

  set_language(the_interface_file.interface_settings.language.c_str());

  if (arguments.size() > 1) load_command_line_parts(arguments[1]);

  the_interface_file.program_version = kProgramVersion;

  wxTheApp->SetTopWindow(the_main_window);
  the_main_window->Show();
  // The toolkit puts off mapping a new frame until the window manager has told it the
  // size of its frame, and a window maximised before it is mapped goes to the manager at
  // the toolkit's placeholder size, 2 x 1, which the manager then keeps as the size to
  // go back to. Raising maps the window at once at its own size; the maximise request
  // follows it on the same connection, so the manager has that size first.
  the_main_window->Raise();
  the_main_window->Maximize();
  return true;
}

bool load_command_line_parts(const wxString& argument) {
  the_file_names.parts_file_name.clear();
  if (parts_file_format(argument) == k_parts_file_other) return false;
  wxFileName name(argument);
  name.MakeAbsolute();
  const wxString path = name.GetFullPath();
  // The same reading and the same boxes as Load, told before the main window shows.
  const t_parts_file_loading loading = load_parts_for_the_grid(path, *the_project->parts);
  tell_parts_file_loading(loading);
  if (!loading.read) return false;
  // Not the current file when the window leaves some of it out, so that no Save writes
  // the grid over it.
  if (loading.held_whole()) the_file_names.parts_file_name = path;
  if (the_main_window) {
    // As after Load: the parts are the file's, so closing asks nothing until they change,
    // and the current file is named above the grid.
    the_main_window->parts_read_from_file = true;
    if (loading.held_whole())
      the_main_window->show_parts_file_name(path);
    else
      the_main_window->offer_saving_beside(path);
  }
  return true;
}

void end_program() {
  if (!the_file_names.interface_file_name.empty() &&
      !the_interface_file.save_file(the_file_names.interface_file_name.utf8_str().data(), true,
                                    false, false))
    show_error_for_file(kCannotSaveInterface, the_file_names.interface_file_name);
  if (the_project && !the_file_names.technical_file_name.empty() &&
      !the_project->technical_parameters->save_file(
          the_file_names.technical_file_name.utf8_str().data(), true, false, false))
    show_error_for_file(kCannotSaveTechnical, the_file_names.technical_file_name);

  delete the_interface_file.interface_layout;
  the_interface_file.interface_layout = nullptr;
  delete the_project;
  the_project = nullptr;
  release_frame_icon();
}
