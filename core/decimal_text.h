// Shortest decimal texts of doubles: the whole part of a fraction's text and the small
// number texts of the data model.
#pragma once
#include <cstddef>

// x with the fewest decimals k (0..6) for which x * 10^k is within 1e-6 of an integer,
// else "%lf"; the decimal point follows the numeric locale. Cut to fit, never overrun.
void format_shortest_decimal(double x, char* buffer, size_t capacity);
void format_shortest_decimal_wide(double x, wchar_t* buffer, size_t capacity);

// Smallest k >= 0 for which x * 10^k lies within tolerance of an integer; 0 for a value
// that is not finite.
int count_decimals(double x, double tolerance);

// x in "%lf" with trailing zeros and then a trailing point removed, in a new char[50]
// that the caller releases with delete[].
char* format_trimmed_decimal(double x);
