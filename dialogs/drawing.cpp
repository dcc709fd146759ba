/*
 * Implements the drawing model: entity constructors copy their inputs (texts copy their strings,
 * polygons copy their t_polygon), each layer owns its entities in six t_list lists and deletes
 * them through typed casts, and t_drawing owns its layers and passes index-addressed add calls on
 * to them. compute_bounding_box rebuilds box from nothing out of rectangles, circles and polygons,
 * growing it with widen. Clearing happens twice per layer: t_drawing::clear clears each layer and
 * then deletes it, and the layer's destructor clears again. That frees nothing twice, because
 * clear leaves the name null and every list empty.
 */
#include "dialogs/drawing.h"

#include <cstring>

#include "core/polygon.h"

namespace {
// Returns a new[] copy that includes the terminating zero, so its owner frees it with delete[]. A
// null text gives null, not an empty string, so owners keep null as the mark of no text.
char* copy_text(const char* text) {
  if (!text) return nullptr;
  const size_t length = strlen(text);
  char* copy = new char[length + 1];
  memcpy(copy, text, length + 1);
  return copy;
}

// Deletes every item through a T pointer, so T must be the type the items were created as, or the
// wrong destructor runs. The list is emptied afterwards, so no node is left pointing at a freed
// item and a second call deletes nothing.
template <typename T>
void delete_items(t_list& list) {
  for (t_list_node* node = list.head; node; node = node->next) delete static_cast<T*>(node->item);
  list.clear();
}

// Only ever grows the box, so calls can come in any order. Example: box (0,0)-(10,10) widened by
// (-5,2)-(3,12) becomes (-5,0)-(10,12).
void widen(t_bounding_box& box, double min_x, double min_y, double max_x, double max_y) {
  if (min_x < box.min.x) box.min.x = min_x;
  if (min_y < box.min.y) box.min.y = min_y;
  if (max_x > box.max.x) box.max.x = max_x;
  if (max_y > box.max.y) box.max.y = max_y;
}
}  // namespace

t_drawing_point::t_drawing_point() : x(0), y(0) {}
t_drawing_point::t_drawing_point(double px, double py) : x(px), y(py) {}
// Destruction only zeroes the coordinates; a point owns nothing to free.
t_drawing_point::~t_drawing_point() {
  x = 0;
  y = 0;
}

t_drawing_pair::t_drawing_pair() : first(0), second(0) {}
t_drawing_pair::t_drawing_pair(double a, double b) : first(a), second(b) {}

t_drawing_pen::t_drawing_pen() : width(1), style(0) {}
t_drawing_pen::t_drawing_pen(int pen_width, int pen_style) : width(pen_width), style(pen_style) {}

t_drawing_fill::t_drawing_fill() : colour(0xffffff), style(0) {}
t_drawing_fill::t_drawing_fill(int fill_colour, int fill_style)
    : colour(fill_colour), style(fill_style) {}

// ---- texts

t_drawing_text::t_drawing_text() : text(nullptr), x(0), y(0), size(0), flag(1) {}

// Every text constructor copies value with copy_text, so the caller keeps its own buffer and may
// change or free it at once; the destructor frees the copy.
t_drawing_text::t_drawing_text(const char* value, double px, double py)
    : text(copy_text(value)), x(px), y(py), size(0), flag(1) {}

t_drawing_text::t_drawing_text(const char* value, double px, double py, double text_size)
    : text(copy_text(value)), x(px), y(py), size(text_size), flag(0) {}

// Only the text and the font are set: the position and the size stay 0, and pen and fill keep
// their default constructors.
t_drawing_text::t_drawing_text(const char* value, const t_font& text_font)
    : text(copy_text(value)), x(0), y(0), size(0), flag(0) {
  font.assign(text_font);
}

t_drawing_text::t_drawing_text(const char* value, const t_font& text_font,
                               const t_drawing_pen& text_pen, const t_drawing_fill& text_fill,
                               uint8_t text_flag, double px, double py, double text_size)
    : text(copy_text(value)),
      x(px),
      y(py),
      size(text_size),
      pen(text_pen),
      fill(text_fill),
      flag(text_flag) {
  font.assign(text_font);
}

// The font's fields are set one by one on a default-constructed t_font, so any t_font field not
// named here keeps its default.
t_drawing_text::t_drawing_text(const char* value, const char* face, int font_size, bool bold,
                               bool italic, double px, double py, double text_size, int pen_width,
                               int pen_style, int fill_colour, int fill_style, uint8_t text_flag)
    : text(copy_text(value)),
      x(px),
      y(py),
      size(text_size),
      pen(pen_width, pen_style),
      fill(fill_colour, fill_style),
      flag(text_flag) {
  font.set_name(face);
  font.size = font_size;
  font.bold = bold;
  font.italic = italic;
}

