/*
 * Drives a guillotine cutting run over many stocks: it sorts the caller's parts and stocks, then
 * fills a solution one sheet at a time with a per-sheet optimizer and keeps the best of several
 * passes. optimize resolves the break sizes, rates the job with size_class, runs phase 1 (one set
 * of passes per sort order, population 1) and phase 2 (a larger population, only when the level
 * allows it), and ends through finish_run. Each pass (run_pass) works in fill steps: for each
 * untried stock size of the first priority group where an engine starts, load_sheet_parts hands
 * the fitting unplaced parts to the sheet optimizer, whose finished callback keeps only the step's
 * best sheet and its repeats on identical stocks. part_taken and stock_taken mark what the current
 * step has placed, so that a better sheet can undo it; idle doubles as the stop flag that the
 * loops check.
 */
#include "engines/rectangular/rectangular_optimizer.h"

#include "engines/rectangular/int_rect.h"
#include "engines/rectangular/rect_input_sort.h"
#include "engines/rectangular/sheet_part_selection.h"

namespace {

// A part or stock with zero or negative length or width counts as having no extent.
bool has_extent(const t_rect_part& p) { return p.length > 0 && p.width > 0; }
bool has_extent(const t_rect_stock& s) { return s.length > 0 && s.width > 0; }

}  // namespace

// Starts idle with no engine chosen; the break sizes start at -1, which optimize reads as "not
// set".
t_rectangular_optimizer::t_rectangular_optimizer()
    : sheets_at_step_start(0),
      current_stock(-1),
      number_of_sort_orders(5),
      sheet_optimizer(new t_sheet_optimizer),
      repeat_count(0),
      generation_limit(5),
      idle(1),
      total_placed_pieces(0),
      mutation_rate(0.2),
      use_engine_0(0),
      use_engine_2(0),
      use_engine_1(0),
      group_count(0) {
  parameters.minimal_break_width = -1;
  parameters.minimal_break_length_2d = -1;
  parameters.optimization_level = 1;
  parameters.maximal_cut_length = 1 << 30;
  parameters.number_of_stages = 2;
}

t_rectangular_optimizer::~t_rectangular_optimizer() { clear_input(); }

void t_rectangular_optimizer::clear_input() {
  stocks.clear();
  parts.clear();
}

// Rates the job size as j times the number of stock sizes; both phase plans pick their effort from
// it.
int32_t t_rectangular_optimizer::size_class(const t_rect_part_list& sorted,
                                            const t_rect_stock_list& stocks) {
  // Empty or unallocated input rates as 0, which both phase plans treat as the smallest job.
  if (sorted.count <= 0 || stocks.count <= 0 || !sorted.items || !stocks.items) return 0;
  const t_rect_stock& last_stock = stocks.items[stocks.count - 1];
  double area = static_cast<double>(last_stock.length) * static_cast<double>(last_stock.width);
  const double last_width = sorted.items[sorted.count - 1].width;
  int32_t j = 0;
  // Counts parts, from the end of the sorted list, whose length times the last part's width still
  // fits the last stock's area; e.g. a 100 x 50 stock (5000) with parts of length 20 and last
  // width 10 loses 200 per part, reaches 0 at the 25th and gives j = 24.
  for (int32_t i = sorted.count - 1; i >= 0; i--) {
    area -= static_cast<double>(sorted.items[i].length) * last_width;
    if (area <= 0) break;
    j++;
  }
  // Counts size changes between adjacent stocks; 100x50, 100x50, 80x40 give 2, so j = 24 above
  // becomes 48.
  int32_t sizes = 1;
  for (int32_t i = 1; i < stocks.count; i++) {
    if (stocks.items[i].length != stocks.items[i - 1].length ||
        stocks.items[i].width != stocks.items[i - 1].width) {
      sizes++;
    }
  }
  // Computed in 64 bits and clamped, because j times sizes can exceed 32 bits.
  const int64_t product = static_cast<int64_t>(j) * sizes;
  return product > INT32_MAX ? INT32_MAX : static_cast<int32_t>(product);
}

