// The choice of the statistics tables the CSV report writes, and whether each block gets
// a title line. The choices are the statistics print options of the interface settings.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxShowEvent;
class t_statistics_print_options;

class t_print_statistics_options_vorn_window : public wxDialog {
 public:
  wxCheckBox* utilized_parts_check;
  wxCheckBox* utilized_stock_check;
  wxCheckBox* reused_waste_check;
  wxCheckBox* garbage_waste_check;
  wxCheckBox* materials_check;
  wxCheckBox* cuts_check;
  wxCheckBox* misc_check;
  wxCheckBox* title_check;

  t_print_statistics_options_vorn_window(wxWindow* parent, const wxString& title,
                                         const wxPoint& pos, const wxSize& size);
  ~t_print_statistics_options_vorn_window() override;

  void load_options(const t_statistics_print_options& options);
  // The eight flags of the check boxes; edge_bands, extra_components and summary stay.
  void store_options(t_statistics_print_options& options) const;
  // The catalogue texts on the check boxes, "Statistics" on the title.
  void set_texts();
  void on_show(wxShowEvent& event);
};
