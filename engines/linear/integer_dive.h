// The integer dive around the simplex: solve the relaxation, fix the first fractional
// pattern at the floor of its value and solve again, up to a step limit. The column
// generation calls it with a limit of 1, so that it solves the relaxation once.
#pragma once
#include "core/list.h"
#include "engines/linear/simplex.h"

// Writes the repetitions into the patterns (those not basic keep theirs: the caller
// zeroes them) and the duals of the last successful solve. True when at least the root
// relaxation was solved; false when it failed or when limit <= 0 (duals not valid).
// With the limit reached before an integral solution the root's values are written.
bool solve_integer(t_simplex& solver, t_list& patterns, int m, const double* costs,
                   const double* demand, int limit, double* objective, double* duals);
