// The public object of the true-shape nesting engine. Its owner writes the four callback
// slots, sets the parameters, describes parts and sheets (polygons whose edges may be
// arcs, or circles, each with optional holes; plain doubles in the owner's units),
// starts one synchronous run with optimize and reads the placed pieces through the
// getters while on_finish runs. A run frees its input at the end, so the owner describes
// parts and sheets anew before every run.
//
// Idle rule: every input setter and every parameter setter except set_precision,
// set_random_seed and set_num_threads does nothing while a run is in progress; so do
// the getters marked "idle". Out-of-range indexes make setters and getters do nothing.
#pragma once
#include <cstdint>

#include "core/list_cursor.h"
#include "engines/true_shape/nesting_callback.h"
#include "engines/true_shape/true_shape_optimizer.h"

class t_true_shape_component {
 public:
  // Written by the owner directly after construction; an empty slot is skipped.
  t_nesting_callback on_progress;               // from inside the sheet search; may stop the run
  t_nesting_callback on_finish;                 // once per run with input, while the result exists
  t_nesting_time_callback on_preparation_done;  // once per run, with the seconds spent
  t_nesting_callback on_shapes_prepared;        // at the end of prepare_shapes

  t_true_shape_component();
  ~t_true_shape_component() = default;
  t_true_shape_component(const t_true_shape_component&) = delete;
  t_true_shape_component& operator=(const t_true_shape_component&) = delete;

  const char* get_version() const { return version; }

  // Parameters.
  void set_optimization_level(int32_t value);  // 0 or less stores 1
  void set_precision(double value);            // 1e-8 or less stores 1e-6; also while busy
  void set_cutter_diameter(double value);
  void set_rotation_center(uint8_t value);     // above 1 stores 1
  void set_resolution(double value);           // 0 or less stores 1.0
  void set_starting_corner(uint8_t value);     // above 3 stores 0
  void set_starting_direction(uint8_t value);  // above 1 stores 1
  void set_cutter_type(uint8_t value);         // only 0 and 1 are taken
  void set_random_seed(int32_t value);         // also while busy
  void set_num_threads(int32_t value);         // also while busy; the run ignores it

  void get_optimization_level(int32_t& value) const;
  void get_precision(double& value) const;
  double get_precision() const;
  void get_cutter_diameter(double& value) const;
  void get_rotation_center(int8_t& value) const;
  int8_t get_rotation_center() const;
  void get_resolution(double& value) const;
  void get_starting_corner(int8_t& value) const;
  void get_starting_direction(int8_t& value) const;
  void get_cutter_type(int8_t& value) const;
  void get_random_seed(int32_t& value) const;
  void get_num_threads(int32_t& value) const;

  // Parts. type: 0 polygon, 1 circle. A polygon gets vertex_count straight edges to be
  // filled by set_part_vertex; a circle takes the centre and radius given here.
  //
  // Every announced part should be described, with every hole it announces. A run does
  // not rely on it: a part left undescribed, or one whose outline or a hole has fewer
  // than 3 vertices, a coordinate that is not finite, no area or no extent (within the
  // precision), or a radius not above the precision, or whose rotation angles are not
  // finite, is marked unplaceable and stays unplaced.
  void set_number_of_parts(int32_t n);
  // Rotation candidates every rotation_step degrees: trunc(360 / step) of them, at least
  // the single angle 0 (a step above a full turn, or one not above 0), and at most 3600,
  // one per 0.1 degree over the full turn, for a smaller step. A step that is not a
  // number is refused.
  void set_part(int32_t index, uint8_t type, int32_t vertex_count, int32_t hole_count,
                uint8_t allow_mirror, int64_t user_data, double center_x, double center_y,
                double radius, double rotation_step, double rotation_center_x,
                double rotation_center_y);
  // An explicit list of number_of_angles candidates, to be filled by set_part_rotation.
  void set_part_with_rotations(int32_t index, uint8_t type, int32_t vertex_count,
                               int32_t hole_count, int32_t number_of_angles, uint8_t allow_mirror,
                               int64_t user_data, double center_x, double center_y, double radius,
                               double rotation_center_x, double rotation_center_y);
  void set_part_rotation(int32_t index, int32_t k, double angle);
  void set_part_vertex(int32_t index, int32_t k, int64_t user_data, double x, double y);
  // The edge from vertex k becomes an arc; direction 0 counter-clockwise, 1 clockwise.
  void set_part_vertex_arc(int32_t index, int32_t k, uint8_t direction, int64_t user_data,
                           double center_x, double center_y);
  void set_part_hole(int32_t index, int32_t h, uint8_t is_circle, int32_t vertex_count,
                     uint8_t allow_fill, double center_x, double center_y, double radius,
                     int64_t user_data);
  void set_part_hole_vertex(int32_t index, int32_t h, int32_t k, int64_t user_data, double x,
                            double y);
  void set_part_hole_vertex_arc(int32_t index, int32_t h, int32_t k, uint8_t direction,
                                int64_t user_data, double center_x, double center_y);

