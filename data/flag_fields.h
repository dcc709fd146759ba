// The flags of a row, taken from its field table, and the check that a flag's text says
// what the reader makes of it: under the first-character rule "false" reads as on and "01"
// as off, under the integer rule "yes" reads as off, and a save then writes the value read,
// not the one meant.
#pragma once
#include <pugixml.hpp>

#include <cstddef>
#include <vector>

#include "data/field_table.h"

// The value the row reader gives a record's flag from the element of that name: 0 or 1.
template <class t_record>
int read_flag_as_loaded(pugi::xml_node row, const char* name, const void* field) {
  const auto& flag = *static_cast<const t_field<t_record>*>(field);
  t_record record;
  load_present_field(row, name, record, flag);
  if (flag.kind == t_field_kind::flag) return record.*flag.flag ? 1 : 0;
  return record.*flag.byte_flag != 0 ? 1 : 0;
}

// A flag field of a row: where the reader looks, and the reader itself.
struct t_flag_field {
  const char* key = nullptr;
  const char* older_key = nullptr;  // read when key is missing; null when there is none
  const void* field = nullptr;      // the table's own field, handed to read
  int (*read)(pugi::xml_node row, const char* name, const void* field) = nullptr;
};
using t_flag_fields = std::vector<t_flag_field>;

// Every flag, byte_flag and digit_flag field the table reads, in table order. The list
// points into the table, which for rows is a constant that lives as long as the program.
template <class t_record, size_t n>
t_flag_fields flag_fields_of(const t_field<t_record> (&table)[n]) {
  t_flag_fields flags;
  for (const t_field<t_record>& field : table) {
    if (field.use == t_field_use::write_only) continue;
    if (field.kind != t_field_kind::flag && field.kind != t_field_kind::byte_flag &&
        field.kind != t_field_kind::digit_flag)
      continue;
    flags.push_back({field.key, field.older_key, &field, &read_flag_as_loaded<t_record>});
  }
  return flags;
}

// The flags of a part row (data/parts.cpp) and of a stock row (data/stock.cpp).
t_flag_fields part_flag_fields();
t_flag_fields stock_flag_fields();

// The element the reader takes the flag from: key, or the older key when key is missing;
// null when the row holds neither.
pugi::xml_node flag_element(pugi::xml_node row, const t_flag_field& flag);

// Whether the text of the flag's element, blanks around it aside, spells 0 or 1 as a plain
// decimal ("1", "01", "+1", "1.0") and the reader reads that very value. An empty or blank
// text, which reads as the rule's empty value by design, and a missing element pass.
bool flag_reads_as_spelled(pugi::xml_node row, const t_flag_field& flag);
