// The name a save dialog chose, completed with the extension the program adds to a name
// typed without one. The dialog asks before it replaces a file only under the name as it
// was typed; the completed name is asked about here, in the toolkit's own words.
#pragma once
#include <wx/string.h>

class wxFileDialog;

// The path a save writes for the chosen name and the dialog's filter index.
typedef wxString (*t_completed_path_function)(const wxString& chosen, int filter);

// Shows the dialog, first in folder (through show_file_dialog_in; where it is when folder
// is empty), until the user cancels it or chooses a name whose completed path may be
// written: true, with that path. When the program added an extension and a file of that
// name exists, the user is asked whether to replace it; any answer but Yes shows the
// dialog again, as the dialog's own question does, in the folder of the chosen name and
// with the name as typed.
bool choose_save_path(wxFileDialog& dialog, const wxString& folder,
                      t_completed_path_function complete, wxString& path);
