// The raster of a shape: a stack of horizontal bands, each `step` high, each holding a
// sorted list of integer x-intervals (x in units of 1 / scale). A part raster covers
// every x the part reaches inside each band, so the part never sticks out of it; a
// sheet raster lists per band the blocked ranges (left and right of the outline and
// inside its holes), and a band without any interval cannot take a part. Placement only
// ever works on rasters, never on polygons.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/circle.h"
#include "core/hole.h"
#include "core/polygon.h"
#include "engines/true_shape/interval_list.h"

// A quick-test point of the contour: its band and its raster x.
struct t_raster_node {
  int32_t row;
  int32_t x;
};

constexpr uint8_t kRasterSheetMode = 0;
constexpr uint8_t kRasterPartMode = 1;

// More bands than this are never allocated: the shape is refused instead (for instance a
// band height of 1e-6 on a sheet 3000 high).
constexpr double kMaxRasterBands = 2e6;

class t_raster_shape {
 public:
  t_interval_list* rows;  // band i is rows[i]
  int32_t num_rows;
  t_raster_node* polygon_nodes;
  int32_t node_count;
  int32_t L;            // width in raster units
  int32_t W;            // height in raster units; only printed
  int32_t LowerBoundX;  // search cache of placement; -1 unset
  int32_t LowerBoundY;
  double step;    // band height in shape units
  double scale;   // raster x units per shape unit
  double max_x;   // largest interval end over all bands
  double height;  // the shape's height in shape units (0 when not rasterised)
  // Set when the shape could not be given a raster: wider than any sheet, too large for
  // the raster's integers, or needing more than kMaxRasterBands bands. Such a raster has
  // no bands and is never placed.
  uint8_t unplaceable;

  t_raster_shape();
  // Copies bands 0 .. num_rows - 1, the nodes and the sizes; the search cache is unset.
  t_raster_shape(const t_raster_shape& other);
  t_raster_shape& operator=(const t_raster_shape& other);
  ~t_raster_shape() { clear(); }

  void clear();

  // Replaces the content by the raster of the shape: a polygon, or a circle when
  // is_circle is set, with its holes (in part mode only those whose _AllowFillHole is
  // set, which then stay free). Mode kRasterPartMode covers the shape, kRasterSheetMode
  // blocks what lies outside it. False, with an empty raster marked unplaceable, when the
  // shape cannot be rasterised (see unplaceable); max_width, when positive, is the
  // widest shape (in shape units) that is worth a raster.
  bool rasterize(const t_polygon* polygon, const t_circle* circle, bool is_circle,
                 const t_hole* holes, int32_t hole_count, double step, double tolerance,
                 double scale, uint8_t mode, double max_width = 0);

  // Left-right mirror within L.
  void mirror_columns(const t_raster_shape& source);
  // Top-bottom mirror. When the shape's height is not a whole number of bands, each
  // band of the mirror overlaps two bands of the source and takes both.
  void mirror_rows(const t_raster_shape& source);
  void update_max_x();

  // The smallest x shift that puts b, lifted by k bands, right of this raster.
  int32_t right_contact_offset(const t_raster_shape& b, int32_t k) const;
  // The bands of result become the union of a and of b moved by dx and k bands.
  static void combine_side_by_side(t_raster_shape& result, const t_raster_shape& a,
                                   const t_raster_shape& b, int32_t dx, int32_t k);

  // Placement on a sheet raster (this). True when part p, with band 0 on band row and
  // its origin at x, conflicts with this raster or cannot stand in this row at all;
  // next_x is then the x from which to search on, and row_skip 1 means no x of this row
  // can work.
  bool overlaps_at(const t_raster_shape& p, int32_t x, int32_t row, int32_t* next_x,
                   int32_t* row_skip) const;
  // The lowest row up to *row_limit and in it the leftmost x where p fits; moves p's
  // search cache there and lowers *row_limit to the row found.
  bool find_bottom_left_position(t_raster_shape& p, int32_t* x, int32_t* row,
                                 int32_t* row_limit) const;
  // Adds p's intervals, moved by x, to the bands from row on.
  void merge_at(const t_raster_shape& p, int32_t x, int32_t row);
  // Keeps, from now on, the widest room between two blocked ranges of every band, so that
  // find_bottom_left_position can pass over the rows where a band of the part is wider
  // than any room; merge_at keeps it current, and copying or rebuilding drops it.
  void track_widest_gaps();

  void print(FILE* file) const;
  bool append_to_file(const char* path) const;

 private:
  int32_t allocated_rows;
  // Per band, when tracked: the widest room from x = 0 to the first blocked range or
  // between two neighbouring ranges; INT32_MIN for a band without ranges.
  std::vector<int32_t> widest_gaps;
  void update_widest_gap(int32_t band);
  void allocate(int32_t bands, int32_t nodes);
  void copy_sizes(const t_raster_shape& source);
  void make_unplaceable();
};
