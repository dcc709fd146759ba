#include "engines/rectangular/rect_xml_values.h"

#include <cstdio>
#include <cstdlib>

void append_rect_int_child(pugi::xml_node parent, const char* name, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  parent.append_child(name).text().set(text);
}

void append_rect_real_child(pugi::xml_node parent, const char* name, double value) {
  // "%lf" of a huge double runs to hundreds of digits, so the buffer is sized for any value.
  char text[400];
  std::snprintf(text, sizeof text, "%lf", value);
  parent.append_child(name).text().set(text);
}

int32_t read_rect_int_child(pugi::xml_node child) {
  return std::atoi(child.text().get());
}
