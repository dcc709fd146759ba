// A small fixture for the strip decoders: a sheet, parameters, parts in table order and
// one individual, decoded into arrays of the search's capacities.
#pragma once
#include <cstdint>
#include <vector>

#include "engines/rectangular/optimization_engine_2.h"

// The decoders write into pieces, cuts and wastes, and individual keeps the counts of how many
// entries are valid.
struct t_strip_decoding {
  t_rect_stock sheet;
  t_rect_technical_parameters parameters;
  std::vector<t_rect_part> parts;
  t_strip_individual individual;
  t_divisor_table divisors;
  std::vector<t_rect_piece> pieces;
  std::vector<t_rect_cut> cuts;
  std::vector<t_rect_waste> wastes;

  // Break minima and the first direction are zeroed. The maximal cut length is the longer sheet
  // side plus one kerf; for example 700 x 500 with kerf 4 gives 704.
  t_strip_decoding(int32_t length, int32_t width, int32_t kerf, int32_t stages) {
    sheet.length = length;
    sheet.width = width;
    parameters.cutter_thickness = kerf;
    parameters.minimal_break_width = 0;
    parameters.minimal_break_length_2d = 0;
    parameters.number_of_stages = stages;
    parameters.first_direction_multi_stages = 0;
    parameters.maximal_cut_length = (length > width ? length : width) + kerf;
  }

  // Appends count identical parts. Each one gets its table position as index and 1000 + index as
  // user_id.
  void add(int32_t count, int32_t length, int32_t width, bool may_turn) {
    for (int32_t i = 0; i < count; i++) {
      t_rect_part p;
      p.length = length;
      p.width = width;
      p.allow_rotation = may_turn ? 1 : 0;
      p.index = static_cast<int32_t>(parts.size());
      p.user_id = 1000 + p.index;
      parts.push_back(p);
    }
  }

  // Table order, nothing turned, capacity one piece per part.
  void prepare() {
    // Must be called after the last add and before decode: it sizes the individual, its runs and
    // the divisor table for the part count present at that time.
    const int32_t n = static_cast<int32_t>(parts.size());
    individual.length = sheet.length;
    individual.width = sheet.width;
    individual.allocate(n);
    individual.piece_capacity = n;
    individual.first_direction = parameters.first_direction_multi_stages;
    individual.compute_runs(parts.data());
    divisors.extend(n);
  }

  // Output arrays are rebuilt on every call from piece_capacity and the search's strip capacities.
  // Only the multi-stage decoder takes the divisor table.
  void decode(bool single_piece = false) {
    const int32_t c = individual.piece_capacity;
    pieces.assign(c, t_rect_piece());
    cuts.assign(strip_cut_capacity(c), t_rect_cut());
    wastes.assign(strip_waste_capacity(c), t_rect_waste());
    if (single_piece) {
      t_optimization_engine_2::decode_single_piece_strips(
          individual, parts.data(), sheet, parameters, pieces.data(), cuts.data(), wastes.data());
    } else {
      t_optimization_engine_2::decode_strips(individual, parts.data(), sheet, divisors, parameters,
                                             pieces.data(), cuts.data(), wastes.data());
    }
  }

  // Valid only after decode: the first number_of_pieces entries of pieces.
  std::vector<t_rect_piece> placed() const {
    return std::vector<t_rect_piece>(pieces.begin(), pieces.begin() + individual.number_of_pieces);
  }
  std::vector<t_rect_cut> made_cuts() const {
    return std::vector<t_rect_cut>(cuts.begin(), cuts.begin() + individual.number_of_cuts);
  }
  // The free rectangles with extent along both axes.
  std::vector<t_rect_waste> live_wastes() const {
    // Wastes of zero length or zero width are skipped, so this can hold fewer than
    // number_of_wastes entries.
    std::vector<t_rect_waste> out;
    for (int32_t i = 0; i < individual.number_of_wastes; i++) {
      if (wastes[i].length > 0 && wastes[i].width > 0) out.push_back(wastes[i]);
    }
    return out;
  }
};
