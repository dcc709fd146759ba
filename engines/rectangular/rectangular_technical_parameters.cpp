#include "engines/rectangular/rectangular_technical_parameters.h"

#include <pugixml.hpp>

#include "engines/rectangular/rect_xml_values.h"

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
  append_rect_int_child(element, "random_seed", random_seed);
  append_rect_int_child(element, "cutter_thickness", cutter_thickness);
  append_rect_int_child(element, "minimal_break_width", minimal_break_width);
  append_rect_int_child(element, "minimal_break_length_2d", minimal_break_length_2d);
  append_rect_int_child(element, "size_tolerance", size_tolerance);
  append_rect_int_child(element, "maximal_cut_length", maximal_cut_length);
  append_rect_int_child(element, "minimal_useful_size", minimal_useful_size);
  append_rect_int_child(element, "optimization_level", optimization_level);
  // Two flags are printed unsigned, the other byte fields as signed bytes, as the stored
  // files always had them.
  append_rect_int_child(element, "cut_all_strips_first", cut_all_strips_first);
  append_rect_int_child(element, "first_direction_multi_stages",
                        static_cast<int8_t>(first_direction_multi_stages));
  append_rect_int_child(element, "number_of_stages", number_of_stages);
  append_rect_int_child(element, "only_pieces_of_the_same_size_in_a_strip",
                        only_pieces_of_the_same_size_in_a_strip);
  append_rect_int_child(element, "single_piece_strips", static_cast<int8_t>(single_piece_strips));
  append_rect_int_child(element, "waste_type", static_cast<int8_t>(waste_type));
  append_rect_int_child(element, "which_optimization_engine",
                        static_cast<int8_t>(which_optimization_engine));
  return true;
}

namespace {

int32_t read_int_or(pugi::xml_node element, const char* name, int32_t missing) {
  pugi::xml_node child = element.child(name);
  return child ? read_rect_int_child(child) : missing;
}

uint8_t read_flag(pugi::xml_node element, const char* name) {
  pugi::xml_node child = element.child(name);
  return child && read_rect_int_child(child) > 0 ? 1 : 0;
}

// The first character's digit value, unchecked ("12" reads 1).
uint8_t read_digit(pugi::xml_node element, const char* name) {
  pugi::xml_node child = element.child(name);
  if (!child) return 0;
  const char* text = child.text().get();
  if (text[0] == '\0') return 0;
  return static_cast<uint8_t>(text[0] - '0');
}

}  // namespace

bool t_rect_technical_parameters::read_xml(pugi::xml_node element) {
  random_seed = read_int_or(element, "random_seed", 0);
  cutter_thickness = read_int_or(element, "cutter_thickness", 0);
  minimal_break_width = read_int_or(element, "minimal_break_width", 0);
  minimal_break_length_2d = read_int_or(element, "minimal_break_length_2d", 0);
  optimization_level = read_int_or(element, "optimization_level", 1);
  size_tolerance = read_int_or(element, "size_tolerance", 0);
  maximal_cut_length = read_int_or(element, "maximal_cut_length", 7000);
  minimal_useful_size = read_int_or(element, "minimal_useful_size", 0);

  pugi::xml_node stages = element.child("number_of_stages");
  if (stages) {
    number_of_stages = read_rect_int_child(stages);
    if (number_of_stages <= 0) number_of_stages = 1;
  } else {
    number_of_stages = 3;
  }

  cut_all_strips_first = read_flag(element, "cut_all_strips_first");
  only_pieces_of_the_same_size_in_a_strip =
      read_flag(element, "only_pieces_of_the_same_size_in_a_strip");
  single_piece_strips = read_flag(element, "single_piece_strips");

  first_direction_multi_stages = read_digit(element, "first_direction_multi_stages");
  waste_type = read_digit(element, "waste_type");
  which_optimization_engine = read_digit(element, "which_optimization_engine");
  return true;
}
