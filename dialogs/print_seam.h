// The one way the program sends a printout to a printer or into a print preview. The
// program wires both to the toolkit (the printer with its print dialog, the preview
// frame); tests wire them to functions that render the printouts on a memory DC, so no
// test reaches the system's print path.
#pragma once
#include <wx/print.h>

class wxWindow;

// Prints the printout after showing the print dialog over parent; wxPRINTER_NO_ERROR when
// the job was printed, wxPRINTER_CANCELLED when the user cancelled it, wxPRINTER_ERROR
// when printing failed.
typedef wxPrinterError (*t_print_function)(wxWindow* parent, wxPrintout& printout);

// Installs the function behind print_with_dialog; null restores the toolkit's printer.
// Returns the function installed before (null for the toolkit's).
t_print_function set_print_function(t_print_function function);

wxPrinterError print_with_dialog(wxWindow* parent, wxPrintout& printout);

// The program's function. Every job starts from fresh print settings: none carry over
// from one command to the next. It prints the pages asked for in the dialog; when none of
// them exists, a box says so, nothing is printed and the job counts as cancelled.
wxPrinterError print_on_toolkit_printer(wxWindow* parent, wxPrintout& printout);

// Shows shown in a print preview over parent, from which printed is printed; takes both
// printouts, whatever happens. True when the preview is open; it then stays open on its
// own, and the user closes it. False when no preview could be made.
typedef bool (*t_preview_function)(wxWindow* parent, wxPrintout* shown, wxPrintout* printed);

// Installs the function behind show_print_preview; null restores the toolkit's preview.
// Returns the function installed before (null for the toolkit's).
t_preview_function set_preview_function(t_preview_function function);

bool show_print_preview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed);

// The program's function: a preview frame titled "Print Preview", floating over parent,
// that owns the preview and with it both printouts. It is not modal: parent stays usable.
// Its Print button prints as print_on_toolkit_printer does.
bool preview_in_toolkit_frame(wxWindow* parent, wxPrintout* shown, wxPrintout* printed);
