// A record's fields described once: key, older key, member, default and the value
// a missing key gives. One constant table of a record drives its reset, save_xml and
// load_xml, so the three cannot drift apart; the table's order is the order of writing.
//
// Each kind keeps the reading rule its files always had:
//   flag         bool, written 0 or 1, read as "the integer of the text is above 0"
//   byte_flag    uint8_t, written "%d", read as 1 exactly when the integer is above 0
//   integer      int32_t, "%d"
//   signed_byte  int8_t, "%d", read as the integer held within the byte's range; an empty
//                text reads as the missing value
//   digit_code   int8_t, written "%d", read as the digit the text starts with; any other
//                text reads as the missing value
//   digit_flag   uint8_t, written "%d", read as 1 exactly when the first character lies
//                above '0'; an empty text reads as the missing value
//   real         double, "%lf", read as the decimal the text starts with
//   finite_real  as real, but a text that is not a finite number keeps the value held
//   checked_real as real, but a text that is not a finite number reads as the missing value
//   size         t_fraction text; a text that does not parse keeps the value held
//   text         t_string, as it is
//   record       a sub-record in an element of its own, with its own reset, save_xml and
//                load_xml; a missing element keeps it
//   in_row       values a function of the field writes into the row itself and another
//                reads from it (a shape, a list held in one text)
// The tables are constant-initialised, so records built during static initialisation can
// use them.
#pragma once
#include <pugixml.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/fraction.h"
#include "core/text.h"
#include "core/xml_values.h"

enum class t_field_kind : uint8_t {
  flag,
  byte_flag,
  integer,
  signed_byte,
  digit_code,
  digit_flag,
  real,
  finite_real,
  checked_real,
  size,
  text,
  record,
  in_row
};

// What a load does with a field whose key (and older key) the element lacks.
enum class t_when_missing : uint8_t { give_value, keep };

// Whether the written form holds the field and whether a load takes it.
enum class t_field_use : uint8_t { read_and_write, write_only, read_only };

// Every group of a save: a field of a group is written only when the save asks for it.
constexpr unsigned k_all_field_groups = ~0u;

template <class t_record>
struct t_field {
  const char* key = nullptr;
  const char* older_key = nullptr;  // read when key is missing; null when there is none
  t_field_kind kind = t_field_kind::integer;
  t_field_use use = t_field_use::read_and_write;
  t_when_missing when_missing = t_when_missing::give_value;
  unsigned group = 0;  // 0: always written

  // The member, through the pointer of its kind; the others stay null.
  bool t_record::*flag = nullptr;
  uint8_t t_record::*byte_flag = nullptr;
  int32_t t_record::*integer = nullptr;
  int8_t t_record::*digit_code = nullptr;
  double t_record::*real = nullptr;
  t_fraction t_record::*size = nullptr;
  t_string t_record::*text = nullptr;
  void (*reset_record)(t_record&) = nullptr;
  bool (*save_record)(const t_record&, pugi::xml_node) = nullptr;
  bool (*load_record)(t_record&, pugi::xml_node) = nullptr;
  // Null: written whenever its group is; otherwise written only when this says so.
  using t_is_written = bool (*)(const t_record&);
  t_is_written is_written = nullptr;

  // Numbers for every numeric kind (flags 0 or 1, sizes whole numbers), texts for text.
  double default_number = 0;
  double missing_number = 0;
  const char* default_text = "";
  const char* missing_text = "";
};

// ---- building a table

// The member slot of a field, chosen by the member's type.
template <class t_record, class t_value>
constexpr void set_member(t_field<t_record>& field, t_value t_record::*member) {
  if constexpr (std::is_same_v<t_value, bool>)
    field.flag = member;
  else if constexpr (std::is_same_v<t_value, uint8_t>)
    field.byte_flag = member;
  else if constexpr (std::is_same_v<t_value, int32_t>)
    field.integer = member;
  else if constexpr (std::is_same_v<t_value, int8_t>)
    field.digit_code = member;
  else if constexpr (std::is_same_v<t_value, double>)
    field.real = member;
  else
    field.size = member;
}

