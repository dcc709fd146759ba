// The technical settings dialog: the cutter thickness, the minimal useful size, the
// precision, the two waste limits of the linear optimisation and the step to which
// fractional sizes are rounded. Nothing reaches the parameters unless every field
// passes its check on OK.
#pragma once
#include <wx/dialog.h>

class wxComboBox;
class wxRadioBox;
class wxShowEvent;
class wxSlider;
class wxSpinCtrl;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class t_technical_parameters;

class t_technical_settings_vorn_window : public wxDialog {
 public:
  wxStaticText* cutter_thickness_caption;
  wxTextCtrl* cutter_thickness_field;
  wxStaticText* minimal_useful_size_caption;
  wxTextCtrl* minimal_useful_size_field;
  wxStaticText* precision_caption;
  wxTextCtrl* precision_field;
  wxStaticBox* waste_group;
  wxStaticText* waste_lower_caption;
  wxTextCtrl* waste_lower_field;  // waste_greater_equal_to
  wxStaticText* waste_upper_caption;
  wxTextCtrl* waste_upper_field;  // waste_less_equal_to
  // Three controls that neither load_parameters nor store_parameters transfer: the
  // maximum number of pieces per bar, minimise waste or cost, and the optimisation
  // level stay as technical.xml or a project document gave them.
  wxStaticText* max_pieces_caption;
  wxSpinCtrl* max_pieces_spin;
  wxRadioBox* minimize_radio;
  wxStaticBox* optimization_group;
  wxSlider* optimization_slider;
  wxStaticText* rounding_caption;
  wxComboBox* rounding_choice;  // "1/2" ... "1/32": round_to_fractional_index 0 to 4

  t_technical_settings_vorn_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                   const wxSize& size);
  ~t_technical_settings_vorn_window() override;

  // The four sizes as exact size texts, the precision as "%g", the rounding item.
  void load_parameters(const t_technical_parameters& parameters);
  // The fields into the parameters; meant to run after OK accepted them. A field that
  // does not read leaves its parameter as it was.
  void store_parameters(t_technical_parameters& parameters) const;
  // One use: load, centre, show modally, store only after OK. Returns the modal result.
  int edit_parameters(t_technical_parameters& parameters);

  // The checks of OK, every field in turn even after a failure, each failure told in a
  // box titled "Message" with the focus on the field; sizes are rewritten rounded onto
  // the step chosen now. True when all five fields passed.
  bool validate_fields();

  void set_texts();
  void on_ok_clicked(wxCommandEvent& event);
  void on_show(wxShowEvent& event);

 private:
  wxSize created_size;  // the smallest size it is shown at
};
