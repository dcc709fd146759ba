/*
 * Runs the external Python reader through a shell pipe and rebuilds records from what it prints;
 * success is the reader's zero exit status, and rows keeps any records read before a failure.
 */
#include "tests/support/spreadsheet_csv.h"

#include <cstdio>

namespace {
// Arguments go to the shell in single quotes; a quote inside one is closed, escaped and
// opened again.
std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
}  // namespace

bool read_as_spreadsheet(const std::string& path, t_csv_rows& rows, char separator) {
  rows.clear();
  const std::string command = shell_quoted(TARNWELL_PYTHON) + " -B " +
                              shell_quoted(TARNWELL_READ_CSV_SCRIPT) + " " + shell_quoted(path) +
                              " " + shell_quoted(std::string(1, separator));
  FILE* reader = popen(command.c_str(), "r");
  if (!reader) return false;
  std::vector<std::string> record(1);
  for (int c; (c = std::fgetc(reader)) != EOF;) {
    // Byte 0x1E ends a record and 0x1F starts another field; bytes after the last 0x1E are never
    // pushed, so an empty output yields no rows.
    if (c == 0x1E) {
      rows.push_back(record);
      record.assign(1, std::string());
    } else if (c == 0x1F) {
      record.emplace_back();
    } else {
      record.back() += static_cast<char>(c);
    }
  }
  return pclose(reader) == 0;
}
