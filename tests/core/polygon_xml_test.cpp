// Polygon XML element and whole-file forms, and the text dumps and text reader: round
// trips, a golden element, and malformed input that is refused or read as documented.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <cstdio>
#include <sstream>
#include <string>

#include "core/c_numeric_locale.h"
#include "core/polygon.h"
#include "tests/support/locale_guard.h"
#include "tests/support/printed_text.h"
#include "tests/support/temp_home.h"

namespace {

const double kEps = 1e-6;

std::string fixture(const char* name) {
  return std::string(TARNWELL_TEST_DIR) + "/fixtures/" + name;
}

// A square whose top edge is a half circle bulging upwards.
t_polygon arched_square() {
  t_polygon p(4);
  p.vertices[0] = t_vertex(0, 0, 0);
  p.vertices[1] = t_vertex(2, 0, 0);
  p.vertices[2] = t_vertex(2, 2, 0);
  p.vertices[3] = t_vertex(0.5, 2, 0);
  p.arcs[2].set_from_points(0, t_point(1.25, 2), p.vertices[2].point(), p.vertices[3].point(), 0,
                            kEps);
  return p;
}

// Writes the polygon under a fresh element and prints it with tab indenting, so the golden strings
// below depend on pugixml's format_indent layout.
std::string element_text(const t_polygon& p) {
  pugi::xml_document doc;
  p.write_xml(doc.append_child("polygon"));
  std::ostringstream out;
  doc.child("polygon").print(out, "\t", pugi::format_indent);
  return out.str();
}

// Values are compared to 1e-6, the six decimals of the written form; arc fields are checked only
// where a has an arc.
void expect_same_polygon(const t_polygon& a, const t_polygon& b) {
  ASSERT_EQ(a.count, b.count);
  for (int i = 0; i < a.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(a.vertices[i].x, b.vertices[i].x, 1e-6);
    EXPECT_NEAR(a.vertices[i].y, b.vertices[i].y, 1e-6);
    EXPECT_EQ(a.arcs[i].is_arc, b.arcs[i].is_arc);
    if (!a.arcs[i].is_arc) continue;
    EXPECT_EQ(a.arcs[i].direction, b.arcs[i].direction);
    EXPECT_NEAR(a.arcs[i].center.x, b.arcs[i].center.x, 1e-6);
    EXPECT_NEAR(a.arcs[i].center.y, b.arcs[i].center.y, 1e-6);
    EXPECT_NEAR(a.arcs[i].radius, b.arcs[i].radius, 1e-6);
    EXPECT_NEAR(a.arcs[i].start_angle, b.arcs[i].start_angle, 1e-6);
    EXPECT_NEAR(a.arcs[i].end_angle, b.arcs[i].end_angle, 1e-6);
    EXPECT_NEAR(a.arcs[i].sweep_angle, b.arcs[i].sweep_angle, 1e-6);
  }
}

// Straight edges write no arc elements and the vertices' user_data values 5 and 6 are not written;
// the first vertex keeps its default (0, 0).
TEST(PolygonXml, StraightTriangleWritesCoordinatesOnly) {
  t_polygon t(3);
  t.vertices[1] = t_vertex(4, 0, 5);
  t.vertices[2] = t_vertex(0, 3.25, 6);
  EXPECT_EQ(element_text(t),
            "<polygon>\n"
            "\t<num_vertices>3</num_vertices>\n"
            "\t<vertex>\n\t\t<x>0.000000</x>\n\t\t<y>0.000000</y>\n\t</vertex>\n"
            "\t<vertex>\n\t\t<x>4.000000</x>\n\t\t<y>0.000000</y>\n\t</vertex>\n"
            "\t<vertex>\n\t\t<x>0.000000</x>\n\t\t<y>3.250000</y>\n\t</vertex>\n"
            "</polygon>\n");
}

TEST(PolygonXml, ArcEdgeWritesItsSevenValues) {
  const std::string text = element_text(arched_square());
  EXPECT_NE(text.find("\t\t<is_arc>1</is_arc>\n\t\t<arc>\n\t\t\t<direction>0</direction>\n"
                      "\t\t\t<center_x>1.250000</center_x>\n\t\t\t<center_y>2.000000</center_y>\n"
                      "\t\t\t<radius>0.750000</radius>\n\t\t\t<start_angle>0.000000</start_angle>\n"
                      "\t\t\t<end_angle>180.000000</end_angle>\n"
                      "\t\t\t<sweep_angle>180.000000</sweep_angle>\n\t\t</arc>\n"),
            std::string::npos)
      << text;
}

TEST(PolygonXml, ElementRoundTrip) {
  const t_polygon p = arched_square();
  pugi::xml_document doc;
  p.write_xml(doc.append_child("polygon"));
  // back starts with seven vertices, so the read must replace its contents rather than merge them.
  t_polygon back(7);  // old contents are replaced
  ASSERT_TRUE(back.read_xml(doc.child("polygon")));
  expect_same_polygon(p, back);
}

TEST(PolygonXml, WholeFileRoundTripWithADecimalPointUnderACommaLocale) {
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  t_temp_dir dir;
  const std::string path = dir.file("polygon.xml");
  t_polygon p = arched_square();
  p.vertices[1].x = 2.5;
  ASSERT_TRUE(p.save_xml_file(path.c_str()));
  const std::string bytes = read_file_bytes(path);
  EXPECT_NE(bytes.find("<x>2.500000</x>"), std::string::npos) << bytes;
  // Under a decimal-comma locale the file still uses '.', holds no comma at all, opens with an XML
  // declaration and nests the polygon under data.
  EXPECT_EQ(bytes.find(','), std::string::npos);
  EXPECT_EQ(bytes.rfind("<?xml", 0), 0u);
  EXPECT_NE(bytes.find("<data>\n\t<polygon>"), std::string::npos);
  // The locale in force comes back after the file.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), kDecimalCommaLocale);
  t_polygon back;
  ASSERT_TRUE(back.load_xml_file(path.c_str()));
  expect_same_polygon(p, back);
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), kDecimalCommaLocale);
}

