// The totals the statistics show after a run: reusable leftovers, garbage waste too small
// to reuse, and per-material totals, built by the run controller from the result records.
// Each list is a t_list whose items (rows or entries) it owns; walk it from head to tail
// and read each node with item().
#pragma once
#include <cstdint>

#include "core/fraction.h"
#include "core/list.h"
#include "core/text.h"

class t_bar;
class t_board;
class t_true_shape_sheet;
class t_waste;
struct t_waste_length_index;

class t_waste_summary_row {
 public:
  t_fraction length;
  t_fraction width;  // of the rectangle; for a linear waste, the width of its bar
  int32_t count;     // equal wastes in the row
  t_string material;
  int8_t grain;  // the sheet's grain code for rectangles; 0 for linear wastes
  double total;  // length (x width) x the caller's factor

  t_waste_summary_row();
  // Sizes from a waste rectangle; count 0, grain and total left to the caller.
  explicit t_waste_summary_row(const t_waste& waste);
  t_waste_summary_row(const t_waste_summary_row& other) = default;
  t_waste_summary_row& operator=(const t_waste_summary_row& other) = default;
  // Both sizes within 1e-6, material ignoring case, same grain.
  bool operator==(const t_waste_summary_row& other) const;
};

// What both waste lists share: ownership of the rows and the search for an equal row.
class t_waste_summary_list : public t_list {
 public:
  t_waste_summary_list() = default;
  ~t_waste_summary_list();
  t_waste_summary_list(const t_waste_summary_list&) = delete;
  t_waste_summary_list& operator=(const t_waste_summary_list&) = delete;

  // Deletes every row and node.
  void clear();
  static t_waste_summary_row* item(const t_list_node* node) {
    return static_cast<t_waste_summary_row*>(t_list::item(node));
  }
  // While on, add_length finds the equal row through an index of the rows' lengths and
  // materials instead of walking the list; nothing else may add or remove rows
  // meanwhile. clear turns it off.
  void index_lengths(bool on);

 protected:
  // count is added to the row of equal sizes and material wherever it stands; otherwise a
  // new row is appended when the waste qualifies for the list.
  void add_length_if(bool qualifies, const t_fraction& length, const t_string& material, int count,
                     const t_fraction& width, double factor);
  void add_rectangle_if(bool qualifies, const t_waste& waste, const t_string& material,
                        int8_t grain, int count, double factor);

 private:
  t_waste_length_index* m_length_index = nullptr;
};

// Leftovers long (and wide) enough to reuse: at least the minimum within 1e-6.
class t_reused_waste_list : public t_waste_summary_list {
 public:
  void add_length(const t_fraction& length, const t_fraction& minimum, const t_string& material,
                  int count, const t_fraction& width, double factor);
  // A rectangle without width counts by its length alone.
  void add_rectangle(const t_waste& waste, const t_fraction& minimum, const t_string& material,
                     int8_t grain, int count, double factor);
};

// Waste below the minimum by more than 1e-6, kept for the garbage statistics.
class t_garbage_waste_list : public t_waste_summary_list {
 public:
  void add_length(const t_fraction& length, const t_fraction& minimum, const t_string& material,
                  int count, const t_fraction& width, double factor);
  void add_rectangle(const t_waste& waste, const t_fraction& minimum, const t_string& material,
                     int8_t grain, int count, double factor);
};

// Totals of one material (and, for bars, one width), every result weighted by its quantity.
class t_material_statistics {
 public:
  t_string material;
  t_fraction utilized;      // pieces' length / covered area
  t_fraction reused_waste;  // waste minus garbage waste
  t_fraction garbage_waste;
  t_fraction stock_used;  // bar length / sheet area
  t_fraction cut_length;  // rectangular boards only
  t_fraction width;       // the bars' width, part of the key for bars
  double cost;
  int32_t num_pieces;

  t_material_statistics();
  t_material_statistics& operator=(const t_material_statistics& other) = default;
  bool has_material(const t_string& name) const { return material == name; }
};

class t_material_statistics_list : public t_list {
 public:
  t_material_statistics_list() = default;
  ~t_material_statistics_list();
  t_material_statistics_list(const t_material_statistics_list&) = delete;
  t_material_statistics_list& operator=(const t_material_statistics_list&) = delete;

  void clear();
  static t_material_statistics* item(const t_list_node* node) {
    return static_cast<t_material_statistics*>(t_list::item(node));
  }
};

void add_bar_to_material_statistics(t_material_statistics_list& list, const t_bar& bar);
void add_board_to_material_statistics(t_material_statistics_list& list, const t_board& board);
// Takes away exactly what add_board_to_material_statistics adds; nothing when the board's
// material has no entry.
void subtract_board_from_material_statistics(t_material_statistics_list& list,
                                             const t_board& board);
void add_sheet_to_material_statistics(t_material_statistics_list& list,
                                      const t_true_shape_sheet& sheet);
