#include "engines/true_shape/layout_from_candidate.h"

namespace {

t_point sheet_origin(const t_nesting_sheet& sheet) {
  if (sheet.second_polygon) return sheet.second_polygon->box.min;
  if (sheet.second_circle) return sheet.second_circle->box.min;
  return t_point();
}

// Mirrors a piece's shape or hole across the axis the transform keeps.
template <class Shape>
void mirror_placed(Shape& shape, bool mirrored, uint8_t transform_swaps_axes) {
  if (!mirrored) return;
  if (transform_swaps_axes) {
    shape.mirror_y();
  } else {
    shape.mirror_x();
  }
}

// The absolute angle of the placed rotation, 0 when the part has none recorded.
double placed_angle(const t_nesting_part& part, const t_nesting_piece& placed) {
  if (part.absolute_rotation_index && placed.rotation_index >= 0 &&
      placed.rotation_index < part.num_rotations) {
    return part.absolute_rotation_index[placed.rotation_index];
  }
  return 0;
}

// Gives the piece its outline, turned about m, mirrored and moved so that its inflated
// box starts at (ox, oy), which become the piece's offset. False when the part has no
// prepared outline; the piece then keeps none.
bool place_outline(t_nesting_piece& piece, const t_nesting_part& part,
                   const t_nesting_piece& placed, const t_point& m, double turned,
                   uint8_t transform_swaps_axes, double& ox, double& oy) {
  if (part.type == kNestingCircle) {
    if (!part.second_circle) return false;
    piece.circle = new t_circle(*part.second_circle);
    // The disc looks the same mirrored, but its holes do not: mirror it with them, so
    // that the box that places the piece holds the mirrored holes as the raster did.
    mirror_placed(*piece.circle, piece.mirrored, transform_swaps_axes);
    piece.circle->update_bounding_box();
    if (part.offsetted_circle) {
      ox -= part.offsetted_circle->inflated_min_x;
      oy -= part.offsetted_circle->inflated_min_y;
    }
    ox -= piece.circle->box.min.x;
    oy -= piece.circle->box.min.y;
    piece.circle->translate(ox, oy);
    piece.circle->update_bounding_box();
  } else {
    if (!part.second_polygon) return false;
    piece.polygon = new t_polygon(*part.second_polygon);
    piece.polygon->rotate(m, turned);
    mirror_placed(*piece.polygon, piece.mirrored, transform_swaps_axes);
    piece.polygon->update_bounding_box();
    if (part.offsetted_polygons && placed.rotation_index >= 0 &&
        placed.rotation_index < part.num_rotations) {
      ox -= part.offsetted_polygons[placed.rotation_index].inflated_min.x;
      oy -= part.offsetted_polygons[placed.rotation_index].inflated_min.y;
    }
    ox -= piece.polygon->box.min.x;
    oy -= piece.polygon->box.min.y;
    piece.polygon->translate(ox, oy);
    piece.polygon->update_bounding_box();
  }
  return true;
}

// Gives the piece the part's holes, moved as its outline was.
void place_holes(t_nesting_piece& piece, const t_nesting_part& part, const t_point& m,
                 double turned, uint8_t transform_swaps_axes, double ox, double oy) {
  if (part.num_holes <= 0 || !part.second_holes) return;
  piece.num_holes = part.num_holes;
  piece.holes = new t_hole[part.num_holes];
  for (int32_t h = 0; h < part.num_holes; h++) {
    t_hole& hole = piece.holes[h];
    hole = part.second_holes[h];
    // Parts of one shape share their prepared holes; the caller's user data stays
    // with each part's own holes as given.
    if (part.initial_holes) hole.UserDefinedData = part.initial_holes[h].UserDefinedData;
    hole.shape.rotate(m, turned);
    mirror_placed(hole, piece.mirrored, transform_swaps_axes);
    hole.shape.translate(ox, oy);
    hole.shape.update_bounding_box();
  }
}

}  // namespace

void fill_layout_from_candidate(const t_candidate_solution& candidate, t_nesting_solution& solution,
                                const t_nesting_part_list& parts,
                                const t_nesting_sheet_list& sheets, t_nesting_layout& layout,
                                int32_t s, const t_true_shape_technical_parameters& parameters,
                                uint8_t transform_mirrors, uint8_t transform_swaps_axes) {
  const t_point origin = sheet_origin(sheets.sheets[s]);
  for (int32_t i = 0; i < candidate.placed_count && i < layout.piece_count; i++) {
    t_nesting_piece& piece = layout.pieces[i];
    const t_nesting_piece& placed = candidate.pieces[i];
    piece.clear();
    piece.type = placed.type;
    piece.mirrored = placed.mirrored;
    piece.rotation_index = placed.rotation_index;
    piece.index = placed.index;
    const t_nesting_part& part = parts.parts[placed.index];
    if (solution.part_sheet && placed.index >= 0 && placed.index < solution.part_count) {
      solution.part_sheet[placed.index] = s;
    }
    piece.UserDefinedData = part.UserDefinedData;
    double ox = origin.x + placed.offset_x;
    double oy = origin.y + placed.offset_y;
    if (parameters.cutter_type != 0) {
      ox -= parameters.cutter_diameter;
      oy -= parameters.cutter_diameter;
    }
    const bool circle = part.type == kNestingCircle;
    // A round part's holes turned about its centre in the engine's frame when it was
    // prepared; the centre of the caller's circle is another point under a starting-corner
    // transform.
    const t_point m = circle && part.second_circle ? part.second_circle->center : part.rot_center;
    const double angle = placed_angle(part, placed);
    const double turned = transform_mirrors ? -angle : angle;
    if (!place_outline(piece, part, placed, m, turned, transform_swaps_axes, ox, oy)) continue;
    piece.offset_x = ox;
    piece.offset_y = oy;
    place_holes(piece, part, m, turned, transform_swaps_axes, ox, oy);
  }
  layout.piece_count =
      candidate.placed_count < layout.piece_count ? candidate.placed_count : layout.piece_count;
  layout.used_area = candidate.placed_area;
}