// The builder of the numeric fields of one kind, whose members are of type t_value:
// flag_field(key, member, default value, missing value) and its siblings below.
template <t_field_kind kind, class t_value>
struct t_numeric_field_builder {
  template <class t_record>
  constexpr t_field<t_record> operator()(const char* key, t_value t_record::*member,
                                         double default_value, double missing_value) const {
    t_field<t_record> field;
    field.key = key;
    field.kind = kind;
    set_member(field, member);
    field.default_number = default_value;
    field.missing_number = missing_value;
    return field;
  }
};

inline constexpr t_numeric_field_builder<t_field_kind::flag, bool> flag_field{};
inline constexpr t_numeric_field_builder<t_field_kind::byte_flag, uint8_t> byte_flag_field{};
inline constexpr t_numeric_field_builder<t_field_kind::digit_flag, uint8_t> digit_flag_field{};
inline constexpr t_numeric_field_builder<t_field_kind::integer, int32_t> integer_field{};
inline constexpr t_numeric_field_builder<t_field_kind::signed_byte, int8_t> signed_byte_field{};
inline constexpr t_numeric_field_builder<t_field_kind::digit_code, int8_t> digit_code_field{};
inline constexpr t_numeric_field_builder<t_field_kind::real, double> real_field{};
inline constexpr t_numeric_field_builder<t_field_kind::finite_real, double> finite_real_field{};
inline constexpr t_numeric_field_builder<t_field_kind::checked_real, double> checked_real_field{};
inline constexpr t_numeric_field_builder<t_field_kind::size, t_fraction> size_field{};

template <class t_record>
constexpr t_field<t_record> text_field(const char* key, t_string t_record::*member,
                                       const char* default_value, const char* missing_value) {
  t_field<t_record> field;
  field.key = key;
  field.kind = t_field_kind::text;
  field.text = member;
  field.default_text = default_value;
  field.missing_text = missing_value;
  return field;
}

// Values that save writes straight into the row and load reads from it, whether or not
// the row holds key (load is always called); key names the element for the reader.
template <class t_record>
constexpr t_field<t_record> in_row_field(const char* key,
                                         bool (*save)(const t_record&, pugi::xml_node),
                                         bool (*load)(t_record&, pugi::xml_node)) {
  t_field<t_record> field;
  field.key = key;
  field.kind = t_field_kind::in_row;
  field.when_missing = t_when_missing::keep;
  field.save_record = save;
  field.load_record = load;
  return field;
}

// The sub-record a member pointer names, with its own reset, save_xml and load_xml.
template <class t_member_pointer>
struct t_sub_record_of;
template <class t_record, class t_sub_record>
struct t_sub_record_of<t_sub_record t_record::*> {
  using record = t_record;
};

// A sub-record without a reset of its own: a record field that no reset or missing
// element changes.
template <auto member>
constexpr t_field<typename t_sub_record_of<decltype(member)>::record> sub_record_field(
    const char* key) {
  using t_record = typename t_sub_record_of<decltype(member)>::record;
  t_field<t_record> field;
  field.key = key;
  field.kind = t_field_kind::record;
  field.when_missing = t_when_missing::keep;
  field.save_record = [](const t_record& record, pugi::xml_node node) {
    return (record.*member).save_xml(node);
  };
  field.load_record = [](t_record& record, pugi::xml_node node) {
    return (record.*member).load_xml(node);
  };
  return field;
}

template <auto member>
constexpr t_field<typename t_sub_record_of<decltype(member)>::record> record_field(
    const char* key) {
  using t_record = typename t_sub_record_of<decltype(member)>::record;
  t_field<t_record> field = sub_record_field<member>(key);
  field.reset_record = [](t_record& record) { (record.*member).reset(); };
  return field;
}

