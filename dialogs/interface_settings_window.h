// The interface settings dialog: the language and the three interface fonts (drawings,
// printouts, grids) of an interface settings record.
#pragma once
#include <wx/dialog.h>

class wxComboBox;
class wxShowEvent;
class wxStaticBox;
class t_font_button;
class t_interface_settings;

class t_interface_settings_vorn_window : public wxDialog {
 public:
  wxComboBox* language_choice;  // read-only, the offered language names
  wxStaticBox* drawing_group;
  t_font_button* drawing_font_button;
  wxStaticBox* printing_group;
  t_font_button* printing_font_button;
  wxStaticBox* grid_group;
  t_font_button* grid_font_button;

  // settings is the program's interface settings record (not owned): each showing loads
  // from it. The dialog writes to a record only through store_settings.
  t_interface_settings_vorn_window(wxWindow* parent, t_interface_settings* settings,
                                   const wxString& title, const wxPoint& pos, const wxSize& size);
  ~t_interface_settings_vorn_window() override;

  // Selects the record's language (ignoring case; "English" when it is not offered) and
  // shows its three fonts.
  void load_settings(const t_interface_settings& settings);
  // The selected language (empty when none is selected) and the three shown fonts.
  void store_settings(t_interface_settings& settings) const;
  // One use: load from the record, centre, show modally, and store into the record only
  // when the dialog ends with wxID_OK. Returns the modal result.
  int edit_settings(t_interface_settings& settings);

  void set_texts();

  void on_show(wxShowEvent& event);
  void on_drawing_font_clicked(wxCommandEvent& event);
  void on_printing_font_clicked(wxCommandEvent& event);
  void on_grid_font_clicked(wxCommandEvent& event);

 private:
  t_interface_settings* m_settings;
  int created_width = 0;  // the width it is shown at, unless the controls need more
  // Width of the frame the window manager drew around the dialog when it was last up; a
  // hidden dialog counts no frame, and a shown one only once the manager has framed it.
  int frame_width = 0;

  // Keeps the width and takes the height the controls need, which a font change alters.
  void fit_height();
};