// For a text built without a value, text is null and delete[] does nothing.
t_drawing_text::~t_drawing_text() { delete[] text; }

// ---- lines, circles, rectangles

t_drawing_line::t_drawing_line() {}
t_drawing_line::t_drawing_line(const t_drawing_point& from, const t_drawing_point& to)
    : start(from), end(to) {}
t_drawing_line::t_drawing_line(const t_drawing_point& from, const t_drawing_point& to,
                               const t_drawing_pen& line_pen)
    : start(from), end(to), pen(line_pen) {}
t_drawing_line::t_drawing_line(const t_drawing_pen& line_pen, double x1, double y1, double x2,
                               double y2)
    : start(x1, y1), end(x2, y2), pen(line_pen) {}
t_drawing_line::t_drawing_line(int pen_width, int pen_style, double x1, double y1, double x2,
                               double y2)
    : start(x1, y1), end(x2, y2), pen(pen_width, pen_style) {}
t_drawing_line::t_drawing_line(double x1, double y1, double x2, double y2)
    : start(x1, y1), end(x2, y2) {}
t_drawing_line::~t_drawing_line() {}  // the points clear themselves

t_drawing_circle::t_drawing_circle() : radius(0) {}
t_drawing_circle::t_drawing_circle(const t_drawing_point& circle_centre,
                                   const t_drawing_pen& circle_pen,
                                   const t_drawing_fill& circle_fill, double r)
    : centre(circle_centre), radius(r), pen(circle_pen), fill(circle_fill) {}
t_drawing_circle::t_drawing_circle(const t_drawing_point& circle_centre, double r)
    : centre(circle_centre), radius(r) {}
t_drawing_circle::t_drawing_circle(double centre_x, double centre_y, double r)
    : centre(centre_x, centre_y), radius(r) {}
t_drawing_circle::t_drawing_circle(int pen_width, int pen_style, int fill_colour, int fill_style,
                                   double centre_x, double centre_y, double r)
    : centre(centre_x, centre_y),
      radius(r),
      pen(pen_width, pen_style),
      fill(fill_colour, fill_style) {}
t_drawing_circle::~t_drawing_circle() {}

t_drawing_rectangle::t_drawing_rectangle() : width(0), height(0) {}
t_drawing_rectangle::t_drawing_rectangle(const t_drawing_point& rectangle_corner,
                                         const t_drawing_pen& rectangle_pen,
                                         const t_drawing_fill& rectangle_fill, double w, double h)
    : corner(rectangle_corner), width(w), height(h), pen(rectangle_pen), fill(rectangle_fill) {}
t_drawing_rectangle::t_drawing_rectangle(const t_drawing_point& rectangle_corner, double w,
                                         double h)
    : corner(rectangle_corner), width(w), height(h) {}
t_drawing_rectangle::t_drawing_rectangle(double x, double y, double w, double h)
    : corner(x, y), width(w), height(h) {}
t_drawing_rectangle::t_drawing_rectangle(int pen_width, int pen_style, int fill_colour,
                                         int fill_style, double x, double y, double w, double h)
    : corner(x, y), width(w), height(h), pen(pen_width, pen_style), fill(fill_colour, fill_style) {}
t_drawing_rectangle::~t_drawing_rectangle() {}

// ---- polygons

t_drawing_polygon::t_drawing_polygon() : polygon(nullptr), has_arcs(0) {}

t_drawing_polygon::t_drawing_polygon(const t_polygon* source, int pen_width, int pen_style,
                                     int fill_colour, int fill_style)
    : pen(pen_width, pen_style), fill(fill_colour, fill_style), polygon(nullptr), has_arcs(0) {
  // A null source leaves an entity with a pen and a fill but no geometry, and compute_bounding_box
  // skips it.
  if (!source) return;
  polygon = new t_polygon(*source);
  // The scan runs over the copy. A copy without an arcs array counts as having no arcs, the scan
  // stops at the first arc edge, and a count of 0 never enters the loop, so has_arcs stays 0.
  for (int32_t i = 0; i < polygon->count; i++) {
    if (polygon->arcs && polygon->arcs[i].is_arc) {
      has_arcs = 1;
      break;
    }
  }
}

// When no polygon was given, this deletes null, which does nothing.
t_drawing_polygon::~t_drawing_polygon() { delete polygon; }

// ---- layers

