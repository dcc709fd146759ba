/*
 * Describes parts and stock items to the true-shape component one unit k at a time. Each unit
 * starts with a header call giving the contour type, the vertex and hole counts and the user data.
 * Then comes one call per outline vertex, plus one for each arc, then the holes, and for a part
 * with a rotation table its angles. Geometry comes from a shape's main outline and hole list, read
 * through t_contour. When there is no shape, or a sheet is rectangular, it comes instead from the
 * length and width as a four-corner rectangle. A circle goes as its centre and radius, with no
 * vertex calls.
 */
#include "runs/nesting_input.h"

#include "core/shape.h"
#include "data/parts.h"
#include "data/stock.h"
#include "engines/true_shape/true_shape_component.h"

namespace {
// Contour type codes passed to the component.
enum : uint8_t { k_polygon = 0, k_circle = 1 };

// One contour as the component takes it: a polygon (its vertices follow), a circle, or,
// for an element without a contour, a polygon of no vertices.
struct t_contour {
  uint8_t type = k_polygon;
  int32_t vertex_count = 0;
  double center_x = 0;
  double center_y = 0;
  double radius = 0;
  // Borrowed from the element; read only while vertex_count is above zero.
  const t_polygon* polygon = nullptr;
};

// A polygon wins over a circle when an element has both. An element with neither, like a null one,
// gives the empty polygon.
t_contour contour_of(const t_simple_shape* element) {
  t_contour contour;
  if (!element) return contour;
  if (element->polygon) {
    contour.polygon = element->polygon;
    contour.vertex_count = element->polygon->count;
  } else if (element->circle) {
    contour.type = k_circle;
    contour.center_x = element->circle->center.x;
    contour.center_y = element->circle->center.y;
    contour.radius = element->circle->radius;
  }
  return contour;
}

const t_simple_shape* hole_element(const t_list_node* node) {
  return static_cast<const t_simple_shape*>(t_list::item(node));
}

// Corners run 0 (0, 0), 1 (length, 0), 2 (length, width), 3 (0, width). With length 100 and width
// 50, corner 2 gives x 100 and y 50.
double rectangle_corner(int corner, bool along_y, double length, double width) {
  if (!along_y) return corner == 1 || corner == 2 ? length : 0;
  return corner >= 2 ? width : 0;
}

void load_part_holes(t_true_shape_component& component, int32_t k, const t_shape& shape,
                     uint8_t allow_part_in_part) {
  if (!shape.holes) return;
  // h numbers the holes in list order and is passed as the hole's index and again as the last
  // argument, where sheet holes pass 0.
  int32_t h = 0;
  for (const t_list_node* node = shape.holes->head; node; node = node->next, ++h) {
    const t_contour hole = contour_of(hole_element(node));
    component.set_part_hole(k, h, hole.type, hole.vertex_count, allow_part_in_part, hole.center_x,
                            hole.center_y, hole.radius, h);
    for (int32_t j = 0; j < hole.vertex_count; ++j) {
      const t_vertex& v = hole.polygon->vertices[j];
      component.set_part_hole_vertex(k, h, j, j, v.x, v.y);
      // arcs is indexed like vertices; only entries marked is_arc produce an arc call for vertex
      // j.
      const t_arc& arc = hole.polygon->arcs[j];
      if (arc.is_arc)
        component.set_part_hole_vertex_arc(k, h, j, arc.direction, j, arc.center.x, arc.center.y);
    }
  }
}

void load_sheet_holes(t_true_shape_component& component, int32_t k, const t_shape& shape,
                      const t_nesting_sheet_options& options) {
  if (!shape.holes) return;
  int32_t h = 0;
  for (const t_list_node* node = shape.holes->head; node; node = node->next, ++h) {
    const t_contour hole = contour_of(hole_element(node));
    component.set_sheet_hole(k, h, hole.type, hole.vertex_count, options.hole_user_data,
                             hole.center_x, hole.center_y, hole.radius, 0);
    for (int32_t j = 0; j < hole.vertex_count; ++j) {
      // Hole vertices carry their number j, or 0 when number_vertices is off.
      const int64_t data = options.number_vertices ? j : 0;
      const t_vertex& v = hole.polygon->vertices[j];
      component.set_sheet_hole_vertex(k, h, j, data, v.x, v.y);
      const t_arc& arc = hole.polygon->arcs[j];
      if (arc.is_arc)
        component.set_sheet_hole_vertex_arc(k, h, j, arc.direction, data, arc.center.x,
                                            arc.center.y);
    }
  }
}
}  // namespace

