// A printout's pages drawn on a memory DC, as the print seam's tests do instead of
// printing: never through the toolkit's printing path.
#pragma once
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/print.h>

struct t_memory_dc_pages {
  wxString title;
  int pages = 0;                 // the last page the printout announces
  bool every_page_drawn = true;  // OnPrintPage answered true for each of them
  bool page_after_last = false;  // HasPage answered true after the last one
};

inline t_memory_dc_pages draw_on_memory_dc(wxPrintout& printout) {
  t_memory_dc_pages job;
  job.title = printout.GetTitle();
  wxBitmap page(800, 1000);
  wxMemoryDC dc(page);
  printout.SetDC(&dc);
  printout.SetPPIScreen(dc.GetPPI());
  printout.SetPPIPrinter(dc.GetPPI());
  printout.OnPreparePrinting();
  int min = 0, max = 0, from = 0, to = 0;
  printout.GetPageInfo(&min, &max, &from, &to);
  job.pages = max;
  for (int p = 1; p <= max; p++)
    job.every_page_drawn = printout.OnPrintPage(p) && job.every_page_drawn;
  job.page_after_last = printout.HasPage(max + 1);
  printout.SetDC(nullptr);
  return job;
}