t_drawing_layer::t_drawing_layer() : name(nullptr) {}

// The name is copied, so the caller keeps its string; a null name stays null.
t_drawing_layer::t_drawing_layer(const char* layer_name) : name(copy_text(layer_name)) {}

t_drawing_layer::~t_drawing_layer() { clear(); }

// Each layer add_* creates its entity with new and hands it to the list. The layer then owns it
// until clear or the destructor deletes it.
int t_drawing_layer::add_line(double x1, double y1, double x2, double y2) {
  lines.append(new t_drawing_line(x1, y1, x2, y2));
  return 0;
}

int t_drawing_layer::add_line(int pen_width, int pen_style, double x1, double y1, double x2,
                              double y2) {
  lines.append(new t_drawing_line(pen_width, pen_style, x1, y1, x2, y2));
  return 0;
}

int t_drawing_layer::add_rectangle(double x, double y, double width, double height) {
  rectangles.append(new t_drawing_rectangle(x, y, width, height));
  return 0;
}

int t_drawing_layer::add_rectangle(int pen_width, int pen_style, int fill_colour, int fill_style,
                                   double x, double y, double width, double height) {
  rectangles.append(
      new t_drawing_rectangle(pen_width, pen_style, fill_colour, fill_style, x, y, width, height));
  return 0;
}

int t_drawing_layer::add_circle(int pen_width, int pen_style, int fill_colour, int fill_style,
                                double centre_x, double centre_y, double radius) {
  circles.append(new t_drawing_circle(pen_width, pen_style, fill_colour, fill_style, centre_x,
                                      centre_y, radius));
  return 0;
}

int t_drawing_layer::add_text(const char* text, const t_font& font, const t_drawing_pen& pen,
                              const t_drawing_fill& fill, uint8_t flag, double x, double y,
                              double size) {
  texts.append(new t_drawing_text(text, font, pen, fill, flag, x, y, size));
  return 0;
}

int t_drawing_layer::add_text(const char* text, const char* face, int font_size, bool bold,
                              bool italic, double x, double y, double size, int pen_width,
                              int pen_style, int fill_colour, int fill_style, uint8_t flag) {
  texts.append(new t_drawing_text(text, face, font_size, bold, italic, x, y, size, pen_width,
                                  pen_style, fill_colour, fill_style, flag));
  return 0;
}

// The entity copies the polygon, so the caller still owns its polygon. A null polygon still
// appends an entity, and that entity counts in polygon_count.
int t_drawing_layer::add_polygon(const t_polygon* polygon, int pen_width, int pen_style,
                                 int fill_colour, int fill_style) {
  polygons.append(new t_drawing_polygon(polygon, pen_width, pen_style, fill_colour, fill_style));
  return 0;
}

// Only the texts are freed; the name and the other five lists stay as they are.
void t_drawing_layer::clear_texts() { delete_items<t_drawing_text>(texts); }

// Each list is deleted through its own entity type, so a new list needs its own line here with its
// type, or its entities leak.
void t_drawing_layer::clear() {
  delete[] name;
  name = nullptr;
  delete_items<t_drawing_circle>(circles);
  delete_items<t_drawing_polygon>(polygons);
  delete_items<t_drawing_line>(lines);
  delete_items<t_drawing_text>(texts);
  delete_items<t_drawing_rectangle>(rectangles);
  delete_items<t_drawing_pair>(others);
}

// ---- drawing

t_drawing::t_drawing() {}

t_drawing::~t_drawing() { clear(); }

// Layers are appended, so a layer's index is the number of layers added before it: after two
// add_layer calls the second layer is index 1. After clear, numbering starts again at 0.
int t_drawing::add_layer(const char* name) {
  layers.append(new t_drawing_layer(name));
  return 0;
}

t_drawing_layer* t_drawing::layer_at(int index) const {
  // node_at, not item_at: item_at answers the first layer for a negative index.
  return static_cast<t_drawing_layer*>(t_list::item(layers.node_at(index)));
}

// With two layers, index 2 or -1 finds no layer and the line is lost; the result is 0 in either
// case, so only layer_at can tell the caller beforehand.
int t_drawing::add_line(int layer, double x1, double y1, double x2, double y2) {
  if (t_drawing_layer* target = layer_at(layer)) target->add_line(x1, y1, x2, y2);
  return 0;
}

int t_drawing::add_line(int layer, int pen_width, int pen_style, double x1, double y1, double x2,
                        double y2) {
  if (t_drawing_layer* target = layer_at(layer))
    target->add_line(pen_width, pen_style, x1, y1, x2, y2);
  return 0;
}

