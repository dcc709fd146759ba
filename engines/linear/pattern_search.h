// Exhaustive ways to patterns for small problems: the enumeration of the patterns of
// every stock type, the exact search for the cheapest cover of the demand by them, and
// the exact search for the largest placed length with the stock on hand.
#pragma once
#include "core/list.h"
#include "engines/linear/pattern.h"

// The enumeration ends as soon as the list holds more than this many patterns.
constexpr int k_max_enumerated_patterns = 1000;

// Appends, for each stock type in order, every pattern whose counts are at most the
// demand and at most what fits, with the last part type taken as often as fits. Stops
// the walk as soon as the list holds more than k_max_enumerated_patterns. last_use[i]
// (m entries) becomes the position of the last pattern holding part type i, -1 none.
void enumerate_patterns(const t_part_type* parts, int m, const t_stock_type* stocks,
                        int stock_count, t_list& patterns, int* last_use);

// Enumerates, then finds the cheapest repetitions that cover the demand (stock not
// limited). False when the enumeration passed the cap or the search would be larger
// than level x 100000 (the list keeps the enumerated patterns); otherwise true with the
// cheapest cover's repetitions in the patterns.
bool exact_cover_search(const t_part_type* parts, int m, const t_stock_type* stocks,
                        int stock_count, t_list& patterns, int level);

// Over the patterns in the list: the repetitions, within the free stock and without
// producing more than demanded, that place the most length (then cost least). True when
// the search finished within level x 10000 leaves; the best repetitions are then in the
// patterns.
bool exact_pattern_search(const t_part_type* parts, int m, const t_stock_type* stocks,
                          int stock_count, t_list& patterns, int level);
