// One quick sort, several keys. The scans compare every element with a copy of the
// pivot only, so a comparison with a tolerance (not a strict order) cannot make them
// run past the range.
#include "engines/linear/sort_orders.h"

#include <limits>

#include "core/tolerance.h"

namespace {

// Partitions around a copy of the middle element; the scans stop at the range ends (i < last, j >
// first), and every element pair found on the wrong side is exchanged. Example on {3,1,2} over
// [0,2]: the pivot is 1, so 3 and 1 are exchanged, giving {1,3,2}; then [1,2] with pivot 3
// exchanges 3 and 2, giving {1,2,3}.
template <typename T, typename Compare>
void quick_sort(T* a, int first, int last, Compare compare, int* alongside = nullptr) {
  while (first < last) {
    const T pivot = a[first + (last - first) / 2];
    int i = first;
    int j = last;
    while (i <= j) {
      while (i < last && compare(a[i], pivot) < 0) ++i;
      while (j > first && compare(a[j], pivot) > 0) --j;
      // Elements equal to the pivot are exchanged too, which splits long runs of equal keys
      // between both parts instead of leaving them on one side.
      if (i <= j) {
        const T t = a[i];
        a[i] = a[j];
        a[j] = t;
        // Each exchange is repeated on the parallel array, so alongside[k] stays paired with a[k]
        // through the whole sort.
        if (alongside) {
          const int u = alongside[i];
          alongside[i] = alongside[j];
          alongside[j] = u;
        }
        ++i;
        --j;
      }
    }
    // Recurse into the smaller part so the depth stays logarithmic.
    if (j - first < last - i) {
      quick_sort(a, first, j, compare, alongside);
      first = i;
    } else {
      quick_sort(a, i, last, compare, alongside);
      last = j;
    }
  }
}

// Returns -1, 0 or 1 from comparisons rather than a subtraction, so no difference is formed that
// could overflow.
int ascending(long long a, long long b) { return a < b ? -1 : (a > b ? 1 : 0); }

double cost_per_length(const t_repository_piece& p) {
  // Only stock that no piece could use has no length; it sorts last.
  return p.length > 0 ? p.cost / p.length : std::numeric_limits<double>::max();
}

}  // namespace

void sort_demand_by_length(t_demand_piece* pieces, int first, int last) {
  quick_sort(pieces, first, last, [](const t_demand_piece& a, const t_demand_piece& b) {
    return ascending(a.length, b.length);
  });
}

void sort_demand_by_priority(t_demand_piece* pieces, int first, int last) {
  quick_sort(pieces, first, last, [](const t_demand_piece& a, const t_demand_piece& b) {
    // A lower priority number comes first; within one priority the longer piece comes first, and
    // the index decides the rest.
    if (int c = ascending(a.priority, b.priority)) return c;
    if (int c = ascending(b.length, a.length)) return c;
    return ascending(a.index, b.index);
  });
}

void sort_demand_by_value(t_demand_piece* pieces, int first, int last) {
  quick_sort(pieces, first, last, [](const t_demand_piece& a, const t_demand_piece& b) {
    if (int c = ascending(a.priority, b.priority)) return c;
    // The arguments are swapped to sort by value descending; values within 1e-6 count as equal and
    // may end in either order.
    return compare_with_tolerance(b.value, a.value, 1e-6);
  });
}

void sort_stock_ascending(t_repository_piece* pieces, int first, int last, double precision) {
  quick_sort(pieces, first, last,
             [precision](const t_repository_piece& a, const t_repository_piece& b) {
               if (int c = ascending(a.priority, b.priority)) return c;
               if (int c = ascending(a.length, b.length)) return c;
               return compare_with_tolerance(a.cost, b.cost, precision);
             });
}

void sort_stock_descending(t_repository_piece* pieces, int first, int last, double precision) {
  quick_sort(pieces, first, last,
             [precision](const t_repository_piece& a, const t_repository_piece& b) {
               if (int c = ascending(a.priority, b.priority)) return c;
               // Swapping b and a makes length descending; this is the only difference from
               // sort_stock_ascending.
               if (int c = ascending(b.length, a.length)) return c;
               return compare_with_tolerance(a.cost, b.cost, precision);
             });
}

void sort_stock_by_length(t_repository_piece* pieces, int first, int last, double precision) {
  quick_sort(pieces, first, last,
             [precision](const t_repository_piece& a, const t_repository_piece& b) {
               // Unlike the two orders above, priority plays no part here.
               if (int c = ascending(b.length, a.length)) return c;
               return compare_with_tolerance(a.cost, b.cost, precision);
             });
}

void sort_stock_keys_by_length(t_stock_key* keys, int first, int last, double precision) {
  quick_sort(keys, first, last, [precision](const t_stock_key& a, const t_stock_key& b) {
    if (int c = ascending(b.length, a.length)) return c;
    return compare_with_tolerance(a.cost, b.cost, precision);
  });
}

void sort_stock_by_cost(t_repository_piece* pieces, int first, int last, double precision) {
  quick_sort(pieces, first, last,
             [precision](const t_repository_piece& a, const t_repository_piece& b) {
               if (int c = ascending(a.priority, b.priority)) return c;
               // Costs within the precision count as equal, and the shorter piece then comes
               // first.
               if (int c = compare_with_tolerance(a.cost, b.cost, precision)) return c;
               return ascending(a.length, b.length);
             });
}

void sort_stock_by_cost_per_length(t_repository_piece* pieces, int first, int last,
                                   double precision) {
  quick_sort(
      pieces, first, last, [precision](const t_repository_piece& a, const t_repository_piece& b) {
        if (int c = ascending(a.priority, b.priority)) return c;
        // Example: cost 10 over length 4 gives 2.5 per unit, which sorts before cost 6 over length
        // 2 at 3 per unit, even though its total cost is higher.
        if (int c = compare_with_tolerance(cost_per_length(a), cost_per_length(b), precision))
          return c;
        return ascending(a.length, b.length);
      });
}

void sort_ratios(t_ratio* ratios, int* alongside, int first, int last) {
  quick_sort(
      ratios, first, last,
      [](const t_ratio& a, const t_ratio& b) {
        // The arguments are swapped to sort by value descending; near-equal values fall back to
        // the key.
        if (int c = compare_with_tolerance(b.value, a.value, 1e-10)) return c;
        return ascending(a.key, b.key);
      },
      alongside);
}
