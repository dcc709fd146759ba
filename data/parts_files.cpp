#include "data/parts_files.h"

#include <new>
#include <string>
#include <vector>

#include "data/csv_columns.h"
#include "data/csv_line_reader.h"
#include "data/parts.h"
#include "data/record_files.h"
#include "texts/ui_texts.h"

// ---- parts documents ----

bool t_parts::save_linear_file(const char* path) {
  return save_record_document(*this, path, "parts", t_row_kind::linear);
}

bool t_parts::save_rectangular_file(const char* path) {
  return save_record_document(*this, path, "parts", t_row_kind::rectangular);
}

bool t_parts::save_true_shape_file(const char* path) {
  return save_record_document(*this, path, "parts", t_row_kind::true_shape);
}

bool t_parts::load_file(const char* path) {
  if (!load_record_document(*this, path, "parts")) return false;
  // Only a list that really came from the file is marked unchanged, so a failed load
  // never hides unsaved edits.
  clean = 1;
  return true;
}

// ---- parts CSV ----

namespace {

using t_csv_fields = std::vector<std::string>;

// The sheet layout as written, with its header: the fifth column is the grain direction.
constexpr t_csv_column<t_part> k_sheet_columns[] = {
    csv_column<t_part, &t_part::length>(txt_length),
    csv_column<t_part, &t_part::width>(txt_width),
    csv_column<t_part, &t_part::quantity>(txt_quantity),
    csv_column<t_part, &t_part::material>(txt_material),
    csv_column<t_part, &t_part::grain>(txt_texture),
    csv_column<t_part, &t_part::label>(txt_label),
    csv_column<t_part, &t_part::edge_band, &t_edge_band_sides::top_name>(txt_edge_bands),
    csv_column<t_part, &t_part::edge_band, &t_edge_band_sides::left_name>(txt_edge_bands),
    csv_column<t_part, &t_part::edge_band, &t_edge_band_sides::bottom_name>(txt_edge_bands),
    csv_column<t_part, &t_part::edge_band, &t_edge_band_sides::right_name>(txt_edge_bands),
    csv_column<t_part, &t_part::grinding, &t_grinding::top_thick>(txt_grinding),
    csv_column<t_part, &t_part::grinding, &t_grinding::left_thick>(txt_grinding),
    csv_column<t_part, &t_part::grinding, &t_grinding::bottom_thick>(txt_grinding),
    csv_column<t_part, &t_part::grinding, &t_grinding::right_thick>(txt_grinding),
    csv_column<t_part, &t_part::customer>(txt_customer),
};

// The sheet layout as read: as written, but the fifth column is read as the rotation flag
// and there is no header to skip.
constexpr t_csv_column<t_part> k_sheet_read_columns[] = {
    k_sheet_columns[0],
    k_sheet_columns[1],
    k_sheet_columns[2],
    k_sheet_columns[3],
    csv_column<t_part, &t_part::allow_rotation>(),
    k_sheet_columns[5],
    k_sheet_columns[6],
    k_sheet_columns[7],
    k_sheet_columns[8],
    k_sheet_columns[9],
    k_sheet_columns[10],
    k_sheet_columns[11],
    k_sheet_columns[12],
    k_sheet_columns[13],
    k_sheet_columns[14],
};

constexpr t_csv_column<t_part> k_true_shape_columns[] = {
    csv_column<t_part, &t_part::length>(),        csv_column<t_part, &t_part::width>(),
    csv_column<t_part, &t_part::quantity>(),      csv_column<t_part, &t_part::material>(),
    csv_column<t_part, &t_part::rotation_step>(), csv_column<t_part, &t_part::allow_mirror>(),
    csv_column<t_part, &t_part::label>(),         csv_column<t_part, &t_part::customer>(),
    csv_column<t_part, &t_part::color>(),
};

// Replaces the parts by one per record of the file, each filled from the record's fields
// (as many as it has) by the columns. False, and the list unchanged, when the file cannot
// be opened, a quoted field in it is never closed (the file's rest would be lost in that
// field) or memory runs out.
template <size_t n>
bool import_parts_csv(t_parts& parts, const char* path, char separator,
                      const t_csv_column<t_part> (&columns)[n]) {
  t_csv_line_reader reader(path, separator);
  if (!reader.is_open()) return false;
  const int records = reader.count_records();
  if (reader.open_quote_found()) return false;
  t_part* fresh = records > 0 ? new (std::nothrow) t_part[records] : nullptr;
  if (records > 0 && !fresh) return false;
  int32_t n_read = 0;
  t_csv_fields fields;
  while (n_read < records && reader.next_record(fields))
    read_csv_fields(fresh[n_read++], fields, columns);
  delete[] parts.items;
  parts.items = fresh;
  parts.count = n_read;
  parts.capacity = records;
  return true;
}

}  // namespace

bool t_parts::export_linear_csv(const char* path, char separator) const {
  return export_csv_rows(items, count, path, separator, k_linear_part_columns,
                         t_csv_line_end::separator);
}

bool t_parts::import_linear_csv(const char* path, char separator) {
  return import_parts_csv(*this, path, separator, k_linear_part_columns);
}

bool t_parts::import_csv(const char* path, char separator) {
  return import_parts_csv(*this, path, separator, k_sheet_read_columns);
}

bool t_parts::export_csv(const char* path, char separator) const {
  return export_csv_rows(items, count, path, separator, k_sheet_columns, t_csv_line_end::bare);
}

bool t_parts::export_size_csv(const char* path, char separator) const {
  return export_record_sizes_csv(*this, path, separator);
}

bool t_parts::export_true_shape_csv(const char* path, char separator) const {
  return export_csv_rows(items, count, path, separator, k_true_shape_columns,
                         t_csv_line_end::separator);
}

bool t_parts::import_size_csv(const char* path, char separator) {
  return import_record_sizes_csv(*this, path, separator);
}
