// stock.xml and the other stock documents, and the stock CSV files.
#include <pugixml.hpp>

#include <new>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "data/interface_xml_values.h"
#include "data/parts_files.h"
#include "data/stock.h"
#include "texts/ui_texts.h"

namespace {

enum class t_row_kind { linear, rectangular, true_shape };

bool save_stock_document(t_stock& stock, const char* path, t_row_kind kind) {
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    pugi::xml_node rows = document.append_child("data").append_child("stock");
    switch (kind) {
      case t_row_kind::linear: stock.save_linear_rows(rows); break;
      case t_row_kind::rectangular: stock.save_rectangular_rows(rows); break;
      case t_row_kind::true_shape: stock.save_true_shape_rows(rows); break;
    }
  }
  const bool saved = path && save_xml_document_atomically(document, path);
  stock.clean = saved ? 1 : 0;
  return saved;
}

void write_size(FILE* file, const t_fraction& value) {
  char text[k_fraction_text_size];
  value.write_text(text, sizeof text);
  fputs(text, file);
}

void write_size_field(FILE* file, const t_fraction& value, char separator) {
  write_size(file, value);
  fputc(separator, file);
}

t_fraction csv_size(const std::string& text) {
  t_fraction value;
  if (!value.from_text(text.c_str())) value = t_fraction();
  return value;
}

}  // namespace

bool t_stock::save_file(const char* path) {
  return save_stock_document(*this, path, t_row_kind::rectangular);
}

bool t_stock::save_true_shape_file(const char* path) {
  return save_stock_document(*this, path, t_row_kind::true_shape);
}

bool t_stock::save_linear_file(const char* path) {
  return save_stock_document(*this, path, t_row_kind::linear);
}

bool t_stock::load_file(const char* path) {
  if (!path) return false;
  pugi::xml_document document;
  if (!document.load_file(path)) return false;
  pugi::xml_node rows = document.child("data").child("stock");
  if (!rows) return false;
  t_c_numeric_locale c_locale;
  return load_rows(rows);
}

bool t_stock::export_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  fputs("\xEF\xBB\xBF", file);
  const char* titles[] = {txt_length, txt_width, txt_quantity, txt_material,
                          txt_texture, txt_label, txt_price, txt_trim,
                          txt_trim, txt_trim, txt_trim, txt_priority};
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
    fprintf(file, "%d%c%s%c%d%c%s%c%lf%c", item.quantity, separator, item.material.c_str(),
            separator, item.grain, separator, item.label.c_str(), separator, item.price,
            separator);
    write_size_field(file, item.trim.top_thick, separator);
    write_size_field(file, item.trim.left_thick, separator);
    write_size_field(file, item.trim.bottom_thick, separator);
    write_size_field(file, item.trim.right_thick, separator);
    fprintf(file, "%d\n", item.priority);
  }
  return out.commit();
}

bool t_stock::export_size_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  for (int i = 0; i < count; ++i) {
    write_size_field(file, items[i].length, separator);
    write_size_field(file, items[i].width, separator);
    fprintf(file, "%d%c\n", items[i].quantity, separator);
  }
  return out.commit();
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
    fprintf(file, "%d%c%s%c%s%c%lf%c%d%c\n", item.quantity, separator, item.material.c_str(),
            separator, item.label.c_str(), separator, item.price, separator, item.priority,
            separator);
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
    fprintf(file, "%s%c%lf%c%s%c%d%c\n", item.material.c_str(), separator, item.price,
            separator, item.label.c_str(), separator, item.priority, separator);
  }
  return out.commit();
}

bool t_stock::import_size_csv(const char* path, char separator) {
  t_csv_line_reader reader(path);
  if (!reader.is_open()) return false;
  const int records = reader.count_records();
  t_stock_item* fresh = records > 0 ? new (std::nothrow) t_stock_item[records] : nullptr;
  if (records > 0 && !fresh) return false;
  delete[] items;
  items = fresh;
  count = 0;
  capacity = records;
  std::vector<std::string> fields;
  while (count < records && reader.next_record(separator, fields)) {
    // The size writer ends its lines with a separator; that empty fourth field is fine.
    const bool three_fields =
        fields.size() == 3 || (fields.size() == 4 && fields[3].empty());
    if (!three_fields) return false;
    t_stock_item& item = items[count++];
    item.length = csv_size(fields[0]);
    item.width = csv_size(fields[1]);
    item.quantity = int_from_text(fields[2].c_str());
  }
  return true;
}
