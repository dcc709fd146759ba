// The generator of a seeded test: the seed is printed and traced with every failure, so
// a failing case can be drawn again.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/random_generator.h"

class t_seeded_random {
 public:
  explicit t_seeded_random(unsigned seed)
      : m_trace(__FILE__, __LINE__, "seed " + std::to_string(seed)) {
    std::printf("seed %u\n", seed);
    random.seed(seed);
  }

 private:
  testing::ScopedTrace m_trace;

 public:
  t_linear_random random;
};
