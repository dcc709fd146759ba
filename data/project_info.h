// The header of a project document: the files the data set came from, the version of the
// program that wrote it, when it was made and free comments, with its time stamp record.
#pragma once
#include <cstdint>

#include "core/text.h"

namespace pugi {
class xml_node;
}

// A broken-down local time as localtime gives it.
class t_date_time {
 public:
  int32_t year;  // years since 1900
  int32_t mon;   // 0 for January
  int32_t mday;
  int32_t hour;
  int32_t min;
  int32_t sec;
  int32_t isdst;

  // The local time now.
  t_date_time();
  ~t_date_time();
  void clear();

  // The seven keys year, mon, mday, hour, min, sec, isdst as "%d".
  bool save_xml(pugi::xml_node node) const;
  // Each key by its integer, 0 when missing.
  bool load_xml(pugi::xml_node node);
  // "126-11-9-14-24-5-0-": each value followed by '-', in a new char[100] that the
  // caller releases with delete[].
  char* to_text() const;
  // Reads the values in field order, each up to its '-'. False (nothing changed) without
  // any '-'; false, keeping what was read, when a '-' is missing before sec or a value is
  // longer than nine characters.
  bool from_text(const char* text);
};

class t_project_info {
 public:
  t_string demand_file_name;
  t_string inventory_file_name;
  t_string version;
  t_string working_dir;
  t_string settings_dir;
  t_date_time creation_time;
  t_string comments;

  void assign(const t_project_info& other);
  // The seven keys as children of node (the project document's `data`).
  bool save_xml(pugi::xml_node node) const;
  // `program_version`, as other programs write it, wins over `version`; a missing
  // `creation_time` reads as the time 0.
  bool load_xml(pugi::xml_node node);
};