// Smaller size classes get more generations and more passes per sort order; optimize passes
// generation_limit as limit, and configure_sheet_optimizer hands it on. A single part gets 3
// generations and one pass whatever its class.
void t_rectangular_optimizer::phase_1_plan(int32_t j, int32_t part_count, int32_t& limit,
                                           int32_t& passes) {
  if (j < 200) {
    limit = 10;
    passes = 10;
  } else if (j <= 500) {
    limit = 5;
    passes = 5;
  } else if (j <= 1000) {
    limit = 6;
    passes = 3;
  } else if (j <= 1999) {
    limit = 5;
    passes = 2;
  } else {
    limit = 5;
    passes = 1;
  }
  if (part_count == 1) {
    limit = 3;
    passes = 1;
  }
}

void t_rectangular_optimizer::phase_2_plan(int32_t j, int32_t level, int32_t& population,
                                           int32_t& passes) {
  // Population is the optimization level capped by the size class: level 250 at j = 150 stays 250,
  // level 900 there becomes 300.
  auto cap = [level](int32_t c) { return level < c ? level : c; };
  // e stays -1 for j above 600, which gives a single pass.
  int32_t e = -1;
  if (j > 10000) {
    population = cap(10);
  } else if (j > 5000) {
    population = cap(20);
  } else if (j > 1000) {
    population = cap(100);
  } else if (j > 600) {
    population = cap(200);
  } else if (j > 500) {
    population = cap(200);
    e = 2 * (population / 100) + 2;
  } else if (j > 400) {
    population = cap(300);
    e = 2 * (population / 100 + 1);
  } else if (j >= 200) {
    population = cap(300);
    e = 3 * (population / 100 + 1);
  } else if (j > 100) {
    population = cap(300);
    e = 4 * (population / 100 + 1);
  } else if (j == 100) {
    population = cap(400);
    e = 4 * (population / 100 + 1);
  } else if (j >= 50) {
    population = cap(400);
    e = 5 * (population / 100 + 1);
  } else {
    population = cap(400);
    e = 7 * (population / 100 + 1);
  }
  // Maps e to passes: j = 150 with population 250 gives e = 4 * (2 + 1) = 12 and so 5 passes;
  // population 6 at j = 30 gives e = 7 and 3 passes.
  if (e < 0) {
    passes = 1;
  } else if (e > 20) {
    passes = 10;
  } else if (e > 10) {
    passes = 5;
  } else if (e > 5) {
    passes = 3;
  } else if (e > 3) {
    passes = 2;
  } else {
    passes = 1;
  }
}

// Splits the sorted stocks into runs of equal priority and records the last index of each run;
// priorities 1, 1, 2 give group_end {1, 2}. run_pass tries the groups in this order.
void t_rectangular_optimizer::group_equal_stocks() {
  group_end.clear();
  for (int32_t i = 0; i < sorted_stocks.count; i++) {
    if (i > 0 && sorted_stocks.items[i].priority != sorted_stocks.items[i - 1].priority) {
      group_end.push_back(i - 1);
    }
  }
  // Closes the last run; an empty stock list yields no group.
  if (sorted_stocks.count > 0) group_end.push_back(sorted_stocks.count - 1);
  group_count = static_cast<int32_t>(group_end.size());
}

// Fills sorted_stocks and sorted_parts from the caller's lists; the order arrays give each sorted
// entry's caller position.
void t_rectangular_optimizer::sort_input() {
  std::vector<int32_t> stock_order(stocks.count);
  std::vector<int32_t> part_order(parts.count);
  std::vector<int32_t> part_position(parts.count);
  sort_rect_input(stocks, parts, sorted_stocks, sorted_parts, stock_order.data(), part_order.data(),
                  part_position.data());
  // The sorted copies carry the caller's positions, which every result refers to.
  for (int32_t k = 0; k < sorted_stocks.count; k++) sorted_stocks.items[k].index = stock_order[k];
  for (int32_t k = 0; k < sorted_parts.count; k++) sorted_parts.items[k].index = part_order[k];
  // Sized to the caller's part count; load_sheet_parts later maps sheet-optimizer slots to caller
  // indices through it.
  table_to_part.assign(parts.count, -1);
}

