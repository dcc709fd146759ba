// Piece arrays and the small tests over them.
#include "engines/linear/pieces.h"

#include <cstddef>
#include <new>
#include <type_traits>

#include "core/random_generator.h"
#include "core/tolerance.h"
#include "engines/linear/large_block.h"

// Releases first, so a refused or failed allocation leaves the array empty, as does any n of 0 or
// less, which still returns true.
bool t_demand_array::allocate(int n) {
  release();
  if (n <= 0) return true;
  if (n > k_max_pieces_held) return false;
  items = new (std::nothrow) t_demand_piece[n];
  if (!items) return false;
  count = n;
  return true;
}

bool t_demand_array::copy_from(const t_demand_piece* source, int n) {
  if (!allocate(n)) return false;
  // count is n after a successful allocate, so exactly n pieces are copied; n of 0 or less copies
  // nothing and never reads source.
  for (int i = 0; i < count; ++i) items[i] = source[i];
  return true;
}

void t_demand_array::release() {
  delete[] items;
  items = nullptr;
  count = 0;
}

// The stock of a group arrives one unit a piece, hundreds of thousands of them, so the
// array lives in a large block.
static_assert(std::is_trivially_destructible<t_repository_piece>::value,
              "repository pieces are released without being destroyed");

bool t_repository_array::allocate(int n) {
  release();
  if (n <= 0) return true;
  if (n > k_max_pieces_held) return false;
  void* block = allocate_large_block(sizeof(t_repository_piece) * static_cast<std::size_t>(n));
  if (!block) return false;
  items = static_cast<t_repository_piece*>(block);
  // The large block is raw storage, so each piece is default-constructed in place; release frees
  // the block without destructors, which the static_assert above allows.
  for (int i = 0; i < n; ++i) new (items + i) t_repository_piece;
  count = n;
  return true;
}

bool t_repository_array::copy_from(const t_repository_piece* source, int n) {
  if (!allocate(n)) return false;
  for (int i = 0; i < count; ++i) items[i] = source[i];
  return true;
}

void t_repository_array::release() {
  release_large_block(items);
  items = nullptr;
  count = 0;
}

bool all_cuts_straight(const t_demand_piece* pieces, int count) {
  for (int i = 0; i < count; ++i)
    if (!equal_with_tolerance(pieces[i].angle1, 90, 1e-5) ||
        !equal_with_tolerance(pieces[i].angle2, 90, 1e-5))
      return false;
  return true;
}

bool single_stock_length(const t_repository_piece* pieces, int count, int* runs) {
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (i == 0 || pieces[i].length != pieces[i - 1].length) ++n;
  if (runs) *runs = n;
  return n == 1;
}

bool all_same_length(const t_demand_piece* pieces, int count) {
  for (int i = 1; i < count; ++i)
    if (pieces[i].length != pieces[0].length) return false;
  return true;
}

bool repository_pieces_equal(const t_repository_piece& a, const t_repository_piece& b) {
  return a.length == b.length && a.priority == b.priority &&
         equal_with_tolerance(a.cost, b.cost, 1e-6);
}

void random_swaps(int* array, int modulus, int n, int* pairs, t_linear_random& random) {
  if (modulus <= 0) return;
  for (int i = 0; i < n; ++i) {
    // A pair may draw the same entry twice; that swap changes nothing but is still recorded, so
    // undo_swaps stays in step.
    const int a = random.next() % modulus;
    const int b = random.next() % modulus;
    pairs[2 * i] = a;
    pairs[2 * i + 1] = b;
    const int t = array[a];
    array[a] = array[b];
    array[b] = t;
  }
}

void undo_swaps(int* array, int n, const int* pairs) {
  // Swaps are undone last first because later swaps can touch entries of earlier ones: (0,1) then
  // (1,2) turn a b c into b c a, and undoing (1,2) then (0,1) restores a b c.
  for (int i = n - 1; i >= 0; --i) {
    const int a = pairs[2 * i];
    const int b = pairs[2 * i + 1];
    const int t = array[a];
    array[a] = array[b];
    array[b] = t;
  }
}

void count_prime_factors(int number, int* counts, const int* primes, int number_of_primes) {
  for (int i = 0; i < number_of_primes && number > 1; ++i) {
    const int p = primes[i];
    // Skipping values below 2 keeps the loop from dividing by 0 or looping forever on 1; counts is
    // indexed by the prime itself, so 12 with primes 2, 3 adds 2 to counts[2] and 1 to counts[3].
    if (p < 2) continue;
    while (number % p == 0) {
      counts[p] += 1;
      number /= p;
    }
  }
}