// A missing key leaves the value held.
template <class t_record>
constexpr t_field<t_record> kept_when_missing(t_field<t_record> field) {
  field.when_missing = t_when_missing::keep;
  return field;
}

// Files of other products or ages hold the value under older_key when key is missing.
template <class t_record>
constexpr t_field<t_record> with_older_key(t_field<t_record> field, const char* older_key) {
  field.older_key = older_key;
  return field;
}

// Written, never read: a load leaves the value held whatever the file says.
template <class t_record>
constexpr t_field<t_record> write_only(t_field<t_record> field) {
  field.use = t_field_use::write_only;
  return field;
}

// Read, never written.
template <class t_record>
constexpr t_field<t_record> read_only(t_field<t_record> field) {
  field.use = t_field_use::read_only;
  return field;
}

// Written only by a save that asks for one of the group's bits.
template <class t_record>
constexpr t_field<t_record> in_group(t_field<t_record> field, unsigned group) {
  field.group = group;
  return field;
}

// Written only when is_written says so for the record being saved.
template <class t_record>
constexpr t_field<t_record> written_when(t_field<t_record> field,
                                         typename t_field<t_record>::t_is_written is_written) {
  field.is_written = is_written;
  return field;
}

// ---- one field

template <class t_record>
void set_field_value(t_record& record, const t_field<t_record>& field, double number,
                     const char* text) {
  switch (field.kind) {
    case t_field_kind::flag:
      record.*field.flag = number != 0;
      break;
    case t_field_kind::byte_flag:
    case t_field_kind::digit_flag:
      record.*field.byte_flag = static_cast<uint8_t>(number);
      break;
    case t_field_kind::integer:
      record.*field.integer = static_cast<int32_t>(number);
      break;
    case t_field_kind::signed_byte:
    case t_field_kind::digit_code:
      record.*field.digit_code = static_cast<int8_t>(number);
      break;
    case t_field_kind::real:
    case t_field_kind::finite_real:
    case t_field_kind::checked_real:
      record.*field.real = number;
      break;
    case t_field_kind::size:
      record.*field.size = number;
      break;
    case t_field_kind::text:
      record.*field.text = text;
      break;
    case t_field_kind::record:
    case t_field_kind::in_row:
      if (field.reset_record) field.reset_record(record);
      break;
  }
}

template <class t_record>
bool save_field(pugi::xml_node node, const t_record& record, const t_field<t_record>& field) {
  const char* key = field.key;
  switch (field.kind) {
    case t_field_kind::flag:
      return append_flag_value(node, key, record.*field.flag);
    case t_field_kind::byte_flag:
    case t_field_kind::digit_flag:
      return append_int_value(node, key, record.*field.byte_flag);
    case t_field_kind::integer:
      return append_int_value(node, key, record.*field.integer);
    case t_field_kind::signed_byte:
    case t_field_kind::digit_code:
      return append_int_value(node, key, record.*field.digit_code);
    case t_field_kind::real:
    case t_field_kind::finite_real:
    case t_field_kind::checked_real:
      return append_double_value(node, key, record.*field.real);
    case t_field_kind::size:
      return append_fraction_value(node, key, record.*field.size);
    case t_field_kind::text:
      return append_text_value(node, key, (record.*field.text).c_str());
    case t_field_kind::record: {
      pugi::xml_node child = node.append_child(key);
      return child && field.save_record(record, child);
    }
    case t_field_kind::in_row:
      return field.save_record(record, node);
  }
  return false;
}

template <class t_record>
void reset_field(t_record& record, const t_field<t_record>& field) {
  set_field_value(record, field, field.default_number, field.default_text);
}

