// Solution operations, the ranking rule and the statistics rows.
#include "engines/linear/solution.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <new>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/tolerance.h"

// Frees the pieces and returns every field to zero, except pattern_number, which goes to -1; the
// bar can be filled again afterwards.
void t_solution_bar::reset() {
  delete[] pieces;
  pieces = nullptr;
  capacity = 0;
  num_utilized = 0;
  stock_index = 0;
  length = 0;
  utilized_part_length = 0;
  waste = 0;
  cost = 0;
  utility = 0;
  last_blade_thick = 0;
  waste_without_blade = 0;
  pattern_number = -1;
}

// Replaces the pieces with an exact copy, so capacity equals count and the next add_piece must
// grow. The old pieces are freed first: a count of 0 or less leaves an empty bar and succeeds, and
// a failed allocation also leaves it empty but returns false.
bool t_solution_bar::set_pieces(const t_bar_piece* entries, int count) {
  delete[] pieces;
  pieces = nullptr;
  capacity = 0;
  num_utilized = 0;
  if (count <= 0) return true;
  pieces = new (std::nothrow) t_bar_piece[count];
  if (!pieces) return false;
  for (int i = 0; i < count; ++i) pieces[i] = entries[i];
  capacity = count;
  num_utilized = count;
  return true;
}

// Only the num_utilized used pieces are copied, so spare capacity is not carried over. If the
// piece copy fails, the bar is left with no pieces and its other fields unchanged.
bool t_solution_bar::assign(const t_solution_bar& other) {
  if (this == &other) return true;
  if (!set_pieces(other.pieces, other.num_utilized)) return false;
  stock_index = other.stock_index;
  length = other.length;
  utilized_part_length = other.utilized_part_length;
  waste = other.waste;
  cost = other.cost;
  utility = other.utility;
  last_blade_thick = other.last_blade_thick;
  waste_without_blade = other.waste_without_blade;
  pattern_number = other.pattern_number;
  return true;
}

// Grows to 4 slots first and then doubles: 0 to 4, 4 to 8, 8 to 16. On a failed allocation the bar
// keeps its old pieces and the piece is not added.
bool t_solution_bar::add_piece(const t_bar_piece& piece) {
  if (num_utilized == capacity) {
    const int grown = capacity < 4 ? 4 : capacity * 2;
    t_bar_piece* larger = new (std::nothrow) t_bar_piece[grown];
    if (!larger) return false;
    for (int i = 0; i < num_utilized; ++i) larger[i] = pieces[i];
    delete[] pieces;
    pieces = larger;
    capacity = grown;
  }
  pieces[num_utilized++] = piece;
  return true;
}

t_solution_1d::~t_solution_1d() { clear(); }

void t_solution_1d::init() { clear(); }

// The list owns its bars, so each one is deleted here. The totals, counts and maps are left as
// they are; delete_bars_and_totals also zeroes the totals.
void t_solution_1d::delete_bars() {
  for (t_list_node* node = bars.head; node; node = node->next) delete bar_of(node);
  bars.clear();
  touch();
}

void t_solution_1d::delete_bars_and_totals() {
  delete_bars();
  utilized_part_length = 0;
  utilized_stock_length = 0;
  num_wastes = 0;
  waste = 0;
  cost = 0;
  utility = 0;
  waste_without_blade = 0;
}

// Each map keeps its storage when its size already matches the allocated count, and a negative
// count is treated as 0. A failed allocation leaves that map null with size 0 and makes the result
// false. The other map is still filled with -1, the value append and utilized_stock treat as
// unset.
bool t_solution_1d::reset() {
  delete_bars_and_totals();
  bool ok = true;
  const int parts = allocated_num_parts > 0 ? allocated_num_parts : 0;
  const int stock = allocated_num_stock > 0 ? allocated_num_stock : 0;
  if (!repository_index_where_a_demand_piece_is_placed || placement_size != parts) {
    delete[] repository_index_where_a_demand_piece_is_placed;
    repository_index_where_a_demand_piece_is_placed =
        parts ? new (std::nothrow) int[parts] : nullptr;
    placement_size = repository_index_where_a_demand_piece_is_placed ? parts : 0;
    ok = ok && placement_size == parts;
  }
  if (!utilized_stocks || stock_map_size != stock) {
    delete[] utilized_stocks;
    utilized_stocks = stock ? new (std::nothrow) int[stock] : nullptr;
    stock_map_size = utilized_stocks ? stock : 0;
    ok = ok && stock_map_size == stock;
  }
  // fill_n takes the size once: a loop on the member would read it again after every
  // store, which could change it, and so write one entry at a time.
  std::fill_n(repository_index_where_a_demand_piece_is_placed, placement_size, -1);
  std::fill_n(utilized_stocks, stock_map_size, -1);
  return ok;
}

