// The one-bar packer: candidate selection, the reachable-length search, first fit and
// the repetition search.
#include "engines/linear/bar_filler.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "core/tolerance.h"
#include "engines/linear/mitre_geometry.h"

t_bar_filler::t_bar_filler() = default;

t_bar_filler::~t_bar_filler() {
  free_pattern();
  free_tables();
  free_scratch();
  delete[] pieces;
}

// Refused while a run is busy. n <= 0 also drops the pattern rows and scratch arrays but keeps the
// reachable-length tables, which depend only on the bar length.
bool t_bar_filler::set_number_of_pieces(int n) {
  if (!idle) return false;
  if (n <= 0) {
    delete[] pieces;
    pieces = nullptr;
    number_of_pieces = 0;
    piece_capacity = 0;
    free_pattern();
    free_scratch();
    return true;
  }
  t_demand_piece* fresh = pieces_to_write(n);
  if (!fresh) return false;
  // pieces_to_write keeps old contents, so each piece is reset here to a default piece.
  for (int i = 0; i < n; ++i) fresh[i] = t_demand_piece();
  return true;
}

// The storage only grows: with room for 50 and n = 30 the same array comes back, now counting 30
// pieces, and entries 30 to 49 keep their old values.
t_demand_piece* t_bar_filler::pieces_to_write(int n) {
  if (!idle || n <= 0) return nullptr;
  if (n > piece_capacity) {
    delete[] pieces;
    pieces = new (std::nothrow) t_demand_piece[n];
    piece_capacity = pieces ? n : 0;
  }
  number_of_pieces = pieces ? n : 0;
  return pieces;
}

void t_bar_filler::keep_first_pieces(int n) {
  if (idle && n >= 0 && n <= number_of_pieces) number_of_pieces = n;
}

// The checks are written negated so that a NaN angle is refused too; the mark is reset so an old
// repetition row does not stick to the new piece.
void t_bar_filler::set_piece(int i, int length, double angle1, double angle2) {
  if (i < 0 || i >= number_of_pieces || !(angle1 >= 0 && angle1 <= 180) ||
      !(angle2 >= 0 && angle2 <= 180))
    return;
  pieces[i].length = length;
  pieces[i].angle1 = angle1;
  pieces[i].angle2 = angle2;
  pieces[i].mark = 0;
}

bool t_bar_filler::get_piece(int i, int* length, double* angle1, double* angle2) const {
  if (i < 0 || i >= number_of_pieces) return false;
  if (length) *length = pieces[i].length;
  if (angle1) *angle1 = pieces[i].angle1;
  if (angle2) *angle2 = pieces[i].angle2;
  return true;
}

bool t_bar_filler::get_piece_mark(int i, int* mark) const {
  if (i < 0 || i >= number_of_pieces) return false;
  if (mark) *mark = pieces[i].mark;
  return true;
}

void t_bar_filler::set_callbacks(void* user_data, t_filler_callback pass, t_filler_callback result,
                                 void* context) {
  callback_user_data = user_data;
  pass_callback = pass;
  result_callback = result;
  callback_context = context;
}

bool t_bar_filler::call_pass_callback() {
  if (!pass_callback) return false;
  pass_callback(callback_user_data, callback_context);
  return true;
}

void t_bar_filler::take_cuts_keeping_precision(const t_cut_settings& settings) {
  const double own = cut.precision;
  cut = settings;
  cut.precision = own;
}

// The rows exist only during the result callback of run() or report_last_fill(), so outside it
// this returns false.
bool t_bar_filler::get_repetition_piece(int k, int j, t_bar_piece* piece) const {
  if (!idle || !pieces || !repetitions || k < 0 || k >= number_of_placed || j < 0 ||
      j >= number_of_repetitions || !repetitions[j])
    return false;
  if (piece) *piece = repetitions[j][k];
  return true;
}

void t_bar_filler::set_angled_last_cut(int v) {
  if (idle) angled_last_cut = v;
}

