// How the saw cuts a bar: the kerf, the gap between cuts that are not parallel, how many
// pieces one bar may hold, the profile width of mitred ends, the half turns a piece may
// take, which rests a bar may end with, and the tolerance of the comparisons. The
// component holds one set and hands it to the bar filler and to the re-layouts of
// finished bars as a whole.
#pragma once
#include <cstdint>

struct t_cut_settings {
  int32_t blade = 0;              // the blade width (set_BladeWidth): kerf of one cut
  double space_between_cuts = 0;  // extra gap between two pieces whose cuts are not parallel
  int max_pieces = 0;             // pieces on one bar at most; 0: any number
  int width = 0;                  // profile width, for the mitre geometry
  unsigned char ox_allowed = 1;   // the half turns a mitred piece may take
  unsigned char oy_allowed = 1;
  unsigned char oz_allowed = 1;
  // A rest r with max_garbage_waste < r < min_reused_waste is neither garbage nor
  // reusable, and no bar should end with it; 0 and 0: no such band.
  int max_garbage_waste = 0;
  int min_reused_waste = 0;
  double precision = 1e-5;  // tolerance of angle, waste and cost comparisons
};
