// The demand: t_part is one line of it (a piece the job needs, with sizes, quantity,
// texts, end angles, edge bands, grinding, an optional free shape and the flags the
// optimisation passes read), t_parts the counted array that holds a project's list.
// The record carries the fields of the linear, rectangular and free-shape products that
// share this data model; which of them a file holds depends on the row writer chosen,
// and the one row reader accepts rows of every kind.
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

// Values of the length_form and width_form bytes: how a size was written.
enum : uint8_t {
  k_size_form_fraction = 0,
  k_size_form_decimal = 1,
  k_size_form_integer = 2,
};

class t_part {
 public:
  uint8_t kind;  // 1 linear; 2 any other part, classified by its sizes and shape
  t_fraction length;
  t_fraction width;  // 0 for a linear part
  int32_t quantity;
  int8_t grain;           // grain direction code of the sheet product; -1 not set
  int8_t allow_rotation;  // 1 allowed, 0 not, -1 not set (read by the sheet engine)
  t_string label;
  int32_t row_index;  // position in the list or grid the part came from
  int32_t id;
  t_string material;  // the linear pass groups by it
  uint8_t use_it;     // 0: the part takes no part in a run
  t_string customer;
  t_edge_band_sides edge_band;
  double angle_1;  // cut angle at the first end, degrees
  double angle_2;
  t_grinding grinding;
  t_shape_reference shape_reference;  // optional free shape and the file it came from
  double rotation_step;               // degrees
  double* rotation_table;             // owned, rotation_count allowed angles, or null
  int32_t rotation_count;
  uint8_t allow_mirror;
  uint8_t length_form;  // k_size_form_...
  uint8_t width_form;
  int32_t color;
  uint8_t utilized_in_optimization;  // set when a piece of this part was placed

  t_part();
  t_part(const t_part& other);
  t_part& operator=(const t_part& other);
  ~t_part();
  // Deep copy of every field, the shape and the rotation table included.
  void assign(const t_part& other);
  // Exchanges the contents of two parts without copying shapes or tables.
  void swap(t_part& other);

  // Every field but kind, quantity, row_index, id and utilized_in_optimization: sizes
  // and angles within 1e-6, texts ignoring case, edge bands by their names.
  bool equals(const t_part& other) const;

  // Append the part's values as children of a `row` element; always true.
  bool save_rectangular_xml(pugi::xml_node row) const;
  bool save_true_shape_xml(pugi::xml_node row) const;
  bool save_linear_xml(pugi::xml_node row) const;
  // Reads a row of any kind; meant for a freshly constructed part. Always true.
  bool load_xml(pugi::xml_node row);

  bool has_shape() const { return shape_reference.shape != nullptr; }
  bool is_linear() const;
  bool is_rectangular() const;
  bool has_rectangular_outline() const;
  bool is_true_shape() const;
  bool is_nestable() const;

  // One rounding step onto the grid 1/count: the length and width rounded up, then the
  // four grinding thicknesses rounded down; the first value that changes ends the step
  // (true). False when nothing needed rounding, so calling it until false rounds all.
  bool round_to_fractions(int count);

  // Replaces the rotation table by a copy of count values (none for count <= 0).
  void set_rotation_table(const double* values, int count);

 private:
  bool is_rectangular_shape() const;
};

// The list's array, its clean flag and the operations it shares with the stock list
// come from t_counted_array (data/owned_arrays.h).
class t_parts : public t_counted_array<t_part> {
 public:
  // Raises the quantity of the first equal part by quantity and returns its index, or
  // appends a copy with that quantity and returns the new index; -1 when the list is
  // full.
  int add(const t_part& part, int quantity);
  // Each part takes the quantities of the later parts equal to it, which leave the list;
  // the array keeps its capacity.
  bool merge_equal();
  // Appends copies of other's parts; returns the new count, or 0 (nothing changed) when
  // other is empty.
  int append(const t_parts& other);

  // Parts documents (XML, "C" numeric locale) and CSV files (numeric locale in force);
  // see data/parts_files.h. Every writer replaces the file only after a complete write.
  bool save_linear_file(const char* path);
  bool save_rectangular_file(const char* path);
  bool save_true_shape_file(const char* path);
  bool load_file(const char* path);
  bool export_linear_csv(const char* path, char separator) const;
  bool import_linear_csv(const char* path, char separator);
  bool import_csv(const char* path, char separator);
  bool export_csv(const char* path, char separator) const;
  bool export_size_csv(const char* path, char separator) const;
  bool export_true_shape_csv(const char* path, char separator) const;
  bool import_size_csv(const char* path, char separator);

  // Stable in-place sorts; clean is cleared when a pair was exchanged. Sizes compare
  // within 1e-6, texts byte by byte (case matters here).
  void sort_by_length_asc();
  void sort_by_length_desc();
  void sort_by_width_asc();
  void sort_by_width_desc();
  void sort_by_quantity_asc();
  void sort_by_quantity_desc();
  void sort_by_material_asc();
  void sort_by_material_desc();
  void sort_by_label_asc();
  void sort_by_label_desc();
  void sort_by_customer_asc();
  void sort_by_customer_desc();
  void sort_by_grain_asc();
  void sort_by_grain_desc();
  void sort_by_allow_rotation_asc();
  void sort_by_allow_rotation_desc();
  void sort_by_top_name_asc();
  void sort_by_top_name_desc();
  void sort_by_left_name_asc();
  void sort_by_left_name_desc();
  void sort_by_bottom_name_asc();
  void sort_by_bottom_name_desc();
  void sort_by_right_name_asc();
  void sort_by_right_name_desc();
  void sort_by_top_grinding_asc();
  void sort_by_top_grinding_desc();
  void sort_by_left_grinding_asc();
  void sort_by_left_grinding_desc();
  void sort_by_bottom_grinding_asc();
  void sort_by_bottom_grinding_desc();
  void sort_by_right_grinding_asc();
  void sort_by_right_grinding_desc();
  void sort_by_area_asc();
  void sort_by_area_desc();
};

// The sort key "area" of parts and stock items: length x width when both are above 0,
// else whichever of them is above 0, else 0.
t_fraction area_key(const t_fraction& length, const t_fraction& width);

// Sizes of a part or stock row: the box of the shape just read when there is one, else
// `height` and `width` of older files as width and length, else `length` and `width`
// (each missing giving 0; a text that does not parse keeps the value).
void read_row_sizes(pugi::xml_node row, const t_shape_reference& shape_reference,
                    t_fraction& length, t_fraction& width);

// Kind test shared by parts and stock items: the main contour of the shape is a
// four-vertex, arc-free, hole-free polygon with axis-parallel edges (within 1e-6).
bool is_axis_rectangle_shape(const t_shape& shape);
