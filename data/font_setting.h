// A stored font choice (face, points, bold, italic) as plain data; the windows carry it
// to and from the toolkit's fonts (dialogs/toolkit_font.h).
#pragma once
#include <cstdint>

namespace pugi {
class xml_node;
}

// The face and size of a reset setting, and the last resort of the toolkit's validation.
constexpr char k_default_font_face[] = "Times New Roman";
constexpr int32_t k_default_font_points = 12;

class t_font {
 public:
  // Face name in UTF-8, owned; empty asks for the system's GUI font (see validate_font
  // beside the windows). Only release() leaves it null, and every reader treats null as
  // empty.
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