void t_rectangular_optimizer::run_passes(int32_t population, int32_t sort_order, int32_t passes,
                                         t_divisor_table& divisors) {
  // Each pass starts from an empty working solution and replaces the best only when
  // is_better_rectangular_solution prefers it; a stop ends the loop between passes.
  for (int32_t r = 0; r < passes && !idle; r++) {
    working_solution.reset();
    run_pass(population, sort_order, divisors);
    if (is_better_rectangular_solution(working_solution, best_solution, use_engine_0, use_engine_1,
                                       parameters.waste_type,
                                       parameters.first_direction_multi_stages)) {
      best_solution.assign(working_solution);
    }
    if (idle) break;
    // Advancing the seed makes the next pass search differently; optimize resets it for each sort
    // order and phase.
    parameters.random_seed++;
  }
}

void t_rectangular_optimizer::finish_run(const t_rect_callback& finished) {
  group_end.clear();
  group_count = 0;

  // idle is set before the finished callback, because the component's result getters answer only
  // while idle.
  idle = 1;
  total_placed_pieces = 0;
  // total_placed_pieces becomes the sum of num_pieces over the best solution's sheets.
  for (t_list_node* node = best_solution.sheets.head; node; node = node->next) {
    t_sheet_layout* sheet = static_cast<t_sheet_layout*>(node->item);
    // The saw operator reads a strip layout's cuts relative to the preceding cut.
    if (use_engine_2) sheet->build_output_cuts();
    total_placed_pieces += sheet->num_pieces;
  }
  sorted_stocks.clear();
  sorted_parts.clear();
  working_solution.clear();
  // The best solution lasts only through this call and is cleared right after, so the owner must
  // read results inside the finished callback.
  finished.call();
  best_solution.clear();

  parts.release_items();
  stocks.clear();
  table_to_pass_part.clear();
  table_to_part.clear();
}

void t_rectangular_optimizer::optimize(const t_rect_callback& progress,
                                       const t_rect_callback& finished) {
  progress_callback = progress;
  // An early return below leaves idle at 0, which keeps the component busy until
  // stop_optimization.
  idle = 0;
  // A finished run keeps the part count but not the array; a caller that then gives new
  // stocks but no new parts must get an empty run, not a read of the freed parts.
  if (stocks.count == 0 || parts.count == 0 || !stocks.items || !parts.items) return;

  // Every sort order and both phases begin from this seed, and the owner's seed is restored after
  // the run.
  const int32_t start_seed = parameters.random_seed;
  sort_input();

  // Break sizes "not set" take the other one's value, or 0, for the length of the run.
  const int32_t kept_break_width = parameters.minimal_break_width;
  const int32_t kept_break_length = parameters.minimal_break_length_2d;
  // E.g. width -1 and length 5 run with both at 5, and both -1 run with both at 0; the kept values
  // are written back after finish_run.
  if (parameters.minimal_break_width == -1 && parameters.minimal_break_length_2d == -1) {
    parameters.minimal_break_width = 0;
    parameters.minimal_break_length_2d = 0;
  } else if (parameters.minimal_break_width == -1) {
    parameters.minimal_break_width = parameters.minimal_break_length_2d;
  } else if (parameters.minimal_break_length_2d == -1) {
    parameters.minimal_break_length_2d = parameters.minimal_break_width;
  }

  // j picks the generation limit, the pass counts and the population below.
  const int32_t j = size_class(sorted_parts, sorted_stocks);
  working_solution.clear();
  best_solution.clear();
  working_solution.num_stocks = best_solution.num_stocks = stocks.count;
  working_solution.num_parts = best_solution.num_parts = parts.count;
  table_to_pass_part.assign(parts.count, -1);
  group_equal_stocks();

  // Sorting a large input takes a while and calls no progress.
  stop_asked();
  int32_t passes_1 = 0;
  phase_1_plan(j, parts.count, generation_limit, passes_1);
  best_solution.reset();
  t_divisor_table divisors;
  // Phase 1: one set of passes per sort order with population 1, each starting from the start
  // seed.
  for (int32_t k = 0; k < number_of_sort_orders && !idle; k++) {
    parameters.random_seed = start_seed;
    run_passes(1, k, passes_1, divisors);
  }
  parameters.random_seed = start_seed;
  int32_t population = 1;
  int32_t passes_2 = 0;
  phase_2_plan(j, parameters.optimization_level, population, passes_2);
  // Phase 2 needs a population of 6 or more, so an optimization level of at least 6; the default
  // level 1 skips it.
  if (population >= 6) run_passes(population, 0, passes_2, divisors);
  parameters.random_seed = start_seed;

  finish_run(finished);
  parameters.minimal_break_width = kept_break_width;
  parameters.minimal_break_length_2d = kept_break_length;
}

