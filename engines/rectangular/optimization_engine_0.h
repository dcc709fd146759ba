// The block search: an evolutionary search over part orders, rotations and first-cut
// directions whose decoder fills a sheet with rectangular blocks of identical pieces,
// each split off its free rectangle by two guillotine cuts.
#pragma once
#include <cstdint>
#include <vector>

#include "engines/rectangular/block_individual.h"
#include "engines/rectangular/divisor_table.h"
#include "engines/rectangular/rect_callback.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_random.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rectangular_technical_parameters.h"
#include "engines/rectangular/working_layout.h"

// The best block found so far for one part while the decoder scans the free rectangles.
struct t_block_candidate {
  int32_t rectangle = -1;
  int32_t best_count = 0;
  double score = 0;
  double rectangle_area = 0;
  int32_t direction = 0;
  int32_t p = 0;
  int32_t q = 0;
  int32_t left_offset = 0;
  int32_t top_offset = 0;
  bool turned = false;
};

class t_optimization_engine_0 {
 public:
  uint8_t release_best;
  t_block_individual best;
  uint8_t stopped;
  std::vector<t_block_individual> population;
  t_rect_technical_parameters parameters;  // optimization_level holds the population size
  int32_t generation_limit;
  double mutation_rate;

  t_optimization_engine_0();

  // Fills the working layout with the best layout found for the sheet; nothing happens
  // for a piece capacity of 0.
  void evolve(t_working_layout& layout, const t_rect_part* parts, int32_t n,
              const t_rect_stock& sheet, int32_t sort_order, int32_t capacity,
              t_divisor_table& divisors, const t_rect_callback& progress);
  void stop() { stopped = 1; }

  void create_population(int32_t size, int32_t n, int32_t length, int32_t width, int32_t capacity);
  void init_population(const t_rect_part* parts, int32_t n, const t_rect_stock& sheet,
                       int32_t sort_order, t_random& random);
  void free_population() { population.clear(); }
  // Sorts the individuals from e to 4N - e - 1.
  void sort_population(int32_t e);

  static void mutate(t_block_individual& individual, const t_rect_part* parts, int32_t j,
                     t_random& random, double rate);
  static bool is_better(const t_block_individual& a, const t_block_individual& b);
  static int order(const t_block_individual& a, const t_block_individual& b);

  // Lays the individual's parts on the sheet in blocks, into the three arrays (room for
  // the individual's piece capacity c: pieces c, cuts 6c + 2, wastes 8c + 4).
  static void decode(t_block_individual& individual, const t_rect_part* parts,
                     const t_rect_stock& sheet, const t_divisor_table& divisors,
                     const t_rect_technical_parameters& parameters, t_rect_piece* pieces,
                     t_rect_cut* cuts, t_rect_waste* wastes);
  // Weigh a block of BL x BW in free rectangle k against the candidate; true when it
  // replaced the candidate.
  static bool choose_free_rectangle_by_area(const t_rect_waste& rect, int32_t block_length,
                                            int32_t block_width,
                                            const t_rect_technical_parameters& parameters,
                                            int32_t k, t_block_candidate& candidate, int32_t p,
                                            int32_t q);
  static bool choose_free_rectangle_by_gene(const t_rect_waste& rect, int32_t block_length,
                                            int32_t block_width,
                                            const t_rect_technical_parameters& parameters,
                                            int32_t k, t_block_candidate& candidate, int32_t p,
                                            int32_t q, int32_t gene);
};
