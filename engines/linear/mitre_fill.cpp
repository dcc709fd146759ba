// The eight fill rules of a bar of mitred pieces and the cut layout of a finished bar:
// the bar filler's methods for mitred pieces, on the joins of the mitre geometry.
#include <cmath>
#include <initializer_list>

#include "core/tolerance.h"
#include "engines/linear/bar_filler.h"
#include "engines/linear/mitre_geometry.h"

namespace {

// One rule for each combination of the half turns the cut allows, as picked by choose_rule.
enum t_fill_rule { rule_fixed, rule_oy, rule_oz, rule_ox, rule_oxy, rule_oxz, rule_oyz, rule_oxyz };

// Maps each of the eight combinations of ox/oy/oz_allowed to its own rule, so the rule alone
// decides which orientations join and first_piece try.
t_fill_rule choose_rule(const t_bar_filler& f) {
  const bool x = f.cut.ox_allowed, y = f.cut.oy_allowed, z = f.cut.oz_allowed;
  if (x && y && z) return rule_oxyz;
  if (y && z) return rule_oyz;
  if (x && z) return rule_oxz;
  if (x && y) return rule_oxy;
  if (x) return rule_ox;
  if (z) return rule_oz;
  if (y) return rule_oy;
  return rule_fixed;
}

// Only the turn flags and the demand index are set; every other field keeps its default.
t_bar_piece flags(bool ox, bool oy, bool oz, int index) {
  t_bar_piece p;
  p.rotated_ox = ox;
  p.rotated_oy = oy;
  p.rotated_oz = oz;
  p.demand_index = index;
  return p;
}

// The ends lean together (nest) when one leans out past the square and the other in.
bool leans(double e, double a, double precision) {
  const int ce = compare_with_tolerance(e, 90, precision);
  const int ca = compare_with_tolerance(a, 90, precision);
  // Example: e = 120 and a = 60 nest. A square end (90) never nests, whatever the other angle is.
  return (ce > 0 && ca < 0) || (ce < 0 && ca > 0);
}

// Outcome of placing one piece behind the current end of the bar in one orientation.
struct t_join {
  bool fits = false;
  double growth = 0;   // G: kerf + length - overlap + gap
  double overlap = 0;  // t
};

class t_rule_fill {
 public:
  t_rule_fill(const t_bar_filler& f, t_fill_rule rule) : f(f), rule(rule) {}

  // e is the right angle of the previous kept piece and end is where it stops. Under fixed, oy and
  // oz, the angled kerf and the nesting overlap apply only when the ends lean together. Under the
  // other rules they always apply.
  t_join join(const t_demand_piece& piece, const t_bar_piece& turn, double e, double end) const {
    const double a = left_angle_after(turn.rotated_ox, turn.rotated_oy, turn.rotated_oz, piece);
    const bool by_lean = rule == rule_fixed || rule == rule_oy || rule == rule_oz;
    const double p = f.cut.precision;
    double kerf = f.cut.blade;
    double overlap = 0;
    if (!by_lean || leans(e, a, p)) {
      kerf = angled_kerf(f.cut.blade, e);
      const double m = max_value(acute(e), acute(a));
      // The overlap is width / tan of the larger acute angle, for example width 60 and m = 60 give
      // about 34.6. A square m gives 0 and never reaches tan(90).
      overlap = equal_with_tolerance(m, 90, p) ? 0 : f.cut.width / std::tan(degrees_to_radians(m));
    }
    bool parallel;
    if (by_lean)
      parallel = equal_with_tolerance(a + e, 180, p);
    else
      parallel = equal_with_tolerance(acute(a), acute(e), p) ||
                 equal_with_tolerance(acute(a), 90 - acute(e), p);
    // Parallel neighbours share one cut, so no space between cuts is added.
    const double gap = parallel ? 0 : f.cut.space_between_cuts;
    t_join j;
    j.growth = kerf + piece.length - overlap + gap;
    j.overlap = overlap;
    // The piece fits when its far end stays within the bar length, within the precision.
    j.fits = compare_with_tolerance(end + j.growth, f.bar_length, p) <= 0;
    return j;
  }

