// stock.xml and the other stock documents, and the stock CSV files.
#include <cstdio>

#include "core/atomic_file.h"
#include "data/record_files.h"
#include "data/stock.h"
#include "texts/ui_texts.h"

namespace {

void write_size_field(FILE* file, const t_fraction& value, char separator) {
  write_csv_size(file, value);
  fputc(separator, file);
}

}  // namespace

bool t_stock::save_file(const char* path) {
  return save_record_document(*this, path, "stock", t_row_kind::rectangular);
}

bool t_stock::save_true_shape_file(const char* path) {
  return save_record_document(*this, path, "stock", t_row_kind::true_shape);
}

bool t_stock::save_linear_file(const char* path) {
  return save_record_document(*this, path, "stock", t_row_kind::linear);
}

bool t_stock::load_file(const char* path) { return load_record_document(*this, path, "stock"); }

bool t_stock::export_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  fputs("\xEF\xBB\xBF", file);
  const char* titles[] = {txt_length,  txt_width, txt_quantity, txt_material,
                          txt_texture, txt_label, txt_price,    txt_trim,
                          txt_trim,    txt_trim,  txt_trim,     txt_priority};
  const int title_count = sizeof titles / sizeof titles[0];
  for (int i = 0; i < title_count; ++i) {
    if (i > 0) fputc(separator, file);
    fputs(titles[i], file);
  }
  fputc('\n', file);
  for (int i = 0; i < count; ++i) {
    const t_stock_item& item = items[i];
    write_size_field(file, item.length, separator);
    write_size_field(file, item.width, separator);
    fprintf(file, "%d%c%s%c%d%c%s%c%lf%c", item.quantity, separator,
            text_field(item.material, separator).c_str(), separator, item.grain, separator,
            text_field(item.label, separator).c_str(), separator, item.price, separator);
    write_size_field(file, item.trim.top_thick, separator);
    write_size_field(file, item.trim.left_thick, separator);
    write_size_field(file, item.trim.bottom_thick, separator);
    write_size_field(file, item.trim.right_thick, separator);
    fprintf(file, "%d\n", item.priority);
  }
  return out.commit();
}

bool t_stock::export_size_csv(const char* path, char separator) const {
  return export_record_sizes_csv(*this, path, separator);
}

bool t_stock::export_price_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  for (int i = 0; i < count; ++i) {
    const t_stock_item& item = items[i];
    write_size_field(file, item.length, separator);
    write_size_field(file, item.width, separator);
    fprintf(file, "%d%c%s%c%s%c%lf%c%d%c\n", item.quantity, separator,
            text_field(item.material, separator).c_str(), separator,
            text_field(item.label, separator).c_str(), separator, item.price, separator,
            item.priority, separator);
  }
  return out.commit();
}

bool t_stock::export_price_csv_by_quantity(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  for (int i = 0; i < count; ++i) {
    const t_stock_item& item = items[i];
    write_size_field(file, item.length, separator);
    fprintf(file, "%d%c", item.quantity, separator);
    write_size_field(file, item.width, separator);
    fprintf(file, "%s%c%lf%c%s%c%d%c\n", text_field(item.material, separator).c_str(), separator,
            item.price, separator, text_field(item.label, separator).c_str(), separator,
            item.priority, separator);
  }
  return out.commit();
}

bool t_stock::import_size_csv(const char* path, char separator) {
  return import_record_sizes_csv(*this, path, separator);
}
