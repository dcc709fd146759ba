/*
 * Copies a run's stocks and parts into sorted lists and records where each sorted record came
 * from. sort_rect_input sorts the stock copies first, then counts for each caller part how many
 * stock units can hold it either way and writes that count into the caller's part. Only then does
 * it copy and sort the parts, so part_before sees fresh counts. Both sorts call rect_quicksort
 * with an accessor, an order predicate and a swap that moves the order and flag arrays in step
 * with the records. part_position is built last, as the inverse of part_order.
 */
#include "engines/rectangular/rect_input_sort.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/tolerance.h"
#include "engines/rectangular/rect_quicksort.h"

namespace {

double area_of(int32_t length, int32_t width) {
  return static_cast<double>(length) * static_cast<double>(width);
}

// Lower priority first, then the smaller area when the areas differ by more than 1e-4, then the
// smaller caller index, so two stocks with different indexes never tie.
bool stock_before(const t_rect_stock& a, const t_rect_stock& b) {
  if (a.priority != b.priority) return a.priority < b.priority;
  const int area =
      compare_with_tolerance(area_of(a.length, a.width), area_of(b.length, b.width), 1e-4);
  if (area != 0) return area < 0;
  return a.index < b.index;
}

// Has no index tie-break: parts with the same count and areas within 0.001 of each other tie, and
// they end in whatever order the quicksort scheme leaves them.
bool part_before(const t_rect_part& a, const t_rect_part& b) {
  if (a.fitting_stock_count != b.fitting_stock_count) {
    return a.fitting_stock_count < b.fitting_stock_count;
  }
  return compare_with_tolerance(area_of(a.length, a.width), area_of(b.length, b.width), 0.001) > 0;
}

}  // namespace

void sort_stocks(t_rect_stock* stocks, int32_t* order, int32_t lo, int32_t hi) {
  if (!stocks) return;
  rect_quicksort(
      lo, hi, [stocks](int32_t i) -> const t_rect_stock& { return stocks[i]; }, stock_before,
      [stocks, order](int32_t i, int32_t j) {
        std::swap(stocks[i], stocks[j]);
        if (order) std::swap(order[i], order[j]);
      });
}

void sort_parts(t_rect_part* parts, int32_t* order, uint8_t* flags, int32_t lo, int32_t hi) {
  if (!parts) return;
  rect_quicksort(
      lo, hi, [parts](int32_t i) -> const t_rect_part& { return parts[i]; }, part_before,
      [parts, order, flags](int32_t i, int32_t j) {
        std::swap(parts[i], parts[j]);
        if (order) std::swap(order[i], order[j]);
        if (flags) std::swap(flags[i], flags[j]);
      });
}

bool sort_rect_input(const t_rect_stock_list& stocks, t_rect_part_list& parts,
                     t_rect_stock_list& sorted_stocks, t_rect_part_list& sorted_parts,
                     int32_t* stock_order, int32_t* part_order, int32_t* part_position) {
  // A list whose array was released but whose count was kept counts as empty here, so no loop
  // below reads a missing array.
  const int32_t stock_count = stocks.items ? stocks.count : 0;
  const int32_t part_count = parts.items ? parts.count : 0;
  // Both lists are cleared on failure, so the caller never gets one list sorted and the other
  // stale.
  if (!sorted_stocks.resize(stock_count) || !sorted_parts.resize(part_count)) {
    sorted_stocks.clear();
    sorted_parts.clear();
    return false;
  }

  for (int32_t i = 0; i < stock_count; i++) {
    sorted_stocks.items[i] = stocks.items[i];
    stock_order[i] = i;
  }
  // With no stocks, hi is -1.
  sort_stocks(sorted_stocks.items, stock_order, 0, stock_count - 1);

  // Trims, grain and the rotation permission are left out on purpose: a part that fits a
  // stock only turned still counts that stock. Sheets come in few sizes and many units,
  // so each part is compared with every distinct size once, which counts its units.
  std::vector<std::pair<int32_t, int32_t>> sizes(stock_count);
  for (int32_t s = 0; s < stock_count; s++)
    sizes[s] = {stocks.items[s].length, stocks.items[s].width};
  // Sorting puts equal sizes next to each other, so one pass can count the units of each distinct
  // (length, width).
  std::sort(sizes.begin(), sizes.end());
  std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> units;
  for (int32_t s = 0; s < stock_count; s++) {
    if (units.empty() || units.back().first != sizes[s]) units.push_back({sizes[s], 0});
    units.back().second++;
  }
  // Example: stocks 2440x1220, 3050x1220 and 2440x1220 give units {(2440,1220): 2} and
  // {(3050,1220): 1}. A 2500x600 part fits only the second size and gets 1. A 1000x500 part fits
  // both and gets 3.
  for (int32_t p = 0; p < part_count; p++) {
    t_rect_part& part = parts.items[p];
    int32_t fitting = 0;
    for (const auto& size : units) {
      const int32_t length = size.first.first, width = size.first.second;
      // The second test is the part turned by 90 degrees. The || means a size that holds the part
      // both ways still counts its units once.
      if ((length >= part.length && width >= part.width) ||
          (width >= part.length && length >= part.width)) {
        fitting += size.second;
      }
    }
    // Written into the caller's part before the copy below, so the sorted copies carry the count
    // too.
    part.fitting_stock_count = fitting;
  }

  for (int32_t i = 0; i < part_count; i++) {
    sorted_parts.items[i] = parts.items[i];
    part_order[i] = i;
  }
  sort_parts(sorted_parts.items, part_order, nullptr, 0, part_count - 1);
  // If part_order[k] == i, caller part i sits at sorted position k.
  for (int32_t k = 0; k < part_count; k++) part_position[part_order[k]] = k;
  return true;
}
