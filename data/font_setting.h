// A stored font choice (face, points, bold, italic) and the functions that carry it to and
// from the toolkit's fonts. This is the only file of the data model that touches the
// toolkit's GUI classes; everything else keeps a t_font as plain data.
#pragma once
#include <cstdint>

class wxFont;
namespace pugi {
class xml_node;
}

class t_font {
public:
  // Face name in UTF-8, owned; empty asks for the system's GUI font (see validate_font).
  // Only release() leaves it null, and every reader treats null as empty.
  char* name;
  int32_t size;  // points
  bool italic;
  bool bold;

  t_font();
  // A null face gives "Times New Roman".
  t_font(const char* face, int32_t points, bool is_italic, bool is_bold);
  t_font(const t_font& other);
  t_font& operator=(const t_font& other);
  ~t_font();

  void assign(const t_font& other);
  // "Times New Roman", 12 points, neither bold nor italic.
  void reset();
  // Frees the face and leaves it null.
  void release();
  // Replaces the face by a copy of text (null gives the empty face).
  void set_name(const char* text);
  // The face, never null.
  const char* face() const { return name ? name : ""; }
  bool has_face() const { return name && *name; }

  // Appends name, size, bold, italic.
  bool save_xml(pugi::xml_node node) const;
  // A missing size reads as 10, missing bold or italic as false, a missing name keeps the
  // face. Always true.
  bool load_xml(pugi::xml_node node);
};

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
