// A push button that stands for one font: it shows the font as its own font and names it
// in its caption ("face, points"); a click opens the toolkit's font dialog on it.
#pragma once
#include <wx/button.h>
#include <wx/font.h>

class t_font;

class t_font_button : public wxButton {
 public:
  t_font_button(wxWindow* parent, wxWindowID id);

  // Shows the setting. A face this system cannot build leaves the button in its own font
  // and the setting's name in the caption, and chosen_font() invalid.
  void show_setting(const t_font& setting);
  // Shows a font chosen in the font dialog; an invalid font changes nothing.
  void show_font(const wxFont& font);
  // Copies the shown font into the setting; false, setting unchanged, when the button
  // holds no valid font.
  bool store_setting(t_font& setting) const;
  const wxFont& chosen_font() const { return m_font; }

  // The font dialog, modal over owner, starting from the button's font; symbol fonts
  // and effects (colour, underline, strike-through) are not offered. On OK the chosen
  // font is shown; true when it was.
  bool choose_font(wxWindow* owner);

 private:
  wxFont m_font;
};

// "face, points", the size as a whole number.
wxString describe_font(const wxFont& font);