// A raised stop request latches idle, so once this returns true it keeps returning true for the
// rest of the run.
bool t_rectangular_optimizer::stop_asked() {
  if (stop_request.raised()) idle = 1;
  return idle != 0;
}

// Gives the sheet optimizer this run's stop request, callbacks with this object as user data, the
// parameters, population and generation limit, and the stock's four trims.
void t_rectangular_optimizer::configure_sheet_optimizer(const t_rect_stock& stock,
                                                        int32_t population) {
  t_sheet_optimizer& s = *sheet_optimizer;
  s.stop_request = stop_request;
  s.set_callbacks(this, &t_rectangular_optimizer::on_sheet_progress,
                  &t_rectangular_optimizer::on_sheet_finished);
  s.set_technical_parameters(parameters);
  s.set_mutation_rate(mutation_rate);
  s.set_population_size(population);
  // Break sizes follow optimize's rule: a missing length takes the width, and both missing become
  // 0.
  if (parameters.minimal_break_width != -1) {
    s.set_minimal_break_width(parameters.minimal_break_width);
    s.set_minimal_break_length(parameters.minimal_break_length_2d != -1
                                   ? parameters.minimal_break_length_2d
                                   : parameters.minimal_break_width);
  } else {
    const int32_t b =
        parameters.minimal_break_length_2d != -1 ? parameters.minimal_break_length_2d : 0;
    s.set_minimal_break_width(b);
    s.set_minimal_break_length(b);
  }
  s.set_bottom_trim(stock.trim.bottom_thick);
  s.set_top_trim(stock.trim.top_thick);
  s.set_left_trim(stock.trim.left_thick);
  s.set_right_trim(stock.trim.right_thick);
  s.set_generation_limit(generation_limit);
}

bool t_rectangular_optimizer::load_sheet_parts(const t_rect_stock& stock) {
  t_sheet_optimizer& s = *sheet_optimizer;
  s.set_number_of_parts(pass_parts.count);
  t_int_rect whole;
  // whole is the untrimmed sheet; piece_fits_in_waste tests each orientation against it.
  whole.x2 = whole.length = stock.length;
  whole.y2 = whole.width = stock.width;
  bool some_unplaced = false;
  int32_t loaded = 0;
  for (int32_t jj = 0; jj < pass_parts.count; jj++) {
    if (jj < static_cast<int32_t>(table_to_part.size())) table_to_part[jj] = -1;
    const t_rect_part& p = pass_parts.items[jj];
    const int32_t caller = p.index;
    // Parts not placed in the working solution are offered, and so are parts placed only by this
    // fill step's sheets, because a better sheet may still undo those.
    const bool candidate =
        working_solution.repository_index_where_a_demand_piece_is_placed[caller] == -1 ||
        part_taken[jj] != 0;
    if (!candidate) continue;
    // some_unplaced also counts candidates that have no extent or do not fit, so the caller can
    // tell "nothing fits this stock" from "nothing left".
    some_unplaced = true;
    // A part without extent is never offered: it would only divide by zero later.
    if (!has_extent(p)) continue;
    const bool fits_unturned = piece_fits_in_waste(p.length, p.width, whole, 0, stock, parameters);
    const bool fits_turned = piece_fits_in_waste(p.length, p.width, whole, 1, stock, parameters);
    bool load = false;
    bool swap = false;
    bool may_turn = false;
    // A stock with no grain takes the turned fit only if the part allows rotation; a grain of 0 on
    // either side allows both orientations; equal grains allow only the unturned fit.
    if (stock.grain == kRectNoGrain) {
      load = fits_unturned || (p.allow_rotation && fits_turned);
      may_turn = p.allow_rotation != 0;
    } else if (p.grain == 0 || stock.grain == 0) {
      load = fits_unturned || fits_turned;
      may_turn = true;
    } else if (p.grain == stock.grain) {
      load = fits_unturned;
    } else {
      // Crossing grains allow only the turned fit, and the part is handed over with its sides
      // swapped (300 x 200 as 200 x 300) and marked rotated.
      load = fits_turned;
      swap = true;
    }
    if (!load) continue;
    // Loaded parts get compact slots t; table_to_pass_part and table_to_part map each slot back to
    // its pass index and caller index.
    const int32_t t = loaded++;
    s.set_part(t, swap ? p.width : p.length, swap ? p.length : p.width, may_turn, p.user_id, 0,
               p.fitting_stock_count, swap || p.pre_rotated);
    table_to_pass_part[t] = jj;
    table_to_part[t] = caller;
  }
  s.set_part_count(loaded);
  return some_unplaced;
}

