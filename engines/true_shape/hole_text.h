// The holes of a part or sheet in the debug texts: each under its own heading, a format
// that takes the hole's index.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/hole.h"

inline void print_holes(FILE* file, const t_hole* holes, int32_t count, const char* heading) {
  if (!holes) return;
  for (int32_t m = 0; m < count; m++) {
    std::fprintf(file, heading, m);
    holes[m].print(file);
  }
}
