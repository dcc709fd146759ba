// Small builders shared by the run controller's tests: parts and stock lists written as
// tables, with every item's row index equal to its position as the grids make them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fraction.h"
#include "runs/project.h"

inline t_fraction size_of(const char* text) {
  t_fraction value;
  EXPECT_TRUE(value.from_text(text)) << text;
  return value;
}

struct PartRow {
  const char* length;
  int quantity = 1;
  const char* material = "pipe";
  const char* label = "";
  double angle_1 = 90;
  double angle_2 = 90;
  int use_it = 1;
  const char* width = "0";
};

struct StockRow {
  const char* length;
  int quantity = 1;
  const char* material = "pipe";
  double price = 0;
  int priority = 0;
  const char* label = "";
  int use_it = 1;
  const char* width = "0";
};

// Sets the fields every kind of row has alike (the row's own ones are left to the
// caller): the row index is the position and the id counts from first_id.
template <typename t_item, typename t_row>
void set_row_fields(t_item& item, const t_row& s, int i, int first_id) {
  item.length = size_of(s.length);
  item.width = size_of(s.width);
  item.quantity = s.quantity;
  item.material = s.material;
  item.label = s.label;
  item.use_it = static_cast<uint8_t>(s.use_it);
  item.row_index = i;
  item.id = first_id + i;
}

// The items of the rows for a list's set_items; fill(row, item) sets what only that kind
// of row has.
template <typename t_item, typename t_row, typename t_fill>
t_item* items_of_rows(const std::vector<t_row>& rows, int first_id, const t_fill& fill) {
  const int n = static_cast<int>(rows.size());
  t_item* items = n > 0 ? new t_item[n] : nullptr;
  for (int i = 0; i < n; ++i) {
    set_row_fields(items[i], rows[i], i, first_id);
    fill(rows[i], items[i]);
  }
  return items;
}

inline void set_parts(t_project& project, const std::vector<PartRow>& rows) {
  t_part* items = items_of_rows<t_part>(rows, 100, [](const PartRow& s, t_part& part) {
    part.angle_1 = s.angle_1;
    part.angle_2 = s.angle_2;
  });
  project.parts->set_items(items, static_cast<int>(rows.size()));
}

inline void set_stock(t_project& project, const std::vector<StockRow>& rows) {
  t_stock_item* items =
      items_of_rows<t_stock_item>(rows, 200, [](const StockRow& s, t_stock_item& item) {
        item.price = s.price;
        item.priority = s.priority;
      });
  project.stock->set_items(items, static_cast<int>(rows.size()));
}

inline void no_progress() {}

// The part and stock rows of one job put into the project.
inline void set_job(t_project& project, const std::vector<PartRow>& parts,
                    const std::vector<StockRow>& stock) {
  set_parts(project, parts);
  set_stock(project, stock);
}

// The job put into the project and run once, whole.
inline t_run_status run_job(t_project& project, const std::vector<PartRow>& parts,
                            const std::vector<StockRow>& stock) {
  set_job(project, parts, stock);
  return project.optimize(no_progress);
}

inline std::vector<t_bar*> result_bars(const t_project& project) {
  std::vector<t_bar*> out;
  for (t_list_node* node = project.bars->head; node; node = node->next)
    out.push_back(static_cast<t_bar*>(node->item));
  return out;
}

inline std::string text_of(const t_fraction& value) {
  char buffer[k_fraction_text_size];
  value.write_text(buffer, sizeof buffer);
  return buffer;
}

// Pieces placed over all result bars, each bar counted as often as it is cut.
inline long long placed_pieces(const t_project& project) {
  long long n = 0;
  for (const t_bar* bar : result_bars(project))
    n += static_cast<long long>(bar->quantity) * bar->num_pieces;
  return n;
}