void t_rectangular_optimizer::run_pass(int32_t population, int32_t sort_order,
                                       t_divisor_table& divisors) {
  // Each pass works on its own copies of the sorted lists and on fresh taken flags and maps.
  pass_stocks = sorted_stocks;
  pass_parts = sorted_parts;
  sheets_at_step_start = 0;
  part_taken.assign(pass_parts.count, 0);
  stock_taken.assign(pass_stocks.count, 0);
  table_to_part.assign(pass_parts.count, -1);
  table_to_pass_part.assign(pass_parts.count, -1);
  new_sheet.num_pieces = new_sheet.num_cuts = new_sheet.num_wastes = 0;

  // Each iteration is one fill step, which adds the best sheet found on the tried stocks plus its
  // repeats; the loop runs until every stock is cut or a step adds nothing.
  while (working_solution.sheet_count() < pass_stocks.count) {
    current_stock = -1;
    step_best_sheet.num_pieces = step_best_sheet.num_wastes = step_best_sheet.num_cuts = 0;
    step_best_sheet.covered_area_by_parts_full = 0;
    step_best_sheet.covered_area_percent = 0;
    step_best_sheet.area_max1 = step_best_sheet.area_max2 = step_best_sheet.area_max3 = 0;
    repeat_count = 0;
    if (stop_asked()) break;
    int32_t first = 0;
    bool done = false;
    // Groups go in priority order; once an engine starts on any stock of a group, later groups
    // wait for the next step.
    for (int32_t g = 0; g < group_count && !done; g++) {
      int32_t previous = -1;
      bool tried = false;
      for (int32_t s = first; s <= group_end[g]; s++) {
        current_stock = s;
        const t_rect_stock& stock = pass_stocks.items[s];
        // A stock already cut in the working solution is skipped without becoming previous.
        if (working_solution.sheet_index_of_a_repository_piece[stock.index] != -1) continue;
        // A stock the same size as the last stock tried or skipped would give the same sheet, so
        // it is passed over.
        if (previous != -1 && stock.length == pass_stocks.items[previous].length &&
            stock.width == pass_stocks.items[previous].width) {
          continue;
        }
        // A sheet without extent holds nothing and would divide by its zero area.
        if (!has_extent(stock)) {
          previous = s;
          continue;
        }
        sheet_optimizer->set_sheet_length(stock.length);
        sheet_optimizer->set_sheet_width(stock.width);
        configure_sheet_optimizer(stock, population);
        const bool some_unplaced = load_sheet_parts(stock);
        if (stop_asked()) {
          done = true;
          break;
        }
        // When no part is loaded and none is left at all, the group is abandoned; otherwise
        // another stock may still take some.
        if (sheet_optimizer->part_count == 0) {
          if (!some_unplaced) break;
          previous = s;
          continue;
        }
        if (use_engine_0) {
          sheet_optimizer->start_engine_0(sort_order, divisors);
        } else if (use_engine_1) {
          sheet_optimizer->start_engine_1(sort_order, divisors);
        } else if (use_engine_2) {
          sheet_optimizer->start_engine_2(sort_order, divisors);
        } else {
          // No engine flag: the pass loads parts for each sheet and starts nothing.
          previous = s;
          continue;
        }
        tried = true;
        if (stop_asked()) {
          done = true;
          break;
        }
        previous = s;
      }
      first = group_end[g] + 1;
      // tried ends the step after this group and keeps lower priorities for later steps.
      if (tried) done = true;
    }
    // A step that adds no sheet, or a stop, ends the pass; otherwise clearing the taken flags
    // makes the step's sheets final, since forget_step_sheets undoes only flagged entries.
    if (working_solution.sheet_count() == sheets_at_step_start || idle) break;
    sheets_at_step_start = working_solution.sheet_count();
    part_taken.assign(pass_parts.count, 0);
    stock_taken.assign(pass_stocks.count, 0);
  }
  // Releases the sheet optimizer's parts before the totals are computed with minimal_useful_size.
  sheet_optimizer->set_number_of_parts(0);
  working_solution.compute_totals(parameters.minimal_useful_size);
}

