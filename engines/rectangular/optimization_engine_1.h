// The profile search: an evolutionary search over part orders and rotations whose
// decoder lays single pieces at the lowest, then leftmost, place two profiles allow. A
// run searches the area in both orientations of the sheet, also slides the pieces of a
// block search layout towards the origin, and keeps the better result; the leftover
// refill then runs the same search inside every waste rectangle with the parts still
// unplaced. Its layouts carry pieces and wastes, never cuts.
#pragma once
#include <cstdint>
#include <vector>

#include "engines/rectangular/block_individual.h"
#include "engines/rectangular/divisor_table.h"
#include "engines/rectangular/profile_individual.h"
#include "engines/rectangular/rect_callback.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_random.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rectangular_technical_parameters.h"
#include "engines/rectangular/segment_merge.h"
#include "engines/rectangular/working_layout.h"

// A place found for a part: its corner, the orientation it lies in (even: length along
// x) and the profile segment it was found on in each profile (-1 when not from it).
struct t_profile_position {
  int32_t x = 0;
  int32_t y = 0;
  int32_t orientation = 0;
  int32_t x_segment = -1;
  int32_t y_segment = -1;
};

// The two profiles of a placement: along x the lowest free y of each stretch, along y
// the lowest free x.
struct t_profiles {
  std::vector<t_segment> x_profile;
  int32_t x_count = 0;
  std::vector<t_segment> y_profile;
  int32_t y_count = 0;

  // One segment over each whole side at level 0, with room for 5n + 1 segments.
  void start(int32_t length, int32_t width, int32_t n);
  // Raises both profiles over a piece from (x1, y1) to (x2, y2), keeping a kerf free
  // beyond it along both axes.
  void add_piece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t length, int32_t width,
                 int32_t kerf);
};

class t_optimization_engine_1 {
 public:
  std::vector<t_profile_individual> population;
  std::vector<t_profile_individual> swapped_population;
  t_profile_individual swapped_best;
  t_profile_individual compacted;
  t_profile_individual best;
  t_rect_technical_parameters parameters;  // optimization_level holds the population size
  uint8_t stopped;
  int32_t generation_limit;
  double mutation_rate;

  t_optimization_engine_1();

  // Fills the working layout with the best layout found for the area (the whole sheet or
  // one of its waste rectangles). The sheet's trims read 0 during the run and are put
  // back before it returns; a whole sheet with trims is searched on its inner area and
  // the result moved past the left and top trims.
  void evolve(t_working_layout& layout, const t_rect_part* parts, int32_t n,
              const t_rect_waste& area, t_rect_stock& sheet, int32_t sort_order, int32_t capacity,
              t_divisor_table& divisors, const t_rect_callback& progress);
  // Runs the search in each waste rectangle of the layout with the table's parts that
  // are still unplaced and fit it; a result is taken only when it leaves exactly one
  // waste rectangle, of another size than the leftover. True when something was placed.
  bool fill_leftovers(t_working_layout& layout, const t_rect_part* parts, int32_t count,
                      int32_t sort_order, t_rect_stock& sheet, t_divisor_table& divisors,
                      const t_rect_callback& progress);
  void stop() { stopped = 1; }

  void init_population(std::vector<t_profile_individual>& individuals, const t_rect_part* parts,
                       int32_t n, int32_t size, int32_t sort_order, t_random& random) const;
  // Sorts individuals 5 to 2N - 6 by order().
  static void sort_population(std::vector<t_profile_individual>& individuals);
  static void mutate(t_profile_individual& individual, const t_rect_part* parts, int32_t j,
                     t_random& random, double rate);
  // Less uncovered area, then a smaller last_y, then fewer x-profile segments.
  static bool is_better(const t_profile_individual& a, const t_profile_individual& b);
  static int order(const t_profile_individual& a, const t_profile_individual& b);
  // The swapped search's best against the unswapped one: less uncovered area, then the
  // larger free band at the far end, then fewer x-profile segments.
  static bool swapped_is_better(const t_profile_individual& s, const t_profile_individual& b);
  // Less waste area, then larger largest wastes, then fewer wastes.
  static bool compacted_is_better(const t_profile_individual& k, const t_profile_individual& b);
  // Less uncovered area, then the larger free band below last_y, then fewer x-profile
  // segments.
  static bool bottom_strip_is_better(const t_profile_individual& a, const t_profile_individual& b);

