// The English filler: capacities, exact texts, termination and restoring the catalogue.
#include "tests/texts/ui_text_slots.h"
#include "texts/maker_contact.h"
#include "texts/ui_text_copy.h"
#include "texts/ui_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The fit test the filler applies at compile time to every text it copies.
static_assert(ui_text_fits(32, 32), "a text whose NUL ends on the last byte fits");
// Together with the check above, this pins the fit rule: a 32-byte buffer takes a literal whose
// sizeof is 32 (31 characters and the NUL) but not one of 33, so the second argument is the
// literal's sizeof with its terminator counted.
static_assert(!ui_text_fits(32, 33), "one byte more does not fit");
// The literal has 40 characters, so its sizeof is 41, more than txt_cut's 32 bytes, and the check
// must come out false.
static_assert(!ui_text_fits(sizeof(txt_cut), sizeof("A cut text of more than thirty-one bytes")),
              "an overlong text for a 32-byte buffer is caught");
// The other end of the range: 35 characters plus the NUL make 36 bytes against the 1008 of the
// largest buffer in the table below.
static_assert(ui_text_fits(sizeof(txt_not_all_pieces_have_been_optimized),
                           sizeof("Not all pieces have been optimized.")),
              "a short text fits the largest buffer");

// One row of the capacity table: the buffer's name for the failure trace, its size as sizeof
// measures it, and the size the catalogue is meant to declare.
struct CapacityCase {
  const char* name;
  // sizeof gives the buffer's byte count only while the name denotes an array; were a text
  // declared as a pointer, this would be the pointer's size and its row would fail.
  std::size_t capacity;
  std::size_t expected;
};
// The expected sizes, all multiples of 16 from 32 to 1008, pin the declarations: changing a
// buffer's size in the catalogue makes its row fail until the number here changes too. Buffers
// absent from this table get no size check from this test.
const CapacityCase kCapacities[] = {
    {"txt_invalid_number", sizeof(txt_invalid_number), 352},
    {"txt_please_contact_us", sizeof(txt_please_contact_us), 352},
    {"txt_about", sizeof(txt_about), 352},
    {"txt_copy", sizeof(txt_copy), 32},
    {"txt_cut", sizeof(txt_cut), 32},
    {"txt_ignore", sizeof(txt_ignore), 32},
    {"txt_number", sizeof(txt_number), 32},
    {"txt_paste", sizeof(txt_paste), 32},
    {"txt_relative", sizeof(txt_relative), 32},
    {"txt_reused", sizeof(txt_reused), 32},
    {"txt_start", sizeof(txt_start), 32},
    {"txt_stop", sizeof(txt_stop), 32},
    {"txt_total", sizeof(txt_total), 32},
    {"txt_position", sizeof(txt_position), 48},
    {"txt_as_it_is", sizeof(txt_as_it_is), 64},
    {"txt_automatic", sizeof(txt_automatic), 64},
    {"txt_close", sizeof(txt_close), 64},
    {"txt_diagram", sizeof(txt_diagram), 64},
    {"txt_diagrams", sizeof(txt_diagrams), 64},
    {"txt_error", sizeof(txt_error), 64},
    {"txt_give_a_name", sizeof(txt_give_a_name), 64},
    {"txt_number_of_images", sizeof(txt_number_of_images), 64},
    {"txt_rotated", sizeof(txt_rotated), 64},
    {"txt_save_all", sizeof(txt_save_all), 64},
    {"txt_standard", sizeof(txt_standard), 64},
    {"txt_total_size", sizeof(txt_total_size), 80},
    {"txt_all", sizeof(txt_all), 112},
    {"txt_append_2", sizeof(txt_append_2), 112},
    {"txt_ascending", sizeof(txt_ascending), 112},
    {"txt_bars", sizeof(txt_bars), 112},
    {"txt_city", sizeof(txt_city), 112},
    {"txt_copy_for_move", sizeof(txt_copy_for_move), 112},
    {"txt_current_diagram", sizeof(txt_current_diagram), 112},
    {"txt_current_version", sizeof(txt_current_version), 112},
    {"txt_cut_index", sizeof(txt_cut_index), 112},
    {"txt_delete_fiber", sizeof(txt_delete_fiber), 112},
    {"txt_descending", sizeof(txt_descending), 112},
    {"txt_discard_changes", sizeof(txt_discard_changes), 112},
    {"txt_download", sizeof(txt_download), 112},
    {"txt_duplicate_and_append", sizeof(txt_duplicate_and_append), 112},
    {"txt_enabled", sizeof(txt_enabled), 112},
    {"txt_error_loading_file", sizeof(txt_error_loading_file), 112},
    {"txt_extensions", sizeof(txt_extensions), 112},
    {"txt_import", sizeof(txt_import), 112},
    {"txt_interior", sizeof(txt_interior), 112},
    {"txt_keep_it_as_it_is", sizeof(txt_keep_it_as_it_is), 112},
    {"txt_materials", sizeof(txt_materials), 112},
    {"txt_measurement_unit", sizeof(txt_measurement_unit), 112},
    {"txt_mixed", sizeof(txt_mixed), 112},
    {"txt_new_version", sizeof(txt_new_version), 112},
    {"txt_options", sizeof(txt_options), 112},
    {"txt_piece_s_label", sizeof(txt_piece_s_label), 112},
    {"txt_please_save_it_first", sizeof(txt_please_save_it_first), 112},
    {"txt_polygons_circles", sizeof(txt_polygons_circles), 112},
    {"txt_preview_2", sizeof(txt_preview_2), 112},
    {"txt_printing", sizeof(txt_printing), 112},
    {"txt_rectangle", sizeof(txt_rectangle), 112},
    {"txt_redo_the_last_operation", sizeof(txt_redo_the_last_operation), 112},
    {"txt_show_cut_s_index", sizeof(txt_show_cut_s_index), 112},
    {"txt_show_info", sizeof(txt_show_info), 112},
    {"txt_show_piece_s_label", sizeof(txt_show_piece_s_label), 112},
    {"txt_sort", sizeof(txt_sort), 112},
    {"txt_sort_ascending_by", sizeof(txt_sort_ascending_by), 112},
    {"txt_sort_by", sizeof(txt_sort_by), 112},
    {"txt_sort_descending_by", sizeof(txt_sort_descending_by), 112},
    {"txt_text", sizeof(txt_text), 112},
    {"txt_the_number_is_too_big", sizeof(txt_the_number_is_too_big), 112},
    {"txt_tools", sizeof(txt_tools), 112},
    {"txt_undo_the_last_operation", sizeof(txt_undo_the_last_operation), 112},
    {"txt_updates", sizeof(txt_updates), 112},
    {"txt_visible_columns", sizeof(txt_visible_columns), 112},
    {"txt_add_to_parts", sizeof(txt_add_to_parts), 160},
    {"txt_cannot_copy_or_move_the_files", sizeof(txt_cannot_copy_or_move_the_files), 160},
    {"txt_cannot_delete_the_file", sizeof(txt_cannot_delete_the_file), 160},
    {"txt_do_you_want_to_delete_the_5", sizeof(txt_do_you_want_to_delete_the_5), 160},
    {"txt_do_you_want_to_delete_the_6", sizeof(txt_do_you_want_to_delete_the_6), 160},
    {"txt_duplicate_values_are_ignored", sizeof(txt_duplicate_values_are_ignored), 160},
    {"txt_fit_to_screen", sizeof(txt_fit_to_screen), 160},
    {"txt_terms_of_the_license", sizeof(txt_terms_of_the_license), 160},
    {"txt_layer_s_name", sizeof(txt_layer_s_name), 208},
    {"txt_number_of_vertices", sizeof(txt_number_of_vertices), 208},
    {"txt_please_contact_us_by_email_if", sizeof(txt_please_contact_us_by_email_if), 208},
    {"txt_regular_polygon", sizeof(txt_regular_polygon), 208},
    {"txt_show_waste_s_size_on_the", sizeof(txt_show_waste_s_size_on_the), 208},
    {"txt_starting_angle", sizeof(txt_starting_angle), 208},
    {"txt_the_data_have_been_changed_do", sizeof(txt_the_data_have_been_changed_do), 208},
    {"txt_this_operation_cannot_be_reversed", sizeof(txt_this_operation_cannot_be_reversed), 208},
    {"txt_to_change_click_inside_a_cell", sizeof(txt_to_change_click_inside_a_cell), 208},
    {"txt_the_current_product_has_been_changed", sizeof(txt_the_current_product_has_been_changed),
     256},
    {"txt_some_numerical_values_are_incorrect", sizeof(txt_some_numerical_values_are_incorrect),
     304},
    {"txt_the_value_must_be_a_real", sizeof(txt_the_value_must_be_a_real), 400},
    {"txt_cannot_move_the_parts_from_one", sizeof(txt_cannot_move_the_parts_from_one), 512},
    {"txt_optimization_performed_you_may_print", sizeof(txt_optimization_performed_you_may_print),
     512},
    {"txt_specify_if_the_piece_can_be", sizeof(txt_specify_if_the_piece_can_be), 512},
    {"txt_the_cut_thickness_from_this_picture", sizeof(txt_the_cut_thickness_from_this_picture),
     512},
    {"txt_the_optimization_was_not_performed", sizeof(txt_the_optimization_was_not_performed), 512},
    {"txt_you_may_not_have_enough_rights", sizeof(txt_you_may_not_have_enough_rights), 608},
    {"txt_not_all_pieces_have_been_optimized", sizeof(txt_not_all_pieces_have_been_optimized),
     1008},
};

