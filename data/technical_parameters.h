// Every optimisation setting of a project: the linear section (this product's linear
// pass), the rectangular and true-shape sections of the sibling products that share the
// data model, the price rule, the fractional rounding index and the linking section.
// Kept between starts in technical.xml of the settings folder.
#pragma once
#include <cstdint>

#include "core/fraction.h"
#include "engines/true_shape/true_shape_technical_parameters.h"

namespace pugi {
class xml_node;
}

class t_linear_parameters {
 public:
  int32_t optimization_level;  // the engine ignores <= 0 and caps at 200
  t_fraction cutter_thickness;
  uint8_t use_the_same_cutter_thickness_for_all_materials;
  int32_t max_pieces_per_bar;         // 0: any number
  t_fraction minimal_useful_size;     // a waste below it is garbage, otherwise reusable
  t_fraction waste_less_equal_to;     // the engine's maximum garbage waste
  t_fraction waste_greater_equal_to;  // the engine's minimum reused waste
  double precision;                   // integrality tolerance of the input check
  uint8_t subtract_band_thickness_from_part_size;  // read, never written
  uint8_t add_grinding_thickness_to_part_size;
  uint8_t force_waste_to_fractional;
  int32_t optimization_type;  // 0 minimise waste, 1 minimise cost
  int32_t random_seed;
  uint8_t ox_rotation_allowed;
  uint8_t oy_rotation_allowed;
  uint8_t oz_rotation_allowed;
  uint8_t use_global_rotation_for_all_materials;
  int32_t num_threads;

  t_linear_parameters();
  void reset();
  bool save_xml(pugi::xml_node element) const;
  // Each key present sets its field; a missing key gives the value listed for it.
  bool load_xml(pugi::xml_node element);
  // Whether element holds any key of this section.
  static bool holds_section(pugi::xml_node element);
};

class t_rectangular_parameters {
 public:
  t_fraction cutter_thickness;
  uint8_t use_the_same_cutter_thickness_for_all_materials;
  t_fraction minimal_break_width;
  t_fraction minimal_break_length_2d;
  int32_t optimization_level;
  uint8_t cut_all_strips_first;
  int8_t first_direction_multi_stages;
  t_fraction size_tolerance;
  t_fraction maximal_cut_length;
  t_fraction minimal_useful_size;
  int32_t number_of_stages;
  uint8_t only_pieces_of_the_same_size_in_a_strip;
  uint8_t single_piece_strips;
  int8_t waste_type;
  double precision;
  int32_t num_threads;
  int32_t which_optimization_engine;
  int32_t max_digits_after_comma;  // decimals of a linear waste not written as a fraction
  uint8_t force_waste_to_fractional;
  uint8_t subtract_band_thickness_from_part_size;
  uint8_t add_grinding_thickness_to_part_size;
  t_fraction edge_band_tollerance;
  uint8_t trim_everything_from_beginning;
  int32_t random_seed;

  t_rectangular_parameters();
  void reset();
  bool save_xml(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
  static bool holds_section(pugi::xml_node element);
};

class t_linking_parameters {
 public:
  uint8_t allow_mix_layers;
  double linking_distance;

  t_linking_parameters();
  void reset();
  bool save_xml(pugi::xml_node element) const;
  bool load_xml(pugi::xml_node element);
};

// The rounding index runs from 0 (halves) to 4 (thirty-seconds).
constexpr int32_t k_min_fractional_index = 0;
constexpr int32_t k_max_fractional_index = 4;
constexpr int32_t k_default_fractional_index = 3;

class t_technical_parameters {
 public:
  t_linear_parameters linear;
  t_rectangular_parameters rectangular;
  t_true_shape_technical_parameters true_shape;
  int32_t price_per_what;  // 0 price per stock piece, 1 per unit of length
  // 2^(index + 1) steps per unit; always kept within 0..4 by the setter and the reader.
  int32_t round_to_fractional_index;
  t_linking_parameters linking;

  t_technical_parameters();
  void reset_price_and_rounding();

  // The index held, brought into 0..4 (a value written into the field directly is
  // clamped here, so no caller ever builds a grid of 0 or 2^33 steps).
  int32_t fractional_index() const;
  void set_round_to_fractional_index(int32_t index);
  // Steps per unit of the rounding grid: 2, 4, 8, 16 or 32.
  int fraction_count() const;

  // Writes price_per_what, round_to_fractional_index and the chosen sections.
  bool save_xml(pugi::xml_node element, bool with_linear, bool with_rectangular,
                bool with_true_shape) const;
  // A section the element does not hold (neither as its own child nor as keys of the
  // element itself, the form of older files) keeps the values already held.
  bool load_xml(pugi::xml_node element);
  // technical.xml: `data` > `technical_parameters`, "C" numeric locale, written to a
  // temporary file and renamed over the old one only when complete.
  bool save_file(const char* path, bool with_linear, bool with_rectangular,
                 bool with_true_shape) const;
  // False, every value kept, when the file cannot be parsed or lacks either element.
  bool load_file(const char* path);

  // Rounds the sizes of both sections up onto the grid; the rectangular section's answer.
  bool round_to_fractions();
};

// Clamps a rounding index into 0..4.
int32_t clamp_fractional_index(int32_t index);