void t_bar_filler::set_reserved_setting(int v) {
  if (idle) reserved_setting = v;
}

bool t_bar_filler::straight(const t_demand_piece& piece) const {
  return equal_with_tolerance(piece.angle1, 90, cut.precision) &&
         equal_with_tolerance(piece.angle2, 90, cut.precision);
}

// Both ends are open: with max garbage 50 and min reused 300, rests of 50 and 300 pass and 51 to
// 299 are refused.
bool t_bar_filler::in_forbidden_band(double rest) const {
  return rest > cut.max_garbage_waste && rest < cut.min_reused_waste;
}

// Walks every allocated row, not only the filled ones; unfilled rows are null, and deleting null
// does nothing.
void t_bar_filler::free_pattern() {
  if (repetitions) {
    for (int r = 0; r < repetition_rows; ++r) delete[] repetitions[r];
    delete[] repetitions;
  }
  repetitions = nullptr;
  repetition_rows = 0;
}

// Grows only; if any of the four arrays fails all are freed, so capacity 0 means nothing is held.
bool t_bar_filler::reserve_scratch(int n) {
  if (n <= scratch_capacity) return true;
  free_scratch();
  candidates = new (std::nothrow) t_demand_piece[n];
  candidate_map = new (std::nothrow) int[n];
  pattern = new (std::nothrow) t_bar_piece[n];
  placed = new (std::nothrow) t_bar_piece[n];
  if (!candidates || !candidate_map || !pattern || !placed) {
    free_scratch();
    return false;
  }
  scratch_capacity = n;
  return true;
}

void t_bar_filler::free_scratch() {
  delete[] candidates;
  delete[] candidate_map;
  delete[] pattern;
  delete[] placed;
  candidates = nullptr;
  candidate_map = nullptr;
  pattern = nullptr;
  placed = nullptr;
  scratch_capacity = 0;
}

void t_bar_filler::free_tables() {
  delete[] reachable;
  delete[] reached_by;
  delete[] reached_positions;
  reachable = nullptr;
  reached_by = nullptr;
  reached_positions = nullptr;
  reached_count = 0;
  // -1 matches no bar length, so the next prepare_tables allocates afresh.
  table_length = -1;
}

// A piece joins only while its run of equal neighbouring pieces still fits the bar, each counted
// at its length less mitre_loss and without blades: bar 1000, three equal pieces of 400 with no
// loss give running sums 400, 800, 1200, so the third is left out.
int t_bar_filler::select_candidates(t_demand_piece* chosen, int* map,
                                    t_candidate_facts* facts) const {
  int count = 0;
  t_candidate_facts found;
  double running = 0;
  for (int i = 0; i < number_of_pieces; ++i) {
    const t_demand_piece& p = pieces[i];
    if (i == 0 || !demand_pieces_equal(p, pieces[i - 1])) running = 0;
    running += p.length - mitre_loss(p, cut.width, cut.precision);
    // A piece without length is never cut: nothing may divide by it or loop on it.
    if (p.length > 0 && bar_length >= running) {
      chosen[count] = p;
      chosen[count].mark = 0;
      map[count] = i;
      if (count == 0 || p.length < found.shortest) found.shortest = p.length;
      found.straight = found.straight && straight(p);
      ++count;
    }
  }
  *facts = found;
  return count;
}

bool t_bar_filler::prepare_tables() {
  const int L = bar_length;
  if (L < 0 || L > k_max_reachable_table_positions) return false;
  // Same length as last time: only the positions the last fill reached are cleared, not all L + 1
  // entries.
  if (table_length == L && reachable) {
    for (int i = 0; i < reached_count; ++i) {
      const int p = reached_positions[i];
      reachable[p] = 0;
      reached_by[p] = -1;
    }
    return true;
  }
  free_tables();
  const size_t size = static_cast<size_t>(L) + 1;
  reachable = new (std::nothrow) unsigned char[size];
  reached_by = new (std::nothrow) int[size];
  reached_positions = new (std::nothrow) int[size];
  if (!reachable || !reached_by || !reached_positions) {
    free_tables();
    return false;
  }
  for (size_t i = 0; i < size; ++i) {
    reachable[i] = 0;
    reached_by[i] = -1;
    reached_positions[i] = -1;
  }
  table_length = L;
  return true;
}

