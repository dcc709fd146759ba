// Technical parameters and technical.xml: defaults, the golden file, round trips of every
// section, missing and alternative keys, settings surviving a save and a load, the
// rounding index range, locale rules, malformed files and failed saves.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <string>

#include "data/technical_parameters.h"
#include "tests/data/parts_stock_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"

namespace {

std::string fixture(const char* name) {
  return std::string(TARNWELL_TEST_DIR) + "/fixtures/" + name;
}

std::string current_numeric_locale() {
  const char* name = setlocale(LC_NUMERIC, nullptr);
  return name ? name : "";
}

// Every field of every section away from its default.
t_technical_parameters changed_parameters() {
  t_technical_parameters p;
  p.price_per_what = 1;
  p.round_to_fractional_index = 4;
  t_linear_parameters& l = p.linear;
  l.optimization_level = 150;
  l.cutter_thickness = size_of("0 3/32");
  l.use_the_same_cutter_thickness_for_all_materials = 0;
  l.max_pieces_per_bar = 6;
  l.minimal_useful_size = size_of("250");
  l.waste_less_equal_to = size_of("10 1/2");
  l.waste_greater_equal_to = size_of("300");
  l.precision = 0.0005;
  l.add_grinding_thickness_to_part_size = 1;
  l.force_waste_to_fractional = 0;
  l.optimization_type = 1;
  l.random_seed = 77;
  l.ox_rotation_allowed = 0;
  l.oy_rotation_allowed = 0;
  l.oz_rotation_allowed = 0;
  l.use_global_rotation_for_all_materials = 1;
  l.num_threads = 8;
  t_rectangular_parameters& r = p.rectangular;
  r.cutter_thickness = size_of("4");
  r.use_the_same_cutter_thickness_for_all_materials = 0;
  r.minimal_break_width = size_of("1 1/4");
  r.minimal_break_length_2d = size_of("2");
  r.optimization_level = 12;
  r.cut_all_strips_first = 1;
  r.first_direction_multi_stages = 2;
  r.size_tolerance = size_of("0 1/32");
  r.maximal_cut_length = size_of("2800");
  r.minimal_useful_size = size_of("50");
  r.number_of_stages = 4;
  r.only_pieces_of_the_same_size_in_a_strip = 1;
  r.single_piece_strips = 1;
  r.waste_type = 3;
  r.precision = 0.25;
  r.num_threads = 3;
  r.which_optimization_engine = 2;
  r.max_digits_after_comma = 5;
  r.force_waste_to_fractional = 0;
  r.subtract_band_thickness_from_part_size = 1;
  r.add_grinding_thickness_to_part_size = 1;
  r.edge_band_tollerance = size_of("0 1/16");
  r.trim_everything_from_beginning = 1;
  r.random_seed = 9;
  p.true_shape.optimization_level = 5;
  p.true_shape.cutter_diameter = 2.5;
  p.true_shape.num_threads = 4;
  p.linking.allow_mix_layers = 0;
  p.linking.linking_distance = 0.5;
  return p;
}

void expect_linear_equal(const t_linear_parameters& a, const t_linear_parameters& b) {
  EXPECT_EQ(a.optimization_level, b.optimization_level);
  EXPECT_EQ(text_of(a.cutter_thickness), text_of(b.cutter_thickness));
  EXPECT_EQ(a.use_the_same_cutter_thickness_for_all_materials,
            b.use_the_same_cutter_thickness_for_all_materials);
  EXPECT_EQ(a.max_pieces_per_bar, b.max_pieces_per_bar);
  EXPECT_EQ(text_of(a.minimal_useful_size), text_of(b.minimal_useful_size));
  EXPECT_EQ(text_of(a.waste_less_equal_to), text_of(b.waste_less_equal_to));
  EXPECT_EQ(text_of(a.waste_greater_equal_to), text_of(b.waste_greater_equal_to));
  EXPECT_DOUBLE_EQ(a.precision, b.precision);
  EXPECT_EQ(a.add_grinding_thickness_to_part_size, b.add_grinding_thickness_to_part_size);
  EXPECT_EQ(a.force_waste_to_fractional, b.force_waste_to_fractional);
  EXPECT_EQ(a.optimization_type, b.optimization_type);
  EXPECT_EQ(a.random_seed, b.random_seed);
  EXPECT_EQ(a.ox_rotation_allowed, b.ox_rotation_allowed);
  EXPECT_EQ(a.oy_rotation_allowed, b.oy_rotation_allowed);
  EXPECT_EQ(a.oz_rotation_allowed, b.oz_rotation_allowed);
  EXPECT_EQ(a.use_global_rotation_for_all_materials, b.use_global_rotation_for_all_materials);
  EXPECT_EQ(a.num_threads, b.num_threads);
}

void expect_rectangular_equal(const t_rectangular_parameters& a,
                              const t_rectangular_parameters& b) {
  EXPECT_EQ(text_of(a.cutter_thickness), text_of(b.cutter_thickness));
  EXPECT_EQ(a.use_the_same_cutter_thickness_for_all_materials,
            b.use_the_same_cutter_thickness_for_all_materials);
  EXPECT_EQ(text_of(a.minimal_break_width), text_of(b.minimal_break_width));
  EXPECT_EQ(text_of(a.minimal_break_length_2d), text_of(b.minimal_break_length_2d));
  EXPECT_EQ(a.optimization_level, b.optimization_level);
  EXPECT_EQ(a.cut_all_strips_first, b.cut_all_strips_first);
  EXPECT_EQ(a.first_direction_multi_stages, b.first_direction_multi_stages);
  EXPECT_EQ(text_of(a.size_tolerance), text_of(b.size_tolerance));
  EXPECT_EQ(text_of(a.maximal_cut_length), text_of(b.maximal_cut_length));
  EXPECT_EQ(text_of(a.minimal_useful_size), text_of(b.minimal_useful_size));
  EXPECT_EQ(a.number_of_stages, b.number_of_stages);
  EXPECT_EQ(a.only_pieces_of_the_same_size_in_a_strip, b.only_pieces_of_the_same_size_in_a_strip);
  EXPECT_EQ(a.single_piece_strips, b.single_piece_strips);
  EXPECT_EQ(a.waste_type, b.waste_type);
  EXPECT_DOUBLE_EQ(a.precision, b.precision);
  EXPECT_EQ(a.num_threads, b.num_threads);
  EXPECT_EQ(a.which_optimization_engine, b.which_optimization_engine);
  EXPECT_EQ(a.max_digits_after_comma, b.max_digits_after_comma);
  EXPECT_EQ(a.force_waste_to_fractional, b.force_waste_to_fractional);
  EXPECT_EQ(a.subtract_band_thickness_from_part_size, b.subtract_band_thickness_from_part_size);
  EXPECT_EQ(a.add_grinding_thickness_to_part_size, b.add_grinding_thickness_to_part_size);
  EXPECT_EQ(text_of(a.edge_band_tollerance), text_of(b.edge_band_tollerance));
  EXPECT_EQ(a.trim_everything_from_beginning, b.trim_everything_from_beginning);
  EXPECT_EQ(a.random_seed, b.random_seed);
}

}  // namespace

