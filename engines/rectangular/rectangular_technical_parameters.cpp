#include "engines/rectangular/rectangular_technical_parameters.h"

#include <pugixml.hpp>

#include "core/xml_values.h"

t_rect_technical_parameters::t_rect_technical_parameters()
    : cutter_thickness(0),
      minimal_break_width(0),
      minimal_break_length_2d(0),
      optimization_level(100),
      cut_all_strips_first(0),
      first_direction_multi_stages(0),
      size_tolerance(0),
      maximal_cut_length(7000),
      minimal_useful_size(0),
      number_of_stages(0),
      only_pieces_of_the_same_size_in_a_strip(0),
      single_piece_strips(0),
      waste_type(0),
      which_optimization_engine(0),
      random_seed(0) {}

bool t_rect_technical_parameters::write_xml(pugi::xml_node element) const {
  append_int_value(element, "random_seed", random_seed);
  append_int_value(element, "cutter_thickness", cutter_thickness);
  append_int_value(element, "minimal_break_width", minimal_break_width);
  append_int_value(element, "minimal_break_length_2d", minimal_break_length_2d);
  append_int_value(element, "size_tolerance", size_tolerance);
  append_int_value(element, "maximal_cut_length", maximal_cut_length);
  append_int_value(element, "minimal_useful_size", minimal_useful_size);
  append_int_value(element, "optimization_level", optimization_level);
  // Two flags are printed unsigned, the other byte fields as signed bytes, as the stored
  // files always had them.
  append_int_value(element, "cut_all_strips_first", cut_all_strips_first);
  append_int_value(element, "first_direction_multi_stages",
                   static_cast<int8_t>(first_direction_multi_stages));
  append_int_value(element, "number_of_stages", number_of_stages);
  append_int_value(element, "only_pieces_of_the_same_size_in_a_strip",
                   only_pieces_of_the_same_size_in_a_strip);
  append_int_value(element, "single_piece_strips", static_cast<int8_t>(single_piece_strips));
  append_int_value(element, "waste_type", static_cast<int8_t>(waste_type));
  append_int_value(element, "which_optimization_engine",
                   static_cast<int8_t>(which_optimization_engine));
  return true;
}

bool t_rect_technical_parameters::read_xml(pugi::xml_node element) {
  random_seed = read_int_value(element, "random_seed", 0);
  cutter_thickness = read_int_value(element, "cutter_thickness", 0);
  minimal_break_width = read_int_value(element, "minimal_break_width", 0);
  minimal_break_length_2d = read_int_value(element, "minimal_break_length_2d", 0);
  optimization_level = read_int_value(element, "optimization_level", 1);
  size_tolerance = read_int_value(element, "size_tolerance", 0);
  maximal_cut_length = read_int_value(element, "maximal_cut_length", 7000);
  minimal_useful_size = read_int_value(element, "minimal_useful_size", 0);

  // A missing count means three stages, a stored one below 1 means one.
  number_of_stages = read_int_value(element, "number_of_stages", 3);
  if (number_of_stages <= 0) number_of_stages = 1;

  cut_all_strips_first = read_flag_value(element, "cut_all_strips_first", false) ? 1 : 0;
  only_pieces_of_the_same_size_in_a_strip =
      read_flag_value(element, "only_pieces_of_the_same_size_in_a_strip", false) ? 1 : 0;
  single_piece_strips = read_flag_value(element, "single_piece_strips", false) ? 1 : 0;

  first_direction_multi_stages =
      static_cast<uint8_t>(read_leading_digit_value(element, "first_direction_multi_stages", 0, 0));
  waste_type = static_cast<uint8_t>(read_leading_digit_value(element, "waste_type", 0, 0));
  which_optimization_engine =
      static_cast<uint8_t>(read_leading_digit_value(element, "which_optimization_engine", 0, 0));
  return true;
}
