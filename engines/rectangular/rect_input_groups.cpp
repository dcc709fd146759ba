/*
 * Groups runs of consecutive equal part or stock records into types. Each type keeps the run's
 * sizes, its first position and its record count. The same pass builds a map from each record's
 * own index to its type. group_runs does the shared work through count_runs and make_index_map. On
 * an allocation failure it clears the types, deletes run_of and returns false; map is null
 * whenever that failure comes before make_index_map has filled it. The print functions write each
 * list's size and then its entries.
 */
#include "engines/rectangular/rect_input_groups.h"

#include <new>
#include <type_traits>

t_rect_part_type::t_rect_part_type()
    : length(0), width(0), quantity(1), first_position(0), allow_rotation(1), grain(kRectNoGrain) {}

void t_rect_part_type::print(FILE* file) const {
  // The value of length is printed under the label width, and width under height.
  std::fprintf(file, "width = %d height = %d quantity = %d\n", length, width, quantity);
}

void t_rect_part_type_list::clear() {
  // Deleting a null pointer does nothing, so calling clear twice is harmless.
  delete[] items;
  items = nullptr;
  count = 0;
}

t_rect_stock_type::t_rect_stock_type()
    : length(0), width(0), grain(kRectNoGrain), quantity(1), price(0), first_position(0) {}

void t_rect_stock_type::print(FILE* file) const {
  std::fprintf(file, "width = %d height = %d quantity = %d cost = %lf\n", length, width, quantity,
               price);
}

void t_rect_stock_type_list::clear() {
  delete[] items;
  items = nullptr;
  count = 0;
}

namespace {

// Runs of consecutive equal records: the number of runs, and each record's run number.
template <class T>
int32_t count_runs(const T* records, int32_t n, int32_t* run_of) {
  // For example, records A A B A give 3 runs with run_of 0 0 1 2. Only neighbours are compared, so
  // the last A starts a run of its own.
  int32_t runs = 0;
  for (int32_t i = 0; i < n; i++) {
    if (i == 0 || records[i] != records[i - 1]) runs++;
    run_of[i] = runs - 1;
  }
  return runs;
}

// The map from each record's own index to its run; indexes below 0 have no entry.
template <class T>
bool make_index_map(const T* records, int32_t n, const int32_t* run_of, int32_t*& map,
                    int32_t& map_size) {
  // The map holds largest index plus 1 entries. An index with no record maps to -1, and when two
  // records share an index the later one wins.
  int32_t largest = -1;
  for (int32_t i = 0; i < n; i++) {
    if (records[i].index > largest) largest = records[i].index;
  }
  map = nullptr;
  map_size = 0;
  // With no index of 0 or more, no map is made and this counts as success.
  if (largest < 0) return true;
  map = new (std::nothrow) int32_t[static_cast<int64_t>(largest) + 1];
  if (!map) return false;
  map_size = largest + 1;
  for (int32_t k = 0; k < map_size; k++) map[k] = -1;
  for (int32_t i = 0; i < n; i++) {
    if (records[i].index >= 0) map[records[i].index] = run_of[i];
  }
  return true;
}

// The grouping shared by parts and stocks: types becomes one entry per run of equal
// records, filled from the run's first record by start_type, counting the run's records.
template <typename t_records, typename t_types, typename t_start_type>
bool group_runs(const t_records& records, t_types& types, int32_t*& map, int32_t& map_size,
                t_start_type start_type) {
  using t_type = std::remove_pointer_t<decltype(types.items)>;
  types.clear();
  map = nullptr;
  map_size = 0;
  // Null items are treated as an empty list.
  const int32_t n = records.items ? records.count : 0;
  if (n <= 0) return true;
  int32_t* run_of = new (std::nothrow) int32_t[n];
  if (!run_of) return false;
  const int32_t runs = count_runs(records.items, n, run_of);
  types.items = new (std::nothrow) t_type[runs];
  if (!types.items || !make_index_map(records.items, n, run_of, map, map_size)) {
    types.clear();
    delete[] run_of;
    return false;
  }
  types.count = runs;
  // run_of never decreases, so a run starts wherever it differs from the previous record's run.
  for (int32_t i = 0; i < n; i++) {
    t_type& type = types.items[run_of[i]];
    if (i == 0 || run_of[i] != run_of[i - 1]) {
      start_type(type, records.items[i]);
      type.first_position = i;
      type.quantity = 1;
    } else {
      type.quantity++;
    }
  }
  delete[] run_of;
  return true;
}

}  // namespace

// Each part type copies its run's length, width, rotation and grain.
bool group_rect_parts(const t_rect_part_list& parts, t_rect_part_type_list& types, int32_t*& map,
                      int32_t& map_size) {
  return group_runs(parts, types, map, map_size,
                    [](t_rect_part_type& type, const t_rect_part& part) {
                      type.length = part.length;
                      type.width = part.width;
                      type.allow_rotation = part.allow_rotation;
                      type.grain = part.grain;
                    });
}

// Stock types also carry trim and price.
bool group_rect_stocks(const t_rect_stock_list& stocks, t_rect_stock_type_list& types,
                       int32_t*& map, int32_t& map_size) {
  return group_runs(stocks, types, map, map_size,
                    [](t_rect_stock_type& type, const t_rect_stock& stock) {
                      type.length = stock.length;
                      type.width = stock.width;
                      type.grain = stock.grain;
                      type.trim = stock.trim;
                      type.price = stock.price;
                    });
}

void print_rect_part_types(const t_rect_part_type_list& types, FILE* file) {
  std::fprintf(file, "num parts = %d\n", types.count);
  for (int32_t i = 0; i < types.count; i++) types.items[i].print(file);
}

void print_rect_stock_types(const t_rect_stock_type_list& types, FILE* file) {
  std::fprintf(file, "num stock = %d\n", types.count);
  for (int32_t i = 0; i < types.count; i++) types.items[i].print(file);
}
