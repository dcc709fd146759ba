// The one way headless code shows a message box. The program wires it to the
// toolkit's message box at start-up; tests wire it to a recorder. Until something is
// wired, messages are dropped and the box counts as answered with OK.
#pragma once
#include <wx/defs.h>
#include <wx/string.h>

// Shows text in a box with the given title and style (wxOK, wxYES_NO, wxICON_...);
// returns the toolkit's answer (wxOK, wxYES, wxNO, wxCANCEL).
typedef int (*t_message_box_function)(const wxString& text, const wxString& title, long style);

// Installs the function behind show_message_box; null restores the silent default.
// Returns the function that was installed before.
t_message_box_function set_message_box_function(t_message_box_function function);

int show_message_box(const wxString& text, const wxString& title, long style = wxOK);
