// The files that t_parts and t_stock write and read alike: the rows document (root
// `data`, one section element, one `row` per record, "C" numeric locale) and the size CSV
// (length; width; quantity; per line, numbers in the numeric locale in force). A size CSV
// with a quoted field that is never closed is refused whole.
#pragma once
#include <pugixml.hpp>

#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/xml_values.h"
#include "data/csv_columns.h"
#include "data/csv_line_reader.h"

// Which of the three row writers a document is written with.
enum class t_row_kind { linear, rectangular, true_shape };

// Writes `data` > section with every record's row; the file is replaced only after a
// complete write. clean is set when the file was saved and cleared when it was not.
template <typename t_list>
bool save_record_document(t_list& list, const char* path, const char* section, t_row_kind kind) {
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    pugi::xml_node rows = document.append_child("data").append_child(section);
    switch (kind) {
      case t_row_kind::linear:
        list.save_linear_rows(rows);
        break;
      case t_row_kind::rectangular:
        list.save_rectangular_rows(rows);
        break;
      case t_row_kind::true_shape:
        list.save_true_shape_rows(rows);
        break;
    }
  }
  const bool saved = path && save_xml_document_atomically(document, path);
  list.clean = saved ? 1 : 0;
  return saved;
}

// Replaces the records by the rows of `data` > section; false, and the list unchanged,
// when the file does not parse or lacks the section. clean is left to the caller.
template <typename t_list>
bool load_record_document(t_list& list, const char* path, const char* section) {
  if (!path) return false;
  pugi::xml_document document;
  if (!load_xml_file(document, path)) return false;
  pugi::xml_node rows = document.child("data").child(section);
  if (!rows) return false;
  t_c_numeric_locale c_locale;
  return list.load_rows(rows);
}

// The three-column layout of parts and stock alike: length; width; quantity;
template <class t_record>
constexpr t_csv_column<t_record> k_size_columns[] = {
    csv_column<t_record, &t_record::length>(),
    csv_column<t_record, &t_record::width>(),
    csv_column<t_record, &t_record::quantity>(),
};

// One line per record, the separator ending every field.
template <typename t_list>
bool export_record_sizes_csv(const t_list& list, const char* path, char separator) {
  using t_record = std::remove_pointer_t<decltype(list.items)>;
  return export_csv_rows<t_record>(list.items, list.count, path, separator,
                                   k_size_columns<t_record>, t_csv_line_end::separator);
}

// Replaces the records by one per line of exactly three fields (the writer's empty
// fourth field after the last separator is accepted). A line of any other shape stops
// the import with false, keeping the records read before it. A file with a quoted field
// that is never closed is refused before anything is replaced: false, the list unchanged.
template <typename t_list>
bool import_record_sizes_csv(t_list& list, const char* path, char separator) {
  using t_record = std::remove_pointer_t<decltype(list.items)>;
  t_csv_line_reader reader(path, separator);
  if (!reader.is_open()) return false;
  const int records = reader.count_records();
  if (reader.open_quote_found()) return false;
  t_record* fresh = records > 0 ? new (std::nothrow) t_record[records] : nullptr;
  if (records > 0 && !fresh) return false;
  delete[] list.items;
  list.items = fresh;
  list.count = 0;
  list.capacity = records;
  std::vector<std::string> fields;
  while (list.count < records && reader.next_record(fields)) {
    const bool three_fields = fields.size() == 3 || (fields.size() == 4 && fields[3].empty());
    if (!three_fields) return false;
    read_csv_fields(list.items[list.count++], fields, k_size_columns<t_record>);
  }
  return true;
}
