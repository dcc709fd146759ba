// The technical parameters of the rectangular engine: one block per copy (the optimiser's
// master copy, the sheet optimiser's and each search's), with its debug XML form. All
// sizes are integers in the caller's units.
#pragma once
#include <cstdint>

namespace pugi {
class xml_node;
}

class t_rect_technical_parameters {
 public:
  int32_t cutter_thickness;
  int32_t minimal_break_width;      // -1 in the optimiser's copy means "not set"
  int32_t minimal_break_length_2d;  // likewise
  int32_t optimization_level;       // population size in the sheet optimiser's copies
  uint8_t cut_all_strips_first;
  uint8_t first_direction_multi_stages;  // 0, 1 or 2
  int32_t size_tolerance;
  int32_t maximal_cut_length;   // 0 switches the limit off
  int32_t minimal_useful_size;  // smaller waste counts as garbage
  int32_t number_of_stages;
  uint8_t only_pieces_of_the_same_size_in_a_strip;
  uint8_t single_piece_strips;
  uint8_t waste_type;                 // 0 or 1
  uint8_t which_optimization_engine;  // only stored; the caller picks the run operation
  int32_t random_seed;

  // The record's own defaults; the optimiser and the XML reader use others.
  t_rect_technical_parameters();

  // One child element per field, values as stored ("not set" break sizes as -1).
  bool write_xml(pugi::xml_node element) const;
  // Element order does not matter and unknown elements are ignored; missing ones take the
  // reader's defaults. No range check: the component's setters clamp, this does not.
  bool read_xml(pugi::xml_node element);
};
