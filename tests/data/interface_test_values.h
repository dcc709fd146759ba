// Shared by the interface settings tests: records with every field away from its default,
// and field-by-field comparisons, so a round trip that drops any key shows which one.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "data/interface_layout.h"
#include "data/interface_settings.h"
#include "data/label_print_settings.h"

namespace interface_test {

// Writes the face through `set_name` and sets the other three fields directly, so each font in the
// records below can get its own mix of face, size and style.
inline void fill_font(t_font& font, const char* face, int size, bool bold, bool italic) {
  font.set_name(face);
  font.size = size;
  font.bold = bold;
  font.italic = italic;
}

// Compares the face by its characters with `EXPECT_STREQ`, not by pointer, so two fonts hold the
// same face even when each keeps its own copy of the name.
inline void expect_same_font(const t_font& a, const t_font& b) {
  EXPECT_STREQ(a.face(), b.face());
  EXPECT_EQ(a.size, b.size);
  EXPECT_EQ(a.bold, b.bold);
  EXPECT_EQ(a.italic, b.italic);
}

// One call writes all eleven flags of a statistics record, and the list order fixes which flag
// gets which value.
inline void fill_statistics(t_statistics_print_options& o, bool first) {
  // Alternating flags, shifted by `first`, so that every flag differs from its default in
  // one of the two patterns and the four records differ from each other.
  bool v = first;
  // Worked example: with `first` false the flags run false, true, false, true, and so on, giving
  // edge_bands false, extra_components true, misc false, summary true and title false. With
  // `first` true every one of these is inverted.
  for (bool* f :
       {&o.edge_bands, &o.extra_components, &o.utilized_parts, &o.utilized_stock, &o.garbage_waste,
        &o.reused_waste, &o.materials, &o.cuts, &o.misc, &o.summary, &o.title}) {
    *f = v;
    // The flip comes after the store, so the flag first in the list takes `first` itself.
    v = !v;
  }
}

// Checks each flag on its own line, so a failure names the one flag that was lost or swapped
// instead of reporting the whole record as unequal.
inline void expect_same_statistics(const t_statistics_print_options& a,
                                   const t_statistics_print_options& b) {
  EXPECT_EQ(a.edge_bands, b.edge_bands);
  EXPECT_EQ(a.extra_components, b.extra_components);
  EXPECT_EQ(a.utilized_parts, b.utilized_parts);
  EXPECT_EQ(a.utilized_stock, b.utilized_stock);
  EXPECT_EQ(a.garbage_waste, b.garbage_waste);
  EXPECT_EQ(a.reused_waste, b.reused_waste);
  EXPECT_EQ(a.materials, b.materials);
  EXPECT_EQ(a.cuts, b.cuts);
  EXPECT_EQ(a.misc, b.misc);
  EXPECT_EQ(a.summary, b.summary);
  EXPECT_EQ(a.title, b.title);
}

// Every field away from its default (and from the value a missing key gives).
inline void fill_interface_settings(t_interface_settings& s) {
  // These values differ from their defaults, so a key that is never written or read would show up
  // as a mismatch instead of passing unnoticed.
  s.language = "Deutsch";
  t_display_options_2d& d2 = s.show_info_2d;
  d2.show_part_size_2d = false;
  d2.show_part_label_2d = false;
  d2.show_customer_name_2d = true;
  d2.show_edge_band = false;
  d2.show_color_pieces_2d = false;
  d2.show_custom_text_for_parts = true;
  d2.horizontal_labels_always = true;
  // Holds an ampersand and angle brackets, so the round trip checks that these characters come
  // back unchanged.
  d2.custom_text_for_parts = "Kante & <Text>";
  d2.show_edge_band_color = true;
  d2.show_piece_index = true;
  d2.show_waste_size_2d = true;
  d2.show_waste_label_2d = true;
  d2.show_cut_index = true;
  d2.show_cut_length = true;
  t_display_options_1d& d1 = s.show_info_1d;
  d1.show_part_size_1d = false;
  d1.show_part_label_1d = false;
  d1.show_customer_name_1d = true;
  d1.group_identical_parts_1d = true;
  d1.show_waste_size_1d = true;
  d1.as_text = true;  // the one value that differs from what a missing key gives
  s.line_thickness_cuts = 3;
  // A negative value checks that the sign survives, not only the magnitude.
  s.line_thickness_edge_bands = -2;
  s.my_company.name = "Halvorsk Stål AS";
  s.my_company.address_line1 = "Kaiveien 4";
  // Embedded double quotes check that quote characters in a value are kept.
  s.my_company.address_line2 = "Bygg \"B\"";
  // Holds non-ASCII letters. Because `read_back_of` puts the reader's city back, this value is
  // only compared when the reader's own city is what is expected.
  s.my_company.city = "Ålesund";
  s.my_company.zip = "6002";
  s.my_company.email = "post@example.no";
  s.my_company.phone = "+47 70 00 00 00";
  fill_font(s.font, "DejaVu Sans", 9, true, false);
  fill_font(s.font_grid, "DejaVu Serif", 16, false, true);
  // An empty face with size 0 and both style flags on is the edge case of an empty name and a zero
  // size.
  fill_font(s.font_print, "", 0, true, true);
  s.group_similar_layout = false;
  s.show_edge_band_setting_in_new_window = true;
  s.show_trim_setting_in_new_window = true;
  s.group_parts_after_loading_from_file = true;
  s.show_grinding_setting_in_new_window = true;
  s.group_identical_parts_in_a_single_row = true;
  s.same_grinding_for_all_edges = true;
  s.same_edge_bands_for_all_edges = true;
  s.same_trim_for_all_edges = true;
  s.print_options.sheets_per_page_horizontal = 2;
  s.print_options.sheets_per_page_vertical = 3;
  // 87.125 is 87 plus 1/8, which a double holds exactly, so a decimal write and read can return
  // the same bits.
  s.print_options.print_magnification = 87.125;
  s.print_options.print_only_usable_parts = true;
  s.print_options.fill_wastes = false;
  t_print_margins& m = s.print_options.print_margins;
  m.top = 11;
  m.bottom = 12;
  m.left = 13;
  m.right = 14;
  m.top_percent = 1;
  m.bottom_percent = 2;
  m.left_percent = 3;
  m.right_percent = 4;
  // Of the four records, 1d and true_shape use the false pattern, and 2d and extra use the true
  // pattern.
  fill_statistics(s.print_statistics_options_1d, false);
  fill_statistics(s.print_statistics_options_2d, true);
  fill_statistics(s.print_statistics_options_true_shape, false);
  // Summary is the tenth flag and is true in the false pattern. Clearing it makes true_shape
  // differ from 1d in this one flag, so reading one record's keys into the other is caught.
  s.print_statistics_options_true_shape.summary = false;
  fill_statistics(s.print_statistics_options_extra, true);
  // Misc is the ninth flag and is true in the true pattern. Clearing it leaves extra differing
  // from 2d only here.
  s.print_statistics_options_extra.misc = false;
  s.image_margin_2d = 7;
  s.image_margin_1d = 8;
  s.cell_margin = 2;
  s.design_margin = 9;
  s.mirror = false;
  s.move_pieces = true;
  s.display_the_size_for_small_waste = false;
  s.image_size_to_file = 1024;
  s.save_all_images = true;
  s.save_image_filter_index = 3;
  t_dxf_export_options& x = s.dxf_export_options;
  x.export_all_diagrams = true;
  x.export_all_diagrams_in_one_file = true;
  x.export_sheet_size = false;
  x.export_sheet_label = false;
  x.export_sheet = false;
  x.export_sheet_quantity = false;
  x.export_customer_name = false;
  x.export_parts_size = false;
  x.export_parts_label = true;
  x.measurement_unit = 2;
  // 12.5 is exact in binary, so no rounding can hide a lost or misread value.
  x.font_height = 12.5;
  x.text_layer_name = "TEXT";
  // An empty layer name checks that an empty string round-trips and is not replaced by a default.
  x.parts_layer_name = "";
  x.sheet_layer_name = "SHEET";
}

// Every field filled above needs its own check here; a field added to `t_interface_settings` and
// left out of this function is never compared. Strings are compared through `c_str()` so a failure
// prints both texts.
inline void expect_same_interface_settings(const t_interface_settings& a,
                                           const t_interface_settings& b) {
  EXPECT_STREQ(a.language.c_str(), b.language.c_str());
  const t_display_options_2d& a2 = a.show_info_2d;
  const t_display_options_2d& b2 = b.show_info_2d;
  EXPECT_EQ(a2.show_part_size_2d, b2.show_part_size_2d);
  EXPECT_EQ(a2.show_part_label_2d, b2.show_part_label_2d);
  EXPECT_EQ(a2.show_customer_name_2d, b2.show_customer_name_2d);
  EXPECT_EQ(a2.show_edge_band, b2.show_edge_band);
  EXPECT_EQ(a2.show_color_pieces_2d, b2.show_color_pieces_2d);
  EXPECT_EQ(a2.show_custom_text_for_parts, b2.show_custom_text_for_parts);
  EXPECT_EQ(a2.horizontal_labels_always, b2.horizontal_labels_always);
  EXPECT_STREQ(a2.custom_text_for_parts.c_str(), b2.custom_text_for_parts.c_str());
  EXPECT_EQ(a2.show_edge_band_color, b2.show_edge_band_color);
  EXPECT_EQ(a2.show_piece_index, b2.show_piece_index);
  EXPECT_EQ(a2.show_waste_size_2d, b2.show_waste_size_2d);
  EXPECT_EQ(a2.show_waste_label_2d, b2.show_waste_label_2d);
  EXPECT_EQ(a2.show_cut_index, b2.show_cut_index);
  EXPECT_EQ(a2.show_cut_length, b2.show_cut_length);
  const t_display_options_1d& a1 = a.show_info_1d;
  const t_display_options_1d& b1 = b.show_info_1d;
  EXPECT_EQ(a1.show_part_size_1d, b1.show_part_size_1d);
  EXPECT_EQ(a1.show_part_label_1d, b1.show_part_label_1d);
  EXPECT_EQ(a1.show_customer_name_1d, b1.show_customer_name_1d);
  EXPECT_EQ(a1.group_identical_parts_1d, b1.group_identical_parts_1d);
  EXPECT_EQ(a1.show_waste_size_1d, b1.show_waste_size_1d);
  EXPECT_EQ(a1.as_text, b1.as_text);
  EXPECT_EQ(a.line_thickness_cuts, b.line_thickness_cuts);
  EXPECT_EQ(a.line_thickness_edge_bands, b.line_thickness_edge_bands);
  EXPECT_STREQ(a.my_company.name.c_str(), b.my_company.name.c_str());
  EXPECT_STREQ(a.my_company.address_line1.c_str(), b.my_company.address_line1.c_str());
  EXPECT_STREQ(a.my_company.address_line2.c_str(), b.my_company.address_line2.c_str());
  EXPECT_STREQ(a.my_company.city.c_str(), b.my_company.city.c_str());
  EXPECT_STREQ(a.my_company.zip.c_str(), b.my_company.zip.c_str());
  EXPECT_STREQ(a.my_company.email.c_str(), b.my_company.email.c_str());
  EXPECT_STREQ(a.my_company.phone.c_str(), b.my_company.phone.c_str());
  expect_same_font(a.font, b.font);
  expect_same_font(a.font_grid, b.font_grid);
  expect_same_font(a.font_print, b.font_print);
  EXPECT_EQ(a.group_similar_layout, b.group_similar_layout);
  EXPECT_EQ(a.show_edge_band_setting_in_new_window, b.show_edge_band_setting_in_new_window);
  EXPECT_EQ(a.show_trim_setting_in_new_window, b.show_trim_setting_in_new_window);
  EXPECT_EQ(a.group_parts_after_loading_from_file, b.group_parts_after_loading_from_file);
  EXPECT_EQ(a.show_grinding_setting_in_new_window, b.show_grinding_setting_in_new_window);
  EXPECT_EQ(a.group_identical_parts_in_a_single_row, b.group_identical_parts_in_a_single_row);
  EXPECT_EQ(a.same_grinding_for_all_edges, b.same_grinding_for_all_edges);
  EXPECT_EQ(a.same_edge_bands_for_all_edges, b.same_edge_bands_for_all_edges);
  EXPECT_EQ(a.same_trim_for_all_edges, b.same_trim_for_all_edges);
  EXPECT_EQ(a.print_options.sheets_per_page_horizontal, b.print_options.sheets_per_page_horizontal);
  EXPECT_EQ(a.print_options.sheets_per_page_vertical, b.print_options.sheets_per_page_vertical);
  // `EXPECT_DOUBLE_EQ` accepts values within four units in the last place, which covers rounding
  // in a decimal round trip.
  EXPECT_DOUBLE_EQ(a.print_options.print_magnification, b.print_options.print_magnification);
  EXPECT_EQ(a.print_options.print_only_usable_parts, b.print_options.print_only_usable_parts);
  EXPECT_EQ(a.print_options.fill_wastes, b.print_options.fill_wastes);
  const t_print_margins& am = a.print_options.print_margins;
  const t_print_margins& bm = b.print_options.print_margins;
  EXPECT_EQ(am.top, bm.top);
  EXPECT_EQ(am.bottom, bm.bottom);
  EXPECT_EQ(am.left, bm.left);
  EXPECT_EQ(am.right, bm.right);
  EXPECT_EQ(am.top_percent, bm.top_percent);
  EXPECT_EQ(am.bottom_percent, bm.bottom_percent);
  EXPECT_EQ(am.left_percent, bm.left_percent);
  EXPECT_EQ(am.right_percent, bm.right_percent);
  expect_same_statistics(a.print_statistics_options_1d, b.print_statistics_options_1d);
  expect_same_statistics(a.print_statistics_options_2d, b.print_statistics_options_2d);
  expect_same_statistics(a.print_statistics_options_true_shape,
                         b.print_statistics_options_true_shape);
  expect_same_statistics(a.print_statistics_options_extra, b.print_statistics_options_extra);
  EXPECT_EQ(a.image_margin_2d, b.image_margin_2d);
  EXPECT_EQ(a.image_margin_1d, b.image_margin_1d);
  EXPECT_EQ(a.cell_margin, b.cell_margin);
  EXPECT_EQ(a.design_margin, b.design_margin);
  EXPECT_EQ(a.mirror, b.mirror);
  EXPECT_EQ(a.move_pieces, b.move_pieces);
  EXPECT_EQ(a.display_the_size_for_small_waste, b.display_the_size_for_small_waste);
  EXPECT_EQ(a.image_size_to_file, b.image_size_to_file);
  EXPECT_EQ(a.save_all_images, b.save_all_images);
  EXPECT_EQ(a.save_image_filter_index, b.save_image_filter_index);
  const t_dxf_export_options& ax = a.dxf_export_options;
  const t_dxf_export_options& bx = b.dxf_export_options;
  EXPECT_EQ(ax.export_all_diagrams, bx.export_all_diagrams);
  EXPECT_EQ(ax.export_all_diagrams_in_one_file, bx.export_all_diagrams_in_one_file);
  EXPECT_EQ(ax.export_sheet_size, bx.export_sheet_size);
  EXPECT_EQ(ax.export_sheet_label, bx.export_sheet_label);
  EXPECT_EQ(ax.export_sheet, bx.export_sheet);
  EXPECT_EQ(ax.export_sheet_quantity, bx.export_sheet_quantity);
  EXPECT_EQ(ax.export_customer_name, bx.export_customer_name);
  EXPECT_EQ(ax.export_parts_size, bx.export_parts_size);
  EXPECT_EQ(ax.export_parts_label, bx.export_parts_label);
  EXPECT_EQ(ax.measurement_unit, bx.measurement_unit);
  // Compared within four units in the last place, like the magnification above.
  EXPECT_DOUBLE_EQ(ax.font_height, bx.font_height);
  EXPECT_STREQ(ax.text_layer_name.c_str(), bx.text_layer_name.c_str());
  EXPECT_STREQ(ax.parts_layer_name.c_str(), bx.parts_layer_name.c_str());
  EXPECT_STREQ(ax.sheet_layer_name.c_str(), bx.sheet_layer_name.c_str());
}

// What a record that held `reader` holds after reading the keys that `written` wrote: the
// written record, except the custom-text flag (never written, so it reads as 0) and the
// three values the reader never takes from a file (the company's city, cell_margin and
// design_margin), which keep the reader's own.
inline t_interface_settings read_back_of(const t_interface_settings& written,
                                         const t_interface_settings& reader) {
  // Starts from a copy of the written record and overrides only the fields that do not round-trip,
  // so every other field must match `written` exactly.
  t_interface_settings expected = written;
  // The fill sets this flag true, so comparing a read-back record directly against `written` would
  // always fail on this flag.
  expected.show_info_2d.show_custom_text_for_parts = false;
  // Worked example: if the reader held its default city and `written` holds the filled one, the
  // expected city is the default, not the filled value.
  expected.my_company.city = reader.my_company.city;
  expected.cell_margin = reader.cell_margin;
  expected.design_margin = reader.design_margin;
  return expected;
}

// Every field away from its default and from what a missing key gives; margins exact in
// six decimals.
inline void fill_label_settings(t_label_print_settings& l, int seed) {
  // The two print flags take opposite values, so reading one key into the other flag is caught.
  l.print_1d = true;
  l.print_2d = false;
  // `seed` moves the integer counts. With seed 0 the record gets 5 rows, 2 columns and a distance
  // of 7, and with seed 1 it gets 6, 3 and 8, so two filled records differ field by field.
  l.num_rows = 5 + seed;
  l.num_cols = 2 + seed;
  l.distance_between_rows = 7 + seed;
  // Each percentage is a sum of powers of two (2.5, 3.25, 4.125, 5.0625), so it is exact in binary
  // as well as in six decimals.
  l.paper_top_margin_percent = 2.5;
  l.paper_left_margin_percent = 3.25;
  l.paper_right_margin_percent = 4.125;
  l.paper_bottom_margin_percent = 5.0625;
  l.label_margin_percent = 0.5;
  // With seed 0 this is 12.0 and with seed 1 it is 13.0, so the two records also differ in a
  // floating-point field.
  l.paper_top_margin = 12.0 + seed;
  l.paper_left_margin = 13.5;
  l.paper_right_margin = 14.25;
  l.paper_bottom_margin = 15.75;
  // 0.3 is not exact in binary, but written as 0.300000 it reads back to the double nearest 0.3,
  // which is the same value this literal gives.
  l.label_margin = 0.3;
  l.show_company = false;
  l.show_customer = false;
  l.show_label = false;
  l.show_size = false;
  l.show_edge_band = false;
  l.show_material = false;
  l.show_date = false;
  l.show_custom_text1 = false;
  // The seed-0 text holds a slash and a double quote. Any nonzero seed selects the plain word
  // instead.
  l.text1 = seed ? "Lager" : "Zuschnitt 1/2\"";
  l.print_all_parts = false;
  // Worked example: seed 0 gives the serif face at size 8, bold and not italic, while seed 1 gives
  // the mono face at size 9, bold and italic.
  fill_font(l.font, seed ? "DejaVu Sans Mono" : "DejaVu Serif", 8 + seed, true, seed != 0);
}

// Compares the doubles with a four-ULP tolerance and the text through `c_str()`. Every field set
// in `fill_label_settings` has its own check here.
inline void expect_same_label_settings(const t_label_print_settings& a,
                                       const t_label_print_settings& b) {
  EXPECT_EQ(a.print_1d, b.print_1d);
  EXPECT_EQ(a.print_2d, b.print_2d);
  EXPECT_EQ(a.num_rows, b.num_rows);
  EXPECT_EQ(a.num_cols, b.num_cols);
  EXPECT_EQ(a.distance_between_rows, b.distance_between_rows);
  EXPECT_DOUBLE_EQ(a.paper_top_margin_percent, b.paper_top_margin_percent);
  EXPECT_DOUBLE_EQ(a.paper_left_margin_percent, b.paper_left_margin_percent);
  EXPECT_DOUBLE_EQ(a.paper_right_margin_percent, b.paper_right_margin_percent);
  EXPECT_DOUBLE_EQ(a.paper_bottom_margin_percent, b.paper_bottom_margin_percent);
  EXPECT_DOUBLE_EQ(a.label_margin_percent, b.label_margin_percent);
  EXPECT_DOUBLE_EQ(a.paper_top_margin, b.paper_top_margin);
  EXPECT_DOUBLE_EQ(a.paper_left_margin, b.paper_left_margin);
  EXPECT_DOUBLE_EQ(a.paper_right_margin, b.paper_right_margin);
  EXPECT_DOUBLE_EQ(a.paper_bottom_margin, b.paper_bottom_margin);
  EXPECT_DOUBLE_EQ(a.label_margin, b.label_margin);
  EXPECT_EQ(a.show_company, b.show_company);
  EXPECT_EQ(a.show_customer, b.show_customer);
  EXPECT_EQ(a.show_label, b.show_label);
  EXPECT_EQ(a.show_size, b.show_size);
  EXPECT_EQ(a.show_edge_band, b.show_edge_band);
  EXPECT_EQ(a.show_material, b.show_material);
  EXPECT_EQ(a.show_date, b.show_date);
  EXPECT_EQ(a.show_custom_text1, b.show_custom_text1);
  EXPECT_STREQ(a.text1.c_str(), b.text1.c_str());
  EXPECT_EQ(a.print_all_parts, b.print_all_parts);
  expect_same_font(a.font, b.font);
}

}  // namespace interface_test
