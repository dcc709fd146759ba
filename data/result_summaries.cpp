/*
 * Builds the result summaries: waste rows grouped by size and material, split into reused and
 * garbage lists by a minimum size, and per-material totals from bars, boards and true-shape
 * sheets. Both kinds of list own their entries and delete them in clear. A waste list can keep a
 * tolerant index over lengths for add_length_if. Adding any rectangle drops that index, and
 * index_lengths rebuilds it from the rows present at that moment. Bar totals are kept apart per
 * width, while board and sheet totals are kept per material only.
 */
#include "data/result_summaries.h"

#include <cmath>
#include <vector>

#include "core/tolerance.h"
#include "data/results.h"
#include "data/tolerant_index.h"

namespace {
constexpr double k_eps = 1e-6;

// Bars pass their width, so each material-and-width pair gets its own entry. Boards and sheets
// pass null and share one entry per material. An entry that is not found is appended, so a caller
// always gets an entry back.
t_material_statistics* find_or_append(t_material_statistics_list& list, const t_string& material,
                                      const t_fraction* width) {
  for (t_list_node* node = list.head; node; node = node->next) {
    t_material_statistics* entry = t_material_statistics_list::item(node);
    if (!entry->has_material(material)) continue;
    if (width && entry->width != *width) continue;
    return entry;
  }
  t_material_statistics* entry = new t_material_statistics;
  entry->material = material;
  if (width) entry->width = *width;
  list.append(entry);
  return entry;
}

// Unlike find_or_append it never creates an entry, so subtracting a board of an unseen material
// does nothing. When one material has several width entries, the first in list order is returned.
t_material_statistics* find_entry(t_material_statistics_list& list, const t_string& material) {
  for (t_list_node* node = list.head; node; node = node->next) {
    t_material_statistics* entry = t_material_statistics_list::item(node);
    if (entry->has_material(material)) return entry;
  }
  return nullptr;
}

// Adds quantity layouts of pieces_per_layout pieces each to a piece count (sign -1 takes
// them away). The product and the sum are worked in 64 bits and the count held within
// its 32-bit field: a huge quantity must never wrap the count round.
void add_pieces(int32_t& total, int32_t quantity, int32_t pieces_per_layout, int sign) {
  const int64_t pieces = static_cast<int64_t>(quantity) * pieces_per_layout;
  // With quantity 100000 and 50000 pieces per layout, the product is 5,000,000,000, which is past
  // 2,147,483,647, so the count stops at 2,147,483,647.
  total = saturate_to_int32(total + sign * pieces);
}

// The area is signed by the outline's direction; a sheet drawn clockwise has as much
// area as one drawn the other way.
double outline_area(const t_simple_shape& shape) {
  // A shape with a polygon is measured as that polygon even if it also has a circle; a shape with
  // neither has area 0.
  if (shape.polygon) {
    t_polygon outline(*shape.polygon);
    return std::fabs(outline.compute_area());
  }
  if (shape.circle) {
    t_circle outline(*shape.circle);
    return outline.compute_area();
  }
  return 0;
}
}  // namespace

// ---------------------------------------------------------------- rows

t_waste_summary_row::t_waste_summary_row() : count(0), grain(0), total(0) {}

// Only the size comes from the waste. The callers set material, grain, count and total afterwards.
t_waste_summary_row::t_waste_summary_row(const t_waste& waste)
    : length(waste.length), width(waste.width), count(0), grain(0), total(0) {}

// count and total play no part, so two rows of one size, material and grain are equal however many
// pieces they hold.
bool t_waste_summary_row::operator==(const t_waste_summary_row& other) const {
  return length == other.length && width == other.width && material == other.material &&
         grain == other.grain;
}

// ---------------------------------------------------------------- waste lists

struct t_waste_length_index {
  // Entries are keyed by hash_folded_text of the material and by the length as a double. A hit is
  // only a candidate, and the caller must still test exact equality.
  t_tolerant_index index;
  std::vector<t_waste_summary_row*> rows;  // in list order

  void add(t_waste_summary_row* row) {
    // The stored position is rows.size() taken just before the push, so it always indexes the row
    // added with it.
    index.add(hash_folded_text(0, row->material), row->length.to_double(),
              static_cast<int32_t>(rows.size()));
    rows.push_back(row);
  }
};

