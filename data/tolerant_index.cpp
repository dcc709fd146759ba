#include "data/tolerant_index.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {
// Cells of 1/1024: a thousand times the tolerance, so that equal sizes stand at most
// one cell apart. Beyond 2^40 neighbouring doubles lie further apart than the tolerance
// and every such size shares one cell.
constexpr double k_cells_per_unit = 1024;
constexpr double k_grid_limit = 1099511627776.0;
constexpr int64_t k_far_cell = INT64_MAX / 2;
}  // namespace

int64_t t_tolerant_index::cell_of(double size) {
  if (!(std::fabs(size) < k_grid_limit)) return k_far_cell;
  return static_cast<int64_t>(std::floor(size * k_cells_per_unit));
}

uint64_t t_tolerant_index::slot_of(uint64_t key, int64_t cell) {
  return hash_mix(key, static_cast<uint64_t>(cell));
}

void t_tolerant_index::add(uint64_t key, double size, int32_t position) {
  m_slots[slot_of(key, cell_of(size))].positions.push_back(position);
}

void t_tolerant_index::t_slot::compact() {
  if (dropped == 0 || dropped * 2 < positions.size()) return;
  positions.erase(std::remove(positions.begin(), positions.end(), -1), positions.end());
  dropped = 0;
}

uint64_t hash_mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  hash ^= hash >> 31;
  hash *= 0xbf58476d1ce4e5b9ull;
  hash ^= hash >> 29;
  return hash;
}

uint64_t hash_folded_text(uint64_t hash, const t_string& text) {
  uint64_t h = 1469598103934665603ull;
  for (const char* c = text.c_str(); *c; ++c) {
    h ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(*c)));
    h *= 1099511628211ull;
  }
  return hash_mix(hash, h);
}
