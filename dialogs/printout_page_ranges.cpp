#include "dialogs/printout_page_ranges.h"

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#include <wx/gtk/print.h>
#endif

bool page_ranges_reach_a_page(const std::vector<t_page_range>& ranges, int page_count) {
  for (const t_page_range& range : ranges) {
    const int first = std::max(range.first, 1);
    const int last = range.last < 1 ? page_count : std::min(range.last, page_count);
    if (first <= last) return true;
  }
  return false;
}

namespace {
#ifdef __WXGTK__
// The GTK print operation of the printer's job while it runs; null when there is none.
GtkPrintOperation* print_operation_of(wxPrinter& printer) {
  // Every copy of the printer's print settings shares this one native record.
  auto* native = wxDynamicCast(printer.GetPrintDialogData().GetPrintData().GetNativeData(),
                               wxGtkPrintNativeData);
  return native ? native->GetPrintJob() : nullptr;
}

gboolean on_paginate(GtkPrintOperation* operation, GtkPrintContext*, gpointer job) {
  static_cast<t_printout_page_ranges*>(job)->paginate(operation);
  return TRUE;  // paginated in one step
}
#endif
}  // namespace

t_printout_page_ranges::t_printout_page_ranges(wxPrintout& printout, wxPrinter& printer)
    : wxPrintout(printout.GetTitle()), printout(printout), printer(printer) {}

t_printout_page_ranges::~t_printout_page_ranges() { printout.SetDC(nullptr); }

void t_printout_page_ranges::hand_over_the_page() {
  printout.SetDC(GetDC());
  int x = 0, y = 0;
  GetPPIScreen(&x, &y);
  printout.SetPPIScreen(x, y);
  GetPPIPrinter(&x, &y);
  printout.SetPPIPrinter(x, y);
  GetPageSizePixels(&x, &y);
  printout.SetPageSizePixels(x, y);
  GetPageSizeMM(&x, &y);
  printout.SetPageSizeMM(x, y);
  printout.SetPaperRectPixels(GetPaperRectPixels());
}

void t_printout_page_ranges::remember_the_asked_pages() {
  asked_ranges.clear();
  ranges_asked = false;
#ifdef __WXGTK__
  GtkPrintOperation* operation = print_operation_of(printer);
  if (!operation) return;
  // Read before the toolkit rewrites the ranges to the first one alone.
  GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation);
  if (settings && gtk_print_settings_get_print_pages(settings) == GTK_PRINT_PAGES_RANGES) {
    ranges_asked = true;
    gint count = 0;
    GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
    for (gint i = 0; i < count; i++) {
      // GTK counts pages from 0; an end before the start runs to the last page.
      const int first = ranges[i].start + 1;
      const int last = ranges[i].end < ranges[i].start ? 0 : ranges[i].end + 1;
      asked_ranges.push_back({first, last});
    }
    g_free(ranges);
  }
  // Paginating follows the toolkit's begin-print handler, the last place it sets the page
  // count.
  g_signal_connect(operation, "paginate", G_CALLBACK(on_paginate), this);
#endif
}

void t_printout_page_ranges::paginate(GtkPrintOperation* operation) {
#ifdef __WXGTK__
  const int page_count = last_page - first_page + 1;
  if (first_page < 1 || page_count < 1) return;
  if (ranges_asked && !page_ranges_reach_a_page(asked_ranges, page_count)) {
    // Nothing is sent, not even an empty document.
    gtk_print_operation_cancel(operation);
    return;
  }
  gtk_print_operation_set_n_pages(operation, page_count);
#else
  (void)operation;
#endif
}

void t_printout_page_ranges::OnPreparePrinting() {
  document_begun = false;
  document_failed = false;
  pages_printed = 0;
  remember_the_asked_pages();
  hand_over_the_page();
  printout.OnPreparePrinting();
}

void t_printout_page_ranges::OnBeginPrinting() {
  hand_over_the_page();
  printout.OnBeginPrinting();
}

void t_printout_page_ranges::OnEndPrinting() {
  hand_over_the_page();
  if (document_begun) printout.OnEndDocument();
  document_begun = false;
  printout.OnEndPrinting();
}

// The toolkit begins and ends the document at the first and last page of the first range
// alone; the wrapped printout's document spans the pages really printed instead.
bool t_printout_page_ranges::OnBeginDocument(int, int) { return true; }

void t_printout_page_ranges::OnEndDocument() {}

bool t_printout_page_ranges::HasPage(int page) {
  hand_over_the_page();
  return printout.HasPage(page);
}

bool t_printout_page_ranges::OnPrintPage(int page) {
  hand_over_the_page();
  if (!document_begun) {
    document_begun = true;
    document_failed = !printout.OnBeginDocument(first_page, last_page);
  }
  if (document_failed) return false;
  pages_printed++;
  return printout.OnPrintPage(page);
}

void t_printout_page_ranges::GetPageInfo(int* min_page, int* max_page, int* page_from,
                                         int* page_to) {
  hand_over_the_page();
  printout.GetPageInfo(min_page, max_page, page_from, page_to);
  first_page = *min_page;
  last_page = *max_page;
}