// Frees the bars, totals, both maps and every count; the destructor and init both come here.
void t_solution_1d::clear() {
  delete_bars_and_totals();
  delete[] repository_index_where_a_demand_piece_is_placed;
  repository_index_where_a_demand_piece_is_placed = nullptr;
  delete[] utilized_stocks;
  utilized_stocks = nullptr;
  placement_size = 0;
  stock_map_size = 0;
  num_stock = 0;
  num_parts = 0;
  allocated_num_stock = 0;
  allocated_num_parts = 0;
}

namespace {

// Makes `map` hold a copy of the `size` entries of `source`, keeping its storage when it
// already has that many (`held`): the best solution of a run is copied over again and
// again, and fresh maps for many stock pieces fault in page by page each time.
bool copy_map(int*& map, int& held, const int* source, int size) {
  // A differing size or a size of 0 frees the map; equal sizes reuse it, so copying 100 entries
  // over 100 allocates nothing. On a failed allocation the map is null, held is 0 and the result
  // is false.
  if (held != size || size == 0) {
    delete[] map;
    map = size > 0 ? new (std::nothrow) int[size] : nullptr;
    held = map ? size : 0;
  }
  if (size > 0 && !map) return false;
  std::copy_n(source, held, map);
  return true;
}

}  // namespace

// Bars are deep-copied one by one. If one copy fails, the loop stops with the bars copied so far,
// but the totals and both maps are still copied and false is returned. add_bar does not touch
// utilized_stocks here; copy_map brings that map over.
bool t_solution_1d::assign(const t_solution_1d& other) {
  if (this == &other) return true;
  delete_bars_and_totals();
  bool ok = true;
  for (t_list_node* node = other.bars.head; node; node = node->next) {
    t_solution_bar* copy = new (std::nothrow) t_solution_bar;
    if (!copy || !copy->assign(*bar_of(node))) {
      delete copy;
      ok = false;
      break;
    }
    add_bar(copy);
  }
  utilized_part_length = other.utilized_part_length;
  utilized_stock_length = other.utilized_stock_length;
  num_wastes = other.num_wastes;
  num_stock = other.num_stock;
  num_parts = other.num_parts;
  allocated_num_stock = other.allocated_num_stock;
  allocated_num_parts = other.allocated_num_parts;
  waste = other.waste;
  cost = other.cost;
  utility = other.utility;
  waste_without_blade = other.waste_without_blade;
  ok = copy_map(repository_index_where_a_demand_piece_is_placed, placement_size,
                other.repository_index_where_a_demand_piece_is_placed, other.placement_size) &&
       ok;
  ok = copy_map(utilized_stocks, stock_map_size, other.utilized_stocks, other.stock_map_size) && ok;
  return ok;
}

// Moves the bars of other onto this list's end. Clearing other's head, tail and count afterwards
// keeps other from deleting the moved bars, while its totals and maps stay as they were.
void t_solution_1d::append(t_solution_1d& other) {
  const int former_bars = bars.count;
  if (other.bars.count > 0) {
    if (bars.count > 0) {
      // Renumbers the incoming patterns so they follow this list's last one. If that last bar has
      // pattern 2, the shift is 3 and other's pattern 0 becomes 3. When this list is empty, the
      // numbers are kept.
      const int shift = bar_of(bars.tail)->pattern_number + 1;
      for (t_list_node* node = other.bars.head; node; node = node->next)
        bar_of(node)->pattern_number += shift;
    }
    bars.append_list(other.bars);
    other.bars.head = nullptr;
    other.bars.tail = nullptr;
    other.bars.count = 0;
    touch();
    other.touch();
  }
  // Other's bar positions now start after former_bars, so they are offset by it. An entry is taken
  // only where this map is still -1, and entries past the shorter map are ignored.
  for (int i = 0; i < stock_map_size && i < other.stock_map_size; ++i)
    if (utilized_stocks[i] == -1 && other.utilized_stocks[i] != -1)
      utilized_stocks[i] = other.utilized_stocks[i] + former_bars;
  // Repository indices do not depend on bar positions, so they are taken as they stand, again only
  // where this map holds -1.
  for (int i = 0; i < placement_size && i < other.placement_size; ++i)
    if (repository_index_where_a_demand_piece_is_placed[i] == -1 &&
        other.repository_index_where_a_demand_piece_is_placed[i] != -1)
      repository_index_where_a_demand_piece_is_placed[i] =
          other.repository_index_where_a_demand_piece_is_placed[i];
  utilized_part_length += other.utilized_part_length;
  utilized_stock_length += other.utilized_stock_length;
  num_wastes += other.num_wastes;
  waste += other.waste;
  cost += other.cost;
  utility += other.utility;
  waste_without_blade += other.waste_without_blade;
}

