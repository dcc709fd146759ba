// Scaling sizes to the integers the linear and rectangular engines work in: one power of
// ten per group that makes every size the engine sees whole (within 1e-6), refused when
// a scaled size or the scale itself would pass the engines' range.
#pragma once
#include <cstdint>

#include "core/fraction.h"

class t_parts;
class t_part;
class t_stock;
class t_technical_parameters;
class t_board;

// No scaled size and no scale may exceed this (a tenth of the largest 32-bit integer).
constexpr double k_scaled_size_limit = 214748364;

// Which sizes take part: the linear pass's or the rectangular pass's.
enum : int {
  k_scale_kind_linear = 1,
  k_scale_kind_rectangular = 2,
};

// Raises scale (and digits, its exponent) until value x scale is whole; false, with
// failing = value, when the scale or the scaled value passes the limit first.
bool scale_to_integer(const t_fraction& value, double& scale, int& digits, t_fraction& failing);
// False, with failing = value, when value x scale passes the limit.
bool check_scaled_value(const t_fraction& value, t_fraction& failing, double scale);

// The smallest power of ten that makes every size of the group whole: the sizes of the
// parts and stock items in use (quantity not 0, "Use it" set), the parameters of the
// kind, then the extra values. False, with failing set, when the group cannot be scaled.
bool compute_integer_scale(const t_parts& parts, const t_stock& stock,
                           const t_technical_parameters& parameters, const t_fraction* extra,
                           int extra_count, int kind, double& scale, int& digits,
                           t_fraction& failing);
// The same for a rectangular layout (sheet, trims, placed pieces) with the rectangular
// parameters, and optionally one part whatever its quantity and flag.
bool compute_integer_scale_for_layout_and_part(const t_board& layout, const t_part& part,
                                               const t_technical_parameters& parameters,
                                               double& scale, int& digits, t_fraction& failing);
bool compute_integer_scale_for_layout(const t_board& layout,
                                      const t_technical_parameters& parameters, double& scale,
                                      int& digits, t_fraction& failing);
// Continues from the scale given with one part, then range-checks layout and part.
bool extend_integer_scale_for_part(const t_board& layout, const t_part& part,
                                   const t_technical_parameters& parameters, double& scale,
                                   int& digits, t_fraction& failing);

// floor(value x scale + 0.5) as the engines take it; false when the result does not fit
// a 32-bit integer (or is not a number), so it never wraps around.
bool to_engine_int(const t_fraction& value, double scale, int32_t& out);
// The same for a value whose group was range-checked with this scale: one set from
// elsewhere that still leaves the range saturates at the nearer end rather than wraps.
int32_t to_engine_int_saturated(const t_fraction& value, double scale);