TEST(PolygonXml, FilesThatCannotBeReadOrWritten) {
  t_temp_dir dir;
  t_polygon p;
  // A missing file, a file without a polygon under data and an unwritable path each give false.
  EXPECT_FALSE(p.load_xml_file(dir.file("missing.xml").c_str()));
  ASSERT_TRUE(write_file_bytes(dir.file("other.xml"), "<data><shape/></data>"));
  EXPECT_FALSE(p.load_xml_file(dir.file("other.xml").c_str()));
  EXPECT_FALSE(arched_square().save_xml_file(dir.file("no/such/folder/p.xml").c_str()));
}

// The expectations show that load_xml_file's result follows only whether the file parses.
// read_xml's return and the count it leaves come from read_ok and count: bad counts leave 0,
// faults inside the vertices keep the 3 already read, a stray arc element is ignored and a missing
// count reads as empty.
struct MalformedCase {
  const char* file;
  bool parses;
  bool read_ok;
  int count;  // what the polygon holds afterwards
};
const MalformedCase kMalformed[] = {
    {"polygon_negative_count.xml", true, false, 0},
    {"polygon_absurd_count.xml", true, false, 0},
    {"polygon_count_overflows.xml", true, false, 0},
    {"polygon_count_beyond_vertices.xml", true, false, 0},
    {"polygon_arc_without_arc_element.xml", true, false, 3},
    {"polygon_arc_missing_sweep.xml", true, false, 3},
    {"polygon_vertex_without_y.xml", true, false, 3},
    {"polygon_straight_with_stray_arc.xml", true, true, 3},
    {"polygon_without_count.xml", true, true, 0},
    {"polygon_truncated.xml", false, false, 0},
};

TEST(PolygonXml, MalformedElementsAreRefusedOrReadAsDocumented) {
  for (const auto& c : kMalformed) {
    SCOPED_TRACE(c.file);
    pugi::xml_document doc;
    ASSERT_EQ(static_cast<bool>(doc.load_file(fixture(c.file).c_str())), c.parses);
    t_polygon loaded;
    EXPECT_EQ(loaded.load_xml_file(fixture(c.file).c_str()), c.parses);
    if (!c.parses) continue;  // a reader refuses the whole file
    // p starts with two vertices, so count shows what the reader leaves behind.
    t_polygon p(2);
    EXPECT_EQ(p.read_xml(doc.child("data").child("polygon")), c.read_ok);
    EXPECT_EQ(p.count, c.count);
    for (int i = 0; i < p.count; ++i) {
      EXPECT_EQ(p.arcs[i].is_arc, 0);  // a stray or incomplete arc never makes an arc edge
    }
  }
}