// Copies only the four counts; the maps, bars and totals are untouched.
void t_solution_1d::copy_counts(const t_solution_1d& other) {
  num_stock = other.num_stock;
  num_parts = other.num_parts;
  allocated_num_stock = other.allocated_num_stock;
  allocated_num_parts = other.allocated_num_parts;
}

// Takes ownership of the bar and returns its position in the list, counted from 0.
int t_solution_1d::add_bar(t_solution_bar* bar) {
  bars.append(bar);
  touch();
  return bars.count - 1;
}

// Records the bar's position under its stock index and adds its figures to the totals. A bar
// counts toward num_wastes only when its waste exceeds 1e-6.
int t_solution_1d::add_bar_with_totals(t_solution_bar* bar) {
  const int at = add_bar(bar);
  set_utilized_stock(bar->stock_index, at);
  utilized_part_length += bar->utilized_part_length;
  utilized_stock_length += bar->length;
  waste += bar->waste;
  cost += bar->cost;
  utility += bar->utility;
  waste_without_blade += bar->waste_without_blade;
  if (bar->waste > 1e-6) num_wastes += 1;
  return at;
}

// An index outside the map is ignored, as it is in set_utilized_stock.
void t_solution_1d::set_placement(int demand_index, int repository_index) {
  if (demand_index >= 0 && demand_index < placement_size)
    repository_index_where_a_demand_piece_is_placed[demand_index] = repository_index;
}

void t_solution_1d::set_utilized_stock(int repository_index, int bar_position) {
  if (repository_index >= 0 && repository_index < stock_map_size)
    utilized_stocks[repository_index] = bar_position;
}

// An index outside the map gives -1, the same value as an unused entry.
int t_solution_1d::utilized_stock(int repository_index) const {
  if (repository_index >= 0 && repository_index < stock_map_size)
    return utilized_stocks[repository_index];
  return -1;
}

namespace {

// Gives 0 for a solution without bars; waste of 0 or below never raises the result.
double largest_bar_waste(const t_solution_1d& s) {
  double largest = 0;
  for (t_list_node* node = s.bars.head; node; node = node->next) {
    const double w = t_solution_1d::bar_of(node)->waste;
    if (w > largest) largest = w;
  }
  return largest;
}

}  // namespace

// Ranks candidate c against best b, stopping at the first rule that differs. First, more utilized
// part length wins. Then, for type 1, lower cost wins and, for type 2, higher utility wins, both
// compared within precision; other types skip this step. Next, less stock length wins, then larger
// waste, then fewer wastes, then the larger single-bar waste. A full tie returns false, so an
// equal candidate does not displace the best.
bool is_better_solution(const t_solution_1d& c, const t_solution_1d& b, int type,
                        double precision) {
  // A candidate without bars never wins, even against an empty best; a non-empty candidate always
  // beats an empty best.
  if (c.bars.count == 0) return false;
  if (b.bars.count == 0) return true;
  if (c.utilized_part_length < b.utilized_part_length) return false;
  if (c.utilized_part_length > b.utilized_part_length) return true;
  if (type == 1) {
    const int k = compare_with_tolerance(c.cost, b.cost, precision);
    if (k != 0) return k < 0;
  } else if (type == 2) {
    const int k = compare_with_tolerance(c.utility, b.utility, precision);
    if (k != 0) return k > 0;
  }
  if (c.utilized_stock_length < b.utilized_stock_length) return true;
  if (c.utilized_stock_length > b.utilized_stock_length) return false;
  {
    const int k = compare_with_tolerance(c.waste, b.waste, precision);
    if (k != 0) return k > 0;
  }
  if (c.num_wastes < b.num_wastes) return true;
  if (c.num_wastes > b.num_wastes) return false;
  return compare_with_tolerance(largest_bar_waste(c), largest_bar_waste(b), precision) > 0;
}

