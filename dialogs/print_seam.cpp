#include "dialogs/print_seam.h"

#include <wx/cmndata.h>

#include "dialogs/message_box.h"
#include "dialogs/printout_grid.h"
#include "dialogs/printout_page_ranges.h"
#include "texts/ui_texts.h"

namespace {
t_print_function g_print = nullptr;
t_preview_function g_preview = nullptr;

// A preview whose Print button prints as the print commands do: the pages asked for in
// the print dialog are the pages printed.
class t_print_preview : public wxPrintPreview {
 public:
  using wxPrintPreview::wxPrintPreview;

  bool Print(bool interactive) override {
    wxPrintout* printed = GetPrintoutForPrinting();
    if (!interactive || !printed) return wxPrintPreview::Print(interactive);
    const wxPrinterError outcome = print_on_toolkit_printer(GetFrame(), *printed);
    if (outcome != wxPRINTER_NO_ERROR) log_print_failure(outcome);
    return outcome == wxPRINTER_NO_ERROR;
  }
};
}  // namespace

t_print_function set_print_function(t_print_function function) {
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
  t_printout_page_ranges job(printout, printer);
  const wxPrinterError outcome =
      printer.Print(parent, &job, true) ? wxPRINTER_NO_ERROR : wxPrinter::GetLastError();
  if (outcome == wxPRINTER_ERROR || !job.none_of_the_pages_asked_for()) return outcome;
  show_message_box(wxString::FromUTF8(txt_none_of_the_pages_asked_for), wxT("Info"),
                   wxOK | wxICON_INFORMATION);
  return wxPRINTER_CANCELLED;
}

t_preview_function set_preview_function(t_preview_function function) {
  t_preview_function before = g_preview;
  g_preview = function;
  return before;
}

bool show_print_preview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed) {
  if (g_preview) return g_preview(parent, shown, printed);
  return preview_in_toolkit_frame(parent, shown, printed);
}

bool preview_in_toolkit_frame(wxWindow* parent, wxPrintout* shown, wxPrintout* printed) {
  wxPrintData settings;
  wxPrintDialogData dialog_data(settings);
  // The preview copies the print settings and deletes its printouts with itself.
  auto* preview = new t_print_preview(shown, printed, &dialog_data);
  if (!preview->IsOk()) {
    delete preview;
    return false;
  }
  auto* frame =
      new wxPreviewFrame(preview, parent, wxT("Print Preview"), wxPoint(100, 100), wxSize(600, 650),
                         wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, wxT("frame"));
  frame->Centre(wxBOTH);
  // Not modal: the user goes on working in the main window, and several previews may
  // be open at once, each closed on its own.
  frame->InitializeWithModality(wxPreviewFrame_NonModal);
  frame->Show();
  return true;
}
