/*
 * Converts single values to and from the text of child elements, and loads XML files by decoding
 * them to UTF-8 first. Loading checks for a regular file, reads all its bytes, converts them with
 * xml_text_as_utf8 and parses the result as UTF-8; load_xml_file then joins split text so that
 * readers using one text piece see all of it. Writers format with snprintf and append through
 * append_formatted. Readers find the first child named key and parse its text with int_from_text
 * or double_from_text, falling back to the caller's value when the element is absent.
 */
#include "core/xml_values.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <sys/stat.h>

#include "core/fraction.h"
#include "core/text.h"
#include "core/text_encoding.h"
#include "core/tolerance.h"
#include "core/xml_encoding.h"

namespace {
// Gives false when the child cannot be appended; otherwise gives whatever setting its text
// reports.
bool append_formatted(pugi::xml_node node, const char* key, const char* text) {
  pugi::xml_node child = node.append_child(key);
  if (!child) return false;
  return child.text().set(text);
}
}  // namespace

namespace {
// A value's text can come in pieces: split by a comment, which the parser drops, or
// partly in a CDATA section. The readers take an element's first piece alone, so an
// element that holds text alone gets its pieces joined into one.
void join_split_text(pugi::xml_node element) {
  // Any child element means mixed content, which is left untouched.
  int texts = 0;
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_element) return;
    if (is_text_node(child)) ++texts;
  }
  // With one piece or none there is nothing to join. With "1" and "2" split by a dropped comment,
  // the element ends up holding the single text "12".
  if (texts < 2) return;
  std::string joined;
  for (pugi::xml_node child : element.children())
    if (is_text_node(child)) joined += child.value();
  while (pugi::xml_node child = element.first_child()) element.remove_child(child);
  element.append_child(pugi::node_pcdata).set_value(joined.c_str());
}

bool load_xml_file_with(pugi::xml_document& document, const char* path, unsigned options,
                        t_text_decoding* decoding = nullptr) {
  if (!path || !*path) return false;
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::string bytes;
  if (!read_whole_file(path, bytes)) return false;
  try {
    std::string text;
    if (!xml_text_as_utf8(bytes, text, decoding)) return false;
    // The raw bytes are released before parsing, so they, the converted text and the parser's own
    // buffer are never held together.
    bytes.clear();
    bytes.shrink_to_fit();
    // Handed over as UTF-8 whatever the declaration names: the text is UTF-8 by now.
    return static_cast<bool>(
        document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8));
  } catch (const std::bad_alloc&) {
    // An allocation failure while converting or parsing is reported as a failed load, not thrown.
    return false;
  }
}
}  // namespace

