/*
 * Returns the first element whose name equals the given text exactly, or null.
 */
#include "data/read_elements.h"

const t_read_element* find_read_element(const t_read_elements& elements, const char* name) {
  for (const t_read_element& element : elements)
    if (element.name == name) return &element;
  return nullptr;
}
