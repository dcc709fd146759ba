/*
 * Holds a project's header fields and creation time and moves them to and from XML children of one
 * node. The time also has a dash-separated text form. A time starts as the local clock, is written
 * as seven integer keys and is read back with 0 for any missing key. t_project_info nests the time
 * under a creation_time child beside its text fields. next_value parses the text form one value at
 * a time.
 */
#include "data/project_info.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/xml_values.h"

namespace {
// The longest value the text form holds per field.
constexpr size_t k_max_value_length = 9;

// Reads the value at *text up to its '-' and moves past the '-'. False when there is no
// '-' or the value is too long for the field.
bool next_value(const char*& text, int32_t& value) {
  // At "126-11-9-" the dash is three characters in, so the value is "126" and text moves on to
  // "11-9-".
  const char* dash = strchr(text, '-');
  // A leading minus sign belongs to the value, not to the separator.
  if (dash == text && text[0] == '-') dash = strchr(text + 1, '-');
  if (!dash) return false;
  const size_t length = static_cast<size_t>(dash - text);
  // Nine characters plus the terminator fill the buffer exactly, and nine-character text such as
  // 999999999 or -99999999 always fits int32_t after strtol. Text that strtol cannot convert reads
  // as 0.
  if (length > k_max_value_length) return false;
  char field[k_max_value_length + 1];
  memcpy(field, text, length);
  field[length] = '\0';
  value = static_cast<int32_t>(strtol(field, nullptr, 10));
  text = dash + 1;
  return true;
}
}  // namespace

t_date_time::t_date_time() {
  const time_t now = time(nullptr);
  struct tm local {};
  // localtime_r fills this local struct instead of a shared static one, and its fields are copied
  // unconverted.
  localtime_r(&now, &local);
  year = local.tm_year;
  mon = local.tm_mon;
  mday = local.tm_mday;
  hour = local.tm_hour;
  min = local.tm_min;
  sec = local.tm_sec;
  isdst = local.tm_isdst;
}

t_date_time::~t_date_time() { clear(); }

void t_date_time::clear() { year = mon = mday = hour = min = sec = isdst = 0; }

bool t_date_time::save_xml(pugi::xml_node node) const {
  append_int_value(node, "year", year);
  append_int_value(node, "mon", mon);
  append_int_value(node, "mday", mday);
  append_int_value(node, "hour", hour);
  append_int_value(node, "min", min);
  append_int_value(node, "sec", sec);
  append_int_value(node, "isdst", isdst);
  return true;
}

bool t_date_time::load_xml(pugi::xml_node node) {
  year = read_int_value(node, "year", 0);
  mon = read_int_value(node, "mon", 0);
  mday = read_int_value(node, "mday", 0);
  hour = read_int_value(node, "hour", 0);
  min = read_int_value(node, "min", 0);
  sec = read_int_value(node, "sec", 0);
  isdst = read_int_value(node, "isdst", 0);
  return true;
}

char* t_date_time::to_text() const {
  char* text = new char[100];
  // Seven values of at most 11 characters each, as in -2147483648, plus their dashes need at most
  // 84 characters, so the 100-byte buffer never truncates.
  snprintf(text, 100, "%d-%d-%d-%d-%d-%d-%d-", year, mon, mday, hour, min, sec, isdst);
  return text;
}

bool t_date_time::from_text(const char* text) {
  // A null text, or one with no dash at all, fails here before any field is touched.
  if (!text || !strchr(text, '-')) return false;
  int32_t value = 0;
  if (!next_value(text, value)) return false;
  isdst = 1;
  year = value;
  int32_t* const rest[] = {&mon, &mday, &hour, &min, &sec};
  for (int32_t* field : rest) {
    if (!next_value(text, value)) return false;
    *field = value;
  }
  // The daylight flag is optional. In "126-11-9-14-24-5-" nothing follows the sec dash, so
  // next_value fails, isdst becomes 0 and the call still succeeds.
  isdst = next_value(text, value) ? value : 0;
  return true;
}

void t_project_info::assign(const t_project_info& other) {
  if (this == &other) return;
  demand_file_name = other.demand_file_name;
  inventory_file_name = other.inventory_file_name;
  version = other.version;
  working_dir = other.working_dir;
  settings_dir = other.settings_dir;
  creation_time = other.creation_time;
  comments = other.comments;
}

bool t_project_info::save_xml(pugi::xml_node node) const {
  append_text_value(node, "demand_file_name", demand_file_name.c_str());
  append_text_value(node, "inventory_file_name", inventory_file_name.c_str());
  append_text_value(node, "version", version.c_str());
  append_text_value(node, "working_dir", working_dir.c_str());
  append_text_value(node, "settings_dir", settings_dir.c_str());
  creation_time.save_xml(node.append_child("creation_time"));
  append_text_value(node, "comments", comments.c_str());
  return true;
}

bool t_project_info::load_xml(pugi::xml_node node) {
  read_text_or_empty(node, "demand_file_name", demand_file_name);
  read_text_or_empty(node, "inventory_file_name", inventory_file_name);
  if (const char* text = read_text_value(node, "program_version"))
    version = text;
  else
    read_text_or_empty(node, "version", version);
  read_text_or_empty(node, "working_dir", working_dir);
  read_text_or_empty(node, "settings_dir", settings_dir);
  // Without the element, clear overwrites the current-time values the constructor put there.
  if (pugi::xml_node time_element = node.child("creation_time"))
    creation_time.load_xml(time_element);
  else
    creation_time.clear();
  read_text_or_empty(node, "comments", comments);
  return true;
}
