/*
 * Owns a font's face name as a private heap copy made by copy_text, with size, bold and italic
 * held beside it. save_xml and load_xml store these four values as child elements of a node.
 */
#include "data/font_setting.h"

#include <pugixml.hpp>

#include <cstring>

#include "core/xml_values.h"

namespace {
// A null text is copied as the empty string, so the result is never null.
char* copy_text(const char* text) {
  if (!text) text = "";
  const size_t length = strlen(text);
  char* copy = new char[length + 1];
  memcpy(copy, text, length + 1);
  return copy;
}
}  // namespace

// name starts null so that the set_name inside reset has nothing to free.
t_font::t_font() : name(nullptr), size(k_default_font_points), italic(false), bold(false) {
  reset();
}

t_font::t_font(const char* face, int32_t points, bool is_italic, bool is_bold)
    : name(copy_text(face ? face : k_default_font_face)),
      size(points),
      italic(is_italic),
      bold(is_bold) {}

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
  set_name(k_default_font_face);
  size = k_default_font_points;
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
  // Each element is appended even after an earlier one fails, and ok reports whether all four were
  // added.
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