t_waste_summary_list::~t_waste_summary_list() { clear(); }

// The index is dropped before the rows it points to are deleted.
void t_waste_summary_list::clear() {
  delete m_length_index;
  m_length_index = nullptr;
  for (t_list_node* node = head; node; node = node->next) delete item(node);
  t_list::clear();
}

// Turning the index on builds it from every row in the list as it is now. Turning it off, or on
// again, first drops the old one.
void t_waste_summary_list::index_lengths(bool on) {
  delete m_length_index;
  m_length_index = nullptr;
  if (!on) return;
  m_length_index = new t_waste_length_index;
  for (t_list_node* node = head; node; node = node->next) m_length_index->add(item(node));
}

void t_waste_summary_list::add_length_if(bool qualifies, const t_fraction& length,
                                         const t_string& material, int count,
                                         const t_fraction& width, double factor) {
  // Every row is looked at: rows of other materials in between must not hide an equal
  // row, or the statistics would show one waste twice.
  if (m_length_index) {
    const std::vector<t_waste_summary_row*>& rows = m_length_index->rows;
    // The lambda applies the same exact length and material test as the loop below to the index's
    // candidates. A negative result is taken as no match.
    const int32_t equal = m_length_index->index.find_first(
        hash_folded_text(0, material), length.to_double(),
        [&](int32_t i) { return rows[i]->length == length && rows[i]->material == material; });
    // A matching row takes the count even when this waste does not qualify, because only new rows
    // are filtered. Neither width nor grain is compared, so lengths of one material merge across
    // widths.
    if (equal >= 0) {
      rows[equal]->count += count;
      return;
    }
  } else {
    for (t_list_node* node = head; node; node = node->next) {
      t_waste_summary_row* row = item(node);
      if (row->length == length && row->material == material) {
        row->count += count;
        return;
      }
    }
  }
  if (!qualifies) return;
  t_waste_summary_row* row = new t_waste_summary_row;
  row->length = length;
  row->width = width;
  row->count = count;
  row->material = material;
  row->grain = 0;
  // total is set once, from the first length and factor. Counts merged in later leave it
  // unchanged.
  row->total = length.to_double() * factor;
  append(row);
  // A new row goes into the index too, so the next equal length finds it without a rebuild.
  if (m_length_index) m_length_index->add(row);
}

void t_waste_summary_list::add_rectangle_if(bool qualifies, const t_waste& waste,
                                            const t_string& material, int8_t grain, int count,
                                            double factor) {
  // Rectangles are not in the length index: it is given up rather than left behind.
  delete m_length_index;
  m_length_index = nullptr;
  for (t_list_node* node = head; node; node = node->next) {
    t_waste_summary_row* row = item(node);
    // Grain is not compared, so rectangles of one size and material share a row and keep the grain
    // of the first.
    if (row->length == waste.length && row->width == waste.width && row->material == material) {
      row->count += count;
      return;
    }
  }
  if (!qualifies) return;
  t_waste_summary_row* row = new t_waste_summary_row(waste);
  row->count = count;
  row->material = material;
  row->grain = grain;
  // For example, 2000 × 500 × 0.001 gives a total of 1000; like a length total, it is fixed when
  // the row is made.
  row->total = waste.length.to_double() * waste.width.to_double() * factor;
  append(row);
}

void t_reused_waste_list::add_length(const t_fraction& length, const t_fraction& minimum,
                                     const t_string& material, int count, const t_fraction& width,
                                     double factor) {
  // The reused and garbage length tests differ only in length >= minimum against length < minimum.
  // A length of at least 1e-6 therefore qualifies for exactly one list, and a shorter one for
  // neither. With minimum 10, length 12 is reused and 8 is garbage.
  const bool qualifies = length >= minimum && length >= k_eps;
  add_length_if(qualifies, length, material, count, width, factor);
}

void t_reused_waste_list::add_rectangle(const t_waste& waste, const t_fraction& minimum,
                                        const t_string& material, int8_t grain, int count,
                                        double factor) {
  // A width at or below 1e-6 counts as no width, so a strip is judged by length alone. With
  // minimum 10, 12×0 and 12×12 are reused, while 12×5 is not.
  const bool qualifies =
      waste.length >= minimum && (waste.width >= minimum || waste.width <= k_eps);
  add_rectangle_if(qualifies, waste, material, grain, count, factor);
}