// An m outside the method range or a null table is ignored. A field holding -1 is unset: the first
// recording replaces it and later recordings add to it. Seconds are processor time from clock
// since start.
void record_method_statistics(int m, t_method_statistics* statistics, const t_solution_1d& solution,
                              clock_t start) {
  if (m < 0 || m >= k_number_of_methods || !statistics) return;
  t_method_statistics& row = statistics[m];
  const double seconds = static_cast<double>(clock() - start) / CLOCKS_PER_SEC;
  auto add = [](double& field, double v) {
    if (equal_with_tolerance(field, -1, 1e-6))
      field = v;
    else
      field += v;
  };
  auto add_length = [](int64_t& field, int64_t v) {
    if (field == -1)
      field = v;
    else
      field += v;
  };
  add(row.waste, solution.waste);
  add(row.cost, solution.cost);
  add_length(row.utilized_part_length, solution.utilized_part_length);
  add_length(row.utilized_stock_length, solution.utilized_stock_length);
  add(row.seconds, seconds);
}

// The maps are printed up to the allocated counts, not the map sizes. The result is whether the
// commit succeeded.
bool save_solution_debug(const t_solution_1d& s, const char* path) {
  if (!path) return false;
  // A decimal point whatever the locale; an old dump is replaced only by a complete one.
  t_c_numeric_locale c_locale;
  t_atomic_file out(path);
  FILE* f = out.file();
  if (!f) return false;
  fprintf(f, "utilized_part_length=%" PRId64 "\n", s.utilized_part_length);
  fprintf(f, "utilized_stock_length=%" PRId64 "\n", s.utilized_stock_length);
  fprintf(f, "num_wastes=%d\n", s.num_wastes);
  fprintf(f, "num_stock=%d\n", s.num_stock);
  fprintf(f, "num_parts=%d\n", s.num_parts);
  fprintf(f, "allocated_num_stock=%d\n", s.allocated_num_stock);
  fprintf(f, "allocated_num_parts=%d\n", s.allocated_num_parts);
  fprintf(f, "waste=%lf\n", s.waste);
  fprintf(f, "cost=%lf\n", s.cost);
  fprintf(f, "utility=%lf\n", s.utility);
  fprintf(f, "waste_fara_lama=%lf\n", s.waste_without_blade);
  fprintf(f, "repository_index_where_a_demand_piece_is_placed=\n");
  if (s.repository_index_where_a_demand_piece_is_placed)
    for (int i = 0; i < s.allocated_num_parts; ++i)
      fprintf(f, "%d, %d\n", i, s.repository_index_where_a_demand_piece_is_placed[i]);
  fprintf(f, "utilized_stocks=\n");
  if (s.utilized_stocks)
    for (int i = 0; i < s.allocated_num_stock; ++i) fprintf(f, "%d, %d\n", i, s.utilized_stocks[i]);
  // Bars are numbered from 0 in list order, and each one's pieces are listed by demand index.
  int b = 0;
  for (t_list_node* node = s.bars.head; node; node = node->next, ++b) {
    const t_solution_bar* bar = t_solution_1d::bar_of(node);
    fprintf(f, "---------------Bar %d-------------------------\n", b);
    fprintf(f, "num_utilized=%d\n", bar->num_utilized);
    for (int k = 0; k < bar->num_utilized; ++k) fprintf(f, "%d,", bar->pieces[k].demand_index);
    fprintf(f, "\n");
    fprintf(f, "stock_index=%d\n", bar->stock_index);
    fprintf(f, "length=%d\n", bar->length);
    fprintf(f, "utilized_part_length=%" PRId64 "\n", bar->utilized_part_length);
    fprintf(f, "waste=%lf\n", bar->waste);
    fprintf(f, "cost=%lf\n", bar->cost);
    fprintf(f, "utility=%lf\n", bar->utility);
    fprintf(f, "last_blade_thick=%lf\n", bar->last_blade_thick);
    fprintf(f, "waste_without_blade=%lf\n", bar->waste_without_blade);
  }
  return out.commit();
}
