// Which orientations of each selected part a candidate tries in its first placement
// pass: fixed rules built from a part's lowest and narrowest orientation and the
// orientations a half or quarter turn from them, or a random choice.
#pragma once
#include <cstdint>
#include <vector>

#include "core/random_generator.h"
#include "engines/true_shape/nesting_part.h"
#include "engines/true_shape/nesting_part_list.h"

// The index_grid entry of the kept rotation whose box is lowest (smallest height).
int32_t lowest_rotation_entry(const t_nesting_part& part, double precision);
// The same for the narrowest box (smallest length); the entry search starts at entry 1.
int32_t narrowest_rotation_entry(const t_nesting_part& part, double precision);
// The first entry after a whose angle is angle(a) + turn; -1 when there is none.
// Angles are not taken modulo 360.
int32_t entry_turned_by(const t_nesting_part& part, int32_t a, double turn, double precision);

// Sets every selected part's flags by rule (taken modulo 15); rule 14 draws one bit per
// entry, part by part.
void choose_rotations(const t_nesting_part_list& parts, const int32_t* selected, int32_t count,
                      int32_t rule, std::vector<std::vector<uint8_t>>& rotation_choices,
                      double precision, t_linear_random& random);
