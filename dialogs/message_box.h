// Message boxes for the windows: toolkit strings through the display-free message seam.
#pragma once
#include <wx/defs.h>
#include <wx/string.h>

#include "core/message_seam.h"

// Shows text in a box with the given title and style (wxOK, wxYES_NO, wxICON_...);
// returns the toolkit's answer (wxOK, wxYES, wxNO, wxCANCEL).
int show_message_box(const wxString& text, const wxString& title, long style = wxOK);