// Each row is checked with EXPECT, so one wrong size does not hide the others, and SCOPED_TRACE
// puts the buffer's name into every failure message.
TEST(UiTextCatalogue, BuffersHaveTheirCapacities) {
  for (const auto& c : kCapacities) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.capacity, c.expected);
  }
}

// 585 is the number of entries in kAllUiTextSlots; adding or removing a buffer in the slot list
// changes it, so the slot list and this number must be edited together.
TEST(UiTextCatalogue, CatalogueHas585Buffers) {
  // The sizeof ratio counts elements only because kAllUiTextSlots is a real array here; it is a
  // compile-time size_t, and the u suffix keeps the comparison unsigned.
  EXPECT_EQ(sizeof(kAllUiTextSlots) / sizeof(kAllUiTextSlots[0]), 585u);
}

// One English check: the buffer's name for the trace, a pointer to the buffer itself, and the text
// the buffer must hold after the fill.
struct EnglishCase {
  const char* name;
  // The array decays to its address when the table is built, so this pointer sees whatever the
  // fill writes later; that is why the table can be defined before any fill runs.
  const char* text;
  const char* english;
};
// Every text the program reads, then filler-only texts whose punctuation, blanks or
// name suffix are easy to get wrong.
const EnglishCase kEnglish[] = {
    {"txt_about", txt_about, "About"},
    {"txt_accept", txt_accept, "Accept"},
    {"txt_adhesive_labels", txt_adhesive_labels, "Adhesive labels"},
    {"txt_all_discarded_scrap", txt_all_discarded_scrap, "All discarded scrap"},
    {"txt_all_reused_waste", txt_all_reused_waste, "All reused waste"},
    {"txt_an_optimization_parameter_is", txt_an_optimization_parameter_is,
     "An optimization parameter is fractional number."},
    {"txt_an_optimization_parameter_is_a_real", txt_an_optimization_parameter_is_a_real,
     "An optimization parameter is a real number."},
    {"txt_bottom", txt_bottom, "Bottom"},
    {"txt_cannot_connect_to_the_internet", txt_cannot_connect_to_the_internet,
     "Cannot connect to the Internet! Please visit our website from a browser."},
    {"txt_cannot_save_the_file", txt_cannot_save_the_file, "Cannot save the file"},
    {"txt_clear", txt_clear, "Clear"},
    {"txt_color", txt_color, "Color"},
    {"txt_columns", txt_columns, "Columns"},
    {"txt_current_date", txt_current_date, "Current Date"},
    {"txt_current_version", txt_current_version, "Current version"},
    {"txt_custom_message", txt_custom_message, "Custom message"},
    {"txt_customer", txt_customer, "Customer"},
    {"txt_cut_thickness", txt_cut_thickness, "Cut thickness"},
    {"txt_cuts", txt_cuts, "Cuts"},
    {"txt_delete_row", txt_delete_row, "Delete row"},
    {"txt_disposed_scrap", txt_disposed_scrap, "Disposed scrap"},
    {"txt_do_you_want_to_delete_the", txt_do_you_want_to_delete_the,
     "Do you want to delete the data?"},
    {"txt_do_you_want_to_save_the", txt_do_you_want_to_save_the, "Do you want to save the parts?"},
    {"txt_download", txt_download, "Download"},
    {"txt_drawing", txt_drawing, "Drawing"},
    {"txt_edge_bands", txt_edge_bands, "Edge bands"},
    {"txt_grinding", txt_grinding, "Grinding"},
    {"txt_group_identical_parts", txt_group_identical_parts, "Group identical parts"},
    {"txt_interface", txt_interface, "Interface"},
    {"txt_interface_settings", txt_interface_settings, "Interface settings"},
    {"txt_invalid_number", txt_invalid_number, "Invalid number"},
    {"txt_label", txt_label, "Label"},
    {"txt_labels", txt_labels, "Labels"},
    {"txt_left", txt_left, "Left"},
    {"txt_length", txt_length, "Length"},
    {"txt_margins_for_paper", txt_margins_for_paper, "Margins for paper"},
    {"txt_margins_of_the_label", txt_margins_of_the_label, "Margins of the label"},
    {"txt_material", txt_material, "Material"},
    {"txt_maximal_cut_length", txt_maximal_cut_length, "Maximal cut length"},
    {"txt_maximum_number_of_pieces_per_bar", txt_maximum_number_of_pieces_per_bar,
     "Maximum number of pieces per bar"},
    {"txt_minimal_break_size", txt_minimal_break_size, "Minimal break size"},
    {"txt_minimal_useful_size", txt_minimal_useful_size, "Minimal useful size"},
    {"txt_name", txt_name, "Name"},
    {"txt_new_version", txt_new_version, "New version"},
    {"txt_none_of_the_pages_asked_for", txt_none_of_the_pages_asked_for,
     "None of the pages asked for is in the printout. Nothing was printed."},
    {"txt_not_all_pieces_have_been_optimized", txt_not_all_pieces_have_been_optimized,
     "Not all pieces have been optimized. Possible causes: There are not enough pieces in the "
     "Stock. Pieces are not enabled. Material of the pieces and Stock are different. Other "
     "parameters have been incorrectly set."},
    {"txt_number_of_pieces", txt_number_of_pieces, "Number of pieces"},
    {"txt_number_of_utilized_parts", txt_number_of_utilized_parts, "Number of utilized parts"},
    {"txt_open", txt_open, "Open"},
    {"txt_optimization", txt_optimization, "Optimization"},
    {"txt_options", txt_options, "Options"},
    {"txt_other_statistics", txt_other_statistics, "Other statistics"},
    {"txt_piece_s_label", txt_piece_s_label, "Piece's label"},
    {"txt_pieces", txt_pieces, "Pieces"},
    {"txt_pieces_2", txt_pieces_2, "PIECES"},
    {"txt_precision", txt_precision, "Precision"},
    {"txt_price", txt_price, "Price"},
    {"txt_print", txt_print, "Print"},
    {"txt_printing", txt_printing, "Printing"},
    {"txt_priority", txt_priority, "Priority"},
    {"txt_project", txt_project, "Project"},
    {"txt_quantity", txt_quantity, "Quantity"},
    {"txt_results", txt_results, "Results"},
    {"txt_reused_waste", txt_reused_waste, "Reused waste"},
    {"txt_right", txt_right, "Right"},
    {"txt_rotation", txt_rotation, "Rotation"},
    {"txt_row", txt_row, "row"},
    {"txt_rows", txt_rows, "Rows"},
    {"txt_running_time", txt_running_time, "Running time"},
    {"txt_save", txt_save, "Save"},
    {"txt_save_as", txt_save_as, "Save as"},
    {"txt_save_everything", txt_save_everything, "Save everything"},
    {"txt_settings", txt_settings, "Settings"},
    {"txt_sheet", txt_sheet, "Sheet"},
    {"txt_size_of_used_bars", txt_size_of_used_bars, "Size of used bars"},
    {"txt_statistics", txt_statistics, "Statistics"},
    {"txt_statistics_for_each_type_of_material", txt_statistics_for_each_type_of_material,
     "Statistics for each type of material"},
    {"txt_stock", txt_stock, "STOCK"},
    {"txt_tables", txt_tables, "Tables"},
    {"txt_technical", txt_technical, "Technical"},
    {"txt_terms_of_the_license", txt_terms_of_the_license, "Terms of the license"},
    {"txt_texture", txt_texture, "Texture"},
    {"txt_texture_direction", txt_texture_direction, "Texture direction"},
    {"txt_the_data_are_empty", txt_the_data_are_empty, "The data are empty!"},
    {"txt_the_fractional_values_must_be", txt_the_fractional_values_must_be,
     "The fractional values must be rounded to"},
    {"txt_the_parts_have_been_changed_do_2", txt_the_parts_have_been_changed_do_2,
     "The parts have been changed. Do you want to save them?"},
    {"txt_the_range_for_waste", txt_the_range_for_waste, "The range for waste"},
    {"txt_the_results_no_longer_match_the", txt_the_results_no_longer_match_the,
     "The results no longer match the parts and stock lists. Start again."},
    {"txt_the_waste_must_be_greater_or", txt_the_waste_must_be_greater_or,
     "The waste must be greater or equal to"},
    {"txt_the_waste_must_be_smaller_or", txt_the_waste_must_be_smaller_or,
     "The waste must be smaller or equal to"},
    {"txt_thickness", txt_thickness, "Thickness"},
    {"txt_title", txt_title, "Title"},
    {"txt_tolerance_for_edge_bands", txt_tolerance_for_edge_bands, "Tolerance for edge bands"},
    {"txt_tolerance_for_height", txt_tolerance_for_height, "Tolerance for height"},
    {"txt_top", txt_top, "Top"},
    {"txt_total_used_area", txt_total_used_area, "Total used area"},
    {"txt_total_used_length", txt_total_used_length, "Total used length"},
    {"txt_trim", txt_trim, "Trim"},
    {"txt_undo_accept", txt_undo_accept, "Undo Accept"},
    {"txt_updates", txt_updates, "Updates"},
    {"txt_use_it", txt_use_it, "Use it"},
    {"txt_utilized_bars", txt_utilized_bars, "Utilized bars"},
    {"txt_utilized_parts", txt_utilized_parts, "Utilized parts"},
    {"txt_utilized_sheets", txt_utilized_sheets, "Utilized sheets"},
    {"txt_value", txt_value, "Value"},
    {"txt_waste", txt_waste, "Waste"},
    {"txt_what_should_i_print", txt_what_should_i_print, "What should I print"},
    {"txt_width", txt_width, "Width"},
    {"txt_you_already_have_the_latest_version", txt_you_already_have_the_latest_version,
     "You already have the latest version installed!"},
    {"txt_you_cannot_mix_fractional_values", txt_you_cannot_mix_fractional_values,
     "You cannot mix fractional values with real values!"},
    {"txt_if_you_set_the_grinding_value", txt_if_you_set_the_grinding_value,
     "If you set the grinding value for one edge, all edges  will receive the same value."},
    {"txt_you_may_not_have_enough_rights", txt_you_may_not_have_enough_rights,
     "You may not have enough rights. Please check or change the working directory from menu "
     "Settings | Working directory to a folder where you have rights to write (for instance "
     "c:\\temp)."},
    {"txt_length_2", txt_length_2, "Length"},
    {"txt_append", txt_append, "Append"},
    {"txt_append_2", txt_append_2, "Append"},
    {"txt_other_statistics_2", txt_other_statistics_2, "Other statistics"},
    {"txt_the_value_must_be_a_real", txt_the_value_must_be_a_real,
     "The value must be a real or fractional number. Try to replace the comma with the dot if you "
     "want to enter a real number."},
    {"txt_cannot_be_empty", txt_cannot_be_empty, "cannot be empty!"},
    {"txt_desk", txt_desk, "desk"},
    {"txt_duplicate_and_append", txt_duplicate_and_append, "Duplicate and append."},
    {"txt_a_polygon_must_have_at_least", txt_a_polygon_must_have_at_least,
     "A polygon must have at least 3 vertices!"},
    {"txt_a_polygon_must_have_at_least_2", txt_a_polygon_must_have_at_least_2,
     "A polygon must have at least 2 vertices!"},
    {"txt_date_y_m_d_h_m", txt_date_y_m_d_h_m, "Date(y/m/d/h/m/s)"},
    {"txt_color_pattern", txt_color_pattern, "Color/Pattern"},
    {"txt_creation_date_y_m_d_h", txt_creation_date_y_m_d_h, "Creation date (Y/M/D-H:M:S)"},
    {"txt_minimize", txt_minimize, "Minimize!"},
    {"txt_please_save_it_first", txt_please_save_it_first, "Please, save it first."},
    {"txt_start", txt_start, "Start"},
    {"txt_stop", txt_stop, "Stop"},
    {"txt_ignore", txt_ignore, "Ignore"},
    {"txt_relative", txt_relative, "Relative"},
    {"txt_total", txt_total, "Total"},
    {"txt_position", txt_position, "Position"},
    {"txt_cut", txt_cut, "Cut"},
    {"txt_reused", txt_reused, "Reused"},
    {"txt_error_loading_file", txt_error_loading_file, "Error loading file."},
    {"txt_diagrams", txt_diagrams, "Diagrams"},
    {"txt_copy", txt_copy, "Copy"},
    {"txt_number", txt_number, "Number"},
    {"txt_paste", txt_paste, "Paste"},
    {"txt_the_optimization_was_not_performed", txt_the_optimization_was_not_performed,
     "The optimization was not performed! Currently, there is no such material in the stock! "
     "Pieces can be cut from sheets of the same material. Change some materials from the "
     "corresponding column!"},
    {"txt_specify_if_the_piece_can_be", txt_specify_if_the_piece_can_be,
     "Specify if the piece can be rotated or not. If not, it is placed in the same way as it was "
     "introduced (the length of the piece parallel with the length of the sheet),"},
    {"txt_this_will_restore_all_parameters_to", txt_this_will_restore_all_parameters_to,
     "This will restore all parameters to their default values. All your settings will be lost. "
     "Are you sure you want to do this?"},
    {"txt_to_change_click_inside_a_cell", txt_to_change_click_inside_a_cell,
     "To change, click inside a cell or press 0, 1, or 2."},
    {"txt_size_of_sheet_2", txt_size_of_sheet_2, "Size of sheet"},
    {"txt_save_the_current_image_2", txt_save_the_current_image_2, "Save the current image"},
    {"txt_preview_2", txt_preview_2, "Preview"},
};

