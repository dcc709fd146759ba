/*
 * Each setting is stored as the text of its own child element. The append functions turn ints into
 * "%d" text, flags into "1" or "0" and doubles into "%lf" text in a stack buffer, then append the
 * child. The read functions look up the child, give back the caller's missing_value when it is
 * absent and otherwise parse its text. load_xml_file checks that the path is a regular file before
 * the parser runs.
 */
#include "data/interface_xml_values.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {
// Used by the int, flag and double writers; false when the child cannot be appended or its text
// cannot be set.
bool append_formatted(pugi::xml_node node, const char* key, const char* text) {
  pugi::xml_node child = node.append_child(key);
  if (!child) return false;
  return child.text().set(text);
}
}  // namespace

bool load_xml_file(pugi::xml_document& document, const char* path) {
  if (!path || !*path) return false;
  struct stat info;
  // stat fails for a missing path, and S_ISREG turns away folders, pipes and devices before
  // pugixml opens the file.
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return static_cast<bool>(document.load_file(path));
}

bool append_int_value(pugi::xml_node node, const char* key, int32_t value) {
  // Sixteen bytes hold the longest 32-bit text, "-2147483648", with its terminator.
  char buffer[16];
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

bool append_text_value(pugi::xml_node node, const char* key, const char* text) {
  pugi::xml_node child = node.append_child(key);
  if (!child) return false;
  // An empty text still gives an element, which reads back as an empty text.
  if (!text || !*text) return true;
  return child.text().set(text);
}

int32_t int_from_text(const char* text) {
  if (!text) return 0;
  // strtoll reads into long long, so a text beyond the 32-bit range can be clamped: "3000000000"
  // gives INT32_MAX, "12abc" gives 12 and "abc" gives 0.
  const long long value = strtoll(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

double double_from_text(const char* text) {
  if (!text) return 0.0;
  return strtod(text, nullptr);
}

int32_t read_int_value(pugi::xml_node node, const char* key, int32_t missing_value) {
  pugi::xml_node child = node.child(key);
  if (!child) return missing_value;
  return int_from_text(child.text().get());
}

bool read_flag_value(pugi::xml_node node, const char* key, bool missing_value) {
  pugi::xml_node child = node.child(key);
  if (!child) return missing_value;
  // "2" reads as true; "0", "-1" and "yes" read as false.
  return int_from_text(child.text().get()) > 0;
}

double read_double_value(pugi::xml_node node, const char* key, double missing_value) {
  pugi::xml_node child = node.child(key);
  if (!child) return missing_value;
  return double_from_text(child.text().get());
}

const char* read_text_value(pugi::xml_node node, const char* key) {
  pugi::xml_node child = node.child(key);
  if (!child) return nullptr;
  return child.text().get();
}
