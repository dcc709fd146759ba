#include "engines/true_shape/sheet_search.h"

#include <algorithm>

int32_t population_size(int32_t level) {
  if (level < 1) level = 1;
  return level <= 26 ? level : 2 * level - 26;
}

namespace {

struct t_search {
  const t_search_context& c;
  t_raster_shape working;
  double precision;

  void place(t_candidate_solution& candidate) {
    c.place(candidate, *c.parts, *c.sheet, c.selected, c.setup, working);
    working.clear();
  }
  void progress_step() const {
    c.on_progress.call();
    call_run_function(c.progress);
  }
  bool stop() const { return c.stop_requested && *c.stop_requested; }
};

// Placement depends on nothing but the order, the orientation choices and the direction
// of a candidate, and gives the same outcome every time (it starts from a fresh copy of
// the sheet raster and fresh search caches). A copy whose mutation changed none of the
// three therefore already holds what placing it would give: the outcome of its parent.
bool places_like(const t_candidate_solution& copy, const t_candidate_solution& parent) {
  return copy.direction == parent.direction && copy.order == parent.order &&
         copy.rotation_choices == parent.rotation_choices;
}

// Orders and places the first level candidates, a candidate equal to an earlier one
// taking that one's outcome; the index of the last handled, fewer after a stop.
int32_t place_first_candidates(t_search& s, std::vector<t_candidate_solution>& population,
                               int32_t level, const uint8_t& converged) {
  const t_search_context& context = s.c;
  int32_t m = 0;
  for (int32_t i = 0; i < level; i++) {
    make_candidate_order(population[i], *context.parts, i, context.selected, context.count,
                         s.precision, *context.random);
    int32_t twin = -1;
    for (int32_t j = 0; j < i && twin < 0; j++) {
      if (population[j].equals(population[i])) twin = j;
    }
    if (twin >= 0) {
      population[i] = population[twin];
    } else {
      s.place(population[i]);
    }
    m = i;
    s.progress_step();
    if (s.stop() || converged) break;
  }
  return m;
}

// One pass of mutation: each candidate's mutated copy replaces it when better (the rule
// candidates' copies in scratch, the random ones' in their spare slots). The index of
// the last candidate handled, fewer after a stop.
int32_t mutate_candidates(t_search& s, std::vector<t_candidate_solution>& population, int32_t level,
                          bool outcomes_known, t_candidate_solution& scratch) {
  const t_search_context& context = s.c;
  t_linear_random& random = *context.random;
  int32_t m = level - 1;
  for (int32_t i = 0; i < level; i++) {
    if (i < kFirstRandomCandidate) {
      scratch = population[i];
      scratch.mutate(random, context.only_circles, context.no_rotation_choice, i);
      if (!outcomes_known || !places_like(scratch, population[i])) s.place(scratch);
      if (scratch.is_better_than(population[i], s.precision)) population[i] = scratch;
    } else {
      t_candidate_solution& copy = population[level + i - (kFirstRandomCandidate - 1)];
      copy = population[i];
      copy.mutate(random, context.only_circles, context.no_rotation_choice, i);
      if (!outcomes_known || !places_like(copy, population[i])) s.place(copy);
      if (copy.is_better_than(population[i], s.precision)) population[i] = copy;
    }
    s.progress_step();
    if (s.stop()) {
      m = i;
      break;
    }
  }
  return m;
}

}  // namespace

// Random candidates compete with their mutated copies as the rule candidates do: each
// pass the copy in the spare slot L + i - 26 replaces its parent i when it is better.
// The population keeps its size (2L - 26 from level 27 on) and every draw of the
// mutations stays where it is.
void run_random_multistart(const t_search_context& context, t_candidate_solution& best,
                           uint8_t& converged) {
  const int32_t level = context.setup.parameters->optimization_level < 1
                            ? 1
                            : context.setup.parameters->optimization_level;
  t_search s{context, t_raster_shape(), context.setup.parameters->precision};
  converged = 0;
  const int32_t n = population_size(level);
  std::vector<t_candidate_solution> population(n);
  for (t_candidate_solution& candidate : population) {
    candidate.init(*context.parts, context.selected, context.count);
  }

  int32_t m = place_first_candidates(s, population, level, converged);
  for (int32_t j = 1; j <= m; j++) {
    if (population[j].is_better_than(best, s.precision)) best = population[j];
  }

  // Every candidate of the population holds the outcome of its own placement once the
  // first pass has handled them all (a stop ends the search before the next pass).
  const bool outcomes_known = m == level - 1;
  t_candidate_solution scratch;
  scratch.init(*context.parts, context.selected, context.count);
  int32_t counter = 0;
  for (;;) {
    s.progress_step();
    if (s.stop() || converged) return;
    m = mutate_candidates(s, population, level, outcomes_known, scratch);
    if (m >= kFirstRandomCandidate) {
      sort_candidates(population, kFirstRandomCandidate - 1, m, s.precision);
      m = kFirstRandomCandidate - 1;
    }
    int32_t b = m;
    for (int32_t k = m; k >= 1; k--) {
      if (population[k - 1].is_better_than(population[b], s.precision)) b = k - 1;
    }
    if (population[b].is_better_than(best, s.precision)) {
      best = population[b];
      counter = 0;
    } else if (counter > 2) {
      converged = 1;
      counter = 0;
    } else {
      counter++;
    }
  }
}
