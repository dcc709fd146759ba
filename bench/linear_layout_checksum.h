// A checksum of the plan a linear component holds: every bar in order with its stock
// length, its piece count and each piece's length and position. Two runs made the same
// layouts exactly when their checksums are equal, so a change meant to make a run faster
// can show that it left the plans alone. Read only while the component is idle (inside
// its finished callback).
#pragma once
#include <cstdint>
#include <cstdio>

#include "engines/linear/linear_component.h"

// FNV-1a, continued from `hash`.
inline uint64_t checksum_text(uint64_t hash, const char* text) {
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    hash ^= *c;
    hash *= 1099511628211ull;
  }
  return hash;
}

constexpr uint64_t k_checksum_start = 14695981039346656037ull;

inline uint64_t layout_checksum(TStrandex& component) {
  uint64_t hash = k_checksum_start;
  int bars = 0;
  component.get_NumberOfBars(&bars);
  char line[128];
  for (int b = 0; b < bars; ++b) {
    int pieces = 0, stock_index = -1, stock_length = 0;
    component.GetBarNumberOfPieces(b, &pieces, &stock_index, nullptr);
    component.GetRepositoryPiece(stock_index, &stock_length, nullptr);
    std::snprintf(line, sizeof line, "bar %d stock %d n %d\n", stock_index, stock_length, pieces);
    hash = checksum_text(hash, line);
    for (int k = 0; k < pieces; ++k) {
      int demand_index = -1, length = 0;
      double start = 0, end = 0;
      component.GetBarPiece(b, k, nullptr, &demand_index, nullptr, nullptr, nullptr, nullptr,
                            nullptr);
      component.GetDemandPiece(demand_index, &length, nullptr, nullptr, nullptr);
      component.GetBarPiecePosition(b, k, &start, &end);
      std::snprintf(line, sizeof line, " %d %d %.17g %.17g\n", demand_index, length, start, end);
      hash = checksum_text(hash, line);
    }
  }
  return hash;
}

// Folds one instance's checksum into the checksum of a whole run of the tool.
inline uint64_t combine_checksums(uint64_t combined, uint64_t one) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx\n", static_cast<unsigned long long>(one));
  return checksum_text(combined, text);
}
