// Reading and writing single values of the program's XML files, each the text of its
// own child element: settings, parts, stock, results and the engines' debug files. The
// writers use "%d" and "%lf", so the caller holds the "C" numeric locale around a whole
// file; the readers never overflow on long numbers.
//
// Older files hold small codes and flags under several reading rules; each rule has its
// own reader and callers pick the one their file always had:
//   read_flag_value        the integer of the text is above 0 ("2" sets, "-1" clears)
//   read_digit_flag_value  the first character lies above '0' ("true" sets, "-1" clears)
//   read_leading_digit_value  the first character's digit value, unchecked ("12" reads 1)
//   read_signed_byte_value the integer of the text, held within a signed byte
#pragma once
#include <cstddef>
#include <cstdint>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi
class t_fraction;
struct t_text_decoding;
class t_string;

// Parses the file at path into document, its bytes first turned into UTF-8 as
// xml_text_as_utf8 (core/xml_encoding.h) reads them; false when path is not a regular file
// (a folder or a pipe would make the parser ask for a huge buffer or wait forever), when
// the document is in an encoding the program cannot read, or when it does not parse.
// An element whose text comes in pieces (around a comment, or partly as CDATA) holds
// them joined, so a reader gets the whole text.
bool load_xml_file(pugi::xml_document& document, const char* path);
// The same file with everything the program's documents do not use kept as the file has
// it: comments, processing instructions, the document type, and elements and text beside
// the root; texts stay in their pieces. For checks of what a document holds beyond what
// is read from it. When decoding is given, it tells what the reading shows otherwise than
// the bytes spell it (core/xml_encoding.h).
bool load_whole_xml_file(pugi::xml_document& document, const char* path,
                         t_text_decoding* decoding = nullptr);
// Joins the pieces of text of every element that holds text alone, as load_xml_file does,
// and drops the comments between them: a document loaded whole then reads as the readers
// read it. Throws std::bad_alloc when memory runs out.
void join_split_texts(pugi::xml_document& document);

// Whether node is a piece of text: plain or CDATA.
bool is_text_node(pugi::xml_node node);

// The node after node in document order among top and what lies within it, null after
// the last. A walk by it needs no recursion, so a document nested deeper than the stack
// would allow is walked all the same.
pugi::xml_node next_node_within(pugi::xml_node node, pugi::xml_node top);

// Each appends one child element named key holding the value's text; false when the
// element could not be added.
bool append_int_value(pugi::xml_node node, const char* key, int32_t value);
bool append_flag_value(pugi::xml_node node, const char* key, bool value);
bool append_double_value(pugi::xml_node node, const char* key, double value);
bool append_text_value(pugi::xml_node node, const char* key, const char* text);
bool append_fraction_value(pugi::xml_node node, const char* key, const t_fraction& value);

// Whether append_double_value keeps value as it is: "%lf" writes six decimals, so 1e-7
// would come back as 0 and 0.0000015 as 0.000002. Dialogs refuse what the file would
// change, so a number reads back as it was taken.
bool xml_keeps_double(double value);

// The integer a text starts with, 0 when it starts with none; values beyond the 32-bit
// range are held at its ends instead of wrapping.
int32_t int_from_text(const char* text);
// The decimal a text starts with ("C" locale set by the caller), 0 when it has none.
double double_from_text(const char* text);

// Each reads the child element named key: a present element gives its value by the rule
// named above, a missing one gives missing_value.
int32_t read_int_value(pugi::xml_node node, const char* key, int32_t missing_value);
bool read_flag_value(pugi::xml_node node, const char* key, bool missing_value);
double read_double_value(pugi::xml_node node, const char* key, double missing_value);

// A present element sets value and gives true; a missing one leaves value and gives
// false, for records that refuse to load without it.
bool read_double_if_present(pugi::xml_node node, const char* key, double& value);

// The element's text, or null when the element is missing (an empty element gives "").
const char* read_text_value(pugi::xml_node node, const char* key);
// A present element replaces text; a missing one keeps it.
void read_text_if_present(pugi::xml_node node, const char* key, t_string& text);
// A missing element empties text.
void read_text_or_empty(pugi::xml_node node, const char* key, t_string& text);

// A present element is parsed into value; a text that does not parse (or a blank one)
// leaves value as it was. A missing element sets missing_value. True when the element
// was present.
bool read_fraction_value(pugi::xml_node node, const char* key, t_fraction& value,
                         const t_fraction& missing_value);

// The old one-digit flags: anything whose first character lies above '0' counts as set
// ("2" and "true" give 1, never 2 or 68); a first character at or below '0' clears it;
// an empty text gives empty_value and a missing element missing_value.
uint8_t read_digit_flag_value(pugi::xml_node node, const char* key, uint8_t empty_value,
                              uint8_t missing_value);

// The old one-digit codes: the first character minus '0', unchecked, so "12" reads 1 and
// a letter gives whatever lies that far from '0'; the caller narrows it to its field. An
// empty text gives empty_value and a missing element missing_value.
int32_t read_leading_digit_value(pugi::xml_node node, const char* key, int32_t empty_value,
                                 int32_t missing_value);

// A signed byte field: the integer of the text held within -128..127; an empty text gives
// empty_value and a missing element missing_value.
int8_t read_signed_byte_value(pugi::xml_node node, const char* key, int8_t empty_value,
                              int8_t missing_value);
