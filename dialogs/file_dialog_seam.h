// The one way the program's windows ask the user for a file: they prepare a file dialog
// (message, wildcard, default name) and hand it to show_file_dialog, which the program
// wires to the dialog itself and tests wire to a function that chooses a path. The
// toolkit's native dialogs report no path unless a person picked one, so tests cannot
// answer them through the dialog alone.
#pragma once
#include <wx/string.h>

class wxFileDialog;

// Shows the dialog modally; true, with the chosen full path, when the user chose a file.
// The dialog's filter index afterwards is the filter the user chose.
typedef bool (*t_file_dialog_function)(wxFileDialog& dialog, wxString& path);

// Installs the function behind show_file_dialog; null restores the toolkit's dialog.
// Returns the function installed before (null for the toolkit's).
t_file_dialog_function set_file_dialog_function(t_file_dialog_function function);

bool show_file_dialog(wxFileDialog& dialog, wxString& path);

// show_file_dialog, the dialog opened in folder; where it is when folder is empty. The
// toolkit's dialog keeps a folder for one showing only, so a command gives it its folder
// at every showing; it is given the folder only as it is shown, since it starts reading
// a folder it is given at once, in the background, and a dialog never shown would finish
// the read in whatever dialog runs the toolkit's loop next. A test's function, which
// shows no native dialog, gets no folder.
bool show_file_dialog_in(wxFileDialog& dialog, const wxString& folder, wxString& path);

// show_file_dialog, the dialog opened at start: in its folder, with its name. The
// toolkit's dialog is given the folder only as it is shown, since it starts reading a
// folder it is given at once, in the background; a test's function, which shows no
// native dialog, gets the name alone.
bool show_file_dialog_at(wxFileDialog& dialog, const wxString& start, wxString& path);

// The program's function: the dialog's own modal loop and the path it reports.
bool show_toolkit_file_dialog(wxFileDialog& dialog, wxString& path);
