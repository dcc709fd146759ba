// The materials document that holds one catalogue list: root `data`, its child
// `materials` and under that the list's own section (`linear`, `rectangular`,
// `edge_bands`), written and read with the "C" numeric locale around the whole list.
#pragma once
#include <pugixml.hpp>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/xml_values.h"

// Writes the list through its save_xml; the file is replaced only after a complete write.
template <typename t_list>
bool save_materials_document(const t_list& list, const char* path, const char* section) {
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    list.save_xml(document.append_child("data").append_child("materials").append_child(section));
  }
  return save_xml_document_atomically(document, path);
}

// False, and the list unchanged, when the file does not parse or lacks the section;
// otherwise the answer of the list's load_xml.
template <typename t_list>
bool load_materials_document(t_list& list, const char* path, const char* section) {
  pugi::xml_document document;
  if (!path || !load_xml_file(document, path)) return false;
  pugi::xml_node node = document.child("data").child("materials").child(section);
  if (!node) return false;
  t_c_numeric_locale c_locale;
  return list.load_xml(node);
}
