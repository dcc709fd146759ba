/*
 * Copies and XML loading mark a named quantity valid; the destructor clears the flag.
 */
#include "core/named_quantity.h"

// The copy is valid even when the source is not.
t_named_quantity::t_named_quantity(const t_named_quantity& other)
    : valid(1), name(other.name), quantity(other.quantity) {}

t_named_quantity::~t_named_quantity() { valid = 0; }

t_named_quantity& t_named_quantity::assign(const t_named_quantity& other) {
  if (&other == this) return *this;
  name = other.name;
  quantity = other.quantity;
  valid = 1;
  return *this;
}

bool t_named_quantity::save_xml(pugi::xml_node element) const {
  element.append_child("name").text().set(name.c_str());
  char text[k_fraction_text_size];
  quantity.write_text(text, sizeof text);
  element.append_child("quantity").text().set(text);
  return true;
}

bool t_named_quantity::load_xml(pugi::xml_node element) {
  pugi::xml_node name_node = element.child("name");
  // A missing name element keeps the current name.
  if (name_node) name = name_node.text().get();
  pugi::xml_node quantity_node = element.child("quantity");
  if (quantity_node) {
    // A damaged quantity keeps what could be read; the file itself still loads.
    quantity.from_text(quantity_node.text().get());
  } else {
    // A missing quantity element means a quantity of one.
    quantity = t_fraction(1);
  }
  valid = 1;
  return true;
}
