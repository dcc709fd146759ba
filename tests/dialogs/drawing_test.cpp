// The vector drawing model: entity defaults, adding by layer index, has_arcs, clearing and
// the bounding box rules.
#include "dialogs/drawing.h"

#include <gtest/gtest.h>

#include "core/polygon.h"

namespace {
// The counter-clockwise square (x, y) .. (x + side, y + side) with its box computed.
t_polygon square(double x, double y, double side) {
  // The vertices run counter-clockwise at z = 0: (x, y), (x + side, y), (x + side, y + side), (x,
  // y + side).
  t_polygon polygon(t_vertex(x, y, 0), t_vertex(x + side, y, 0), t_vertex(x + side, y + side, 0),
                    t_vertex(x, y + side, 0));
  // The drawing's box computation reads the polygon's stored box, so the box is filled here.
  polygon.update_bounding_box();
  return polygon;
}

// Fetches the node at the given position through t_list::item and casts it to a layer. The tests
// call it only for indexes that exist.
t_drawing_layer* layer(const t_drawing& drawing, int index) {
  return static_cast<t_drawing_layer*>(t_list::item(drawing.layers.node_at(index)));
}
}  // namespace

TEST(DrawingEntities, ConstructorsGiveTheDefaults) {
  const t_drawing_text none;
  EXPECT_EQ(none.text, nullptr);
  EXPECT_EQ(none.flag, 1);
  EXPECT_STREQ(none.font.face(), "Times New Roman");
  EXPECT_EQ(none.font.size, 12);

  const t_drawing_text placed("a", 1, 2);
  EXPECT_STREQ(placed.text, "a");
  // Without a size argument the text's size is 0 and its flag is 1. Passing a size, 5 below, turns
  // the flag to 0.
  EXPECT_EQ(placed.size, 0);
  EXPECT_EQ(placed.flag, 1);
  const t_drawing_text sized("b", 1, 2, 5);
  EXPECT_EQ(sized.size, 5);
  EXPECT_EQ(sized.flag, 0);

  // A null face gives an empty face name, while size, bold, pen width, fill colour and flag are
  // taken from the arguments.
  const t_drawing_text faceless("c", nullptr, 9, true, false, 0, 0, 0, 2, 3, 0x123456, 4, 7);
  EXPECT_STREQ(faceless.font.face(), "");
  EXPECT_EQ(faceless.font.size, 9);
  EXPECT_TRUE(faceless.font.bold);
  EXPECT_EQ(faceless.pen.width, 2);
  EXPECT_EQ(faceless.fill.colour, 0x123456);
  EXPECT_EQ(faceless.flag, 7);

  const t_drawing_line line(1, 2, 3, 4);
  EXPECT_EQ(line.pen.width, 1);
  EXPECT_EQ(line.pen.style, 0);
  const t_drawing_rectangle rectangle(1, 2, 3, 4);
  EXPECT_EQ(rectangle.fill.colour, 0xffffff);
  EXPECT_EQ(rectangle.fill.style, 0);
}

TEST(DrawingEntities, TextCopiesItsTextAndFont) {
  char buffer[] = "label";
  t_font font("Courier", 8, true, false);
  t_drawing_text text(buffer, font);
  // The buffer and the font are both changed after the text is built. The text still shows the old
  // values, so it holds copies of them.
  buffer[0] = 'X';
  font.set_name("Other");
  EXPECT_STREQ(text.text, "label");
  EXPECT_STREQ(text.font.face(), "Courier");
  EXPECT_TRUE(text.font.italic);
  EXPECT_EQ(text.flag, 0);
}

TEST(DrawingEntities, PolygonKeepsADeepCopyAndKnowsItsArcs) {
  EXPECT_EQ(t_drawing_polygon().polygon, nullptr);
  EXPECT_EQ(t_drawing_polygon(nullptr, 1, 0, 0, 0).polygon, nullptr);

  t_polygon straight = square(0, 0, 2);
  // Moving a vertex of the source after construction leaves the entity's polygon at the old x of
  // 0, so the entity keeps its own copy.
  t_drawing_polygon plain(&straight, 1, 0, 0xff, 0);
  EXPECT_EQ(plain.has_arcs, 0);
  straight.vertices[0].x = 100;
  EXPECT_EQ(plain.polygon->vertices[0].x, 0);

  // Marking any one of the four edges as an arc is enough to set has_arcs.
  for (int edge = 0; edge < 4; edge++) {
    SCOPED_TRACE(edge);
    t_polygon bulging = square(0, 0, 2);
    bulging.arcs[edge].is_arc = 1;
    EXPECT_EQ(t_drawing_polygon(&bulging, 1, 0, 0, 0).has_arcs, 1);
  }
}

