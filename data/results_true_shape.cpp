/*
 * Reads and writes the true-shape result records as XML, deep-copies pieces together with the hole
 * arrays they own, compares layouts within a tolerance, and moves or turns pieces as a whole.
 * Pieces and sheets both store their holes through the shared save_holes and load_holes helpers,
 * so both kinds of record use the same `holes` layout. A sheet owns its piece array and a piece
 * owns its holes. Each clear deletes what its record owns, and the destructors depend on that.
 */
#include "data/results_true_shape.h"

#include <pugixml.hpp>

#include "core/tolerance.h"
#include "core/xml_values.h"
#include "data/owned_arrays.h"
#include "data/parts.h"
#include "data/stock.h"

namespace {
// The default colour, used by the constructor and by load_xml when `color` is missing.
constexpr int32_t k_white = 0xffffff;

// Writes `count` before the hole elements, because load_holes reads no holes without it.
void save_holes(pugi::xml_node element, const t_hole* holes, int count) {
  pugi::xml_node list = element.append_child("holes");
  append_int_value(list, "count", count);
  for (int i = 0; i < count; ++i) holes[i].shape.write_xml(list.append_child("hole"));
}

// A `holes` element with a `count` gives at most count holes, as many as it holds; the
// count is never trusted for the allocation, so a negative or absurd one reads no more
// than what is there. Without `count` there are no holes; without `holes` nothing changes.
void load_holes(pugi::xml_node element, t_hole*& holes, int32_t& num_holes) {
  pugi::xml_node list = element.child("holes");
  if (!list) return;
  delete[] holes;
  holes = nullptr;
  num_holes = 0;
  pugi::xml_node count_element = list.child("count");
  if (!count_element) return;
  const int32_t stated = int_from_text(count_element.text().get());
  // First pass: count the hole elements, but stop at the stated count. With stated 5 and three
  // `hole` elements, present is 3; with stated -2 it is 0 and nothing is allocated.
  int present = 0;
  for (pugi::xml_node hole = list.child("hole"); hole && present < stated;
       hole = hole.next_sibling("hole"))
    ++present;
  if (present <= 0) return;
  holes = new t_hole[present];
  // Second pass: reads the same elements in document order, at most `present` of them.
  int i = 0;
  for (pugi::xml_node hole = list.child("hole"); hole && i < present;
       hole = hole.next_sibling("hole"))
    holes[i++].shape.read_xml(hole);
  num_holes = present;
}

}  // namespace

// ---------------------------------------------------------------- t_true_shape_piece

t_true_shape_piece::t_true_shape_piece()
    : rotated_angle(0),
      mirrored(1),
      rotation_step(0),
      color(k_white),
      inside_other_part(0),
      offset_x(0),
      offset_y(0),
      holes(nullptr),
      num_holes(0),
      index(-1) {}

// Delegating to the default constructor sets holes to null first, so the clear inside operator=
// has nothing stray to delete.
t_true_shape_piece::t_true_shape_piece(const t_true_shape_piece& other) : t_true_shape_piece() {
  *this = other;
}

t_true_shape_piece& t_true_shape_piece::operator=(const t_true_shape_piece& other) {
  // Without this check, clear would delete the holes before they are copied from.
  if (this == &other) return *this;
  clear();
  main_shape = other.main_shape;
  rotated_angle = other.rotated_angle;
  mirrored = other.mirrored;
  label = other.label;
  customer = other.customer;
  rotation_step = other.rotation_step;
  color = other.color;
  inside_other_part = other.inside_other_part;
  offset_x = other.offset_x;
  offset_y = other.offset_y;
  holes = copy_element_array(other.holes, other.num_holes);
  // The count follows the array that was actually made, so a null array never comes with a
  // positive count.
  num_holes = holes ? other.num_holes : 0;
  index = other.index;
  return *this;
}

t_true_shape_piece::~t_true_shape_piece() { clear(); }

// Only the outline and the holes are reset; label, index, colour and the offsets keep their
// values.
void t_true_shape_piece::clear() {
  main_shape.clear();
  delete[] holes;
  holes = nullptr;
  num_holes = 0;
}

bool t_true_shape_piece::get_part(t_part& part, const t_parts& parts) const {
  // index is a position in the parts list; -1, the value after construction or when `index` is
  // missing from the XML, always gives false.
  if (index < 0 || index >= parts.count) return false;
  part.assign(parts.items[index]);
  return true;
}

bool t_true_shape_piece::comes_from_part(const t_part& part, const t_parts& parts) const {
  if (index < 0 || index >= parts.count) return false;
  return parts.items[index].equals(part);
}