bool is_text_node(pugi::xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Walks in pre-order: it goes down to the first child if there is one; otherwise it climbs until
// some ancestor below top has a next sibling. From the last leaf under top, it climbs to top and
// returns null.
pugi::xml_node next_node_within(pugi::xml_node node, pugi::xml_node top) {
  if (node.first_child()) return node.first_child();
  while (node && node != top && !node.next_sibling()) node = node.parent();
  return node && node != top ? node.next_sibling() : pugi::xml_node();
}

void join_split_texts(pugi::xml_document& document) {
  // The walk starts at the document node itself, which is not an element and is skipped. A joined
  // element's single new text child is then visited and passed over.
  for (pugi::xml_node node = document; node; node = next_node_within(node, document))
    if (node.type() == pugi::node_element) join_split_text(node);
}

bool load_xml_file(pugi::xml_document& document, const char* path) {
  // parse_default drops comments and instructions, which leaves text split where they stood.
  if (!load_xml_file_with(document, path, pugi::parse_default)) return false;
  try {
    // If joining runs out of memory, the document stays loaded but partly joined, and the result
    // is false.
    join_split_texts(document);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool load_whole_xml_file(pugi::xml_document& document, const char* path,
                         t_text_decoding* decoding) {
  // parse_fragment accepts content beside the root element. No joining is done here.
  return load_xml_file_with(document, path, pugi::parse_full | pugi::parse_fragment, decoding);
}

bool append_int_value(pugi::xml_node node, const char* key, int32_t value) {
  char buffer[16];
  // Sixteen bytes hold the longest int32 text, "-2147483648", with its terminator.
  snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
  return append_formatted(node, key, buffer);
}

bool append_flag_value(pugi::xml_node node, const char* key, bool value) {
  return append_formatted(node, key, value ? "1" : "0");
}

bool append_double_value(pugi::xml_node node, const char* key, double value) {
  // "%lf" of the largest double needs over three hundred digits.
  char buffer[400];
  snprintf(buffer, sizeof buffer, "%lf", value);
  return append_formatted(node, key, buffer);
}

bool xml_keeps_double(double value) {
  // NaN and infinities are refused before formatting; they never compare equal after a round trip
  // anyway.
  if (!std::isfinite(value)) return false;
  char buffer[400];
  // Example: 0.1 is written as "0.100000", and strtod reads that back as the same double, so the
  // result is true.
  snprintf(buffer, sizeof buffer, "%lf", value);
  // Written and read in the same numeric locale, the round trip is the file's.
  return strtod(buffer, nullptr) == value;
}

bool append_text_value(pugi::xml_node node, const char* key, const char* text) {
  pugi::xml_node child = node.append_child(key);
  if (!child) return false;
  // An empty text still gives an element, which reads back as an empty text.
  if (!text || !*text) return true;
  return child.text().set(text);
}

bool append_fraction_value(pugi::xml_node node, const char* key, const t_fraction& value) {
  char text[k_fraction_text_size];
  value.write_text(text, sizeof text);
  return append_formatted(node, key, text);
}

int32_t int_from_text(const char* text) {
  if (!text) return 0;
  // strtoll skips leading spaces, takes a sign and stops at the first non-digit, so "12abc" reads
  // 12. Out-of-range text gives LLONG_MAX or LLONG_MIN, which is then narrowed.
  return saturate_to_int32(strtoll(text, nullptr, 10));
}

double double_from_text(const char* text) {
  if (!text) return 0.0;
  // No finiteness check is made here, so a text such as "inf" reads as infinity.
  return strtod(text, nullptr);
}

int32_t read_int_value(pugi::xml_node node, const char* key, int32_t missing_value) {
  pugi::xml_node child = node.child(key);
  if (!child) return missing_value;
  // An element with no text gives an empty string, which reads as 0, not missing_value.
  return int_from_text(child.text().get());
}

bool read_flag_value(pugi::xml_node node, const char* key, bool missing_value) {
  pugi::xml_node child = node.child(key);
  if (!child) return missing_value;
  // Example: "2" gives true; "0", "-1" and an empty text give false.
  return int_from_text(child.text().get()) > 0;
}

double read_double_value(pugi::xml_node node, const char* key, double missing_value) {
  pugi::xml_node child = node.child(key);
  if (!child) return missing_value;
  return double_from_text(child.text().get());
}

bool read_double_if_present(pugi::xml_node node, const char* key, double& value) {
  pugi::xml_node child = node.child(key);
  if (!child) return false;
  value = double_from_text(child.text().get());
  return true;
}

const char* read_text_value(pugi::xml_node node, const char* key) {
  pugi::xml_node child = node.child(key);
  if (!child) return nullptr;
  // The pointer refers to storage owned by the document and stays valid only while the document
  // and this element do.
  return child.text().get();
}

void read_text_if_present(pugi::xml_node node, const char* key, t_string& text) {
  if (const char* value = read_text_value(node, key)) text = value;
}

void read_text_or_empty(pugi::xml_node node, const char* key, t_string& text) {
  const char* value = read_text_value(node, key);
  text = value ? value : "";
}

bool read_fraction_value(pugi::xml_node node, const char* key, t_fraction& value,
                         const t_fraction& missing_value) {
  pugi::xml_node child = node.child(key);
  if (!child) {
    value = missing_value;
    return false;
  }
  // Parse into a copy: a rejected text must not leave half-read terms behind.
  t_fraction parsed = value;
  // True is returned even when the text is refused, because the result reports presence only.
  if (parsed.from_text(child.text().get())) value = parsed;
  return true;
}

uint8_t read_digit_flag_value(pugi::xml_node node, const char* key, uint8_t empty_value,
                              uint8_t missing_value) {
  const char* text = read_text_value(node, key);
  if (!text) return missing_value;
  if (!*text) return empty_value;
  // The byte is compared as unsigned, so a non-ASCII first byte (0x80 and above) counts as set.
  return static_cast<unsigned char>(*text) > '0' ? 1 : 0;
}

int32_t read_leading_digit_value(pugi::xml_node node, const char* key, int32_t empty_value,
                                 int32_t missing_value) {
  const char* text = read_text_value(node, key);
  if (!text) return missing_value;
  if (!*text) return empty_value;
  // Example: "7" gives 7 and "12" gives 1.
  return text[0] - '0';
}

int8_t read_signed_byte_value(pugi::xml_node node, const char* key, int8_t empty_value,
                              int8_t missing_value) {
  const char* text = read_text_value(node, key);
  if (!text) return missing_value;
  if (!*text) return empty_value;
  const int32_t value = int_from_text(text);
  // The 32-bit value is clamped to a byte: "300" gives 127 and "-200" gives -128.
  if (value > INT8_MAX) return INT8_MAX;
  if (value < INT8_MIN) return INT8_MIN;
  return static_cast<int8_t>(value);
}