  // Sheets, likewise. A sheet left undescribed, or whose outline or a hole is unusable as
  // for parts, is marked unusable and never filled; so is a circle sheet whose
  // trim_margin leaves no radius. The trim margin narrows circle sheets only: a polygon
  // sheet keeps its outline as given (the run controller always passes 0).
  void set_number_of_sheets(int32_t n);
  void set_sheet(int32_t index, uint8_t type, int32_t vertex_count, int32_t hole_count,
                 int32_t priority, int64_t user_data, double center_x, double center_y,
                 double radius, double trim_margin);
  void set_sheet_vertex(int32_t index, int32_t k, int64_t user_data, double x, double y);
  void set_sheet_vertex_arc(int32_t index, int32_t k, uint8_t direction, int64_t user_data,
                            double center_x, double center_y);
  void set_sheet_hole(int32_t index, int32_t h, uint8_t is_circle, int32_t vertex_count,
                      int64_t user_data, double center_x, double center_y, double radius,
                      double trim);
  void set_sheet_hole_vertex(int32_t index, int32_t h, int32_t k, int64_t user_data, double x,
                             double y);
  void set_sheet_hole_vertex_arc(int32_t index, int32_t h, int32_t k, uint8_t direction,
                                 int64_t user_data, double center_x, double center_y);

  // Input read back. Vertex counts read 0 for circles, circle values 0 for polygons.
  void get_number_of_parts(int32_t& n) const;
  void get_number_of_sheets(int32_t& n) const;
  void get_part(int32_t index, uint8_t& type, int32_t& vertex_count, double& center_x,
                double& center_y, double& radius, int32_t& hole_count, double& rotation_step,
                double& rotation_center_x, double& rotation_center_y, uint8_t& allow_mirror,
                int64_t& user_data) const;
  // 0 for a k without an angle.
  void get_part_rotation(int32_t index, int32_t k, double& angle) const;
  void get_part_vertex(int32_t index, int32_t k, double& x, double& y, int64_t& user_data) const;
  void get_part_vertex_arc(int32_t index, int32_t k, uint8_t& is_arc, double& center_x,
                           double& center_y, uint8_t& direction,
                           int64_t& user_data) const;  // idle
  void get_part_hole(int32_t index, int32_t h, uint8_t& is_circle, int32_t& vertex_count,
                     double& center_x, double& center_y, double& radius, int64_t& user_data,
                     uint8_t& allow_fill) const;  // idle
  void get_part_hole_vertex(int32_t index, int32_t h, int32_t k, double& x, double& y,
                            int64_t& user_data) const;  // idle
  void get_part_hole_vertex_arc(int32_t index, int32_t h, int32_t k, uint8_t& is_arc,
                                double& center_x, double& center_y, uint8_t& direction,
                                int64_t& user_data) const;  // idle
  void get_sheet(int32_t index, uint8_t& type, int32_t& vertex_count, double& center_x,
                 double& center_y, double& radius, int32_t& hole_count, double& trim_margin,
                 int32_t& priority, int64_t& user_data) const;
  void get_sheet_vertex(int32_t index, int32_t k, double& x, double& y, int64_t& user_data) const;
  void get_sheet_vertex_arc(int32_t index, int32_t k, uint8_t& is_arc, double& center_x,
                            double& center_y, uint8_t& direction,
                            int64_t& user_data) const;  // idle
  void get_sheet_hole(int32_t index, int32_t h, uint8_t& is_circle, int32_t& vertex_count,
                      double& center_x, double& center_y, double& radius, int64_t& user_data,
                      double& trim) const;  // idle
  void get_sheet_hole_vertex(int32_t index, int32_t h, int32_t k, double& x, double& y,
                             int64_t& user_data) const;  // idle
  void get_sheet_hole_vertex_arc(int32_t index, int32_t h, int32_t k, uint8_t& is_arc,
                                 double& center_x, double& center_y, uint8_t& direction,
                                 int64_t& user_data) const;  // idle
  // Net areas; 0 for an index out of range.
  double get_part_area(int32_t index) const;
  double get_sheet_area(int32_t index) const;
  // The stored box of the shape as given.
  void get_part_bounding_box(int32_t index, double& min_x, double& min_y, double& max_x,
                             double& max_y) const;
  void get_sheet_bounding_box(int32_t index, double& min_x, double& min_y, double& max_x,
                              double& max_y) const;