TEST(TechnicalParameters, Defaults) {
  const t_technical_parameters p;
  EXPECT_EQ(p.price_per_what, 0);
  EXPECT_EQ(p.round_to_fractional_index, 3);
  EXPECT_EQ(p.fraction_count(), 16);
  EXPECT_EQ(p.linear.optimization_level, 100);
  EXPECT_DOUBLE_EQ(p.linear.precision, 0.001);
  EXPECT_EQ(p.linear.force_waste_to_fractional, 1);
  EXPECT_EQ(p.linear.ox_rotation_allowed, 1);
  EXPECT_EQ(p.linear.num_threads, 2);
  EXPECT_EQ(p.rectangular.optimization_level, 100);
  EXPECT_EQ(text_of(p.rectangular.maximal_cut_length), "7000");
  EXPECT_EQ(p.rectangular.number_of_stages, 0);
  EXPECT_EQ(p.rectangular.max_digits_after_comma, 3);
  EXPECT_DOUBLE_EQ(p.rectangular.precision, 1e-6);
  EXPECT_EQ(p.true_shape.optimization_level, 1);
  EXPECT_EQ(p.linking.allow_mix_layers, 1);
  EXPECT_DOUBLE_EQ(p.linking.linking_distance, 0.01);
  t_technical_parameters changed = changed_parameters();
  changed.linear.reset();
  changed.rectangular.reset();
  changed.linking.reset();
  changed.reset_price_and_rounding();
  expect_linear_equal(changed.linear, p.linear);
  expect_rectangular_equal(changed.rectangular, p.rectangular);
  EXPECT_EQ(changed.round_to_fractional_index, 3);
  EXPECT_EQ(changed.linking.allow_mix_layers, 1);
}