  // Picks the first piece's turns. Single-axis rules follow the record's reverse_first flag.
  // Combined rules turn when angle1's acute angle is no larger than angle2's; oxyz turns only when
  // it is strictly smaller.
  t_bar_piece first_piece(const t_demand_piece& piece, unsigned char reverse_first,
                          int index) const {
    const int c = compare_with_tolerance(acute(piece.angle1), acute(piece.angle2), f.cut.precision);
    switch (rule) {
      case rule_fixed:
        return flags(0, 0, 0, index);
      case rule_oy:
        return flags(0, reverse_first, 0, index);
      case rule_oz:
        return flags(0, 0, reverse_first, index);
      case rule_ox:
        return flags(reverse_first, 0, 0, index);
      case rule_oxy:
        return flags(0, c <= 0, 0, index);
      case rule_oxz:
        return flags(c <= 0, 0, c <= 0, index);
      case rule_oyz:
        return flags(0, c <= 0, 0, index);
      case rule_oxyz:
        return flags(0, c < 0, 0, index);
    }
    return flags(0, 0, 0, index);
  }

  t_bar_piece orientation1(const t_demand_piece& piece, double e, int index) const {
    // Turns only when the previous end and this piece's angle1 would not nest. The turn is about
    // Oy and Oz together under oyz, and about Ox under ox, oxy, oxz and oxyz.
    const bool turn = !leans(e, piece.angle1, f.cut.precision);
    switch (rule) {
      case rule_fixed:
      case rule_oy:
      case rule_oz:
        return flags(0, 0, 0, index);
      case rule_oyz:
        return flags(0, turn, turn, index);
      default:
        return flags(turn, 0, 0, index);
    }
  }

  // False when the rule has no second orientation for this piece.
  bool orientation2(const t_demand_piece& piece, double e, int index, t_bar_piece* out) const {
    // Under oxy, oxz, oyz and oxyz the second orientation is offered only when the two ends' acute
    // angles differ beyond the precision.
    const bool second_leans = leans(e, piece.angle2, f.cut.precision);
    const bool ends_differ =
        !equal_with_tolerance(acute(piece.angle1), acute(piece.angle2), f.cut.precision);
    switch (rule) {
      case rule_fixed:
      case rule_ox:
        return false;
      case rule_oy:
        *out = flags(0, 1, 0, index);
        return true;
      case rule_oz:
        *out = flags(0, 0, 1, index);
        return true;
      case rule_oxy:
        *out = second_leans ? flags(1, 1, 0, index) : flags(0, 1, 0, index);
        return ends_differ;
      case rule_oxz:
        *out = second_leans ? flags(0, 0, 1, index) : flags(1, 0, 1, index);
        return ends_differ;
      case rule_oyz:
      case rule_oxyz:
        *out = second_leans ? flags(0, 0, 1, index) : flags(0, 1, 0, index);
        return ends_differ;
    }
    return false;
  }