// key names a child element of node that is present.
template <class t_record>
void load_present_field(pugi::xml_node node, const char* key, t_record& record,
                        const t_field<t_record>& field) {
  switch (field.kind) {
    case t_field_kind::flag:
      record.*field.flag = read_flag_value(node, key, false);
      break;
    case t_field_kind::byte_flag:
      record.*field.byte_flag = read_flag_value(node, key, false) ? 1 : 0;
      break;
    case t_field_kind::digit_flag: {
      const auto missing = static_cast<uint8_t>(field.missing_number);
      record.*field.byte_flag = read_digit_flag_value(node, key, missing, missing);
      break;
    }
    case t_field_kind::integer:
      record.*field.integer = read_int_value(node, key, 0);
      break;
    case t_field_kind::signed_byte: {
      const auto missing = static_cast<int8_t>(field.missing_number);
      record.*field.digit_code = read_signed_byte_value(node, key, missing, missing);
      break;
    }
    case t_field_kind::digit_code: {
      const char* text = read_text_value(node, key);
      const bool digit = *text >= '0' && *text <= '9';
      record.*field.digit_code =
          digit ? static_cast<int8_t>(*text - '0') : static_cast<int8_t>(field.missing_number);
      break;
    }
    case t_field_kind::real:
      record.*field.real = read_double_value(node, key, 0);
      break;
    case t_field_kind::finite_real: {
      // A not-a-number precision would poison every comparison made with it.
      const double value = read_double_value(node, key, 0);
      if (std::isfinite(value)) record.*field.real = value;
      break;
    }
    case t_field_kind::checked_real: {
      const double value = read_double_value(node, key, 0);
      record.*field.real = std::isfinite(value) ? value : field.missing_number;
      break;
    }
    case t_field_kind::size: {
      const t_fraction unused;
      read_fraction_value(node, key, record.*field.size, unused);
      break;
    }
    case t_field_kind::text:
      record.*field.text = read_text_value(node, key);
      break;
    case t_field_kind::record:
      field.load_record(record, node.child(key));
      break;
    case t_field_kind::in_row:
      field.load_record(record, node);
      break;
  }
}

template <class t_record>
void load_field(pugi::xml_node node, t_record& record, const t_field<t_record>& field) {
  const char* key = field.key;
  if (field.kind == t_field_kind::in_row) {
    field.load_record(record, node);
    return;
  }
  if (!node.child(key) && field.older_key && node.child(field.older_key)) key = field.older_key;
  if (node.child(key))
    load_present_field(node, key, record, field);
  else if (field.when_missing == t_when_missing::give_value)
    set_field_value(record, field, field.missing_number, field.missing_text);
}

// ---- a whole table

template <class t_record, size_t n>
void reset_fields(t_record& record, const t_field<t_record> (&fields)[n]) {
  for (const auto& field : fields) reset_field(record, field);
}

// Appends every written field of the asked groups in table order; false when any element
// could not be added (the others are still written).
template <class t_record, size_t n>
bool save_fields(pugi::xml_node node, const t_record& record, const t_field<t_record> (&fields)[n],
                 unsigned groups = k_all_field_groups) {
  bool ok = true;
  for (const auto& field : fields) {
    if (field.use == t_field_use::read_only) continue;
    if (field.group != 0 && !(field.group & groups)) continue;
    if (field.is_written && !field.is_written(record)) continue;
    ok = save_field(node, record, field) && ok;
  }
  return ok;
}

// Reads every field that is read, whatever the groups; never resets first.
template <class t_record, size_t n>
void load_fields(pugi::xml_node node, t_record& record, const t_field<t_record> (&fields)[n]) {
  for (const auto& field : fields)
    if (field.use != t_field_use::write_only) load_field(node, record, field);
}

// Whether node holds the key or older key of any field the table reads.
template <class t_record, size_t n>
bool holds_any_field(pugi::xml_node node, const t_field<t_record> (&fields)[n]) {
  for (const auto& field : fields) {
    if (field.use == t_field_use::write_only) continue;
    if (node.child(field.key) || (field.older_key && node.child(field.older_key))) return true;
  }
  return false;
}