  // Lays the individual's parts in its order into pieces (room for its piece capacity).
  static void decode(t_profile_individual& individual, const t_rect_part* parts,
                     const t_rect_stock& working_sheet, t_rect_piece* pieces, int32_t kerf);
  // The lowest, then leftmost, place for the part, tried from start orientation s and,
  // when it may turn and is not square, s + 1.
  static bool find_profile_position(const t_rect_part& part, const t_profiles& profiles,
                                    const t_rect_stock& working_sheet, int32_t start_orientation,
                                    int32_t kerf, t_profile_position& position);
  // Lays the pieces of a block layout again, in their order, by the profile rule: never
  // further right than before and never onto a piece not yet moved. Pieces that find no
  // place are left out and their parts read unplaced.
  static void compact_layout(t_profile_individual& target, const t_block_individual& source,
                             const t_rect_part* parts, const t_rect_stock& working_sheet,
                             int32_t kerf);
  static bool find_compaction_position(const t_block_individual& source, int32_t l,
                                       const t_rect_piece& piece, const t_profiles& profiles,
                                       const t_rect_stock& working_sheet, int32_t bound,
                                       int32_t kerf, t_profile_position& position);

 private:
  // One search over the population, from the first decoding to the last generation.
  void search(std::vector<t_profile_individual>& individuals, t_profile_individual& winner,
              const t_rect_part* parts, int32_t n, const t_rect_stock& working_sheet, int32_t size,
              int32_t sort_order, t_random& random, std::vector<t_rect_piece>& scratch,
              const t_rect_callback& progress);
  // The search on the sheet turned by 90 degrees, with the parts' sizes exchanged; its
  // best, turned back, becomes the best when it is better.
  void search_turned_sheet(const t_rect_part* parts, int32_t n, const t_rect_stock& working,
                           int32_t size, int32_t sort_order, int32_t capacity, t_random& random,
                           std::vector<t_rect_piece>& scratch, const t_rect_callback& progress);
  // Runs the block search on the working sheet and fills `compacted` with its layout
  // slid towards the origin by the profile rule; ends the run's stop window.
  void compact_block_search_layout(const t_rect_part* parts, int32_t n, const t_rect_stock& working,
                                   int32_t sort_order, int32_t capacity, t_divisor_table& divisors,
                                   const t_rect_callback& progress);
};

// The order of two pieces of a block layout for compaction: -1 a first, +1 b first.
int compare_pieces_for_compaction(const t_rect_piece& a, const t_rect_piece& b);
// Whether piece l of the layout, moved to (x, y), keeps more than a kerf from every later
// piece of the layout at its old place.
bool piece_clear_of_later_pieces(const t_block_individual& layout, int32_t l, int32_t x, int32_t y,
                                 int32_t kerf);
// Copies of the parts with length and width exchanged (grain 1 and 2 exchanged too).
void swap_part_sizes(const t_rect_part* parts, int32_t n, t_rect_part* output);
// Exchanges x and y of both corners; the caller sets length and width again.
void transpose_rect(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);

// By y, then x: -1, 0 or +1.
int compare_points(int32_t ax, int32_t ay, int32_t bx, int32_t by);
// Takes the candidate (x, y, orientation) into the kept position when it lies lower, or
// as low and further left.
void keep_lower_position(t_profile_position& kept, int32_t x, int32_t y, int32_t orientation);
int compare_ints(int32_t a, int32_t b);
// Appends the rectangle with its extents; the count grows only for a rectangle with
// extent along both axes.
void push_waste(t_rect_waste* list, int32_t& count, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
