// The one way the program sends a printout to a printer. The program wires it to the
// toolkit's printer with its print dialog; tests wire it to a function that renders the
// printout on a memory DC, so no test reaches the system's print path.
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
// from one command to the next.
wxPrinterError print_on_toolkit_printer(wxWindow* parent, wxPrintout& printout);