// Fills first, so the test depends neither on another test having run nor on scribbles one left
// behind. EXPECT_STREQ compares up to each NUL, so a wrong blank, like the two blanks kept in the
// grinding text, or a lost escape, as in the single backslash of c:\temp, fails under the buffer's
// name.
TEST(EnglishTexts, BuffersHoldTheEnglishTexts) {
  fill_ui_texts_english();
  for (const auto& c : kEnglish) {
    SCOPED_TRACE(c.name);
    // c.text is the buffer itself, so this reads what the fill just wrote; catalogue texts absent
    // from kEnglish get only the termination checks of the tests below.
    EXPECT_STREQ(c.text, c.english);
  }
}

// The expected string joins the literal with the macro at compile time, so
// TARNWELL_MAKER_CONTACT_ADDRESS must expand to a string literal for this to build.
TEST(EnglishTexts, ContactTextNamesTheMakersAddress) {
  fill_ui_texts_english();
  EXPECT_STREQ(txt_please_contact_us, "Please contact us at " TARNWELL_MAKER_CONTACT_ADDRESS);
  // Both sides of the comparison above come from the same macro, so it cannot catch a wrong
  // address; this check at least demands an '@' in the filled text.
  EXPECT_NE(std::strchr(txt_please_contact_us, '@'), nullptr);
}

