// Feeds arbitrary bytes to the polygon and shape readers (XML and text forms), then puts
// whatever was read through copying, comparing, writing back, measuring, splitting and
// offsetting. Nothing may crash, hang or read or write out of bounds.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/c_numeric_locale.h"
#include "core/offset_polygon.h"
#include "core/polygon.h"
#include "core/shape.h"

namespace {

const double kEps = 1e-6;

void exercise_polygon(t_polygon* p) {
  t_polygon copy(*p);
  copy.equals(*p, kEps);
  p->update_bounding_box();
  p->compute_area();
  p->compute_perimeter();
  p->is_clockwise(kEps);
  const int pieces = p->count_monotone_pieces(kEps);
  if (pieces > 0 && pieces < 100000) {
    std::vector<t_point> points(pieces);
    std::vector<t_arc> arcs(pieces);
    int written = 0;
    p->split_arcs_monotone(points.data(), arcs.data(), &written, kEps);
    if (written != pieces) __builtin_trap();
  }
  // The offsetting is quadratic in the vertex count; small outlines keep the run fast.
  if (p->count > 0 && p->count <= 16) {
    t_offset_polygon* raw = nullptr;
    delete offset_polygon_outward(*p, 1, &raw, false, 1.5, kEps, 0.1);
    delete raw;
    delete offset_polygon_inward(*p, 1, &raw, 1.5, kEps, 0.1);
    delete raw;
  }
  p->make_counter_clockwise(kEps);
  p->remove_degenerate(kEps, 0.1);
}

void exercise_shape(const t_shape& shape) {
  t_shape copy(shape);
  copy.equals(shape);
  copy.update_bounding_boxes();
  copy.has_holes();
  pugi::xml_document out;
  shape.write_xml(out.append_child("shape"));
  t_shape again;
  again.read_xml(out.child("shape"));
  if (copy.main_shape && copy.main_shape->polygon) exercise_polygon(copy.main_shape->polygon);
  for (int i = 0; i < copy.hole_count(); ++i) {
    t_simple_shape* hole = static_cast<t_simple_shape*>(copy.holes->item_at(i));
    if (hole && hole->polygon) exercise_polygon(hole->polygon);
  }
}

void read_xml_forms(const uint8_t* data, size_t size) {
  pugi::xml_document doc;
  // A reader refuses a document that does not parse; its partial tree is still walked
  // here, since it is valid memory and a harder test.
  doc.load_buffer(data, size);
  const pugi::xml_node roots[] = {doc.child("data").child("row"), doc.first_child(),
                                  doc.child("data").child("polygon")};
  for (const pugi::xml_node& node : roots) {
    t_shape_reference reference;
    reference.read_xml(node);
    if (reference.shape) exercise_shape(*reference.shape);
    t_shape_reference copy(reference);
    (void)(copy == reference);
    t_polygon polygon;
    polygon.read_xml(node);
    exercise_polygon(&polygon);
    t_shape shape;
    shape.read_xml(node);
    exercise_shape(shape);
  }
}

void read_text_forms(const uint8_t* data, size_t size) {
  if (size == 0) return;
  std::vector<char> bytes(data, data + size);
  FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
  if (!file) return;
  t_polygon polygon;
  polygon.read_text(file);
  exercise_polygon(&polygon);
  rewind(file);
  t_shape shape;
  shape.read_text(file);
  exercise_shape(shape);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  t_c_numeric_locale c_locale;
  read_xml_forms(data, size);
  read_text_forms(data, size);
  return 0;
}