TEST(TechnicalXml, ExitSaveMatchesTheGoldenFile) {
  t_temp_dir dir;
  const std::string path = dir.file("technical.xml");
  t_technical_parameters p;
  p.price_per_what = 1;
  p.round_to_fractional_index = 2;
  p.linear.optimization_level = 50;
  p.linear.cutter_thickness = size_of("1/8");
  p.linear.subtract_band_thickness_from_part_size = 1;  // never written
  ASSERT_TRUE(p.save_file(path.c_str(), true, false, false));
  EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixture("technical_golden.xml")));
}

// Every section with every field away from its default: the whole written form, its order
// and its number formats, pinned byte for byte whatever the numeric locale.
TEST(TechnicalXml, EverySectionMatchesTheGoldenFile) {
  t_temp_dir dir;
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  const std::string path = dir.file("technical.xml");
  t_technical_parameters p = changed_parameters();
  p.linear.subtract_band_thickness_from_part_size = 1;  // never written
  ASSERT_TRUE(p.save_file(path.c_str(), true, true, true));
  EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixture("technical_every_section.xml")));
}

TEST(TechnicalXml, EverySectionRoundTrips) {
  t_temp_dir dir;
  const std::string path = dir.file("technical.xml");
  const t_technical_parameters p = changed_parameters();
  ASSERT_TRUE(p.save_file(path.c_str(), true, true, true));
  t_technical_parameters back;
  ASSERT_TRUE(back.load_file(path.c_str()));
  EXPECT_EQ(back.price_per_what, 1);
  EXPECT_EQ(back.round_to_fractional_index, 4);
  expect_linear_equal(back.linear, p.linear);
  expect_rectangular_equal(back.rectangular, p.rectangular);
  EXPECT_EQ(back.true_shape.optimization_level, 5);
  EXPECT_DOUBLE_EQ(back.true_shape.cutter_diameter, 2.5);
  EXPECT_EQ(back.true_shape.num_threads, 4);
  EXPECT_EQ(back.linking.allow_mix_layers, 0);
  EXPECT_DOUBLE_EQ(back.linking.linking_distance, 0.5);
}

TEST(TechnicalXml, SettingsSurviveTheExitSaveAndTheNextStart) {
  t_temp_dir dir;
  const std::string path = dir.file("technical.xml");
  // A program run: the settings held, then the exit save of the linear section only.
  t_technical_parameters running = changed_parameters();
  ASSERT_TRUE(running.save_file(path.c_str(), true, false, false));
  // Loading back into the same object keeps every section the file does not hold.
  t_technical_parameters reloaded = running;
  ASSERT_TRUE(reloaded.load_file(path.c_str()));
  expect_linear_equal(reloaded.linear, running.linear);
  expect_rectangular_equal(reloaded.rectangular, running.rectangular);
  EXPECT_EQ(reloaded.linking.allow_mix_layers, 0);
  // The next start reads the file into fresh defaults: the rectangular digits after the
  // comma stay 3 rather than turning into 1.
  t_technical_parameters next_start;
  ASSERT_TRUE(next_start.load_file(path.c_str()));
  expect_linear_equal(next_start.linear, running.linear);
  EXPECT_EQ(next_start.rectangular.max_digits_after_comma, 3);
  expect_rectangular_equal(next_start.rectangular, t_rectangular_parameters());
  EXPECT_EQ(next_start.round_to_fractional_index, 4);
  EXPECT_EQ(next_start.price_per_what, 1);
}

