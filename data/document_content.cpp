#include "data/document_content.h"

#include <pugixml.hpp>

#include <algorithm>

#include "core/c_numeric_locale.h"
#include "core/xml_values.h"
#include "data/parts.h"
#include "data/read_elements.h"
#include "data/stock.h"

namespace {
struct t_found {
  bool comments = false;
  bool instructions = false;
  bool document_type = false;
  bool attributes = false;
  bool second_root = false;
  bool text_outside_root = false;
  bool text_between_elements = false;
  std::vector<std::string> other_sections;  // beside the lists read, each once
  std::vector<std::string> second_sections;
  std::vector<std::string> unknown_elements;
  std::vector<std::string> given_twice;
};

void add_once(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// The markup that no reader takes, anywhere within top, top included.
void find_markup(pugi::xml_node top, t_found& found) {
  for (pugi::xml_node node = top; node; node = next_node_within(node, top)) {
    switch (node.type()) {
      case pugi::node_comment:
        found.comments = true;
        break;
      case pugi::node_pi:
        found.instructions = true;
        break;
      case pugi::node_doctype:
        found.document_type = true;
        break;
      case pugi::node_element:
        if (node.first_attribute()) found.attributes = true;
        break;
      default:
        break;
    }
  }
}

// The children of an element whose children are read by name: each must be read, and
// read once; a value holds text alone.
void check_fields(pugi::xml_node element, const t_read_elements& read, t_found& found) {
  std::vector<std::string> seen;
  for (pugi::xml_node child : element.children()) {
    if (is_text_node(child)) found.text_between_elements = true;
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.name();
    const t_read_element* field = find_read_element(read, name.c_str());
    if (!field) {
      add_once(found.unknown_elements, name);
      continue;
    }
    if (std::find(seen.begin(), seen.end(), name) != seen.end())
      add_once(found.given_twice, name);
    else
      seen.push_back(name);
    switch (field->content) {
      case t_read_element::t_content::text:
        for (pugi::xml_node inner = child.first_child(); inner; inner = inner.next_sibling())
          if (inner.type() == pugi::node_element) add_once(found.unknown_elements, inner.name());
        break;
      case t_read_element::t_content::fields:
        check_fields(child, field->fields, found);
        break;
      case t_read_element::t_content::anything:
        break;
    }
  }
}

// Only the rows the grids show are looked into: the others are left out whole.
template <class t_row>
bool is_bar_row(pugi::xml_node row) {
  t_c_numeric_locale c_locale;
  t_row read;
  read.load_xml(row);
  return read.is_linear();
}

template <class t_row>
void check_section(pugi::xml_node section, const t_read_elements& read, t_found& found) {
  for (pugi::xml_node child : section.children()) {
    if (is_text_node(child)) found.text_between_elements = true;
    if (child.type() != pugi::node_element) continue;
    if (std::string(child.name()) != "row")
      add_once(found.unknown_elements, child.name());
    else if (is_bar_row<t_row>(child))
      check_fields(child, read, found);
  }
}

// The sections of that name under data: the first is read, a second is not.
template <class t_row>
void check_sections(pugi::xml_node data, const char* name, const t_read_elements& read, bool whole,
                    t_found& found) {
  bool first = true;
  for (pugi::xml_node section = data.child(name); section; section = section.next_sibling(name)) {
    // In a whole document the markup is found once for all of it.
    if (!whole) find_markup(section, found);
    if (first)
      check_section<t_row>(section, read, found);
    else
      add_once(found.second_sections, name);
    first = false;
  }
}

std::string element_names(const char* one, const char* many, const std::vector<std::string>& names,
                          const char* after) {
  std::string text = names.size() == 1 ? one : many;
  for (size_t i = 0; i < names.size(); i++) text += (i > 0 ? ", " : " ") + names[i];
  return text + after;
}

std::vector<std::string> named(const t_found& found) {
  std::vector<std::string> names;
  if (!found.other_sections.empty())
    names.push_back(element_names("the section", "the sections", found.other_sections, ""));
  if (found.comments) names.push_back("comments");
  if (found.attributes) names.push_back("attributes");
  if (!found.unknown_elements.empty())
    names.push_back(element_names("the element", "the elements", found.unknown_elements, ""));
  for (const std::string& section : found.second_sections)
    names.push_back("a second " + section + " section");
  if (!found.given_twice.empty())
    names.push_back(
        element_names("the element", "the elements", found.given_twice, " given twice in one row"));
  if (found.second_root) names.push_back("a second root element");
  if (found.text_outside_root) names.push_back("text outside the root element");
  if (found.text_between_elements) names.push_back("text between the elements");
  if (found.instructions) names.push_back("processing instructions");
  if (found.document_type) names.push_back("a document type declaration");
  return names;
}
}  // namespace

std::vector<std::string> document_content_left_out(const char* path, t_document_lists lists,
                                                   bool whole) {
  pugi::xml_document document;
  if (!path || !load_whole_xml_file(document, path)) return {};
  pugi::xml_node data = document.child("data");
  if (!data) return {};
  t_found found;
  if (whole) {
    find_markup(document, found);
    int roots = 0;
    for (pugi::xml_node child : document.children()) {
      if (child.type() == pugi::node_element) ++roots;
      if (is_text_node(child)) found.text_outside_root = true;
    }
    found.second_root = roots > 1;
    for (pugi::xml_node child : data.children()) {
      if (is_text_node(child)) found.text_between_elements = true;
      const std::string name = child.name();
      const bool read = (lists.parts && name == "parts") || (lists.stock && name == "stock");
      if (child.type() == pugi::node_element && !read) add_once(found.other_sections, name);
    }
  }
  if (lists.parts) check_sections<t_part>(data, "parts", part_row_elements(), whole, found);
  if (lists.stock) check_sections<t_stock_item>(data, "stock", stock_row_elements(), whole, found);
  return named(found);
}
