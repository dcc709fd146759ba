// stock.xml and the other stock documents, and the stock CSV files.
#include "data/record_files.h"
#include "data/stock.h"
#include "texts/ui_texts.h"

namespace {

// All four trim columns carry the heading txt_trim, in the order top, left, bottom, right; grain
// goes under txt_texture.
constexpr t_csv_column<t_stock_item> k_stock_columns[] = {
    csv_column<t_stock_item, &t_stock_item::length>(txt_length),
    csv_column<t_stock_item, &t_stock_item::width>(txt_width),
    csv_column<t_stock_item, &t_stock_item::quantity>(txt_quantity),
    csv_column<t_stock_item, &t_stock_item::material>(txt_material),
    csv_column<t_stock_item, &t_stock_item::grain>(txt_texture),
    csv_column<t_stock_item, &t_stock_item::label>(txt_label),
    csv_column<t_stock_item, &t_stock_item::price>(txt_price),
    csv_column<t_stock_item, &t_stock_item::trim, &t_trim::top_thick>(txt_trim),
    csv_column<t_stock_item, &t_stock_item::trim, &t_trim::left_thick>(txt_trim),
    csv_column<t_stock_item, &t_stock_item::trim, &t_trim::bottom_thick>(txt_trim),
    csv_column<t_stock_item, &t_stock_item::trim, &t_trim::right_thick>(txt_trim),
    csv_column<t_stock_item, &t_stock_item::priority>(txt_priority),
};

// Built without heading texts, and with neither grain nor trims.
constexpr t_csv_column<t_stock_item> k_price_columns[] = {
    csv_column<t_stock_item, &t_stock_item::length>(),
    csv_column<t_stock_item, &t_stock_item::width>(),
    csv_column<t_stock_item, &t_stock_item::quantity>(),
    csv_column<t_stock_item, &t_stock_item::material>(),
    csv_column<t_stock_item, &t_stock_item::label>(),
    csv_column<t_stock_item, &t_stock_item::price>(),
    csv_column<t_stock_item, &t_stock_item::priority>(),
};

// The price columns again, with quantity moved to second place and price placed before label.
constexpr t_csv_column<t_stock_item> k_price_by_quantity_columns[] = {
    csv_column<t_stock_item, &t_stock_item::length>(),
    csv_column<t_stock_item, &t_stock_item::quantity>(),
    csv_column<t_stock_item, &t_stock_item::width>(),
    csv_column<t_stock_item, &t_stock_item::material>(),
    csv_column<t_stock_item, &t_stock_item::price>(),
    csv_column<t_stock_item, &t_stock_item::label>(),
    csv_column<t_stock_item, &t_stock_item::priority>(),
};

}  // namespace

bool t_stock::save_file(const char* path) {
  // The three writers differ only in row kind, which picks the fields each row holds through the
  // table's groups in data/stock.cpp: rectangular rows carry grain and trim, while linear and
  // true-shape rows do not.
  return save_record_document(*this, path, "stock", t_row_kind::rectangular);
}

bool t_stock::save_true_shape_file(const char* path) {
  return save_record_document(*this, path, "stock", t_row_kind::true_shape);
}

bool t_stock::save_linear_file(const char* path) {
  return save_record_document(*this, path, "stock", t_row_kind::linear);
}

// One reader serves rows of every kind under the root element stock; fields a row lacks take the
// reader's missing values.
bool t_stock::load_file(const char* path) { return load_record_document(*this, path, "stock"); }

bool t_stock::export_csv(const char* path, char separator) const {
  // Lines end bare here, while both price exports close each line with the separator.
  return export_csv_rows(items, count, path, separator, k_stock_columns, t_csv_line_end::bare);
}

bool t_stock::export_size_csv(const char* path, char separator) const {
  // Sizes go out and come back through the record helpers rather than a column table.
  return export_record_sizes_csv(*this, path, separator);
}

bool t_stock::export_price_csv(const char* path, char separator) const {
  return export_csv_rows(items, count, path, separator, k_price_columns, t_csv_line_end::separator);
}

bool t_stock::export_price_csv_by_quantity(const char* path, char separator) const {
  return export_csv_rows(items, count, path, separator, k_price_by_quantity_columns,
                         t_csv_line_end::separator);
}

bool t_stock::import_size_csv(const char* path, char separator) {
  return import_record_sizes_csv(*this, path, separator);
}
