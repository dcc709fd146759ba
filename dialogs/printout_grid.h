// The printout of any grid of the program, in the form shown on screen: column labels, row
// labels and every cell drawn by the grid's own renderers, scaled from screen pixels to the
// device and shrunk when needed so that the table's width fits the page. Rows run from the
// first to the last one holding text, as many per page as fit.
//
// The printout draws on whatever device context it is given. The print framework asks for
// the page information twice: before its print dialog opens, when there is no context yet,
// to offer the range, and again once the context is set, to print. Without a context the
// pages are counted on a stand-in page (see GetPageInfo); the count with the context is the
// one printed. A caller that renders elsewhere (a preview bitmap, a test) sets the context
// and the screen resolution itself with SetDC and SetPPIScreen and then calls GetPageInfo
// and OnPrintPage in the same order.
#pragma once
#include <wx/print.h>
#include <wx/string.h>

class wxDC;
class wxGrid;

class t_printout_grid : public wxPrintout {
 public:
  wxGrid* grid;    // not owned; it must outlive the printout and not change during the job
  int last_row;    // last row that is not empty, -1 when there is none
  int page_count;  // 0 until GetPageInfo has run

  // The stand-in page's height when neither a context nor the printout's page size is
  // known: A4, the paper the print settings start from in most places.
  static const int k_stand_in_page_height_mm = 297;

  // The title is the document title the print system shows; it is not drawn.
  t_printout_grid(wxGrid* printed_grid, const wxString& title);
  ~t_printout_grid() override;

  bool OnBeginDocument(int start_page, int end_page) override;
  bool HasPage(int page) override;
  // Draws page 1 .. page_count; false without drawing when there is no page or no context.
  bool OnPrintPage(int page) override;
  // Always sets all four numbers: 1 to the page count, every page selected; a grid
  // without text gives 1 to 1 with no page to print. Without a usable context the pages
  // are counted on the printout's page size when known, else on the stand-in page, in
  // screen pixels.
  void GetPageInfo(int* min_page, int* max_page, int* first_selected, int* last_selected) override;

  // Draws rows first_row .. last_drawn of one page. bottom is the page's lowest row edge
  // in device units at the given scale; margin is the page margin in device units.
  void draw_page(wxGrid* printed_grid, wxDC* dc, int bottom, int first_row, int last_drawn,
                 double scale, double margin);

 private:
  struct t_page_frame {
    double scale;   // device pixels per screen pixel
    double margin;  // device units on every side
    int start;      // y of the first row: below the column labels
    double limit;   // rows end above this
  };
  // Sets the grid's font on the context and measures the page; false without a usable
  // context.
  bool prepare_frame(t_page_frame* frame);
  // The page measured in screen pixels, for counting pages before there is a context.
  void stand_in_frame(t_page_frame* frame);
  int count_pages(const t_page_frame& frame, int last) const;
  // last_row, unless the grid has lost rows since the printout was made: no row past the
  // grid's end is ever measured or drawn.
  int last_printed_row() const;
  int scaled_row_height(int row, double scale) const;
};

// Whether every cell of the row is empty once trailing white space is removed. Cells drawn
// as check boxes are not looked at, so a row holding only a ticked "Use it" counts as
// empty. A grid without a table has only empty rows.
bool is_grid_row_empty(wxGrid* grid, int row);

// After a print job that did not succeed: a printer error, as opposed to a cancellation,
// goes to the toolkit's error log.
void log_print_failure(wxPrinterError error);
