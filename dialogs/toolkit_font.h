// Carries a stored font choice to and from the toolkit's fonts, and makes it usable on
// this system.
#pragma once
#include "data/font_setting.h"

class wxFont;

// Configures font from the setting, starting from a plain style and weight so that bold or
// italic left on the font do not survive. An empty face keeps the font's own face; a face
// the system cannot use leaves the font invalid (IsOk() false).
void apply_font(wxFont& font, const t_font& setting);
// The same with the point size multiplied by factor (truncated toward zero), for printers.
void apply_font_scaled(wxFont& font, const t_font& setting, double factor);
// Copies a font, as chosen in a font dialog, into the setting; false (setting unchanged)
// when the font is not valid.
bool store_font(const wxFont& font, t_font& setting);
// Makes the setting usable on this system: an empty face takes the face and size of the
// system's GUI font (keeping bold and italic); a face the system cannot use takes the same
// and loses bold and italic; when even that gives no usable font, "Times New Roman" at 12
// points, and failing that any face the system has. A size of no use (below 1 or above
// the largest font the program shows) takes the GUI font's size.
void validate_font(t_font& setting);
// The same with the given font in place of the system's GUI font: the fallbacks can be
// shown to work on a system whose GUI font is of no use.
void validate_font_against(t_font& setting, const wxFont& gui_font);