// Forwards progress to the owner; if the run has become idle, for example by a stop, it stops the
// sheet search too.
void t_rectangular_optimizer::on_sheet_progress(void* user_data) {
  t_rectangular_optimizer* self = static_cast<t_rectangular_optimizer*>(user_data);
  self->progress_callback.call();
  if (self->idle) self->sheet_optimizer->stop();
}

// Compares the sheet just found with the step's best; a better sheet replaces this fill step's
// tentative sheets with its own copies on identical stocks.
void t_rectangular_optimizer::on_sheet_finished(void* user_data) {
  t_rectangular_optimizer* self = static_cast<t_rectangular_optimizer*>(user_data);
  t_sheet_optimizer& s = *self->sheet_optimizer;
  t_sheet_layout& fresh = self->new_sheet;
  const t_working_layout& stats = s.get_statistics();
  fresh.num_pieces = s.number_of_pieces();
  fresh.num_wastes = s.number_of_wastes();
  fresh.num_cuts = s.number_of_cuts();
  fresh.covered_area_by_parts_full = stats.covered_area;
  const double area = static_cast<double>(stats.L) * static_cast<double>(stats.W);
  fresh.covered_area_percent = area > 0 ? 100.0 * stats.covered_area / area : 0;
  fresh.area_max1 = stats.area_max1;
  fresh.area_max2 = stats.area_max2;
  fresh.area_max3 = stats.area_max3;
  fresh.L = stats.L;
  fresh.W = stats.W;
  fresh.num_parts = s.part_count;
  fresh.last_x = stats.last_x;
  fresh.last_y = stats.last_y;
  // A result of 0 or more means the fresh sheet is not better, and the step keeps its earlier
  // best.
  if (t_sheet_layout::compare_by_coverage_percent(
          fresh, self->step_best_sheet, self->use_engine_0, self->use_engine_1,
          self->parameters.waste_type, self->parameters.first_direction_multi_stages) >= 0) {
    return;
  }
  t_sheet_layout& step = self->step_best_sheet;
  step.num_pieces = fresh.num_pieces;
  step.num_wastes = fresh.num_wastes;
  step.num_cuts = fresh.num_cuts;
  step.covered_area_by_parts_full = fresh.covered_area_by_parts_full;
  step.covered_area_percent = fresh.covered_area_percent;
  step.area_max1 = fresh.area_max1;
  step.area_max2 = fresh.area_max2;
  step.area_max3 = fresh.area_max3;
  step.L = fresh.L;
  step.W = fresh.W;
  step.num_parts = fresh.num_parts;
  step.last_x = fresh.last_x;
  step.last_y = fresh.last_y;
  // A better sheet with no pieces updates the step record but leaves the working solution alone.
  if (fresh.num_pieces == 0) return;

  // The step's earlier sheets and flags are cleared first, so the repeat count sees their stocks
  // as free again.
  self->forget_step_sheets();
  self->repeat_count = self->repeats_of_current_stock(s.repeat_count);
  self->keep_repeated_sheets(self->repeat_count);
}

// Undoes what the current fill step added: it deletes the sheets past sheets_at_step_start and
// unbinds each flagged stock and part in the working solution; earlier steps stay intact because
// their flags were cleared.
void t_rectangular_optimizer::forget_step_sheets() {
  t_layout_solution& w = working_solution;
  while (w.sheet_count() > sheets_at_step_start) {
    delete w.sheet_at(w.sheet_count() - 1);
    w.sheets.remove_at(w.sheet_count() - 1);
  }
  for (int32_t i = 0; i < pass_stocks.count; i++) {
    if (stock_taken[i]) {
      stock_taken[i] = 0;
      w.sheet_index_of_a_repository_piece[pass_stocks.items[i].index] = -1;
    }
  }
  for (int32_t i = 0; i < pass_parts.count; i++) {
    if (part_taken[i]) {
      w.repository_index_where_a_demand_piece_is_placed[pass_parts.items[i].index] = -1;
      part_taken[i] = 0;
    }
  }
}

