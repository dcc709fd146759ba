// The printout handed to the toolkit's printer in place of the program's own, so that the
// pages the user asks for in the print dialog are the pages printed.
//
// wxWidgets 3.2 on GTK tells GTK, once the dialog has closed, that the job has as many
// pages as the chosen ranges hold together; GTK then prints only those pages of the
// ranges that fall below that count: "2-3" printed page 2 alone, "4" nothing at all. This
// printout gives GTK the printout's real page count as the job is paginated, after the
// toolkit has set its own, so GTK prints exactly the pages of every range that exist. It
// passes everything else through to the printout it wraps, which draws the pages.
#pragma once
#include <wx/print.h>

#include <vector>

typedef struct _GtkPrintOperation GtkPrintOperation;

// A page range as the print dialog gives it: first and last page counted from 1; a last
// page of 0 runs to the end of the printout.
struct t_page_range {
  int first;
  int last;
};

// True when at least one page of the ranges lies within 1..page_count.
bool page_ranges_reach_a_page(const std::vector<t_page_range>& ranges, int page_count);

class t_printout_page_ranges : public wxPrintout {
 public:
  // For printout printed by printer; both must outlive this object.
  t_printout_page_ranges(wxPrintout& printout, wxPrinter& printer);
  // The wrapped printout keeps no device context of a finished job.
  ~t_printout_page_ranges() override;
  t_printout_page_ranges(const t_printout_page_ranges&) = delete;
  t_printout_page_ranges& operator=(const t_printout_page_ranges&) = delete;

  // After printing: the dialog asked for pages none of which the printout has, so nothing
  // was printed. Also when the print system printed no page of the ranges for a reason
  // of its own: a job that began and printed nothing is never taken for a good print.
  bool none_of_the_pages_asked_for() const { return ranges_asked && pages_printed == 0; }

  void OnPreparePrinting() override;
  void OnBeginPrinting() override;
  void OnEndPrinting() override;
  bool OnBeginDocument(int start_page, int end_page) override;
  void OnEndDocument() override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) override;

  // The print system paginates the job: it learns the printout's real page count, or is
  // told to print nothing when no page asked for exists.
  void paginate(GtkPrintOperation* operation);

 private:
  wxPrintout& printout;
  wxPrinter& printer;
  // The pages the dialog asked for, read as printing begins; empty for all pages.
  std::vector<t_page_range> asked_ranges;
  bool ranges_asked = false;
  int first_page = 0;
  int last_page = 0;
  bool document_begun = false;
  bool document_failed = false;
  int pages_printed = 0;

  // The toolkit sets the device context, resolutions and page sizes on this printout;
  // the wrapped one measures and draws with them.
  void hand_over_the_page();
  void remember_the_asked_pages();
};
