/*
 * Collects the names of the elements under the root `data` of a document, other than kept, in
 * document order with duplicates dropped.
 */
#include "data/document_sections.h"

#include <pugixml.hpp>

#include <algorithm>

#include "core/xml_values.h"

std::vector<std::string> other_document_sections(const char* path, const char* kept) {
  std::vector<std::string> names;
  pugi::xml_document document;
  if (!path || !load_xml_file(document, path)) return names;
  for (pugi::xml_node section : document.child("data").children()) {
    // Comments, text and other non-element nodes are skipped.
    if (section.type() != pugi::node_element) continue;
    const std::string name = section.name();
    if (name == kept || std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
  }
  return names;
}