int t_drawing::add_rectangle(int layer, double x, double y, double width, double height) {
  if (t_drawing_layer* target = layer_at(layer)) target->add_rectangle(x, y, width, height);
  return 0;
}

int t_drawing::add_rectangle(int layer, int pen_width, int pen_style, int fill_colour,
                             int fill_style, double x, double y, double width, double height) {
  if (t_drawing_layer* target = layer_at(layer))
    target->add_rectangle(pen_width, pen_style, fill_colour, fill_style, x, y, width, height);
  return 0;
}

int t_drawing::add_circle(int layer, int pen_width, int pen_style, int fill_colour, int fill_style,
                          double centre_x, double centre_y, double radius) {
  if (t_drawing_layer* target = layer_at(layer))
    target->add_circle(pen_width, pen_style, fill_colour, fill_style, centre_x, centre_y, radius);
  return 0;
}

int t_drawing::add_text(int layer, const char* text, const t_font& font, const t_drawing_pen& pen,
                        const t_drawing_fill& fill, uint8_t flag, double x, double y, double size) {
  if (t_drawing_layer* target = layer_at(layer))
    target->add_text(text, font, pen, fill, flag, x, y, size);
  return 0;
}

int t_drawing::add_text(int layer, const char* text, const char* face, int font_size, bool bold,
                        bool italic, double x, double y, double size, int pen_width, int pen_style,
                        int fill_colour, int fill_style, uint8_t flag) {
  if (t_drawing_layer* target = layer_at(layer))
    target->add_text(text, face, font_size, bold, italic, x, y, size, pen_width, pen_style,
                     fill_colour, fill_style, flag);
  return 0;
}

int t_drawing::add_polygon(int layer, const t_polygon* polygon, int pen_width, int pen_style,
                           int fill_colour, int fill_style) {
  if (t_drawing_layer* target = layer_at(layer))
    target->add_polygon(polygon, pen_width, pen_style, fill_colour, fill_style);
  return 0;
}

// Every layer loses its texts but keeps its other entities. The box is left alone, which costs
// nothing, since texts never count in it.
void t_drawing::clear_texts() {
  for (t_list_node* node = layers.head; node; node = node->next)
    static_cast<t_drawing_layer*>(node->item)->clear_texts();
}

// The loop only reads the nodes, and layers.clear runs after it, so each node stays valid while
// its layer is deleted.
void t_drawing::clear() {
  for (t_list_node* node = layers.head; node; node = node->next) {
    t_drawing_layer* layer = static_cast<t_drawing_layer*>(node->item);
    layer->clear();
    delete layer;
  }
  layers.clear();
  box.reset();
}

// Starts again from the reset box rather than adding to the old one, so entities cleared since the
// last call no longer count. Adding entities does not touch box, so this must be called again
// after any change.
void t_drawing::compute_bounding_box() {
  box.reset();
  for (t_list_node* node = layers.head; node; node = node->next) {
    const t_drawing_layer* layer = static_cast<const t_drawing_layer*>(node->item);
    for (t_list_node* n = layer->rectangles.head; n; n = n->next) {
      const t_drawing_rectangle* r = static_cast<const t_drawing_rectangle*>(n->item);
      // Example: corner (0,0) with width 4 and height 1 gives (0,0)-(4,1).
      widen(box, r->corner.x, r->corner.y, r->corner.x + r->width, r->corner.y + r->height);
    }
    for (t_list_node* n = layer->circles.head; n; n = n->next) {
      const t_drawing_circle* c = static_cast<const t_drawing_circle*>(n->item);
      // The circle counts as the square around it: centre (5,5) with radius 2 gives (3,3)-(7,7),
      // and together with the rectangle above the box becomes (0,0)-(7,7).
      widen(box, c->centre.x - c->radius, c->centre.y - c->radius, c->centre.x + c->radius,
            c->centre.y + c->radius);
    }
    for (t_list_node* n = layer->polygons.head; n; n = n->next) {
      const t_drawing_polygon* p = static_cast<const t_drawing_polygon*>(n->item);
      // An entity without a polygon has no extent to add.
      if (!p->polygon) continue;
      // Uses the box stored in the copied t_polygon rather than walking its points, so the result
      // is only as current as that stored box.
      widen(box, p->polygon->box.min.x, p->polygon->box.min.y, p->polygon->box.max.x,
            p->polygon->box.max.y);
    }
  }
  // L is the extent along x and W the extent along y; for the example above both are 7.
  box.L = box.max.x - box.min.x;
  box.W = box.max.y - box.min.y;
}
