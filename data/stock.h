// The inventory: t_stock_item is one line of it (a bar in this product, with sizes,
// quantity on hand, texts, price, priority and trims), t_stock the counted array that
// holds a project's stock list and the run controller's used-stock summaries. The list
// survives from one start to the next in stock.xml (t_stock::save_file / load_file).
#pragma once
#include <cstdint>

#include "core/fraction.h"
#include "core/shape.h"
#include "core/text.h"
#include "data/edge_bands.h"
#include "data/owned_arrays.h"

namespace pugi {
class xml_node;
}

class t_stock_item {
 public:
  uint8_t kind;  // 1 linear; 2 any other item, classified by its sizes and shape
  t_fraction length;
  t_fraction width;  // 0 for a bar
  int32_t quantity;
  int8_t grain;  // grain direction code of the sheet product; -1 not set
  t_string label;
  int32_t id;
  int32_t row_index;  // position in the list or grid the item came from
  t_string material;
  double price;  // per piece or per unit of length, as price_per_what says
  t_trim trim;
  int32_t priority;
  uint8_t use_it;  // 0: the item takes no part in a run
  t_shape_reference shape_reference;
  uint8_t length_form;  // how the length was written (k_size_form_... of data/parts.h)
  uint8_t width_form;

  t_stock_item();
  t_stock_item(const t_stock_item& other);
  t_stock_item& operator=(const t_stock_item& other);
  ~t_stock_item();
  void assign(const t_stock_item& other);
  void swap(t_stock_item& other);

  // Every field but quantity, id and row_index: sizes, price and trims within 1e-6,
  // material and label ignoring case, kind among the compared fields.
  bool equals(const t_stock_item& other) const;

  bool save_rectangular_xml(pugi::xml_node row) const;
  bool save_true_shape_xml(pugi::xml_node row) const;
  bool save_linear_xml(pugi::xml_node row) const;
  bool load_xml(pugi::xml_node row);

  bool has_shape() const { return shape_reference.shape != nullptr; }
  bool is_linear() const;
  bool is_rectangular() const;
  bool is_true_shape() const;
  bool is_nestable() const;

  // One rounding step onto the grid 1/count: length and width rounded down, then the
  // four trims rounded up; true when a value changed.
  bool round_to_fractions(int count);
};

// The list's array, its clean flag and the operations it shares with the parts list
// come from t_counted_array (data/owned_arrays.h). The used-stock summaries are given
// room first (clear, then reserve) and filled with add.
class t_stock : public t_counted_array<t_stock_item> {
 public:
  // Appends copies of other's items; always clears clean, and an empty other still
  // rebuilds the array to exactly count items.
  void append(const t_stock& other);

  // Raises the quantity of the first equal item, or copies the item into the slot after
  // the last with the given quantity; a full array grows first. Returns count.
  int add(const t_stock_item& item, int quantity);
  // The appending half of add, for callers that know no item is equal.
  int add_new(const t_stock_item& item, int quantity);

  // Sum of quantity over the items in use.
  int count_used_pieces() const;

  // stock.xml and the other stock documents (data/stock_files.cpp); writers replace the
  // file only after a complete write.
  bool save_file(const char* path);
  bool save_true_shape_file(const char* path);
  bool save_linear_file(const char* path);
  bool load_file(const char* path);

  // Stock CSV files (numeric locale in force).
  bool export_csv(const char* path, char separator) const;
  bool export_size_csv(const char* path, char separator) const;
  bool export_price_csv(const char* path, char separator) const;
  bool export_price_csv_by_quantity(const char* path, char separator) const;
  bool import_size_csv(const char* path, char separator);

  void sort_by_length_asc();
  void sort_by_length_desc();
  void sort_by_width_asc();
  void sort_by_width_desc();
  void sort_by_top_trim_asc();
  void sort_by_top_trim_desc();
  void sort_by_left_trim_asc();
  void sort_by_left_trim_desc();
  void sort_by_right_trim_asc();
  void sort_by_right_trim_desc();
  void sort_by_bottom_trim_asc();
  void sort_by_bottom_trim_desc();
  void sort_by_priority_asc();
  void sort_by_priority_desc();
  void sort_by_quantity_asc();
  void sort_by_quantity_desc();
  void sort_by_material_asc();
  void sort_by_material_desc();
  void sort_by_label_asc();
  void sort_by_label_desc();
  void sort_by_price_asc();
  void sort_by_price_desc();
  void sort_by_area_asc();
  void sort_by_area_desc();
  void sort_by_grain_asc();
  void sort_by_grain_desc();
};
