/*
 * Owns and copies a free shape: one outer t_simple_shape plus a t_list of hole elements. It is
 * moved to and from XML through pugixml and to and from a plain text file. Most operations visit
 * main_shape and then each list item in order, skipping null members, so either part may be
 * absent. t_shape_reference deep-copies its optional t_shape, so each reference owns a separate
 * shape tree.
 */
#include "core/shape.h"

#include <pugixml.hpp>

namespace {

// The one tolerance equals uses for every contour comparison; callers cannot pass another.
const double kShapeTolerance = 1e-6;

// List items are untyped; the hole lists here hold t_simple_shape* or null, and this cast is how
// each loop reaches a hole.
t_simple_shape* hole_of(const t_list_node* node) {
  return static_cast<t_simple_shape*>(t_list::item(node));
}

}  // namespace

t_shape::t_shape() : main_shape(new t_simple_shape()), holes(new t_list()) {}

// Starting from null members lets operator=, which clears first, delete nothing it does not own.
t_shape::t_shape(const t_shape& other) : main_shape(nullptr), holes(nullptr) { *this = other; }

t_shape& t_shape::operator=(const t_shape& other) {
  if (this == &other) return *this;
  // This shape's own tree is released first; a null main shape or list in other stays null here,
  // so the copy keeps the same absent parts.
  clear();
  if (other.main_shape) main_shape = new t_simple_shape(*other.main_shape);
  if (other.holes) {
    holes = new t_list();
    for (const t_list_node* node = other.holes->head; node; node = node->next) {
      const t_simple_shape* hole = hole_of(node);
      // Null holes are copied as null, so the copy's count and order match the source item for
      // item.
      holes->append(hole ? new t_simple_shape(*hole) : nullptr);
    }
  }
  return *this;
}

t_shape::~t_shape() { clear(); }

void t_shape::clear() {
  delete main_shape;
  main_shape = nullptr;
  if (holes) {
    for (t_list_node* node = holes->head; node; node = node->next) delete hole_of(node);
    delete holes;
    holes = nullptr;
  }
}

bool t_shape::equals(const t_shape& other) const {
  // In that case the holes are not looked at.
  if (!main_shape || !other.main_shape) return !main_shape && !other.main_shape;
  if (!main_shape->equals(*other.main_shape, kShapeTolerance)) return false;
  // Here a list and no list compare unequal, even when the list is empty.
  if (!holes || !other.holes) return !holes && !other.holes;
  if (holes->count != other.holes->count) return false;
  const t_list_node* a = holes->head;
  const t_list_node* b = other.holes->head;
  for (; a && b; a = a->next, b = b->next) {
    const t_simple_shape* ha = hole_of(a);
    const t_simple_shape* hb = hole_of(b);
    // A pair where either hole is null is passed over and never makes the shapes unequal.
    if (!ha || !hb) continue;
    if (!ha->equals(*hb, kShapeTolerance)) return false;
  }
  return true;
}

bool t_shape::has_holes() const { return holes && holes->count > 0; }

int t_shape::hole_count() const { return holes ? holes->count : 0; }

void t_shape::append_hole(t_simple_shape* hole) {
  if (!holes) holes = new t_list();
  holes->append(hole);
}

void t_shape::update_bounding_boxes() {
  if (main_shape) main_shape->update_bounding_box();
  if (!holes) return;
  for (t_list_node* node = holes->head; node; node = node->next) {
    if (t_simple_shape* hole = hole_of(node)) hole->update_bounding_box();
  }
}

void t_shape::update_arcs(double eps) {
  if (main_shape && main_shape->polygon) main_shape->polygon->update_arcs(eps);
  if (!holes) return;
  for (t_list_node* node = holes->head; node; node = node->next) {
    t_simple_shape* hole = hole_of(node);
    if (hole && hole->polygon) hole->polygon->update_arcs(eps);
  }
}

bool t_shape::write_xml(pugi::xml_node element) const {
  if (main_shape) main_shape->write_xml(element.append_child("main_shape"));
  // A `hole` element is written for every list item, an empty one for a null item, so the count
  // survives; such an item reads back as an element without contour.
  if (has_holes()) {
    pugi::xml_node list = element.append_child("holes");
    for (const t_list_node* node = holes->head; node; node = node->next) {
      pugi::xml_node hole = list.append_child("hole");
      if (const t_simple_shape* h = hole_of(node)) h->write_xml(hole);
    }
  }
  return true;
}

bool t_shape::read_xml(pugi::xml_node element) {
  clear();
  // With no `main_shape` child, main_shape stays null after clear, unlike in a newly constructed
  // shape.
  if (pugi::xml_node main = element.child("main_shape")) {
    main_shape = new t_simple_shape();
    main_shape->read_xml(main);
  }
  pugi::xml_node list = element.child("holes");
  // Without `holes` the list stays null; an empty `holes` element gives an empty list.
  if (!list) return true;
  holes = new t_list();
  for (pugi::xml_node hole = list.child("hole"); hole; hole = hole.next_sibling("hole")) {
    t_simple_shape* element_read = new t_simple_shape();
    element_read->read_xml(hole);
    holes->append(element_read);
  }
  return true;
}

void t_shape::print(FILE* file) const {
  if (main_shape) main_shape->print(file);
  // The count is written even with no list (as 0), since read_text expects it right after the main
  // contour.
  std::fprintf(file, "%d\n", hole_count());
  if (!holes) return;
  for (const t_list_node* node = holes->head; node; node = node->next) {
    if (const t_simple_shape* hole = hole_of(node)) hole->print(file);
  }
}

bool t_shape::read_text(FILE* file) {
  // An existing main element is reused, so its kind decides whether a polygon or a circle is read.
  if (!main_shape) main_shape = new t_simple_shape();
  if (!main_shape->read_text(file)) return false;
  int n = 0;
  if (std::fscanf(file, "%d", &n) != 1 || n < 0) return false;
  // Holes are made only as the file delivers them, whatever count it announces.
  for (int i = 0; i < n; ++i) {
    t_simple_shape* hole = new t_simple_shape();
    if (!hole->read_text(file)) {
      delete hole;
      return false;
    }
    append_hole(hole);
  }
  return true;
}

t_shape_reference::t_shape_reference() : shape(nullptr) {}

t_shape_reference::t_shape_reference(const t_shape_reference& other)
    : shape(other.shape ? new t_shape(*other.shape) : nullptr), filename(other.filename) {}

t_shape_reference& t_shape_reference::operator=(const t_shape_reference& other) {
  if (this == &other) return *this;
  filename = other.filename;
  delete shape;
  shape = other.shape ? new t_shape(*other.shape) : nullptr;
  return *this;
}

t_shape_reference::~t_shape_reference() { delete shape; }

bool t_shape_reference::operator==(const t_shape_reference& other) const {
  if (!shape || !other.shape) return !shape && !other.shape;
  return shape->equals(*other.shape);
}

bool t_shape_reference::write_xml(pugi::xml_node element) const {
  // A reference without shape writes nothing, not even its file name, and read_xml on such a row
  // returns false.
  if (!shape) return true;
  element.append_child("filename").text().set(filename.c_str());
  shape->write_xml(element.append_child("shape"));
  return true;
}

bool t_shape_reference::read_xml(pugi::xml_node element) {
  // The file name is reset before the shape check, so a row without `shape` leaves the file name
  // it holds, or the empty text.
  filename = "";
  if (pugi::xml_node name = element.child("filename")) filename = name.text().get();
  delete shape;
  shape = nullptr;
  pugi::xml_node child = element.child("shape");
  if (!child) return false;
  shape = new t_shape();
  return shape->read_xml(child);
}