  // Runs. Either function may be null.
  void optimize(t_nesting_run_function progress, t_nesting_run_function finished);
  void stop_optimization();
  void prepare_shapes();

  // Results, readable inside on_finish.
  void get_number_of_result_sheets(int32_t& count) const;
  void get_number_of_placed_parts(int32_t& count) const;
  // Idle; for a layout out of range only sheet_index is written, as the sheet count.
  void get_result_sheet(int32_t i, uint8_t& sheet_type, int32_t& sheet_index,
                        int64_t& sheet_user_data) const;
  // Idle; 0 pieces for a layout out of range.
  void get_result_sheet_pieces(int32_t i, int32_t& count, int32_t& sheet_index,
                               int64_t& sheet_user_data) const;
  // Used area over the sheet's net area; 0 for a layout out of range.
  void get_result_sheet_usage(int32_t i, double& usage, int32_t& sheet_index,
                              int64_t& sheet_user_data) const;
  void get_result_piece(int32_t i, int32_t j, uint8_t& part_type, int32_t& vertex_count,
                        double& center_x, double& center_y, double& radius, double& angle,
                        uint8_t& mirrored, int32_t& hole_count, double& offset_x, double& offset_y,
                        int32_t& sheet_index, int32_t& part_index, int64_t& sheet_user_data,
                        int64_t& part_user_data) const;  // idle
  void get_result_piece_vertex(int32_t i, int32_t j, int32_t k, uint8_t& is_arc, double& x,
                               double& y, double& center_x, double& center_y, uint8_t& direction,
                               int32_t& sheet_index, int32_t& part_index, int64_t& sheet_user_data,
                               int64_t& part_user_data,
                               int64_t& vertex_user_data) const;  // idle
  void get_result_piece_hole(int32_t i, int32_t j, int32_t h, uint8_t& is_circle,
                             int32_t& vertex_count, double& center_x, double& center_y,
                             double& radius, int32_t& sheet_index, int32_t& part_index,
                             int64_t& sheet_user_data, int64_t& part_user_data,
                             int64_t& hole_user_data) const;  // idle
  void get_result_piece_hole_vertex(int32_t i, int32_t j, int32_t h, int32_t k, uint8_t& is_arc,
                                    double& x, double& y, double& center_x, double& center_y,
                                    uint8_t& direction, int64_t& vertex_user_data,
                                    int32_t& sheet_index, int32_t& part_index,
                                    int64_t& sheet_user_data, int64_t& part_user_data,
                                    int64_t& hole_user_data) const;  // idle
  // The engine gives a piece no second shape, so these two write nothing.
  void get_result_piece_second_shape(int32_t i, int32_t j, uint8_t& part_type,
                                     int32_t& vertex_count, double& center_x, double& center_y,
                                     double& radius, double& angle, uint8_t& mirrored,
                                     int32_t& hole_count, double& offset_x, double& offset_y,
                                     int32_t& sheet_index, int32_t& part_index,
                                     int64_t& sheet_user_data, int64_t& part_user_data) const;
  void get_result_piece_second_vertex(int32_t i, int32_t j, int32_t k, uint8_t& is_arc, double& x,
                                      double& y, double& center_x, double& center_y,
                                      uint8_t& direction, int32_t& sheet_index, int32_t& part_index,
                                      int64_t& sheet_user_data, int64_t& part_user_data,
                                      int64_t& vertex_user_data) const;
  // Idle. An unplaced part gives the sheet count as layout and sheet index and leaves
  // sheet_user_data as it was.
  void get_part_placement(int32_t part, uint8_t& part_type, int32_t& layout_index,
                          int32_t& sheet_index, int64_t& part_user_data,
                          int64_t& sheet_user_data) const;
  // The sheet count as layout index for a sheet that got no layout.
  void get_sheet_placement(int32_t sheet, uint8_t& sheet_type, int32_t& layout_index,
                           int64_t& sheet_user_data) const;
  void get_used_area(double& area) const;
  void get_optimization_time(double& seconds) const;  // idle
  void get_preparation_time(double& seconds) const;
  // Leaves its output as the caller set it.
  void get_result_sheet_status(int32_t i, int32_t& status) const;
  void get_progress_counters(int32_t& first, int32_t& second, int32_t& third) const;