void load_nesting_part(t_true_shape_component& component, int32_t k, const t_part& part,
                       const t_nesting_part_options& options) {
  const t_shape* shape = part.shape_reference.shape;
  t_contour outline;
  // Without a shape the part goes as a four-vertex polygon with no holes; its corners are set
  // below from length and width.
  if (shape)
    outline = contour_of(shape->main_shape);
  else
    outline.vertex_count = 4;
  const int32_t hole_count = shape ? shape->hole_count() : 0;
  // The table is used only when the options ask for it and the part has a non-null table with at
  // least one angle. Otherwise the part's rotation_step goes in the header call.
  const bool with_table =
      options.use_rotation_table && part.rotation_table && part.rotation_count > 0;

  if (with_table)
    component.set_part_with_rotations(k, outline.type, outline.vertex_count, hole_count,
                                      part.rotation_count, part.allow_mirror, options.user_data,
                                      outline.center_x, outline.center_y, outline.radius, 0, 0);
  else
    component.set_part(k, outline.type, outline.vertex_count, hole_count, part.allow_mirror,
                       options.user_data, outline.center_x, outline.center_y, outline.radius,
                       part.rotation_step, 0, 0);

  if (!shape) {
    const double length = part.length.to_double();
    const double width = part.width.to_double();
    for (int j = 0; j < 4; ++j)
      component.set_part_vertex(k, j, j, rectangle_corner(j, false, length, width),
                                rectangle_corner(j, true, length, width));
  } else {
    // A circular outline has vertex_count 0, so only the header call describes it.
    for (int32_t j = 0; j < outline.vertex_count; ++j) {
      const t_vertex& v = outline.polygon->vertices[j];
      component.set_part_vertex(k, j, j, v.x, v.y);
      const t_arc& arc = outline.polygon->arcs[j];
      if (arc.is_arc)
        component.set_part_vertex_arc(k, j, arc.direction, j, arc.center.x, arc.center.y);
    }
    // Holes are sent only for a part that has a shape.
    load_part_holes(component, k, *shape, options.allow_part_in_part);
  }

  // The angles follow the geometry: exactly rotation_count of them, the number given in the header
  // call.
  if (with_table)
    for (int32_t t = 0; t < part.rotation_count; ++t)
      component.set_part_rotation(k, t, part.rotation_table[t]);
}

void load_nesting_sheet(t_true_shape_component& component, int32_t k, const t_stock_item& item,
                        const t_nesting_sheet_options& options) {
  const t_shape* shape = item.shape_reference.shape;
  // A rectangular item goes as its length-by-width rectangle even when it has a shape, so that
  // shape's holes are not sent.
  if (item.is_rectangular() || !shape) {
    const double length = item.length.to_double();
    const double width = item.width.to_double();
    // A four-vertex polygon with no holes; the corners carry their number or 0, not
    // vertex_user_data.
    component.set_sheet(k, k_polygon, 4, 0, 0, options.user_data, 0, 0, 0, 0);
    for (int j = 0; j < 4; ++j)
      component.set_sheet_vertex(k, j, options.number_vertices ? j : 0,
                                 rectangle_corner(j, false, length, width),
                                 rectangle_corner(j, true, length, width));
    return;
  }
  const t_contour outline = contour_of(shape->main_shape);
  component.set_sheet(k, outline.type, outline.vertex_count, shape->hole_count(), 0,
                      options.user_data, outline.center_x, outline.center_y, outline.radius, 0);
  for (int32_t j = 0; j < outline.vertex_count; ++j) {
    const t_vertex& v = outline.polygon->vertices[j];
    // Every outline vertex and arc of a shaped sheet carries vertex_user_data, not its number.
    component.set_sheet_vertex(k, j, options.vertex_user_data, v.x, v.y);
    const t_arc& arc = outline.polygon->arcs[j];
    if (arc.is_arc)
      component.set_sheet_vertex_arc(k, j, arc.direction, options.vertex_user_data, arc.center.x,
                                     arc.center.y);
  }
  load_sheet_holes(component, k, *shape, options);
}
