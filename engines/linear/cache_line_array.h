// Arrays that start on a cache line, for the loops that take eight doubles at a time:
// each block of eight that starts at a multiple of eight is then one line, not two.
#pragma once
#include <new>
#include <type_traits>

constexpr std::align_val_t k_cache_line{64};

// nullptr when storage cannot be had; released only with delete_cache_line_array.
template <typename t_item>
t_item* new_cache_line_array(int n) {
  static_assert(std::is_trivially_destructible<t_item>::value,
                "the items are released without being destroyed");
  return new (k_cache_line, std::nothrow) t_item[n];
}

template <typename t_item>
void delete_cache_line_array(t_item* items) {
  ::operator delete[](items, k_cache_line);
}