  // Prepared shapes, readable inside on_shapes_prepared: the cutter-grown outline of the
  // first kept rotation (polygon parts) or the grown circle (circle parts).
  void get_prepared_part(int32_t index, uint8_t& type, int32_t& vertex_count, double& center_x,
                         double& center_y, double& radius, double& inflated_min_x,
                         double& inflated_min_y, int64_t& user_data) const;
  void get_prepared_part_vertex(int32_t index, int32_t k, uint8_t& is_arc, double& x, double& y,
                                double& center_x, double& center_y, uint8_t& direction,
                                int64_t& user_data) const;
  // Kept rotation r of a prepared part: its grown outline (type 0, vertex count) or grown
  // circle (type 1), then a vertex and the arc from it. Untouched outputs for a part or
  // rotation that does not exist.
  void get_prepared_rotation(int32_t index, int32_t r, uint8_t& type, int32_t& vertex_count,
                             double& center_x, double& center_y, double& radius,
                             int64_t& user_data) const;
  void get_prepared_rotation_vertex(int32_t index, int32_t r, int32_t k, double& x,
                                    double& y) const;
  void get_prepared_rotation_arc(int32_t index, int32_t r, int32_t k, uint8_t& is_arc,
                                 double& center_x, double& center_y, uint8_t& direction) const;

  // The engine's export document: the input (parts, stock), the parameters and the
  // results. Written before optimize it holds the input, inside on_finish the results
  // too. False when the file cannot be written; an existing file is then left as it was.
  bool save_xml(const char* path) const;

  // Rasters of the running nesting, readable inside its callbacks: orientation index of
  // the offset bank (a part's index_grid names it) and sheet raster index (a sheet's
  // index_grid). Null when there is none.
  const t_raster_shape* get_offset_part_raster(int32_t index) const;
  const t_raster_shape* get_sheet_raster(int32_t index) const;

  // What the debug dump writes.
  struct t_debug_dump_flags {
    bool part_rasters = false;         // the contour bank
    bool offset_part_rasters = false;  // the offset bank
    bool sheet_rasters = false;
    bool parts = false;
    bool sheets = false;
    bool parameters = false;
    bool solution = false;     // a marker only
    bool every_part = false;   // also parts of the same shape as the one before
    bool every_sheet = false;  // likewise for sheets
  };
  // A text dump of the engine's state for debugging; false when the file cannot be
  // written.
  bool save_debug_dump(const char* path, const t_debug_dump_flags& flags) const;

 private:
  char version[24];
  t_true_shape_optimizer optimizer;
  mutable t_list_cursor cursor;  // moved by the const result getters

  bool is_idle() const { return optimizer.is_idle(); }
  t_nesting_part* input_part(int32_t index) const;
  t_nesting_sheet* input_sheet(int32_t index) const;
  int32_t result_layout_count() const;
  // Layout i through the cursor; null when out of range.
  const t_nesting_layout* result_layout(int32_t i) const;
  struct t_result_piece {
    const t_nesting_piece* piece = nullptr;
    const t_nesting_part* part = nullptr;
    const t_nesting_sheet* sheet = nullptr;
    int32_t sheet_index = 0;
  };
  // Piece j of layout i with its part and sheet; false when any of them is missing.
  bool result_piece(int32_t i, int32_t j, t_result_piece& found) const;
};