// add_layer returns 0 for each new layer. Adding an entity to index 3, 2 or -1 returns 0 as well,
// but nothing is added, as the count loop below checks.
TEST(Drawing, AddsByLayerIndexAndIgnoresMissingLayers) {
  t_drawing drawing;
  EXPECT_EQ(drawing.add_layer("parts"), 0);
  EXPECT_EQ(drawing.add_layer("waste"), 0);
  ASSERT_EQ(drawing.layers.count, 2);
  EXPECT_STREQ(layer(drawing, 0)->name, "parts");

  const t_polygon outline = square(0, 0, 1);
  for (int index : {3, 2, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(drawing.add_line(index, 0, 0, 1, 1), 0);
    EXPECT_EQ(drawing.add_rectangle(index, 0, 0, 1, 1), 0);
    EXPECT_EQ(drawing.add_circle(index, 1, 0, 0, 0, 0, 0, 1), 0);
    EXPECT_EQ(drawing.add_text(index, "t", "Arial", 10, false, false, 0, 0, 0, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(drawing.add_polygon(index, &outline, 1, 0, 0, 0), 0);
  }
  for (int i = 0; i < 2; i++) {
    const t_drawing_layer* l = layer(drawing, i);
    EXPECT_EQ(l->line_count() + l->rectangle_count() + l->circle_count() + l->polygon_count() +
                  l->texts.count,
              0);
  }

  // This overload takes pen values between the layer index and the coordinates, and the 2 comes
  // back as the pen width.
  drawing.add_line(1, 2, 3, 0, 0, 1, 1);
  drawing.add_rectangle(1, 0, 0, 1, 1);
  drawing.add_circle(1, 1, 0, 0, 0, 0, 0, 1);
  drawing.add_text(1, "t", t_font(), t_drawing_pen(), t_drawing_fill(), 0, 0, 0, 0);
  drawing.add_polygon(1, &outline, 1, 0, 0, 0);
  const t_drawing_layer* waste = layer(drawing, 1);
  EXPECT_EQ(waste->line_count(), 1);
  EXPECT_EQ(static_cast<t_drawing_line*>(waste->lines.first_item())->pen.width, 2);
  EXPECT_EQ(waste->rectangle_count(), 1);
  EXPECT_EQ(waste->circle_count(), 1);
  EXPECT_EQ(waste->texts.count, 1);
  EXPECT_EQ(waste->polygon_count(), 1);
  EXPECT_EQ(waste->other_count(), 0);
  EXPECT_EQ(layer(drawing, 0)->line_count(), 0);
}

TEST(Drawing, ClearTextsLeavesTheOtherEntities) {
  t_drawing drawing;
  drawing.add_layer("a");
  drawing.add_layer("b");
  for (int i = 0; i < 2; i++) {
    drawing.add_text(i, "x", t_font(), t_drawing_pen(), t_drawing_fill(), 0, 0, 0, 0);
    drawing.add_line(i, 0, 0, 1, 1);
  }
  drawing.clear_texts();
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(layer(drawing, i)->texts.count, 0);
    EXPECT_EQ(layer(drawing, i)->line_count(), 1);
  }
}

// The rectangle arguments are x, y, width and height, so (1, 1, 2, 2) gives a box of length 2.
// Clearing drops the layers and resets the box to zero size with its corners at ±kEmptyBoxCorner.
TEST(Drawing, ClearLeavesNoLayersAndTheEmptyBox) {
  t_drawing drawing;
  drawing.add_layer("a");
  drawing.add_rectangle(0, 1, 1, 2, 2);
  drawing.compute_bounding_box();
  ASSERT_EQ(drawing.box.L, 2);
  drawing.clear();
  EXPECT_EQ(drawing.layers.count, 0);
  EXPECT_EQ(drawing.layers.head, nullptr);
  EXPECT_EQ(drawing.box.L, 0);
  EXPECT_EQ(drawing.box.W, 0);
  EXPECT_EQ(drawing.box.min.x, kEmptyBoxCorner);
  EXPECT_EQ(drawing.box.max.y, -kEmptyBoxCorner);
  // A cleared drawing takes new layers again.
  drawing.add_layer("again");
  drawing.add_line(0, 0, 0, 1, 1);
  EXPECT_EQ(layer(drawing, 0)->line_count(), 1);
}

// After clear the name is null and every list is empty.
TEST(DrawingLayer, ClearFreesNameAndEveryList) {
  t_drawing_layer named("n");
  named.add_line(0, 0, 1, 1);
  named.add_circle(1, 0, 0, 0, 0, 0, 1);
  named.others.append(new t_drawing_pair(1, 2));
  named.clear();
  EXPECT_EQ(named.name, nullptr);
  EXPECT_EQ(named.line_count() + named.circle_count() + named.other_count(), 0);
  // Left filled on purpose: the destructor frees it (the leak checker would tell).
  named.add_rectangle(0, 0, 1, 1);
}

// One bounding-box case: a function that adds entities to layer 0, which the test creates, and the
// box it must produce.
struct BoxCase {
  const char* what;
  void (*fill)(t_drawing&);
  double min_x, min_y, max_x, max_y;
};

// Worked examples: a circle centred at (5, 5) with radius 2 gives 3..7 on each axis. A rectangle
// from 0 to 1 joined with a circle at (10, -3) with radius 1 gives x 0..11 and y -4..1. The
// rectangle (2, 2, 1, 1) gives 2..3.
const BoxCase kBoxCases[] = {
    {"one rectangle", [](t_drawing& d) { d.add_rectangle(0, 1, 2, 3, 4); }, 1, 2, 4, 6},
    {"circle extends by its radius", [](t_drawing& d) { d.add_circle(0, 1, 0, 0, 0, 5, 5, 2); }, 3,
     3, 7, 7},
    {"polygon by its stored box",
     [](t_drawing& d) {
       const t_polygon p = square(-1, -2, 3);
       d.add_polygon(0, &p, 1, 0, 0, 0);
     },
     -1, -2, 2, 1},
    {"entities across layers",
     [](t_drawing& d) {
       d.add_layer("second");
       d.add_rectangle(0, 0, 0, 1, 1);
       d.add_circle(1, 1, 0, 0, 0, 10, -3, 1);
     },
     0, -4, 11, 1},
    {"lines and texts do not count",
     [](t_drawing& d) {
       d.add_rectangle(0, 0, 0, 1, 1);
       d.add_line(0, -50, -50, 50, 50);
       d.add_text(0, "far", t_font(), t_drawing_pen(), t_drawing_fill(), 0, 100, 100, 10);
     },
     0, 0, 1, 1},
    {"polygon entity without polygon is skipped",
     [](t_drawing& d) {
       d.add_polygon(0, nullptr, 1, 0, 0, 0);
       d.add_rectangle(0, 2, 2, 1, 1);
     },
     2, 2, 3, 3},
};

TEST(DrawingBoundingBox, CoversRectanglesCirclesAndPolygons) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(c.what);
    t_drawing drawing;
    drawing.add_layer("first");
    c.fill(drawing);
    drawing.compute_bounding_box();
    EXPECT_DOUBLE_EQ(drawing.box.min.x, c.min_x);
    EXPECT_DOUBLE_EQ(drawing.box.min.y, c.min_y);
    EXPECT_DOUBLE_EQ(drawing.box.max.x, c.max_x);
    EXPECT_DOUBLE_EQ(drawing.box.max.y, c.max_y);
    EXPECT_DOUBLE_EQ(drawing.box.L, c.max_x - c.min_x);
    EXPECT_DOUBLE_EQ(drawing.box.W, c.max_y - c.min_y);
  }
}

