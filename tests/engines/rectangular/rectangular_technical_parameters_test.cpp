// The rectangular parameter block: its own defaults and its debug XML form.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engines/rectangular/rectangular_technical_parameters.h"

namespace {

// A fresh record must hold these values before any read: level 100, maximal cut length 7000, and 0
// for the rest checked here.
TEST(RectTechnicalParameters, RecordStartsWithItsOwnDefaults) {
  t_rect_technical_parameters p;
  EXPECT_EQ(p.cutter_thickness, 0);
  EXPECT_EQ(p.minimal_break_width, 0);
  EXPECT_EQ(p.minimal_break_length_2d, 0);
  EXPECT_EQ(p.optimization_level, 100);
  EXPECT_EQ(p.maximal_cut_length, 7000);
  EXPECT_EQ(p.number_of_stages, 0);
  EXPECT_EQ(p.random_seed, 0);
  EXPECT_EQ(p.waste_type, 0);
}

// Out-of-range byte values show which fields are written signed: 255 in
// first_direction_multi_stages comes out as -1.
TEST(RectTechnicalParameters, WritesOneElementPerFieldInOrder) {
  t_rect_technical_parameters p;
  p.random_seed = 11;
  p.minimal_break_width = -1;
  p.cut_all_strips_first = 255;
  p.only_pieces_of_the_same_size_in_a_strip = 200;
  p.first_direction_multi_stages = 255;
  p.which_optimization_engine = 2;
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("rectangular");
  ASSERT_TRUE(p.write_xml(element));

  std::string names;
  // Each name is followed by a space, so the expected string ends with one.
  for (pugi::xml_node child : element.children()) names += std::string(child.name()) + " ";
  EXPECT_EQ(names,
            "random_seed cutter_thickness minimal_break_width minimal_break_length_2d "
            "size_tolerance maximal_cut_length minimal_useful_size optimization_level "
            "cut_all_strips_first first_direction_multi_stages number_of_stages "
            "only_pieces_of_the_same_size_in_a_strip single_piece_strips waste_type "
            "which_optimization_engine ");
  EXPECT_STREQ(element.child_value("random_seed"), "11");
  EXPECT_STREQ(element.child_value("minimal_break_width"), "-1");
  EXPECT_STREQ(element.child_value("maximal_cut_length"), "7000");
  // Two flags unsigned, the other bytes signed.
  EXPECT_STREQ(element.child_value("cut_all_strips_first"), "255");
  EXPECT_STREQ(element.child_value("only_pieces_of_the_same_size_in_a_strip"), "200");
  EXPECT_STREQ(element.child_value("first_direction_multi_stages"), "-1");
  EXPECT_STREQ(element.child_value("which_optimization_engine"), "2");
}

// xml is placed between <rectangular> tags, and expected is the named field's value after
// read_xml.
struct ReadCase {
  const char* xml;  // children of the element
  const char* field;
  int32_t expected;
};

// Returns the named field widened to int32. An unknown name fails the test and yields 0.
int32_t field_value(const t_rect_technical_parameters& p, const std::string& field) {
  if (field == "first_direction_multi_stages") return p.first_direction_multi_stages;
  if (field == "number_of_stages") return p.number_of_stages;
  if (field == "cut_all_strips_first") return p.cut_all_strips_first;
  if (field == "waste_type") return p.waste_type;
  if (field == "which_optimization_engine") return p.which_optimization_engine;
  if (field == "optimization_level") return p.optimization_level;
  if (field == "maximal_cut_length") return p.maximal_cut_length;
  if (field == "random_seed") return p.random_seed;
  if (field == "cutter_thickness") return p.cutter_thickness;
  if (field == "single_piece_strips") return p.single_piece_strips;
  ADD_FAILURE() << "unknown field " << field;
  return 0;
}

// Expected results per key: first_direction_multi_stages 12 becomes 1; number_of_stages 0 or -4
// becomes 1 and a missing key 3; cut_all_strips_first becomes 0 or 1; an empty waste_type and text
// abc give 0; a missing optimization_level gives 1; unknown children are skipped and leading
// spaces are accepted.
const ReadCase kReads[] = {
    {"<first_direction_multi_stages>7</first_direction_multi_stages>",
     "first_direction_multi_stages", 7},
    {"<first_direction_multi_stages>12</first_direction_multi_stages>",
     "first_direction_multi_stages", 1},
    {"<number_of_stages>0</number_of_stages>", "number_of_stages", 1},
    {"<number_of_stages>-4</number_of_stages>", "number_of_stages", 1},
    {"<number_of_stages>5</number_of_stages>", "number_of_stages", 5},
    {"", "number_of_stages", 3},
    {"<cut_all_strips_first>-1</cut_all_strips_first>", "cut_all_strips_first", 0},
    {"<cut_all_strips_first>5</cut_all_strips_first>", "cut_all_strips_first", 1},
    {"<single_piece_strips>1</single_piece_strips>", "single_piece_strips", 1},
    {"<waste_type></waste_type>", "waste_type", 0},
    {"<waste_type>1</waste_type>", "waste_type", 1},
    {"<which_optimization_engine>2</which_optimization_engine>", "which_optimization_engine", 2},
    {"", "optimization_level", 1},
    {"", "maximal_cut_length", 7000},
    {"<maximal_cut_length>abc</maximal_cut_length>", "maximal_cut_length", 0},
    {"<random_seed>-17</random_seed><unknown>4</unknown>", "random_seed", -17},
    {"<cutter_thickness>  3</cutter_thickness>", "cutter_thickness", 3},
    // Numbers beyond the field are held at its ends, never wrapped round.
    {"<maximal_cut_length>4294967297</maximal_cut_length>", "maximal_cut_length", INT32_MAX},
    {"<cut_all_strips_first>2147483648</cut_all_strips_first>", "cut_all_strips_first", 1},
};

TEST(RectTechnicalParameters, ReadsEachKeyByItsOwnRule) {
  for (const auto& c : kReads) {
    SCOPED_TRACE(std::string(c.field) + " from '" + c.xml + "'");
    pugi::xml_document document;
    const std::string xml = std::string("<rectangular>") + c.xml + "</rectangular>";
    ASSERT_TRUE(document.load_string(xml.c_str()));
    t_rect_technical_parameters p;
    // 77 is set first, so a missing key read as 3 shows read_xml writes the field even when the
    // element is absent.
    p.number_of_stages = 77;
    // read_xml must return true in every case, including empty text, non-numeric text and unknown
    // children.
    EXPECT_TRUE(p.read_xml(document.child("rectangular")));
    EXPECT_EQ(field_value(p, c.field), c.expected);
  }
}

// Every field is set away from its default, so each equality below shows the value survived a
// write and a read.
TEST(RectTechnicalParameters, ReadsBackWhatItWrote) {
  t_rect_technical_parameters written;
  written.cutter_thickness = 4;
  written.minimal_break_width = 12;
  written.minimal_break_length_2d = 13;
  written.optimization_level = 250;
  written.cut_all_strips_first = 1;
  written.first_direction_multi_stages = 2;
  written.size_tolerance = 3;
  // 1 << 30 is a large value that still fits in int32.
  written.maximal_cut_length = 1 << 30;
  written.minimal_useful_size = 99;
  written.number_of_stages = 4;
  written.only_pieces_of_the_same_size_in_a_strip = 1;
  written.single_piece_strips = 1;
  written.waste_type = 1;
  written.which_optimization_engine = 1;
  written.random_seed = -8;
  pugi::xml_document document;
  // The write result is not checked here; the previous test covers it.
  written.write_xml(document.append_child("rectangular"));
  t_rect_technical_parameters read;
  read.read_xml(document.child("rectangular"));
  EXPECT_EQ(read.cutter_thickness, 4);
  EXPECT_EQ(read.minimal_break_width, 12);
  EXPECT_EQ(read.minimal_break_length_2d, 13);
  EXPECT_EQ(read.optimization_level, 250);
  EXPECT_EQ(read.cut_all_strips_first, 1);
  EXPECT_EQ(read.first_direction_multi_stages, 2);
  EXPECT_EQ(read.size_tolerance, 3);
  EXPECT_EQ(read.maximal_cut_length, 1 << 30);
  EXPECT_EQ(read.minimal_useful_size, 99);
  EXPECT_EQ(read.number_of_stages, 4);
  EXPECT_EQ(read.only_pieces_of_the_same_size_in_a_strip, 1);
  EXPECT_EQ(read.single_piece_strips, 1);
  EXPECT_EQ(read.waste_type, 1);
  EXPECT_EQ(read.which_optimization_engine, 1);
  EXPECT_EQ(read.random_seed, -8);
}

}  // namespace