TEST(TechnicalXml, FilesOfOtherFormsAndProducts) {
  struct Case {
    const char* file;
    int price_per_what;
    int index;
    int linear_level;
    const char* linear_cutter;
    int rectangular_level;
    const char* rectangular_cutter;
    int stages;
    int digits;
  };
  const Case cases[] = {
      // Neither section is in the file: both keep the values held.
      {"technical_price_only.xml", 1, 3, 100, "0", 100, "0", 0, 3},
      // Older products kept every key in the element itself: a section read from there
      // takes the documented values of the keys it lacks.
      {"technical_old_combined.xml", 0, 1, 50, "3", 50, "3", 1, 1},
      {"technical_sibling_keys.xml", 0, 3, 1, "3", 1, "4.5", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    t_technical_parameters p;
    ASSERT_TRUE(p.load_file(fixture(c.file).c_str()));
    EXPECT_EQ(p.price_per_what, c.price_per_what);
    EXPECT_EQ(p.round_to_fractional_index, c.index);
    EXPECT_EQ(p.linear.optimization_level, c.linear_level);
    EXPECT_EQ(text_of(p.linear.cutter_thickness), c.linear_cutter);
    EXPECT_EQ(p.rectangular.optimization_level, c.rectangular_level);
    EXPECT_EQ(text_of(p.rectangular.cutter_thickness), c.rectangular_cutter);
    EXPECT_EQ(p.rectangular.number_of_stages, c.stages);
    EXPECT_EQ(p.rectangular.max_digits_after_comma, c.digits);
    EXPECT_EQ(p.linear.ox_rotation_allowed, 1);
  }
  t_technical_parameters old;
  ASSERT_TRUE(old.load_file(fixture("technical_old_combined.xml").c_str()));
  EXPECT_EQ(old.rectangular.waste_type, 2);
  EXPECT_EQ(old.rectangular.first_direction_multi_stages, 0);  // not a digit
  EXPECT_DOUBLE_EQ(old.linear.precision, 0.01);
  EXPECT_DOUBLE_EQ(old.rectangular.precision, 0.01);

  t_technical_parameters sibling;
  ASSERT_TRUE(sibling.load_file(fixture("technical_sibling_keys.xml").c_str()));
  EXPECT_EQ(text_of(sibling.linear.minimal_useful_size), "0 1/2");
  EXPECT_EQ(text_of(sibling.linear.waste_less_equal_to), "10");  // the plain key wins
  EXPECT_EQ(text_of(sibling.rectangular.minimal_useful_size), "100");
  // Read, but not written by the next save.
  EXPECT_EQ(sibling.linear.subtract_band_thickness_from_part_size, 1);
  pugi::xml_document document;
  sibling.save_xml(document.append_child("technical_parameters"), true, true, true);
  EXPECT_FALSE(
      document.first_child().child("linear").child("subtract_band_thickness_from_part_size"));
  EXPECT_TRUE(
      document.first_child().child("rectangular").child("subtract_band_thickness_from_part_size"));
}

TEST(TechnicalXml, MissingKeysOfAPresentSectionTakeTheirDocumentedValues) {
  pugi::xml_document document;
  document.load_string(
      "<technical_parameters><linear/><rectangular/><true_shape/><dxf/></technical_parameters>");
  t_technical_parameters p = changed_parameters();
  p.load_xml(document.child("technical_parameters"));
  EXPECT_EQ(p.price_per_what, 0);
  EXPECT_EQ(p.round_to_fractional_index, 3);
  EXPECT_EQ(p.linear.optimization_level, 1);
  EXPECT_EQ(text_of(p.linear.cutter_thickness), "0");
  EXPECT_DOUBLE_EQ(p.linear.precision, 0.001);
  EXPECT_EQ(p.linear.ox_rotation_allowed, 1);
  EXPECT_EQ(p.linear.num_threads, 2);
  EXPECT_EQ(p.rectangular.optimization_level, 1);
  EXPECT_EQ(p.rectangular.number_of_stages, 3);
  EXPECT_EQ(p.rectangular.max_digits_after_comma, 1);
  EXPECT_EQ(text_of(p.rectangular.maximal_cut_length), "7000");
  EXPECT_EQ(p.true_shape.num_threads, 2);
  EXPECT_EQ(p.linking.allow_mix_layers, 1);
  EXPECT_DOUBLE_EQ(p.linking.linking_distance, 0.01);
}

TEST(TechnicalXml, RoundingIndexStaysWithinItsRange) {
  struct Case {
    int stored;
    int index;
    int count;
  };
  const Case cases[] = {{-5, 0, 2}, {0, 0, 2}, {3, 3, 16}, {4, 4, 32}, {5, 4, 32}, {40, 4, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    t_technical_parameters p;
    p.round_to_fractional_index = c.stored;  // written directly, as a dialog might
    EXPECT_EQ(p.fractional_index(), c.index);
    EXPECT_EQ(p.fraction_count(), c.count);
    p.set_round_to_fractional_index(c.stored);
    EXPECT_EQ(p.round_to_fractional_index, c.index);

    pugi::xml_document document;
    document.load_string(("<t><round_to_fractional_index>" + std::to_string(c.stored) +
                          "</round_to_fractional_index></t>")
                             .c_str());
    t_technical_parameters read;
    read.load_xml(document.child("t"));
    EXPECT_EQ(read.round_to_fractional_index, c.index);
  }
  t_technical_parameters p;
  p.round_to_fractional_index = 99;
  pugi::xml_document document;
  p.save_xml(document.append_child("t"), false, false, false);
  EXPECT_STREQ(document.child("t").child("round_to_fractional_index").text().get(), "4");
}

TEST(TechnicalXml, AbsurdValuesAreHeldInRange) {
  t_technical_parameters p;
  ASSERT_TRUE(p.load_file(fixture("technical_absurd_values.xml").c_str()));
  EXPECT_EQ(p.round_to_fractional_index, 4);
  EXPECT_EQ(p.linear.optimization_level, INT32_MAX);
  EXPECT_DOUBLE_EQ(p.linear.precision, 0.001);         // not a number: the value held stays
  EXPECT_EQ(text_of(p.linear.cutter_thickness), "0");  // too large to be a size
  EXPECT_EQ(p.linear.max_pieces_per_bar, -4);
  EXPECT_EQ(p.linear.ox_rotation_allowed, 0);
  EXPECT_DOUBLE_EQ(p.linking.linking_distance, 0.01);
}

TEST(TechnicalXml, MalformedFilesLoadNothing) {
  const char* files[] = {
      "technical_wrong_root.xml", "technical_without_parameters.xml",
      "technical_truncated.xml",  "technical_binary_garbage.xml",
      "no_such_technical.xml",    ""};  // "": the fixtures folder itself, not a file
  for (const char* file : files) {
    SCOPED_TRACE(file);
    t_technical_parameters p = changed_parameters();
    EXPECT_FALSE(p.load_file(fixture(file).c_str()));
    expect_linear_equal(p.linear, changed_parameters().linear);
    expect_rectangular_equal(p.rectangular, changed_parameters().rectangular);
    EXPECT_EQ(p.price_per_what, 1);
    EXPECT_EQ(p.round_to_fractional_index, 4);
  }
}

TEST(TechnicalXml, DecimalPointWhateverTheLocaleAndLocaleRestored) {
  t_temp_dir dir;
  const std::string path = dir.file("technical.xml");
  const std::string before = current_numeric_locale();
  {
    t_numeric_locale_guard guard(kDecimalCommaLocale);
    ASSERT_TRUE(guard.ok());
    const std::string comma = current_numeric_locale();
    t_technical_parameters p = changed_parameters();
    ASSERT_TRUE(p.save_file(path.c_str(), true, true, true));
    EXPECT_EQ(current_numeric_locale(), comma);
    const std::string bytes = read_file_bytes(path);
    EXPECT_NE(bytes.find("<precision>0.000500</precision>"), std::string::npos);
    EXPECT_NE(bytes.find("<linking_distance>0.500000</linking_distance>"), std::string::npos);
    t_technical_parameters back;
    ASSERT_TRUE(back.load_file(path.c_str()));
    EXPECT_EQ(current_numeric_locale(), comma);
    EXPECT_DOUBLE_EQ(back.linear.precision, 0.0005);
    EXPECT_DOUBLE_EQ(back.rectangular.precision, 0.25);
    EXPECT_FALSE(back.load_file(fixture("technical_truncated.xml").c_str()));
    EXPECT_EQ(current_numeric_locale(), comma);  // also after an early return
  }
  EXPECT_EQ(current_numeric_locale(), before);
}

TEST(TechnicalXml, FailedSaveKeepsTheOldFile) {
  t_temp_home home;
  const std::string path = home.path() + "/technical.xml";
  t_technical_parameters p;
  ASSERT_TRUE(p.save_file(path.c_str(), true, false, false));
  const std::string old_bytes = read_file_bytes(path);
  p.linear.optimization_level = 5;
  {
    t_write_limit limit(64);
    EXPECT_FALSE(p.save_file(path.c_str(), true, true, true));
  }
  EXPECT_EQ(read_file_bytes(path), old_bytes);
  EXPECT_FALSE(p.save_file(nullptr, true, false, false));
}

TEST(TechnicalParameters, RoundingOneValuePerSectionAndCall) {
  t_technical_parameters p;
  p.round_to_fractional_index = 3;
  p.linear.cutter_thickness = size_of("1/32");
  p.linear.waste_less_equal_to = size_of("2 3/32");
  p.rectangular.size_tolerance = size_of("5/64");
  EXPECT_TRUE(p.round_to_fractions());
  EXPECT_EQ(text_of(p.linear.cutter_thickness), "0 1/16");
  EXPECT_EQ(text_of(p.linear.waste_less_equal_to), "2 3/32");  // next call
  EXPECT_EQ(text_of(p.rectangular.size_tolerance), "0 1/8");
  // The answer is the rectangular section's, though the linear one still changed.
  EXPECT_FALSE(p.round_to_fractions());
  EXPECT_EQ(text_of(p.linear.waste_less_equal_to), "2 1/8");
  EXPECT_FALSE(p.round_to_fractions());
}