// Subset sum over the bar: reachable[p] says some candidates, each used at most once, end exactly
// at p with a blade between neighbours but none before the first; reached_by[p] is the candidate
// that first got there, which the walk back follows.
bool t_bar_filler::fill_reachable_lengths(t_demand_piece* candidates, int count,
                                          t_bar_piece* pattern, int* placed_count) {
  *placed_count = 0;
  if (!prepare_tables()) return false;
  const int L = bar_length;
  reached_positions[0] = 0;
  reached_count = 1;
  reachable[0] = 1;
  int h = 0;

  auto reach = [&](int p, int c) {
    // Computed in 64 bits so length plus blade cannot overflow before the bound check; a position
    // keeps its first reacher.
    const int64_t np = static_cast<int64_t>(p) + candidates[c].length + (p > 0 ? cut.blade : 0);
    if (np <= L && !reachable[np]) {
      reachable[np] = 1;
      reached_by[np] = c;
      reached_positions[reached_count++] = static_cast<int>(np);
      if (np > h) h = static_cast<int>(np);
    }
  };

  for (int c = 0; c < count && !reachable[L]; ++c) {
    if (candidates[c].length <= 0) continue;
    // The sparse walk costs the number of positions reached, the dense scan the highest one; the
    // cheaper is taken per candidate.
    if (reached_count < h) {
      // Few positions reached so far: walk them, newest first, and only those found
      // before this candidate, so that it is cut at most once.
      const int known = reached_count;
      for (int i = known - 1; i >= 0 && !reachable[L]; --i) reach(reached_positions[i], c);
    } else {
      // Downward, so that positions this candidate reaches lie above the scan.
      for (int p = h; p >= 0 && !reachable[L]; --p)
        if (reachable[p] && reached_by[p] != c) reach(p, c);
    }
  }

  for (int c = 0; c < count; ++c) candidates[c].mark = 0;
  // The highest reached end whose rest, less the closing kerf, lies outside the forbidden band; 0
  // always qualifies. With L = 1000, blade 3 and band 50 to 300, an end of 900 leaves 97 and is
  // passed over.
  int e = h;
  while (e >= 1 && (!reachable[e] || in_forbidden_band(static_cast<double>(L) - e - cut.blade)))
    --e;
  const int rest = L - e;
  // With rest 2 and blade 3 the waste is 0 and the closing cut takes only 2.
  waste = rest - cut.blade > 0 ? rest - cut.blade : 0;
  last_blade_thick = rest >= cut.blade ? cut.blade : rest;

  int64_t lengths = 0;
  utility = 0;
  int n = 0;
  // Walk back from the chosen end: A = 400 then B = 300 with blade 3 reach 400 and 703; from 703,
  // B steps back to 400, A to -3, and the walk ends. The pattern lists the last reached piece
  // first.
  while (e > 0) {
    const int c = reached_by[e];
    if (c < 0 || c >= count) break;
    candidates[c].mark = 1;
    pattern[n] = t_bar_piece();
    pattern[n].demand_index = c;
    ++n;
    lengths += candidates[c].length;
    utility += candidates[c].value;
    e -= candidates[c].length + cut.blade;
  }
  waste_without_blade = static_cast<double>(L - lengths);
  *placed_count = n;
  return true;
}

