// Reading and writing the single values of the interface settings files: every value is
// the text of its own child element. The writers use "%d" and "%lf", so the caller holds
// the "C" numeric locale around a whole file; the readers never overflow on long numbers.
#pragma once
#include <cstdint>

namespace pugi {
class xml_document;
class xml_node;
}

// Parses the file at path into document; false when path is not a regular file (a folder
// or a pipe would make the parser ask for a huge buffer or wait forever) or does not
// parse.
bool load_xml_file(pugi::xml_document& document, const char* path);

// Each appends one child element named key holding the value's text; false when the
// element could not be added.
bool append_int_value(pugi::xml_node node, const char* key, int32_t value);
bool append_flag_value(pugi::xml_node node, const char* key, bool value);
bool append_double_value(pugi::xml_node node, const char* key, double value);
bool append_text_value(pugi::xml_node node, const char* key, const char* text);

// The integer a text starts with, 0 when it starts with none; values beyond the 32-bit
// range are held at its ends instead of wrapping.
int32_t int_from_text(const char* text);
// The decimal a text starts with ("C" locale set by the caller), 0 when it has none.
double double_from_text(const char* text);

// Each reads the child element named key: a present element gives its value by the rules
// of the settings files (a flag is true exactly when its integer is above 0), a missing
// one gives missing_value.
int32_t read_int_value(pugi::xml_node node, const char* key, int32_t missing_value);
bool read_flag_value(pugi::xml_node node, const char* key, bool missing_value);
double read_double_value(pugi::xml_node node, const char* key, double missing_value);
// The element's text, or null when the element is missing (an empty element gives "").
const char* read_text_value(pugi::xml_node node, const char* key);
