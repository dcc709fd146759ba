/*
 * Sends every print through one replaceable function pointer: the installed one when set,
 * otherwise the toolkit's printer.
 */
#include "app/print_seam.h"

namespace {
t_print_function g_print = nullptr;
}

t_print_function set_print_function(t_print_function function) {
  // Returning the previous function lets a caller put it back afterwards.
  t_print_function before = g_print;
  g_print = function;
  return before;
}

wxPrinterError print_with_dialog(wxWindow* parent, wxPrintout& printout) {
  if (g_print) return g_print(parent, printout);
  return print_on_toolkit_printer(parent, printout);
}

wxPrinterError print_on_toolkit_printer(wxWindow* parent, wxPrintout& printout) {
  wxPrintData settings;
  wxPrintDialogData dialog_data(settings);
  wxPrinter printer(&dialog_data);
  // Print shows the dialog first; on failure, GetLastError tells a cancel from an error.
  if (printer.Print(parent, &printout, true)) return wxPRINTER_NO_ERROR;
  return wxPrinter::GetLastError();
}
