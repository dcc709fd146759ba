// The adhesive labels printout: one label per piece of the parts list, laid out on pages
// of rows x columns labels, for printing and for the print preview.
//
// The printout keeps its own copy of the parts and of the label settings, taken when it
// is made: a preview stays open while the user goes on working, and later runs or label
// commands rebuild the project's list and edit the settings it came from.
#pragma once
#include <wx/datetime.h>
#include <wx/print.h>
#include <wx/string.h>

#include <vector>

#include "data/label_print_settings.h"
#include "data/parts.h"

class t_interface_file;

// How many labels the parts give: the sum of the quantities of every part, whatever its
// kind or "Use it" flag; a quantity below 0 gives none.
int count_adhesive_labels(const t_parts& parts);

// One line of text on a page, at its top left corner in device units.
struct t_label_line {
  int x;
  int y;
  wxString text;
};

// The lines of page (from 1) of the labels of parts on a page of width x height device
// units, each line line_height high; date is the text of the date line.
std::vector<t_label_line> layout_label_page(const t_parts& parts,
                                            const t_label_print_settings& settings, int page,
                                            int width, int height, int line_height,
                                            const wxString& date);

class t_printout_adhesive_labels : public wxPrintout {
 public:
  t_interface_file* interface_file;  // not owned; gave the label settings
  t_parts parts;                     // a copy of the list it was made for
  int page_count;
  int label_count;
  t_label_print_settings settings;  // a copy of the file's demand_labels
  int screen_ppi_x;                 // the screen's resolution, which fonts are sized for

  // parts: the list to print; interface_file: holds the label settings (demand_labels);
  // screen_ppi_x: the screen's horizontal pixels per inch, measured by the main window.
  t_printout_adhesive_labels(const t_parts& printed_parts, t_interface_file* file,
                             const wxString& title, int screen_resolution_x);
  ~t_printout_adhesive_labels() override;

  bool OnBeginDocument(int start_page, int end_page) override;
  bool HasPage(int page) override;
  // Draws the page's labels; false without a device context.
  bool OnPrintPage(int page) override;
  void GetPageInfo(int* min_page, int* max_page, int* first_selected, int* last_selected) override;

  // The date as the locale writes it ("%x"), in local time.
  static wxString format_date(const wxDateTime& date);
};
