#include "dialogs/toolkit_font.h"

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

#include <cmath>

namespace {
// Sizes a setting may keep: text of 0 points cannot be read, and a size from a damaged
// file far beyond any screen or label font is not a choice anybody made.
const int32_t kSmallestPoints = 1;
const int32_t kLargestPoints = 1000;
// The toolkit rounds points times 1024 into an int; scaled printer fonts stay far below.
const double kLargestToolkitPoints = 100000.0;

int toolkit_points(double points) {
  if (!(points >= kSmallestPoints)) return kSmallestPoints;  // also NaN
  if (points > kLargestToolkitPoints) return static_cast<int>(kLargestToolkitPoints);
  return static_cast<int>(points);
}

bool size_of_use(int32_t points) { return points >= kSmallestPoints && points <= kLargestPoints; }

void apply_font_sized(wxFont& font, const t_font& setting, double points) {
  font.SetStyle(wxFONTSTYLE_NORMAL);
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  font.SetPointSize(toolkit_points(points));
  font.SetUnderlined(false);
  if (setting.has_face()) {
    // An unknown face makes the font invalid; styling it further would quietly build a
    // default font and hide that the face is of no use.
    if (!font.SetFaceName(wxString::FromUTF8(setting.face())) || !font.IsOk()) return;
  }
  if (setting.bold) font.SetWeight(wxFONTWEIGHT_BOLD);
  if (setting.italic) font.SetStyle(wxFONTSTYLE_ITALIC);
}

// A setting is usable when it names a face and the toolkit builds a valid font from it.
bool usable(const t_font& setting, const wxFont& base) {
  if (!setting.has_face() || !size_of_use(setting.size)) return false;
  wxFont font(base);
  apply_font(font, setting);
  return font.IsOk();
}

// Takes face and size of a toolkit font; false when it has none to give.
bool take_face_and_size(t_font& setting, const wxFont& font) {
  if (!font.IsOk()) return false;
  const wxString face = font.GetFaceName();
  if (face.empty()) return false;
  setting.set_name(face.utf8_str());
  setting.size = font.GetPointSize();
  if (!size_of_use(setting.size)) setting.size = k_default_font_points;
  return true;
}

bool try_face_of(t_font& setting, const wxFont& font, const wxFont& base) {
  t_font candidate(setting);
  if (!take_face_and_size(candidate, font) || !usable(candidate, base)) return false;
  setting.assign(candidate);
  return true;
}

void take_last_resort(t_font& setting, const wxFont& base) {
  const wxFont times(k_default_font_points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                     wxFONTWEIGHT_NORMAL, false, k_default_font_face);
  if (try_face_of(setting, times, base)) return;
  // Systems without "Times New Roman": the toolkit's default family, then the first face
  // the system lists.
  const wxFont plain(k_default_font_points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                     wxFONTWEIGHT_NORMAL);
  if (try_face_of(setting, plain, base)) return;
  const wxArrayString faces = wxFontEnumerator::GetFacenames();
  for (const wxString& face : faces) {
    t_font candidate(setting);
    candidate.set_name(face.utf8_str());
    candidate.size = k_default_font_points;
    if (usable(candidate, base)) {
      setting.assign(candidate);
      return;
    }
  }
  // A system without any font: at least leave a complete setting.
  setting.set_name(k_default_font_face);
  setting.size = k_default_font_points;
}
}  // namespace

void apply_font(wxFont& font, const t_font& setting) {
  apply_font_sized(font, setting, setting.size);
}

void apply_font_scaled(wxFont& font, const t_font& setting, double factor) {
  // The face goes over as UTF-8 like everywhere else: it is stored that way.
  apply_font_sized(font, setting, std::trunc(setting.size * factor));
}

bool store_font(const wxFont& font, t_font& setting) {
  if (!font.IsOk()) return false;
  setting.size = font.GetPointSize();
  setting.set_name(font.GetFaceName().utf8_str());
  setting.bold = font.GetNumericWeight() == wxFONTWEIGHT_BOLD;
  setting.italic = font.GetStyle() == wxFONTSTYLE_ITALIC;
  return true;
}

void validate_font(t_font& setting) {
  validate_font_against(setting, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

void validate_font_against(t_font& setting, const wxFont& gui) {
  if (!setting.has_face()) {
    if (take_face_and_size(setting, gui) && usable(setting, gui)) return;
    take_last_resort(setting, gui);
    return;
  }
  if (!size_of_use(setting.size)) {
    setting.size =
        gui.IsOk() && size_of_use(gui.GetPointSize()) ? gui.GetPointSize() : k_default_font_points;
  }
  if (usable(setting, gui)) return;
  setting.italic = false;
  setting.bold = false;
  if (take_face_and_size(setting, gui) && usable(setting, gui)) return;
  take_last_resort(setting, gui);
}
