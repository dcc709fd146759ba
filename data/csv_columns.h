// A CSV layout of the part or stock rows as a table of columns: each column a member of
// the record, or a member of one of its sub-records, with the form it is written in and
// the rule it is read by, chosen by the member's type:
//   t_fraction        its text; an empty or unreadable field reads as 0
//   int32_t           "%d"; read as the integer the text starts with (empty: 0)
//   int8_t, uint8_t   "%d"; read as 1 when that integer is above 0, else 0
//   double            "%lf"; a field that starts with no finite number keeps the value
//   t_string          in double quotes, each quote doubled, only when it holds the
//                     separator, a quote or a line break; read as it is
// One table drives a writer and, where the program reads the layout back, its reader, so
// the two keep one field order. Numbers follow the numeric locale in force.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/fraction.h"
#include "core/text.h"

// A text field of a CSV: quoted only when it holds the separator, a quote or a line break.
std::string text_field(const t_string& text, char separator);
// A size written as its text, nothing after it.
void write_csv_size(FILE* file, const t_fraction& value);
// A size field: an empty or unreadable field gives 0.
t_fraction csv_size(const std::string& text);

void write_csv_value(FILE* file, const t_fraction& value, char separator);
void write_csv_value(FILE* file, int32_t value, char separator);
void write_csv_value(FILE* file, int8_t value, char separator);
void write_csv_value(FILE* file, uint8_t value, char separator);
void write_csv_value(FILE* file, double value, char separator);
void write_csv_value(FILE* file, const t_string& value, char separator);
void read_csv_value(const std::string& text, t_fraction& value);
void read_csv_value(const std::string& text, int32_t& value);
void read_csv_value(const std::string& text, int8_t& value);
void read_csv_value(const std::string& text, uint8_t& value);
void read_csv_value(const std::string& text, double& value);
void read_csv_value(const std::string& text, t_string& value);

template <class t_record>
struct t_csv_column {
  void (*write)(FILE* file, const t_record& record, char separator);
  void (*read)(t_record& record, const std::string& text);
  const char* title;  // in the header line of a layout that has one
  // Where the column's member lies in `record`, so that a member's column can be found.
  const void* (*address)(const t_record& record);
};

// The member a column holds: record.*member, or (record.*outer).*inner.
template <auto... path>
struct t_member_path;
template <auto member>
struct t_member_path<member> {
  template <class t_record>
  static auto& of(t_record& record) {
    return record.*member;
  }
};
template <auto outer, auto inner>
struct t_member_path<outer, inner> {
  template <class t_record>
  static auto& of(t_record& record) {
    return (record.*outer).*inner;
  }
};

template <class t_record, auto... path>
constexpr t_csv_column<t_record> csv_column(const char* title = nullptr) {
  using t_path = t_member_path<path...>;
  return {
      [](FILE* file, const t_record& record, char separator) {
        write_csv_value(file, t_path::of(record), separator);
      },
      [](t_record& record, const std::string& text) { read_csv_value(text, t_path::of(record)); },
      title, [](const t_record& record) -> const void* { return &t_path::of(record); }};
}

// The position in the table of the column that holds record.*member, or -1.
template <class t_record, class t_member, size_t n>
int csv_column_index(const t_csv_column<t_record> (&columns)[n], t_member t_record::*member) {
  const t_record probe{};
  for (size_t i = 0; i < n; ++i)
    if (columns[i].address(probe) == &(probe.*member)) return static_cast<int>(i);
  return -1;
}

// Whether the last column of a line is followed by the separator, as every column
// before it is.
enum class t_csv_line_end { separator, bare };

// Writes the records, one line each, the columns in table order; a layout whose columns
// have titles starts with the UTF-8 byte-order mark and a header line of them, joined by
// the separator. The file is replaced only after a complete write.
template <class t_record, size_t n>
bool export_csv_rows(const t_record* records, int count, const char* path, char separator,
                     const t_csv_column<t_record> (&columns)[n], t_csv_line_end line_end) {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  if (columns[0].title) {
    fputs("\xEF\xBB\xBF", file);
    for (size_t i = 0; i < n; ++i) {
      if (i > 0) fputc(separator, file);
      fputs(columns[i].title, file);
    }
    fputc('\n', file);
  }
  for (int r = 0; r < count; ++r) {
    for (size_t i = 0; i < n; ++i) {
      columns[i].write(file, records[r], separator);
      if (i + 1 < n || line_end == t_csv_line_end::separator) fputc(separator, file);
    }
    fputc('\n', file);
  }
  return out.commit();
}

// Stores the fields of a line by position; fields beyond the table are ignored and
// missing ones leave the record as it was.
template <class t_record, size_t n>
void read_csv_fields(t_record& record, const std::vector<std::string>& fields,
                     const t_csv_column<t_record> (&columns)[n]) {
  for (size_t i = 0; i < n && i < fields.size(); ++i) columns[i].read(record, fields[i]);
}
