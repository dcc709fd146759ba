// A name with a quantity: an extra component consumed when a solution is applied.
#pragma once
#include <pugixml.hpp>

#include "core/fraction.h"
#include "core/text.h"

class t_named_quantity {
 public:
  unsigned char valid = 0;  // set once name and quantity came from a copy or a file
  t_string name;
  t_fraction quantity;

  t_named_quantity() = default;
  t_named_quantity(const t_named_quantity& other);
  t_named_quantity& operator=(const t_named_quantity& other) { return assign(other); }
  ~t_named_quantity();
  t_named_quantity& assign(const t_named_quantity& other);

  // Names compared without regard to case; the quantity is not compared.
  bool operator==(const t_named_quantity& other) const { return name == other.name; }
  bool operator!=(const t_named_quantity& other) const { return !(*this == other); }

  bool round_quantity_up(int count) { return quantity.round_up_to(count); }
  // Appends the children "name" and "quantity". The caller sets the numeric locale.
  bool save_xml(pugi::xml_node element) const;
  // Reads "name" and "quantity" (1 when missing) and marks the record valid.
  bool load_xml(pugi::xml_node element);
};