void t_garbage_waste_list::add_length(const t_fraction& length, const t_fraction& minimum,
                                      const t_string& material, int count, const t_fraction& width,
                                      double factor) {
  const bool qualifies = length < minimum && length >= k_eps;
  add_length_if(qualifies, length, material, count, width, factor);
}

void t_garbage_waste_list::add_rectangle(const t_waste& waste, const t_fraction& minimum,
                                         const t_string& material, int8_t grain, int count,
                                         double factor) {
  // This test is the exact negation of the reused one, so every rectangle qualifies for one of the
  // two lists. With minimum 10, 8×20 and 12×5 are garbage.
  const bool qualifies = waste.length < minimum || (waste.width < minimum && waste.width > k_eps);
  add_rectangle_if(qualifies, waste, material, grain, count, factor);
}

// ---------------------------------------------------------------- material totals

t_material_statistics::t_material_statistics() : cost(0), num_pieces(0) {}

t_material_statistics_list::~t_material_statistics_list() { clear(); }

void t_material_statistics_list::clear() {
  for (t_list_node* node = head; node; node = node->next) delete item(node);
  t_list::clear();
}

void add_bar_to_material_statistics(t_material_statistics_list& list, const t_bar& bar) {
  t_material_statistics* entry = find_or_append(list, bar.material, &bar.width);
  const int q = bar.quantity;
  // Each total is scaled by the bar's quantity. With q 3, length 6000, utilized 5400, waste 600
  // and garbage 100, this adds 16200 utilized, 1500 reused, 300 garbage and 18000 stock.
  entry->utilized += bar.utilized_length * q;
  // Reused waste is the part of the waste that is not garbage.
  entry->reused_waste += (bar.waste - bar.garbage_waste) * q;
  entry->garbage_waste += bar.garbage_waste * q;
  entry->stock_used += bar.length * q;
  entry->cost += q * bar.solution_cost;
  add_pieces(entry->num_pieces, q, bar.num_pieces, 1);
}

void add_board_to_material_statistics(t_material_statistics_list& list, const t_board& board) {
  t_material_statistics* entry = find_or_append(list, board.sheet.material, nullptr);
  const int q = board.quantity;
  entry->utilized += board.area_covered * q;
  entry->reused_waste += (board.waste_surface - board.garbage_waste) * q;
  entry->garbage_waste += board.garbage_waste * q;
  // Board stock is the sheet's length times its width. Boards are the only source of cut length.
  entry->stock_used += (board.sheet.length * board.sheet.width) * q;
  entry->cut_length += board.cut_length * q;
  entry->cost += q * board.solution_cost;
  add_pieces(entry->num_pieces, q, board.num_pieces, 1);
}

void subtract_board_from_material_statistics(t_material_statistics_list& list,
                                             const t_board& board) {
  t_material_statistics* entry = find_entry(list, board.sheet.material);
  // Subtraction mirrors add_board_to_material_statistics field by field. An entry brought back to
  // zero stays in the list.
  if (!entry) return;
  const int q = board.quantity;
  entry->utilized -= board.area_covered * q;
  entry->reused_waste -= (board.waste_surface - board.garbage_waste) * q;
  entry->garbage_waste -= board.garbage_waste * q;
  entry->stock_used -= (board.sheet.length * board.sheet.width) * q;
  entry->cut_length -= board.cut_length * q;
  entry->cost -= q * board.solution_cost;
  add_pieces(entry->num_pieces, q, board.num_pieces, -1);
}

void add_sheet_to_material_statistics(t_material_statistics_list& list,
                                      const t_true_shape_sheet& sheet) {
  t_material_statistics* entry = find_or_append(list, sheet.material, nullptr);
  const int q = sheet.quantity;
  // Sheets add no waste and no cut length, and their stock is the area of the main outline.
  const double area = outline_area(sheet.main_shape);
  entry->stock_used += q * area;
  // Here area_covered is multiplied by the outline area, so it enters as a share of the sheet. A
  // board's area_covered, by contrast, is added as it is.
  entry->utilized += q * sheet.area_covered * area;
  entry->cost += q * sheet.solution_cost;
  add_pieces(entry->num_pieces, q, sheet.num_pieces, 1);
}
