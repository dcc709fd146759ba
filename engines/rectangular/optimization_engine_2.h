// The strip search: an evolutionary search over part orders and rotations whose decoders
// lay the sheet out in staged guillotine strips, the cut direction alternating with the
// cutting stage, either in blocks of identical pieces or one piece at a time.
#pragma once
#include <cstdint>
#include <vector>

#include "engines/rectangular/divisor_table.h"
#include "engines/rectangular/rect_callback.h"
#include "engines/rectangular/rect_layout.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_random.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rectangular_technical_parameters.h"
#include "engines/rectangular/strip_individual.h"
#include "engines/rectangular/working_layout.h"

// The free rectangle chosen so far for the part at one order position.
struct t_strip_choice {
  int32_t rectangle = -1;
  double score = 0;
  double rectangle_area = 0;
  int32_t along_x = 0;  // pieces of the block along x
  int32_t along_y = 0;  // and along y
  int32_t start_x = 0;
  int32_t start_y = 0;
  uint8_t toggle = 0;  // 1: the block lies turned
  // The piece count of the block chosen so far; smaller blocks are not tried.
  int32_t bound = 0;
};

class t_optimization_engine_2 {
 public:
  std::vector<t_strip_individual> population;
  t_strip_individual best;
  t_rect_technical_parameters parameters;  // optimization_level holds the population size
  uint8_t stopped;
  int32_t generation_limit;
  double mutation_rate;

  t_optimization_engine_2();

  // Lays out the sheet with the best layout found into result (allocated for the n
  // parts). initial_order (0 to 4) sorts the first individual; capacity bounds the pieces
  // of a layout (cuts 3 capacity + 2, wastes 4 capacity + 4).
  void evolve(t_working_layout& result, const t_rect_part* parts, int32_t n,
              const t_rect_stock& sheet, int32_t initial_order, int32_t capacity,
              t_divisor_table& divisors, const t_rect_callback& progress);
  void stop() { stopped = 1; }
  double best_covered_percent() const;

  static bool is_better(const t_strip_individual& a, const t_strip_individual& b);
  // Negative when a comes first in the population, positive when b does, 0 when equal.
  static int order(const t_strip_individual& a, const t_strip_individual& b);
  // Mutates offspring number j: from j = 5 on, k + 1 exchanges of two order positions,
  // and always k + 1 draws of a part whose rotation flips when it may turn
  // (k = parts x rate, truncated).
  static void mutate(t_strip_individual& individual, const t_rect_part* parts, int32_t j,
                     t_random& random, double rate);

  void create_population(int32_t n, int32_t count, int32_t length, int32_t width, int32_t capacity);
  void free_population() { population.clear(); }
  // Pairs of individuals 0 .. 2N - 1: individuals 0, 2 and 4 from sort orders, the others
  // turned and ordered at random; the second of each pair is a twin of the first.
  void init_population(int32_t n, const t_rect_part* parts, int32_t size, int32_t initial_order,
                       t_random& random);
  // Individuals 0 and 1 in the identity order turned by the orientation rule; when count
  // > 2, some part may turn and the sheet is not square, individuals 2 and 3 likewise with
  // the sheet turned by a quarter.
  void init_identity_pairs(int32_t n, const t_rect_part* parts, int32_t count);
  // Sorts individuals elite .. count - elite - 1 with order, on the engine's quicksort.
  void sort_population(int32_t count, int32_t elite);

  // A rectangle is at its final stage, taking a single row or column, when S = 1, or
  // S = 2 and it was made by a placement, or S >= 3 and level + 2 >= S.
  static bool is_final_stage(int32_t level, uint8_t strip_flag, int32_t stages);
  static bool is_stage_before_final(int32_t level, uint8_t strip_flag, int32_t stages);
  // Weighs a block of bx x by in free rectangle h against the choice so far; a smaller
  // rectangle wins, an equal one only with a strictly larger score. True when the block
  // became the choice.
  static bool choose_free_rectangle(const t_rect_waste& rect, int32_t h, int64_t bx, int64_t by,
                                    int64_t maximal_cut_length, t_strip_choice& choice,
                                    int32_t along_x, int32_t along_y, int32_t start_x,
                                    int32_t start_y, uint8_t toggle);

  // The decoders write the individual's layout into the three arrays, which have room for
  // its piece capacity c (pieces c, cuts 3c + 2, wastes 4c + 4), and its counts,
  // statistics and placed flags into the individual.
  static void decode_strips(t_strip_individual& individual, const t_rect_part* parts,
                            const t_rect_stock& sheet, const t_divisor_table& divisors,
                            const t_rect_technical_parameters& parameters, t_rect_piece* pieces,
                            t_rect_cut* cuts, t_rect_waste* wastes);
  static void decode_single_piece_strips(t_strip_individual& individual, const t_rect_part* parts,
                                         const t_rect_stock& sheet,
                                         const t_rect_technical_parameters& parameters,
                                         t_rect_piece* pieces, t_rect_cut* cuts,
                                         t_rect_waste* wastes);
};
