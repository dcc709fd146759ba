// The vector drawing model: named layers of simple entities (circles, polygons that may
// carry arcs, lines, texts, rectangles and one further list) and a bounding box over the
// drawing. Coordinates and sizes are doubles in the drawing's own units. Pens and fills are
// stored and copied only; drawing them is up to whoever renders the model.
#pragma once
#include <cstdint>

#include "core/bounding_box.h"
#include "core/list.h"
#include "data/font_setting.h"

class t_polygon;

class t_drawing_point {
 public:
  double x;
  double y;

  t_drawing_point();
  t_drawing_point(double px, double py);
  t_drawing_point(const t_drawing_point& other) = default;
  t_drawing_point& operator=(const t_drawing_point& other) = default;
  ~t_drawing_point();
};

class t_drawing_pair {
 public:
  double first;
  double second;

  t_drawing_pair();
  t_drawing_pair(double a, double b);
};

class t_drawing_pen {
 public:
  int width;
  int style;

  t_drawing_pen();  // (1, 0)
  t_drawing_pen(int pen_width, int pen_style);
};

class t_drawing_fill {
 public:
  int colour;  // 0xRRGGBB
  int style;

  t_drawing_fill();  // (0xffffff, 0)
  t_drawing_fill(int fill_colour, int fill_style);
};

class t_drawing_text {
 public:
  char* text;  // owned, null when none
  double x;
  double y;
  double size;
  t_font font;
  t_drawing_pen pen;
  t_drawing_fill fill;
  uint8_t flag;

  t_drawing_text();                                                           // no text, flag 1
  t_drawing_text(const char* value, double px, double py);                    // size 0, flag 1
  t_drawing_text(const char* value, double px, double py, double text_size);  // flag 0
  t_drawing_text(const char* value, const t_font& text_font);                 // at 0, flag 0
  t_drawing_text(const char* value, const t_font& text_font, const t_drawing_pen& text_pen,
                 const t_drawing_fill& text_fill, uint8_t text_flag, double px, double py,
                 double text_size);
  // A null face gives the empty face, which renderers take as the system's GUI font.
  t_drawing_text(const char* value, const char* face, int font_size, bool bold, bool italic,
                 double px, double py, double text_size, int pen_width, int pen_style,
                 int fill_colour, int fill_style, uint8_t text_flag);
  ~t_drawing_text();
  t_drawing_text(const t_drawing_text&) = delete;
  t_drawing_text& operator=(const t_drawing_text&) = delete;
};

class t_drawing_line {
 public:
  t_drawing_point start;
  t_drawing_point end;
  t_drawing_pen pen;

  t_drawing_line();
  t_drawing_line(const t_drawing_point& from, const t_drawing_point& to);
  t_drawing_line(const t_drawing_point& from, const t_drawing_point& to,
                 const t_drawing_pen& line_pen);
  t_drawing_line(const t_drawing_pen& line_pen, double x1, double y1, double x2, double y2);
  t_drawing_line(int pen_width, int pen_style, double x1, double y1, double x2, double y2);
  t_drawing_line(double x1, double y1, double x2, double y2);
  ~t_drawing_line();
};

class t_drawing_circle {
 public:
  t_drawing_point centre;
  double radius;
  t_drawing_pen pen;
  t_drawing_fill fill;

  t_drawing_circle();
  t_drawing_circle(const t_drawing_point& circle_centre, const t_drawing_pen& circle_pen,
                   const t_drawing_fill& circle_fill, double r);
  t_drawing_circle(const t_drawing_point& circle_centre, double r);
  t_drawing_circle(double centre_x, double centre_y, double r);
  t_drawing_circle(int pen_width, int pen_style, int fill_colour, int fill_style, double centre_x,
                   double centre_y, double r);
  ~t_drawing_circle();
};

// The opposite corner is (corner.x + width, corner.y + height).
class t_drawing_rectangle {
 public:
  t_drawing_point corner;
  double width;
  double height;
  t_drawing_pen pen;
  t_drawing_fill fill;

  t_drawing_rectangle();
  t_drawing_rectangle(const t_drawing_point& rectangle_corner, const t_drawing_pen& rectangle_pen,
                      const t_drawing_fill& rectangle_fill, double w, double h);
  t_drawing_rectangle(const t_drawing_point& rectangle_corner, double w, double h);
  t_drawing_rectangle(double x, double y, double w, double h);
  t_drawing_rectangle(int pen_width, int pen_style, int fill_colour, int fill_style, double x,
                      double y, double w, double h);
  ~t_drawing_rectangle();
};