// Counts stocks equal to the current one, starting there, up to wanted; e.g. wanted 3, with the
// next stock equal and free and the one after it different, gives 2.
int32_t t_rectangular_optimizer::repeats_of_current_stock(int32_t wanted) const {
  const int32_t current = current_stock;
  int32_t repeats = 0;
  if (wanted > 0 && current >= 0 && current < pass_stocks.count) {
    const t_rect_stock& base = pass_stocks.items[current];
    for (int32_t i = current; i < pass_stocks.count && repeats < wanted; i++) {
      if (!(pass_stocks.items[i] == base)) break;
      // A stock already cut in an earlier fill step cannot take a repeat.
      if (working_solution.sheet_index_of_a_repository_piece[pass_stocks.items[i].index] != -1)
        break;
      repeats++;
    }
  }
  return repeats;
}

// Adds one sheet per repeat on stocks current, current + 1 and so on, flags those stocks taken and
// records each sheet index under the stock's caller index.
void t_rectangular_optimizer::keep_repeated_sheets(int32_t repeats) {
  t_layout_solution& w = working_solution;
  const int32_t current = current_stock;
  for (int32_t i = 0; i < repeats; i++) {
    t_sheet_layout* sheet = new t_sheet_layout;
    collect_sheet_layout(*sheet, i);
    const t_rect_stock& stock = pass_stocks.items[current + i];
    sheet->index_repository = stock.index;
    w.sheet_index_of_a_repository_piece[stock.index] = w.sheet_count();
    stock_taken[current + i] = 1;
    w.append_sheet(sheet);
  }
  const t_sheet_optimizer& s = *sheet_optimizer;
  // A loaded part counts as placed only if its repeat number is below the kept repeats; it is then
  // recorded against that stock's caller index and flagged for this step.
  for (int32_t t = 0; t < s.part_count; t++) {
    const int32_t r = s.part_repeat(t);
    if (r >= 0 && r < repeats) {
      w.repository_index_where_a_demand_piece_is_placed[table_to_part[t]] =
          pass_stocks.items[current + r].index;
      part_taken[table_to_pass_part[t]] = 1;
    }
  }
}

void t_rectangular_optimizer::collect_sheet_layout(t_sheet_layout& target, int32_t repeat) {
  const t_sheet_optimizer& s = *sheet_optimizer;
  const t_working_layout& stats = s.get_statistics();
  target.num_pieces = stats.num_pieces;
  target.num_cuts = stats.num_cuts;
  target.num_wastes = stats.num_wastes;
  target.num_output_cuts = 0;
  target.num_parts = s.part_count;
  // allocate runs after the counts are set and before the cut, piece and waste arrays are written.
  target.allocate();
  target.area_max1 = stats.area_max1;
  target.area_max2 = stats.area_max2;
  target.area_max3 = stats.area_max3;
  target.covered_area_by_parts_full = stats.covered_area;
  const double area = static_cast<double>(stats.L) * static_cast<double>(stats.W);
  target.covered_area_percent = area > 0 ? 100.0 * stats.covered_area / area : 0;
  target.L = stats.L;
  target.W = stats.W;
  for (int32_t k = 0; k < stats.num_cuts; k++) target.cuts[k] = stats.cuts[k];
  for (int32_t k = 0; k < stats.num_pieces; k++) {
    t_rect_piece piece;
    s.get_piece(k, repeat, piece);
    // Extent comes from the corners, and part_index changes from a sheet-optimizer slot to a
    // caller index, or -1 outside the table.
    piece.length = piece.x2 - piece.x1;
    piece.width = piece.y2 - piece.y1;
    piece.part_index =
        piece.part_index >= 0 && piece.part_index < static_cast<int32_t>(table_to_part.size())
            ? table_to_part[piece.part_index]
            : -1;
    target.pieces[k] = piece;
  }
  for (int32_t k = 0; k < stats.num_wastes; k++) {
    t_rect_waste w = stats.wastes[k];
    w.length = w.x2 - w.x1;
    w.width = w.y2 - w.y1;
    target.wastes[k] = w;
  }
  // E.g. a 2440 x 1220 sheet (2,976,800) with 2,000,000 covered leaves 976,800 of waste at about
  // 67.2 percent coverage.
  target.waste_surface = area - stats.covered_area;
  target.last_x = stats.last_x;
  target.last_y = stats.last_y;
}