TEST(PolygonText, ReadableDumpOfTheUnitSquare) {
  t_polygon square(4);
  square.vertices[1] = t_vertex(1, 0, 0);
  square.vertices[2] = t_vertex(1, 1, 0);
  square.vertices[3] = t_vertex(0, 1, 0);
  EXPECT_EQ(printed_text([&](FILE* f) { square.print(f); }),
            "num vertices = 4\n"
            "x =   0.000000 y =   0.000000 isarc = 0\n"
            "x =   1.000000 y =   0.000000 isarc = 0\n"
            "x =   1.000000 y =   1.000000 isarc = 0\n"
            "x =   0.000000 y =   1.000000 isarc = 0\n");
}

TEST(PolygonText, DumpsOfAnArcEdge) {
  const t_polygon p = arched_square();
  const std::string dump = printed_text([&](FILE* f) { p.print(f); });
  EXPECT_NE(dump.find("x =   2.000000 y =   2.000000 isarc = 1 dir = 0 cx =   1.250000 cy =   "
                      "2.000000 radius =   0.750000\n"),
            std::string::npos)
      << dump;
  // The compact line for vertex 2 holds its index and then x, y, the arc flag, direction, centre,
  // radius and the three angles.
  const std::string compact = printed_text([&](FILE* f) { p.write_text(f); });
  EXPECT_NE(compact.find("2   2.000000   2.000000 1 0   1.250000   2.000000 0.750000 0.000000 "
                         "180.000000 180.000000\n"),
            std::string::npos)
      << compact;
  // Numbering starts at vertex 2, so index 3 is vertex (2 + 3) % 4 = 1, that is (2, 0).
  const std::string from = printed_text([&](FILE* f) { p.print_from(f, 2); });
  EXPECT_NE(from.find("index = 0 x = 2.000000 y = 2.000000 isarc = 1 dir = 0 cx = 1.250000 cy = "
                      "2.000000 radius = 0.750000 start_angle = 0.000000 stop_angle = 180.000000 "
                      "sweep_angle = 180.000000\n"),
            std::string::npos)
      << from;
  EXPECT_NE(from.find("index = 3 x = 2.000000 y = 0.000000 isarc = 0\n"), std::string::npos);
}

TEST(PolygonText, ReadsTheInputForm) {
  // Each vertex line holds x, y and the arc flag; an arc adds direction, centre x, centre y and
  // radius. The second vertex has its arc about (2, 0) with radius 2.
  const char input[] = "3\n0 0 0\n4 0 1 0 2 0 2\n0 3 0\n";
  // sizeof input - 1 leaves the terminating NUL out of the stream.
  FILE* file = fmemopen(const_cast<char*>(input), sizeof input - 1, "r");
  t_polygon p;
  ASSERT_TRUE(p.read_text(file));
  std::fclose(file);
  ASSERT_EQ(p.count, 3);
  EXPECT_EQ(p.arcs[1].is_arc, 1);
  EXPECT_EQ(p.arcs[1].direction, 0);
  EXPECT_EQ(p.arcs[1].center.x, 2);
  EXPECT_EQ(p.arcs[1].radius, 2);
  EXPECT_EQ(p.arcs[1].start_point.x, 4);  // end points from the vertices
  EXPECT_EQ(p.arcs[1].end_point.y, 3);
  EXPECT_EQ(p.arcs[1].sweep_angle, 0);  // angles wait for update_arcs
  p.update_arcs(kEps);
  EXPECT_GT(p.arcs[1].sweep_angle, 0);
}

struct TextCase {
  const char* name;
  const char* text;
  bool ok;
};
const TextCase kTexts[] = {
    {"empty polygon", "0\n", true},
    {"no count", "", false},
    {"negative count", "-2\n1 1 0\n", false},
    {"absurd count", "2147483647\n0 0 0\n1 0 0\n", false},
    {"fewer vertices than counted", "4\n0 0 0\n1 0 0\n1 1 0\n", false},
    {"arc values cut short", "3\n0 0 1 0 1\n1 0 0\n1 1 0\n", false},
    {"a word where a number belongs", "3\n0 0 0\nx 0 0\n1 1 0\n", false},
};

TEST(PolygonText, MalformedInputIsRefusedWithoutSizingByTheCount) {
  for (const auto& c : kTexts) {
    SCOPED_TRACE(c.name);
    FILE* file = fmemopen(const_cast<char*>(c.text), std::string(c.text).size() + 1, "r");
    // p starts with five vertices, and every row, including the empty one that succeeds, must
    // leave count 0 and vertices null. So a failed read clears the old contents, and the absurd
    // count fails for lack of data without allocating by it.
    t_polygon p(5);
    EXPECT_EQ(p.read_text(file), c.ok);
    std::fclose(file);
    EXPECT_EQ(p.count, 0);
    EXPECT_EQ(p.vertices, nullptr);
  }
}

}  // namespace