// Takes candidates in order, skipping those that do not fit; each piece but an exact last one is
// followed by a kerf of min(rest, blade), which u includes. With L = 1000, blade 5, pieces 600 and
// 395: u = 605, then 605 + 395 = 1000 fits exactly.
void t_bar_filler::fill_first_fit(t_demand_piece* candidates, int count, int shortest,
                                  t_bar_piece* pattern, int* placed_count) {
  const int64_t L = bar_length;
  for (int c = 0; c < count; ++c) candidates[c].mark = 0;
  utility = 0;
  last_blade_thick = 0;
  int64_t u = 0;
  int n = 0;
  for (int c = 0; c < count; ++c) {
    const int64_t l = candidates[c].length;
    if (l <= 0 || candidates[c].mark) continue;
    const bool room = cut.max_pieces == 0 || n < cut.max_pieces;
    if (!room) break;
    bool exact = false;
    if (u + l == L) {
      last_blade_thick = 0;
      exact = true;
    } else if (u + l < L) {
      const int64_t rest = L - l - u;
      last_blade_thick = static_cast<int>(rest < cut.blade ? rest : cut.blade);
    } else {
      continue;
    }
    candidates[c].mark = 1;
    pattern[n] = t_bar_piece();
    pattern[n].demand_index = c;
    ++n;
    utility += candidates[c].value;
    u += l + last_blade_thick;
    // No candidate still to come fits a rest shorter than every candidate.
    if (exact || L - u < shortest) break;
  }
  // Only the last piece comes off, and the new rest is not checked against the band again.
  if (n > 0 && in_forbidden_band(static_cast<double>(L - u))) {
    // One piece comes off again so that the rest leaves the band.
    const int c = pattern[n - 1].demand_index;
    candidates[c].mark = 0;
    utility -= candidates[c].value;
    u -= candidates[c].length + last_blade_thick;
    last_blade_thick = cut.blade;
    --n;
  }
  int64_t lengths = 0;
  for (int i = 0; i < n; ++i) lengths += candidates[pattern[i].demand_index].length;
  waste = static_cast<double>(L - u);
  waste_without_blade = static_cast<double>(L - lengths);
  *placed_count = n;
}

// Each further row claims, for every placed piece, a free piece (mark -1) of equal length and
// angles, marks it with the row number and keeps row 0's half turns. pieces / placed + 1 bounds
// the rows; a row that cannot be completed has its marks undone and ends the search.
void t_bar_filler::find_repetitions() {
  const int k = number_of_placed;
  if (k == 0) {
    number_of_repetitions = 0;
    return;
  }
  const int rows = number_of_pieces / k + 1;
  repetitions = new (std::nothrow) t_bar_piece*[rows];
  if (!repetitions) {
    number_of_repetitions = 0;
    return;
  }
  repetition_rows = rows;
  for (int r = 0; r < rows; ++r) repetitions[r] = nullptr;
  repetitions[0] = new (std::nothrow) t_bar_piece[k];
  if (!repetitions[0]) {
    number_of_repetitions = 0;
    return;
  }
  for (int j = 0; j < k; ++j) repetitions[0][j] = placed[j];
  number_of_repetitions = 1;

  while (number_of_repetitions < rows) {
    const int row = number_of_repetitions;
    t_bar_piece* entries = new (std::nothrow) t_bar_piece[k];
    if (!entries) return;
    bool complete = true;
    for (int j = 0; j < k && complete; ++j) {
      const t_demand_piece& model = pieces[placed[j].demand_index];
      int found = -1;
      for (int i = 0; i < number_of_pieces; ++i) {
        const t_demand_piece& p = pieces[i];
        if (p.mark == -1 && p.length == model.length &&
            equal_with_tolerance(p.angle1, model.angle1, cut.precision) &&
            equal_with_tolerance(p.angle2, model.angle2, cut.precision)) {
          found = i;
          break;
        }
      }
      if (found < 0) {
        complete = false;
        break;
      }
      entries[j] = placed[j];
      entries[j].demand_index = found;
      pieces[found].mark = row;
    }
    if (!complete) {
      for (int i = 0; i < number_of_pieces; ++i)
        if (pieces[i].mark == row) pieces[i].mark = -1;
      delete[] entries;
      return;
    }
    repetitions[row] = entries;
    ++number_of_repetitions;
  }
}