// Fills every byte of every buffer, so that a text written without its NUL or not
// written at all shows.
void scribble_over_catalogue(char byte) {
  // memset writes exactly slot.capacity bytes, so each slot must record the real size of its
  // buffer, or this writes past it.
  for (const auto& slot : kAllUiTextSlots) std::memset(slot.text, byte, slot.capacity);
}

std::vector<std::string> catalogue_texts() {
  std::vector<std::string> texts;
  // strnlen stops at the capacity, so a buffer left without its NUL reads as capacity bytes of
  // scribble, which differs from any English text, instead of running past the buffer.
  for (const auto& slot : kAllUiTextSlots)
    texts.emplace_back(slot.text, strnlen(slot.text, slot.capacity));
  return texts;
}

// Scribbles '#' over every byte first, so each of the three failures below can only come from the
// fill: no NUL within capacity, a zero-length text, or a '#' still inside the text. This relies on
// no English text containing '#'.
TEST(EnglishTexts, EveryBufferGetsATerminatedText) {
  scribble_over_catalogue('#');
  fill_ui_texts_english();
  for (const auto& slot : kAllUiTextSlots) {
    SCOPED_TRACE(slot.name);
    // memchr searches only within the capacity, so a missing NUL yields null instead of a read
    // past the end. For txt_cut, 32 bytes holding "Cut", end lies 3 bytes past the start, and the
    // 28 '#' after the NUL stay in place and are ignored.
    const char* end = static_cast<const char*>(std::memchr(slot.text, '\0', slot.capacity));
    // ASSERT returns from the whole test, so the first unterminated buffer ends the loop and later
    // slots go unchecked; it must stop here because the two checks below measure from end.
    ASSERT_NE(end, nullptr) << "no terminating NUL inside the buffer";
    // An empty text fails too: every buffer must receive at least one character.
    EXPECT_GT(end - slot.text, 0) << "empty text";
    // Only the bytes before the NUL are searched, so scribble left in the unused tail of a buffer
    // is allowed.
    EXPECT_EQ(std::memchr(slot.text, '#', end - slot.text), nullptr) << "text left unwritten";
  }
}

