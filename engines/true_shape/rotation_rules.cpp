/*
 * Picks, per selected part, which index_grid entries (orientations) are flagged, by one of fifteen
 * rules. Entries are found from rotation indices through the grid, and turned partners through
 * entry_turned_by, which stops at the first larger angle and so assumes the entries are in rising
 * angle order. choose_rotations clears each part's flags and sets them as follows: rule 0 flags
 * the lowest entry and rule 1 adds its mirror; rules 2 and 3 take the narrowest without and with
 * its mirror; rules 4 to 7 add a half turn and 8 to 11 quarter turns; rule 12 flags every
 * unmirrored entry, 13 flags all and 14 draws random bits.
 */
#include "engines/true_shape/rotation_rules.h"

#include "core/tolerance.h"

namespace {

bool valid_entry(const t_nesting_part& part, int32_t e) {
  return part.index_grid && e >= 0 && e < part.num_positions_1x;
}

// Gives 0 when the part has no absolute angle table or the entry's rotation index is out of range.
double entry_angle(const t_nesting_part& part, int32_t e) {
  const int32_t r = part.index_grid[e].relative_rotation_index;
  if (!part.absolute_rotation_index || r < 0 || r >= part.num_rotations) return 0;
  return part.absolute_rotation_index[r];
}

// The kept rotation with the smallest box extent (height or length); ties keep the
// earlier rotation.
int32_t smallest_rotation(const t_nesting_part& part, bool by_height, double precision) {
  if (part.type != kNestingPolygon || part.num_rotations < 2 || !part.normalized_polygons) {
    return 0;
  }
  int32_t best = 0;
  auto extent = [&](int32_t r) {
    return by_height ? part.normalized_polygons[r].box.W : part.normalized_polygons[r].box.L;
  };
  for (int32_t r = 1; r < part.num_rotations; r++) {
    // A positive comparison means best's extent exceeds r's by more than precision.
    if (compare_with_tolerance(extent(best), extent(r), precision) > 0) best = r;
  }
  return best;
}

// With no grid, or no entry of that rotation from from onwards, the rotation number itself is
// returned as the entry.
int32_t entry_of_rotation(const t_nesting_part& part, int32_t rotation, int32_t from) {
  if (part.index_grid) {
    for (int32_t e = from; e < part.num_positions_1x; e++) {
      if (part.index_grid[e].relative_rotation_index == rotation) return e;
    }
  }
  return rotation;
}

// Out-of-range entries, such as -1 from entry_turned_by, are ignored.
void flag(std::vector<uint8_t>& flags, int32_t e) {
  if (e >= 0 && e < static_cast<int32_t>(flags.size())) flags[e] = 1;
}

// The entry, and with mirror also its mirror entry right after it.
void flag_entry(const t_nesting_part& part, std::vector<uint8_t>& flags, int32_t e,
                bool with_mirror) {
  flag(flags, e);
  if (!with_mirror || !valid_entry(part, e) || !valid_entry(part, e + 1)) return;
  const t_grid_position& next = part.index_grid[e + 1];
  // The mirror entry counts only when it directly follows and shares the rotation.
  if (next.relative_rotation_index == part.index_grid[e].relative_rotation_index && next.mirrored) {
    flag(flags, e + 1);
  }
}

void flag_half_turn(const t_nesting_part& part, std::vector<uint8_t>& flags, int32_t start,
                    bool with_mirror, double precision) {
  flag_entry(part, flags, start, with_mirror);
  flag_entry(part, flags, entry_turned_by(part, start, 180, precision), with_mirror);
}

void flag_quarter_turns(const t_nesting_part& part, std::vector<uint8_t>& flags, int32_t start,
                        bool with_mirror, double precision) {
  flag_entry(part, flags, start, with_mirror);
  int32_t last = start;
  // Chains up to three 90-degree steps, each from the last entry found, and stops at the first
  // gap. From angle 0 it flags 90, 180 and 270 when those entries exist.
  for (int32_t n = 0; n < 3; n++) {
    last = entry_turned_by(part, last, 90, precision);
    if (last < 0) break;
    flag_entry(part, flags, last, with_mirror);
  }
}

}  // namespace

int32_t lowest_rotation_entry(const t_nesting_part& part, double precision) {
  return entry_of_rotation(part, smallest_rotation(part, true, precision), 0);
}

int32_t narrowest_rotation_entry(const t_nesting_part& part, double precision) {
  return entry_of_rotation(part, smallest_rotation(part, false, precision), 1);
}

int32_t entry_turned_by(const t_nesting_part& part, int32_t a, double turn, double precision) {
  if (!valid_entry(part, a)) return -1;
  const double target = entry_angle(part, a) + turn;
  for (int32_t e = a + 1; e < part.num_positions_1x; e++) {
    const int cmp = compare_with_tolerance(entry_angle(part, e), target, precision);
    // Once an angle passes the target, no later entry can match, given the rising order.
    if (cmp == 0) return e;
    if (cmp > 0) return -1;
  }
  return -1;
}

void choose_rotations(const t_nesting_part_list& parts, const int32_t* selected, int32_t count,
                      int32_t rule, std::vector<std::vector<uint8_t>>& rotation_choices,
                      double precision, t_linear_random& random) {
  // Keeps negative rules in range: -1 gives (-1 + 15) % 15 = 14.
  const int32_t r = ((rule % 15) + 15) % 15;
  for (int32_t i = 0; i < count; i++) {
    const t_nesting_part& part = parts.parts[selected[i]];
    std::vector<uint8_t>& flags = rotation_choices[i];
    for (uint8_t& f : flags) f = 0;
    const int32_t low = lowest_rotation_entry(part, precision);
    const int32_t narrow = narrowest_rotation_entry(part, precision);
    switch (r) {
      case 1:
        flag_entry(part, flags, low, true);
        break;
      case 2:
        flag_entry(part, flags, narrow, false);
        break;
      case 3:
        flag_entry(part, flags, narrow, true);
        break;
      case 4:
        flag_half_turn(part, flags, low, false, precision);
        break;
      case 5:
        flag_half_turn(part, flags, low, true, precision);
        break;
      case 6:
        flag_half_turn(part, flags, narrow, false, precision);
        break;
      case 7:
        flag_half_turn(part, flags, narrow, true, precision);
        break;
      case 8:
        flag_quarter_turns(part, flags, low, false, precision);
        break;
      case 9:
        flag_quarter_turns(part, flags, low, true, precision);
        break;
      case 10:
        flag_quarter_turns(part, flags, narrow, false, precision);
        break;
      case 11:
        flag_quarter_turns(part, flags, narrow, true, precision);
        break;
      case 12:
        // Flags past num_positions_1x, or all flags when there is no grid, stay 0.
        for (size_t e = 0; e < flags.size(); e++) {
          if (valid_entry(part, static_cast<int32_t>(e)) && !part.index_grid[e].mirrored) {
            flags[e] = 1;
          }
        }
        break;
      case 13:
        for (uint8_t& f : flags) f = 1;
        break;
      case 14:
        // Makes one draw per flag in entry order, so the random stream advances by each part's
        // flag count.
        for (uint8_t& f : flags) f = static_cast<uint8_t>(random.next() % 2);
        break;
      default:
        flag_entry(part, flags, low, false);
        break;
    }
  }
}
