/*
 * The button keeps the font it shows in m_font: show_font and choose_font set it from a valid
 * wxFont, show_setting builds one from a t_font setting, and store_setting writes m_font back into
 * a setting.
 */
#include "dialogs/font_button.h"

#include <wx/fontdata.h>
#include <wx/fontdlg.h>

#include "dialogs/toolkit_font.h"

t_font_button::t_font_button(wxWindow* parent, wxWindowID id) : wxButton(parent, id, "") {}

void t_font_button::show_setting(const t_font& setting) {
  wxFont font = *wxNORMAL_FONT;
  apply_font(font, setting);
  if (font.IsOk()) {
    show_font(font);
    return;
  }
  // Resetting m_font makes store_setting answer false afterwards. The caption falls back to the
  // setting's face and its size cut to a whole number.
  m_font = wxNullFont;
  SetFont(wxNullFont);
  SetLabel(wxString::FromUTF8(setting.face()) +
           wxString::Format(", %d", static_cast<int>(setting.size)));
  // The cached best size is dropped, so the next fit sees how wide the new caption is.
  InvalidateBestSize();
}

void t_font_button::show_font(const wxFont& font) {
  if (!font.IsOk()) return;
  m_font = font;
  SetFont(font);
  SetLabel(describe_font(font));
  InvalidateBestSize();
}

bool t_font_button::store_setting(t_font& setting) const { return store_font(m_font, setting); }

bool t_font_button::choose_font(wxWindow* owner) {
  wxFontData data;
  // The dialog starts from the button's font only when the button holds a valid one.
  if (m_font.IsOk()) data.SetInitialFont(m_font);
  data.SetAllowSymbols(false);
  data.EnableEffects(false);
  wxFontDialog dialog(owner, data);
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  if (!chosen.IsOk()) return false;
  show_font(chosen);
  return true;
}

wxString describe_font(const wxFont& font) {
  if (!font.IsOk()) return wxString();
  return font.GetFaceName() + wxString::Format(", %d", font.GetPointSize());
}