// When only lines and texts are present, nothing moves the extremes. L becomes -kEmptyBoxCorner -
// kEmptyBoxCorner, which is -2 kEmptyBoxCorner.
TEST(DrawingBoundingBox, OnlyLinesAndTextsKeepTheEmptyExtremes) {
  t_drawing drawing;
  drawing.add_layer("a");
  drawing.add_line(0, 0, 0, 5, 5);
  drawing.add_text(0, "t", t_font(), t_drawing_pen(), t_drawing_fill(), 0, 1, 1, 1);
  drawing.compute_bounding_box();
  EXPECT_EQ(drawing.box.min.x, kEmptyBoxCorner);
  EXPECT_EQ(drawing.box.max.x, -kEmptyBoxCorner);
  EXPECT_DOUBLE_EQ(drawing.box.L, -2 * kEmptyBoxCorner);
  EXPECT_DOUBLE_EQ(drawing.box.W, -2 * kEmptyBoxCorner);
}

// The second box covers only the new 5..6 rectangle, so nothing is carried over from the earlier
// 0..10 box.
TEST(DrawingBoundingBox, StartsAfreshOnEveryComputation) {
  t_drawing drawing;
  drawing.add_layer("a");
  drawing.add_rectangle(0, 0, 0, 10, 10);
  drawing.compute_bounding_box();
  drawing.clear();
  drawing.add_layer("b");
  drawing.add_rectangle(0, 5, 5, 1, 1);
  drawing.compute_bounding_box();
  EXPECT_EQ(drawing.box.min.x, 5);
  EXPECT_EQ(drawing.box.max.x, 6);
}