class t_drawing_polygon {
 public:
  t_drawing_pen pen;
  t_drawing_fill fill;
  t_polygon* polygon;  // owned deep copy, null when none was given
  int has_arcs;        // 1 when some edge of the copy is an arc

  t_drawing_polygon();
  t_drawing_polygon(const t_polygon* source, int pen_width, int pen_style, int fill_colour,
                    int fill_style);
  ~t_drawing_polygon();
  t_drawing_polygon(const t_drawing_polygon&) = delete;
  t_drawing_polygon& operator=(const t_drawing_polygon&) = delete;
};

// A named layer; its lists own their entities. `others` holds t_drawing_pair records.
class t_drawing_layer {
 public:
  char* name;  // owned, null when none
  t_list circles;
  t_list polygons;
  t_list lines;
  t_list texts;
  t_list rectangles;
  t_list others;

  t_drawing_layer();
  explicit t_drawing_layer(const char* layer_name);
  // Frees what clear has not freed yet, so a layer dropped on its own leaks nothing.
  ~t_drawing_layer();
  t_drawing_layer(const t_drawing_layer&) = delete;
  t_drawing_layer& operator=(const t_drawing_layer&) = delete;

  // Each appends a new entity to its list and returns 0.
  int add_line(double x1, double y1, double x2, double y2);
  int add_line(int pen_width, int pen_style, double x1, double y1, double x2, double y2);
  int add_rectangle(double x, double y, double width, double height);
  int add_rectangle(int pen_width, int pen_style, int fill_colour, int fill_style, double x,
                    double y, double width, double height);
  int add_circle(int pen_width, int pen_style, int fill_colour, int fill_style, double centre_x,
                 double centre_y, double radius);
  int add_text(const char* text, const t_font& font, const t_drawing_pen& pen,
               const t_drawing_fill& fill, uint8_t flag, double x, double y, double size);
  int add_text(const char* text, const char* face, int font_size, bool bold, bool italic, double x,
               double y, double size, int pen_width, int pen_style, int fill_colour, int fill_style,
               uint8_t flag);
  int add_polygon(const t_polygon* polygon, int pen_width, int pen_style, int fill_colour,
                  int fill_style);

  void clear_texts();
  // Frees the name (null afterwards) and every entity of the six lists.
  void clear();

  int circle_count() const { return circles.count; }
  int polygon_count() const { return polygons.count; }
  int line_count() const { return lines.count; }
  int rectangle_count() const { return rectangles.count; }
  int other_count() const { return others.count; }
};

class t_drawing {
 public:
  t_bounding_box box;
  t_list layers;  // owned t_drawing_layer

  t_drawing();  // empty box, no layers
  ~t_drawing();
  t_drawing(const t_drawing&) = delete;
  t_drawing& operator=(const t_drawing&) = delete;

  // Appends a layer named by a copy of name; returns 0.
  int add_layer(const char* name);
  // The layer at a 0-based index, null when there is none.
  t_drawing_layer* layer_at(int index) const;

  // The layer forms with a leading layer index; an index with no layer adds nothing. All
  // return 0.
  int add_line(int layer, double x1, double y1, double x2, double y2);
  int add_line(int layer, int pen_width, int pen_style, double x1, double y1, double x2, double y2);
  int add_rectangle(int layer, double x, double y, double width, double height);
  int add_rectangle(int layer, int pen_width, int pen_style, int fill_colour, int fill_style,
                    double x, double y, double width, double height);
  int add_circle(int layer, int pen_width, int pen_style, int fill_colour, int fill_style,
                 double centre_x, double centre_y, double radius);
  int add_text(int layer, const char* text, const t_font& font, const t_drawing_pen& pen,
               const t_drawing_fill& fill, uint8_t flag, double x, double y, double size);
  int add_text(int layer, const char* text, const char* face, int font_size, bool bold, bool italic,
               double x, double y, double size, int pen_width, int pen_style, int fill_colour,
               int fill_style, uint8_t flag);
  int add_polygon(int layer, const t_polygon* polygon, int pen_width, int pen_style,
                  int fill_colour, int fill_style);

  void clear_texts();
  // Deletes every layer with its entities and resets the box to the empty box.
  void clear();
  // Rectangles, circles and polygons count; lines and texts do not. A drawing without any
  // counted entity keeps the empty box, whose L and W come out hugely negative.
  void compute_bounding_box();
};
