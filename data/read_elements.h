// The elements a row reader takes from a row of a parts or stock document, by name, so
// that a check can tell what else a row holds: an element the reader does not know is
// dropped by every load and never written back.
#pragma once
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "data/field_table.h"

struct t_read_element {
  enum class t_content {
    text,      // a value: its text alone
    fields,    // a group of fields, each an element of its own
    anything,  // read whole by a reader of its own (a shape)
  };
  std::string name;
  t_content content = t_content::text;
  std::vector<t_read_element> fields;  // the group's fields
};
using t_read_elements = std::vector<t_read_element>;

// The read elements of a row of parts and of stock, older names included.
t_read_elements part_row_elements();
t_read_elements stock_row_elements();

// The element of that name, or null.
const t_read_element* find_read_element(const t_read_elements& elements, const char* name);

// Every key and older key of a field table. A group's fields are the elements its writer
// writes for a record as built, which are the ones its reader reads.
template <class t_record, size_t n>
void add_read_elements(const t_field<t_record> (&table)[n], t_read_elements& elements) {
  for (const t_field<t_record>& field : table) {
    t_read_element element;
    element.name = field.key;
    if (field.kind == t_field_kind::in_row) element.content = t_read_element::t_content::anything;
    if (field.kind == t_field_kind::record) {
      element.content = t_read_element::t_content::fields;
      pugi::xml_document scratch;
      pugi::xml_node group = scratch.append_child(field.key);
      field.save_record(t_record(), group);
      for (pugi::xml_node child : group.children())
        element.fields.push_back({child.name(), t_read_element::t_content::text, {}});
    }
    elements.push_back(element);
    if (field.older_key) elements.push_back({field.older_key, element.content, element.fields});
  }
}