// Compacts the pieces in order, keeping the free ones and those of rows n on, whose row numbers
// drop by n: with n = 1, marks 0, 1, -1, 1 become 0, -1, 0.
void t_bar_filler::remove_first_repetitions(int n) {
  if (!idle || !pieces || n < 0 || n > number_of_repetitions) return;
  int kept = 0;
  for (int i = 0; i < number_of_pieces; ++i) {
    if (pieces[i].mark < 0 || pieces[i].mark >= n) {
      pieces[kept] = pieces[i];
      if (pieces[kept].mark >= n) pieces[kept].mark -= n;
      ++kept;
    }
  }
  number_of_repetitions -= n;
  number_of_pieces = kept;
}

// idle stays 0 during the fill, so the setters are ignored and stop() can end the angled search.
// Any mitred candidate sends the bar to the angled search; straight ones go to the table search,
// or to first fit when the bar exceeds max_table_length, the tables cannot be had or the pattern
// exceeds max_pieces.
void t_bar_filler::run() {
  free_pattern();
  number_of_repetitions = 0;
  number_of_placed = 0;
  idle = 0;

  const int n = number_of_pieces;
  int count = 0;
  t_candidate_facts facts;
  if (n > 0 && reserve_scratch(n)) count = select_candidates(candidates, candidate_map, &facts);
  const int shortest = facts.shortest;

  int placed_count = 0;
  if (count > 0) {
    if (!facts.straight) {
      fill_angled(candidates, count, pattern, &placed_count);
    } else if (bar_length > max_table_length) {
      fill_first_fit(candidates, count, shortest, pattern, &placed_count);
    } else if (!fill_reachable_lengths(candidates, count, pattern, &placed_count)) {
      fill_first_fit(candidates, count, shortest, pattern, &placed_count);
    } else if (cut.max_pieces > 0 && placed_count > cut.max_pieces) {
      // First fit skips marked candidates, so the table search's marks must go first.
      for (int c = 0; c < count; ++c) candidates[c].mark = 0;
      fill_first_fit(candidates, count, shortest, pattern, &placed_count);
    }
  }

  // From here on a piece's mark is the repetition row that cuts it, -1 for none.
  for (int i = 0; i < n; ++i) pieces[i].mark = -1;
  // A kept candidate's mark 1 becomes row 0, a 0 becomes -1; the placed entries are mapped back
  // from candidate to piece positions.
  for (int c = 0; c < count; ++c) pieces[candidate_map[c]].mark = candidates[c].mark - 1;
  for (int j = 0; j < placed_count; ++j) {
    placed[j] = pattern[j];
    placed[j].demand_index = candidate_map[pattern[j].demand_index];
  }
  number_of_placed = placed_count;

  // Set before the repetition search and the callback so the getters answer inside it.
  idle = 1;
  if (repeat_pattern)
    find_repetitions();
  else
    make_single_row();
  if (result_callback) result_callback(callback_user_data, callback_context);
  // The rows are freed after the callback, so a reader must copy them during it.
  free_pattern();
}

// At least one entry is allocated even for an empty pattern; on a failure number_of_repetitions
// stays 0.
void t_bar_filler::make_single_row() {
  const int k = number_of_placed;
  repetitions = new (std::nothrow) t_bar_piece*[1];
  if (!repetitions) return;
  repetition_rows = 1;
  repetitions[0] = new (std::nothrow) t_bar_piece[k > 0 ? k : 1];
  if (!repetitions[0]) return;
  for (int j = 0; j < k; ++j) repetitions[0][j] = placed[j];
  number_of_repetitions = 1;
}

// Reuses the placed pattern of the last run; `result` also stays the result callback for later
// runs.
void t_bar_filler::report_last_fill(t_filler_callback result) {
  if (!idle) return;
  free_pattern();
  number_of_repetitions = 0;
  result_callback = result;
  make_single_row();
  if (result_callback) result_callback(callback_user_data, callback_context);
  free_pattern();
}
