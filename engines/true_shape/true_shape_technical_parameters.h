// The settings record of the true-shape nesting engine. The optimiser holds one, and the
// program's technical parameters embed another as their true-shape section, stored in the
// settings and project files through the XML form below.
#pragma once
#include <cstdint>

namespace pugi {
class xml_node;
}

class t_true_shape_technical_parameters {
 public:
  int32_t optimization_level;  // candidate layouts per sheet
  double precision;            // tolerance of every length, angle and area comparison
  double cleaning_tolerance;   // degrees; handed to the offsetting's clean-up, never stored
  double cutter_diameter;      // every part contour grows by this before placement
  int8_t rotation_center;      // 0 the given point, 1 the centre of the part's box
  double resolution;           // height of one raster band
  int8_t starting_corner;      // 0 lower left, 1 lower right, 2 upper right, 3 upper left
  int8_t starting_direction;   // 1 exchanges the sheet's two axes
  int8_t cutter_type;          // 1 also rasterises the plain contours
  int32_t random_seed;
  uint8_t allow_part_in_part;  // 0 or 1
  int32_t num_threads;         // stored only; the engine runs on its caller's thread

  t_true_shape_technical_parameters();
  bool set_defaults();

  // Appends one child element per key; the caller makes the enclosing `true_shape`
  // element and switches the numeric locale around the whole file.
  bool write_xml(pugi::xml_node node) const;
  // Missing keys take their defaults, as listed per key in the source.
  bool read_xml(pugi::xml_node node);
};