// Holes are compared pairwise in order. The offsets, index and inside_other_part are not compared.
bool t_true_shape_piece::same_layout(const t_true_shape_piece& other, double tolerance) const {
  if (!main_shape.equals(other.main_shape, tolerance)) return false;
  if (num_holes != other.num_holes) return false;
  if (!(customer == other.customer) || !(label == other.label)) return false;
  if (color != other.color || mirrored != other.mirrored) return false;
  if (!equal_with_tolerance(rotated_angle, other.rotated_angle, tolerance)) return false;
  if (!equal_with_tolerance(rotation_step, other.rotation_step, tolerance)) return false;
  for (int i = 0; i < num_holes; ++i)
    if (!holes[i].equals(other.holes[i], tolerance)) return false;
  return true;
}

void t_true_shape_piece::translate(double dx, double dy) {
  main_shape.translate(dx, dy);
  for (int i = 0; i < num_holes; ++i) holes[i].shape.translate(dx, dy);
}

// The holes turn about the same centre as the outline, so they stay where they were inside it.
void t_true_shape_piece::rotate(const t_point& rotation_center, double degrees) {
  main_shape.rotate(rotation_center, degrees);
  for (int i = 0; i < num_holes; ++i) holes[i].shape.rotate(rotation_center, degrees);
}

// Area here means bounding-box L*W, not the true contour area. Because the comparison is strict,
// the first of equal boxes wins. For boxes 10x5, 2x2 and 1x1, the first becomes the outline and
// the other two become holes. The method always returns true.
bool t_true_shape_piece::set_from_contours(t_list& contours) {
  t_simple_shape* largest = nullptr;
  double largest_area = 0;
  for (t_list_node* node = contours.head; node; node = node->next) {
    t_simple_shape* contour = static_cast<t_simple_shape*>(t_list::item(node));
    if (!contour) continue;
    contour->update_bounding_box();
    const double area = contour->box.L * contour->box.W;
    if (area > largest_area) {
      largest_area = area;
      largest = contour;
    }
  }
  if (!largest) return true;
  main_shape = *largest;
  if (contours.count >= 2) {
    delete[] holes;
    // Sized for every contour except the outline; num_holes is then set to the number actually
    // filled, which skips null items.
    holes = new t_hole[contours.count - 1];
    int i = 0;
    for (t_list_node* node = contours.head; node; node = node->next) {
      t_simple_shape* contour = static_cast<t_simple_shape*>(t_list::item(node));
      if (contour == largest || !contour) continue;
      holes[i++].shape = *contour;
    }
    num_holes = i;
  }
  return true;
}

bool t_true_shape_piece::save_xml(pugi::xml_node element) const {
  main_shape.write_xml(element.append_child("main_shape"));
  append_double_value(element, "offset_x", offset_x);
  append_double_value(element, "offset_y", offset_y);
  append_double_value(element, "rotated_angle", rotated_angle);
  append_int_value(element, "mirrored", mirrored);
  append_text_value(element, "label", label.c_str());
  append_text_value(element, "customer", customer.c_str());
  append_int_value(element, "index", index);
  append_int_value(element, "color", color);
  save_holes(element, holes, num_holes);
  return true;
}

bool t_true_shape_piece::load_xml(pugi::xml_node element) {
  if (pugi::xml_node shape = element.child("main_shape")) main_shape.read_xml(shape);
  offset_x = read_double_value(element, "offset_x", 0);
  offset_y = read_double_value(element, "offset_y", 0);
  rotated_angle = read_double_value(element, "rotated_angle", 0);
  // rotation_step is read here with a default of 0.
  rotation_step = read_double_value(element, "rotation_step", 0);
  mirrored = static_cast<int8_t>(read_digit_flag_value(element, "mirrored", 0, 0));
  color = read_int_value(element, "color", k_white);
  read_text_if_present(element, "label", label);
  read_text_if_present(element, "customer", customer);
  // A missing index gives -1, for which get_part and comes_from_part return false.
  index = read_int_value(element, "index", -1);
  load_holes(element, holes, num_holes);
  // inside_other_part defaults to 0 when absent; count_parts_inside_holes recomputes it from the
  // geometry.
  inside_other_part = read_int_value(element, "inside_other_part", 0);
  return true;
}

// ---------------------------------------------------------------- t_true_shape_sheet

t_true_shape_sheet::t_true_shape_sheet()
    : area_covered(0),
      pieces(nullptr),
      num_pieces(0),
      piece_capacity(0),
      quantity(0),
      holes(nullptr),
      num_holes(0),
      trim(0),
      index(-1),
      solution_cost(0),
      priority(0) {}

