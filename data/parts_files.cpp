#include "data/parts_files.h"

#include <pugixml.hpp>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/atomic_file.h"
#include "core/csv_field.h"
#include "core/xml_values.h"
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

// An angle field: an empty or unreadable field keeps the square cut.
double csv_angle(const std::string& text) {
  char* end = nullptr;
  const double value = strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(value)) return 90.0;
  return value;
}

// Replaces the parts by one per record of the file, each filled from the record's
// fields (as many as it has) by fill. False, and the list unchanged, when the file
// cannot be opened or memory runs out.
template <typename t_fill>
bool import_parts_csv(t_parts& parts, const char* path, char separator, t_fill fill) {
  t_csv_line_reader reader(path, separator);
  if (!reader.is_open()) return false;
  const int records = reader.count_records();
  t_part* fresh = records > 0 ? new (std::nothrow) t_part[records] : nullptr;
  if (records > 0 && !fresh) return false;
  int32_t n = 0;
  t_csv_fields fields;
  while (n < records && reader.next_record(fields)) fill(fresh[n++], fields);
  delete[] parts.items;
  parts.items = fresh;
  parts.count = n;
  parts.capacity = records;
  return true;
}

}  // namespace

bool t_parts::export_linear_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  for (int i = 0; i < count; ++i) {
    const t_part& part = items[i];
    write_csv_size(file, part.length);
    fprintf(file, "%c%d%c", separator, part.quantity, separator);
    write_csv_size(file, part.width);
    fprintf(file, "%c%s%c%s%c", separator, text_field(part.material, separator).c_str(), separator,
            text_field(part.label, separator).c_str(), separator);
    fprintf(file, "%lf%c%lf%c%s%c\n", part.angle_1, separator, part.angle_2, separator,
            text_field(part.customer, separator).c_str(), separator);
  }
  return out.commit();
}

bool t_parts::import_linear_csv(const char* path, char separator) {
  return import_parts_csv(*this, path, separator, [](t_part& part, const t_csv_fields& fields) {
    const size_t k = fields.size();
    if (k > 0) part.length = csv_size(fields[0]);
    if (k > 1) part.quantity = int_from_text(fields[1].c_str());
    if (k > 2) part.width = csv_size(fields[2]);
    if (k > 3) part.material = fields[3].c_str();
    if (k > 4) part.label = fields[4].c_str();
    if (k > 5) part.angle_1 = csv_angle(fields[5]);
    if (k > 6) part.angle_2 = csv_angle(fields[6]);
    if (k > 7) part.customer = fields[7].c_str();
  });
}

bool t_parts::import_csv(const char* path, char separator) {
  return import_parts_csv(*this, path, separator, [](t_part& part, const t_csv_fields& fields) {
    const size_t k = fields.size();
    if (k > 0) part.length = csv_size(fields[0]);
    if (k > 1) part.width = csv_size(fields[1]);
    if (k > 2) part.quantity = int_from_text(fields[2].c_str());
    if (k > 3) part.material = fields[3].c_str();
    if (k > 4) part.allow_rotation = int_from_text(fields[4].c_str()) > 0 ? 1 : 0;
    if (k > 5) part.label = fields[5].c_str();
    if (k > 6) part.edge_band.top_name = fields[6].c_str();
    if (k > 7) part.edge_band.left_name = fields[7].c_str();
    if (k > 8) part.edge_band.bottom_name = fields[8].c_str();
    if (k > 9) part.edge_band.right_name = fields[9].c_str();
    if (k > 10) part.grinding.top_thick = csv_size(fields[10]);
    if (k > 11) part.grinding.left_thick = csv_size(fields[11]);
    if (k > 12) part.grinding.bottom_thick = csv_size(fields[12]);
    if (k > 13) part.grinding.right_thick = csv_size(fields[13]);
    if (k > 14) part.customer = fields[14].c_str();
  });
}

bool t_parts::export_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  fputs("\xEF\xBB\xBF", file);
  const char* titles[] = {txt_length,     txt_width,      txt_quantity,   txt_material,
                          txt_texture,    txt_label,      txt_edge_bands, txt_edge_bands,
                          txt_edge_bands, txt_edge_bands, txt_grinding,   txt_grinding,
                          txt_grinding,   txt_grinding,   txt_customer};
  const int title_count = sizeof titles / sizeof titles[0];
  for (int i = 0; i < title_count; ++i) {
    if (i > 0) fputc(separator, file);
    fputs(titles[i], file);
  }
  fputc('\n', file);
  for (int i = 0; i < count; ++i) {
    const t_part& part = items[i];
    write_csv_size(file, part.length);
    fputc(separator, file);
    write_csv_size(file, part.width);
    fprintf(file, "%c%d%c%s%c%d%c%s%c", separator, part.quantity, separator,
            text_field(part.material, separator).c_str(), separator, part.grain, separator,
            text_field(part.label, separator).c_str(), separator);
    for (const t_string* band : {&part.edge_band.top_name, &part.edge_band.left_name,
                                 &part.edge_band.bottom_name, &part.edge_band.right_name})
      fprintf(file, "%s%c", text_field(*band, separator).c_str(), separator);
    const t_fraction* ground[] = {&part.grinding.top_thick, &part.grinding.left_thick,
                                  &part.grinding.bottom_thick, &part.grinding.right_thick};
    for (const t_fraction* thickness : ground) {
      write_csv_size(file, *thickness);
      fputc(separator, file);
    }
    fprintf(file, "%s\n", text_field(part.customer, separator).c_str());
  }
  return out.commit();
}

bool t_parts::export_size_csv(const char* path, char separator) const {
  return export_record_sizes_csv(*this, path, separator);
}

bool t_parts::export_true_shape_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  for (int i = 0; i < count; ++i) {
    const t_part& part = items[i];
    write_csv_size(file, part.length);
    fputc(separator, file);
    write_csv_size(file, part.width);
    fprintf(file, "%c%d%c%s%c%lf%c%d%c%s%c%s%c%d%c\n", separator, part.quantity, separator,
            text_field(part.material, separator).c_str(), separator, part.rotation_step, separator,
            part.allow_mirror, separator, text_field(part.label, separator).c_str(), separator,
            text_field(part.customer, separator).c_str(), separator, part.color, separator);
  }
  return out.commit();
}

bool t_parts::import_size_csv(const char* path, char separator) {
  return import_record_sizes_csv(*this, path, separator);
}
