// Small helpers for the engine's debug XML: each value is the text of a child element,
// formatted as the C library prints it (the caller switches the numeric locale).
#pragma once
#include <cstdint>

#include <pugixml.hpp>

void append_rect_int_child(pugi::xml_node parent, const char* name, int32_t value);
void append_rect_real_child(pugi::xml_node parent, const char* name, double value);
// atoi of the child's text; 0 for an empty or non-numeric text.
int32_t read_rect_int_child(pugi::xml_node child);
