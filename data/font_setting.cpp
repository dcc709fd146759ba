#include "data/font_setting.h"

#include <pugixml.hpp>
#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

#include <cmath>
#include <cstring>

#include "core/xml_values.h"

namespace {
const char kDefaultFace[] = "Times New Roman";
const int32_t kDefaultPoints = 12;
// Sizes a setting may keep: text of 0 points cannot be read, and a size from a damaged
// file far beyond any screen or label font is not a choice anybody made.
const int32_t kSmallestPoints = 1;
const int32_t kLargestPoints = 1000;
// The toolkit rounds points times 1024 into an int; scaled printer fonts stay far below.
const double kLargestToolkitPoints = 100000.0;

char* copy_text(const char* text) {
  if (!text) text = "";
  const size_t length = strlen(text);
  char* copy = new char[length + 1];
  memcpy(copy, text, length + 1);
  return copy;
}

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
  if (!size_of_use(setting.size)) setting.size = kDefaultPoints;
  return true;
}

bool try_face_of(t_font& setting, const wxFont& font, const wxFont& base) {
  t_font candidate(setting);
  if (!take_face_and_size(candidate, font) || !usable(candidate, base)) return false;
  setting.assign(candidate);
  return true;
}

void take_last_resort(t_font& setting, const wxFont& base) {
  const wxFont times(kDefaultPoints, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                     false, kDefaultFace);
  if (try_face_of(setting, times, base)) return;
  // Systems without "Times New Roman": the toolkit's default family, then the first face
  // the system lists.
  const wxFont plain(kDefaultPoints, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  if (try_face_of(setting, plain, base)) return;
  const wxArrayString faces = wxFontEnumerator::GetFacenames();
  for (const wxString& face : faces) {
    t_font candidate(setting);
    candidate.set_name(face.utf8_str());
    candidate.size = kDefaultPoints;
    if (usable(candidate, base)) {
      setting.assign(candidate);
      return;
    }
  }
  // A system without any font: at least leave a complete setting.
  setting.set_name(kDefaultFace);
  setting.size = kDefaultPoints;
}
}  // namespace

t_font::t_font() : name(nullptr), size(kDefaultPoints), italic(false), bold(false) { reset(); }

t_font::t_font(const char* face, int32_t points, bool is_italic, bool is_bold)
    : name(copy_text(face ? face : kDefaultFace)), size(points), italic(is_italic), bold(is_bold) {}

t_font::t_font(const t_font& other)
    : name(copy_text(other.name)), size(other.size), italic(other.italic), bold(other.bold) {}

t_font& t_font::operator=(const t_font& other) {
  assign(other);
  return *this;
}

t_font::~t_font() { release(); }

void t_font::assign(const t_font& other) {
  if (&other == this) return;
  set_name(other.name);
  size = other.size;
  italic = other.italic;
  bold = other.bold;
}

void t_font::reset() {
  set_name(kDefaultFace);
  size = kDefaultPoints;
  italic = false;
  bold = false;
}

void t_font::release() {
  delete[] name;
  name = nullptr;
}

void t_font::set_name(const char* text) {
  // Copy first: text may point into the old face.
  char* copy = copy_text(text);
  delete[] name;
  name = copy;
}

bool t_font::save_xml(pugi::xml_node node) const {
  bool ok = append_text_value(node, "name", face());
  ok = append_int_value(node, "size", size) && ok;
  ok = append_flag_value(node, "bold", bold) && ok;
  ok = append_flag_value(node, "italic", italic) && ok;
  return ok;
}

bool t_font::load_xml(pugi::xml_node node) {
  if (const char* text = read_text_value(node, "name")) set_name(text);
  size = read_int_value(node, "size", 10);
  bold = read_flag_value(node, "bold", false);
  italic = read_flag_value(node, "italic", false);
  return true;
}

void apply_font(wxFont& font, const t_font& setting) { apply_font_sized(font, setting, setting.size); }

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
    setting.size = gui.IsOk() && size_of_use(gui.GetPointSize()) ? gui.GetPointSize() : kDefaultPoints;
  }
  if (usable(setting, gui)) return;
  setting.italic = false;
  setting.bold = false;
  if (take_face_and_size(setting, gui) && usable(setting, gui)) return;
  take_last_resort(setting, gui);
}