 private:
  const t_bar_filler& f;
  t_fill_rule rule;
};

// Walks record.order and keeps each piece that still fits, writing its turns to rotations[kept].
// The first kept piece needs only a length in (0, bar_length] and costs no kerf. Each later piece
// is joined in up to two orientations, and the one with the smaller growth wins. After every kept
// piece the rest of the bar is checked against the waste limits. The record and kept_out then
// report the longest prefix that passed, so rotations may hold entries past the reported count.
void fill_by_rules(const t_bar_filler& f, int count, const t_demand_piece* pieces,
                   t_fill_order& record, int* kept_out, t_bar_piece* rotations) {
  const t_rule_fill rule(f, choose_rule(f));
  // With both limits at 0, every prefix is accepted.
  const bool limits = f.cut.max_garbage_waste != 0 || f.cut.min_reused_waste != 0;
  int64_t part = 0;
  double effective = 0, end = 0;
  int kept = 0;
  // The bar starts with a square end. After each kept piece, e holds that piece's right angle as
  // it lies.
  double e = 90;
  // The last prefix whose rest is allowed.
  int kept_r = 0;
  int64_t part_r = 0;
  double effective_r = 0, end_r = 0;

  for (int i = 0; i < record.size; ++i) {
    const int index = record.order[i];
    // A -1 entry ends the order; out-of-range indices are skipped.
    if (index == -1) break;
    if (index < 0 || index >= count) continue;
    const t_demand_piece& piece = pieces[index];
    t_bar_piece turn;
    if (kept == 0) {
      if (piece.length <= 0 || piece.length > f.bar_length) continue;
      turn = rule.first_piece(piece, record.reverse_first, index);
      end += piece.length;
      effective += piece.length;
    } else {
      // Once max_pieces are kept, every later candidate is skipped.
      if (f.cut.max_pieces != 0 && kept >= f.cut.max_pieces) continue;
      const t_bar_piece turn1 = rule.orientation1(piece, e, index);
      const t_join j1 = rule.join(piece, turn1, e, end);
      t_bar_piece turn2;
      t_join j2;
      // Without a second orientation j2 stays unfit, so j1 alone decides.
      if (rule.orientation2(piece, e, index, &turn2)) j2 = rule.join(piece, turn2, e, end);
      bool second;
      if (!j1.fits && !j2.fits) continue;
      if (j1.fits && j2.fits) {
        // On equal growth, the second orientation wins when angle1 is the sharper end.
        if (equal_with_tolerance(j1.growth, j2.growth, f.cut.precision))
          second =
              compare_with_tolerance(acute(piece.angle1), acute(piece.angle2), f.cut.precision) < 0;
        else
          second = j2.growth < j1.growth;
      } else {
        second = j2.fits;
      }
      turn = second ? turn2 : turn1;
      const t_join& j = second ? j2 : j1;
      end += j.growth;
      effective += piece.length - j.overlap;
    }
    part += piece.length;
    rotations[kept++] = turn;
    e = right_angle_after_rotations(turn.rotated_ox, turn.rotated_oy, turn.rotated_oz, piece);

    // The totals are written before remaining_free_length, which reads end_position from the
    // record.
    record.part_length = part;
    record.effective_length = effective;
    record.end_position = end;
    const double r = remaining_free_length(f.angled_last_cut, f.bar_length, f.cut.blade, record,
                                           rotations, kept, &piece, nullptr);
    // A rest is allowed when it is small enough to discard or long enough to reuse. Example:
    // limits 20 and 300 reject a rest of 150, but a later piece may still bring the rest into
    // range.
    if (!limits || r <= f.cut.max_garbage_waste || r >= f.cut.min_reused_waste) {
      kept_r = kept;
      part_r = part;
      effective_r = effective;
      end_r = end;
    }
  }
  // Rolls the record back to the last allowed prefix.
  record.part_length = part_r;
  record.effective_length = effective_r;
  record.end_position = end_r;
  record.kept = kept_r;
  if (kept_out) *kept_out = kept_r;
}

// Recomputes cut positions for pieces in the given order with their fixed turns, always using the
// nesting test. A skipped piece is left at 0..0. The first piece is laid at 0 without a length
// check. Returns the number of pieces laid.
int lay_out_cuts(const t_bar_filler& f, int count, const t_demand_piece* pieces,
                 const t_bar_piece* rotations, double* starts, double* ends) {
  const double p = f.cut.precision;
  int laid = 0;
  double end = 0;
  double e = 90;
  for (int i = 0; i < count; ++i) {
    starts[i] = 0;
    ends[i] = 0;
    const t_demand_piece& piece = pieces[i];
    const t_bar_piece& r = rotations[i];
    if (laid == 0) {
      starts[i] = 0;
      ends[i] = piece.length;
      end = piece.length;
    } else {
      if (f.cut.max_pieces != 0 && laid >= f.cut.max_pieces) continue;
      const double a = left_angle_after(r.rotated_ox, r.rotated_oy, r.rotated_oz, piece);
      const double gap = equal_with_tolerance(a + e, 180, p) ? 0 : f.cut.space_between_cuts;
      double kerf = f.cut.blade;
      double overlap = 0;
      if (leans(e, a, p)) {
        kerf = angled_kerf(f.cut.blade, e);
        const double m = max_value(acute(e), acute(a));
        overlap =
            equal_with_tolerance(m, 90, p) ? 0 : f.cut.width / std::tan(degrees_to_radians(m));
      }
      const double growth = kerf + piece.length - overlap + gap;
      if (compare_with_tolerance(end + growth, f.bar_length, p) > 0) continue;
      // Example: end 1000, kerf 4, no overlap and no gap give a start of 1004 and an end of 1004
      // plus the length.
      starts[i] = end + kerf - overlap + gap;
      ends[i] = end + growth;
      end = ends[i];
    }
    ++laid;
    e = right_angle_after_rotations(r.rotated_ox, r.rotated_oy, r.rotated_oz, piece);
  }
  return laid;
}

}  // namespace

void t_bar_filler::fill_bar(int count, const t_demand_piece* candidates, t_fill_order& record,
                            int* kept, t_bar_piece* rotations) const {
  fill_by_rules(*this, count, candidates, record, kept, rotations);
}

int t_bar_filler::layout_bar_cuts(int count, const t_demand_piece* candidates,
                                  const t_bar_piece* rotations, double* starts,
                                  double* ends) const {
  return lay_out_cuts(*this, count, candidates, rotations, starts, ends);
}