t_true_shape_sheet::~t_true_shape_sheet() { clear(); }

// Material, label, quantity, index and the other scalars are kept.
void t_true_shape_sheet::clear() {
  delete[] pieces;
  pieces = nullptr;
  num_pieces = 0;
  main_shape.clear();
  area_covered = 0;
  delete[] holes;
  holes = nullptr;
  num_holes = 0;
}

// Unlike the rectangular board comparison, pieces must match in the same order. Cost and priority
// count as part of the layout here.
bool t_true_shape_sheet::same_layout(const t_true_shape_sheet& other, double tolerance) const {
  if (!main_shape.equals(other.main_shape, tolerance)) return false;
  if (num_holes != other.num_holes || num_pieces != other.num_pieces) return false;
  if (!(material == other.material) || !(label == other.label)) return false;
  if (!equal_with_tolerance(trim, other.trim, tolerance)) return false;
  if (!equal_with_tolerance(solution_cost, other.solution_cost, tolerance)) return false;
  if (priority != other.priority) return false;
  for (int i = 0; i < num_holes; ++i)
    if (!holes[i].equals(other.holes[i], tolerance)) return false;
  for (int i = 0; i < num_pieces; ++i)
    if (!pieces[i].same_layout(other.pieces[i], tolerance)) return false;
  return true;
}

bool t_true_shape_sheet::get_stock_item(t_stock_item& item, const t_stock& stock) const {
  // index points into the project's stock list; when it is out of range, item is left as it was.
  if (index < 0 || index >= stock.count) return false;
  item.assign(stock.items[index]);
  return true;
}

// Uses bounding boxes only, so the boxes must be current, as set_from_contours leaves them. The
// break counts each surrounding piece once, even when several of its holes fit. If A lies in a
// hole of B, A gets 1 and B gets 0.
void t_true_shape_sheet::count_parts_inside_holes(double tolerance) {
  for (int i = 0; i < num_pieces; ++i) {
    t_true_shape_piece& inner = pieces[i];
    inner.inside_other_part = 0;
    for (int j = 0; j < num_pieces; ++j) {
      if (j == i) continue;
      const t_true_shape_piece& outer = pieces[j];
      for (int h = 0; h < outer.num_holes; ++h) {
        if (inner.main_shape.box.fits_inside(outer.holes[h].shape.box, tolerance)) {
          ++inner.inside_other_part;
          break;
        }
      }
    }
  }
}

void t_true_shape_sheet::reset_pieces() {
  delete[] pieces;
  // The old pieces are discarded; none are kept.
  pieces = piece_capacity > 0 ? new t_true_shape_piece[piece_capacity] : nullptr;
  // The count may not describe more pieces than the fresh array holds.
  if (num_pieces > piece_capacity) num_pieces = piece_capacity > 0 ? piece_capacity : 0;
  quantity = 1;
}

bool t_true_shape_sheet::save_xml(pugi::xml_node element) const {
  main_shape.write_xml(element.append_child("main_shape"));
  save_holes(element, holes, num_holes);
  append_double_value(element, "trim", trim);
  // Written alongside the array; load_xml takes the count from load_element_array instead of from
  // this value.
  append_int_value(element, "num_pieces", num_pieces);
  save_element_array(element.append_child("pieces"), "piece", pieces, num_pieces);
  append_double_value(element, "area_covered", area_covered);
  append_int_value(element, "quantity", quantity);
  append_text_value(element, "material", material.c_str());
  append_text_value(element, "label", label.c_str());
  append_int_value(element, "priority", priority);
  append_double_value(element, "solution_cost", solution_cost);
  append_int_value(element, "index", index);
  return true;
}

bool t_true_shape_sheet::load_xml(pugi::xml_node element) {
  if (pugi::xml_node shape = element.child("main_shape")) main_shape.read_xml(shape);
  trim = read_double_value(element, "trim", 0);
  // Replaces the piece array through load_element_array, which also sets num_pieces.
  // piece_capacity is neither saved nor loaded.
  load_element_array(element.child("pieces"), "piece", pieces, num_pieces);
  read_text_if_present(element, "label", label);
  read_text_if_present(element, "material", material);
  solution_cost = read_double_value(element, "solution_cost", 0);
  quantity = read_int_value(element, "quantity", 0);
  priority = read_int_value(element, "priority", 0);
  area_covered = read_double_value(element, "area_covered", 0);
  index = read_int_value(element, "index", -1);
  // The sheet's holes change only when a `holes` element is present.
  load_holes(element, holes, num_holes);
  return true;
}
