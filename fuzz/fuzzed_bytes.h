// The fuzzer's bytes read as a stream of small integers, for the targets that build whole
// engine runs from them. Past the end every read gives the lowest value, so a short input
// still makes a complete run.
#pragma once
#include <cstddef>
#include <cstdint>

struct t_bytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  // A value in lo..hi from the next two bytes.
  int32_t next(int32_t lo, int32_t hi) {
    uint32_t v = 0;
    for (int i = 0; i < 2; i++) v = (v << 8) | (at < size ? data[at++] : 0);
    return lo + static_cast<int32_t>(v % static_cast<uint32_t>(hi - lo + 1));
  }
};