// Takes the catalogue after one fill as the reference, then for each scribble byte overwrites
// every buffer and fills again; equality shows the fill writes each buffer whatever it held,
// rather than skipping ones that already look filled or empty.
TEST(EnglishTexts, SecondFillRestoresEnglishOverAnyContent) {
  fill_ui_texts_english();
  const std::vector<std::string> english = catalogue_texts();
  // '\0' makes every buffer an empty string, 'x' leaves every buffer full and without a NUL, and
  // '\xff' puts a byte above 127 in each.
  for (char byte : {'\0', 'x', '\xff'}) {
    // The cast makes the trace print the byte as a number, which is -1 for '\xff' where char is
    // signed.
    SCOPED_TRACE(static_cast<int>(byte));
    scribble_over_catalogue(byte);
    // Because catalogue_texts reads with strnlen, a buffer this fill skipped after the 'x'
    // scribble compares as capacity letters x and breaks the equality.
    fill_ui_texts_english();
    // EXPECT, not ASSERT, so all three bytes are tried even when one fails.
    EXPECT_EQ(catalogue_texts(), english);
  }
}

// Runs copy_ui_text on an 8-byte buffer pre-filled with '#': any '#' that changes after the copied
// NUL shows that it wrote beyond the terminator.
TEST(UiTextCopy, CopiesTheTextWithItsNulAndNothingMore) {
  char buffer[8];
  std::memset(buffer, '#', sizeof(buffer));
  // "abc" is 4 bytes with its NUL, so the last 4 bytes of the buffer must keep their '#'.
  copy_ui_text(buffer, "abc");
  // Both strings are built with an explicit length: the literal holds a NUL, and without the 8 the
  // expected string would stop at "abc" and the tail would go unchecked.
  EXPECT_EQ(std::string(buffer, sizeof(buffer)), std::string("abc\0####", 8));
  // "1234567" is 8 bytes with its NUL, exactly the buffer's size: the boundary case that
  // ui_text_fits accepts, with the NUL on the last byte.
  copy_ui_text(buffer, "1234567");
  // This second copy overwrites all the remaining '#' bytes, which the expected string, holding no
  // '#', confirms.
  EXPECT_EQ(std::string(buffer, sizeof(buffer)), std::string("1234567\0", 8));
}

}  // namespace
