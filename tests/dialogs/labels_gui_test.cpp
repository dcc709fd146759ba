// The adhesive labels dialog and printout on a real toolkit: what the dialog loads,
// checks and stores, how it ends, and the pages the printout draws on a memory DC (and an
// SVG DC, which keeps every text as written). Nothing reaches a printer.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "data/interface_file.h"
#include "data/the_interface_file.h"
#include "dialogs/font_button.h"
#include "dialogs/labels_printout.h"
#include "dialogs/labels_window.h"
#include "dialogs/message_box.h"
#include "tests/dialogs/modal_run.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "texts/ui_texts.h"

namespace {
const char kSans[] = "DejaVu Sans";
const char kSerif[] = "DejaVu Serif";

struct t_message {
  std::string text;
  std::string title;
};
// Collects every message the dialog code shows through record_message, in order. SetUp and each
// validation case clear it.
std::vector<t_message> g_messages;

// Stands in for the message box: it keeps the text and title decoded from UTF-8 and answers wxOK
// without showing anything. The third argument is ignored.
int record_message(const char* text_utf8, const char* title_utf8, long) {
  const wxString text = wxString::FromUTF8(text_utf8), title = wxString::FromUTF8(title_utf8);
  g_messages.push_back({text.ToStdString(), title.ToStdString()});
  return wxOK;
}

// Builds a parts list from length and quantity pairs with labels L0, L1, and so on. The new[]
// array is handed to set_items.
t_parts make_parts(const std::vector<std::pair<int, int>>& length_and_quantity) {
  t_parts parts;
  t_part* items = new t_part[length_and_quantity.size()];
  for (size_t i = 0; i < length_and_quantity.size(); i++) {
    items[i].length = t_fraction(length_and_quantity[i].first);
    items[i].quantity = length_and_quantity[i].second;
    items[i].label = ("L" + std::to_string(i)).c_str();
  }
  parts.set_items(items, static_cast<int32_t>(length_and_quantity.size()));
  return parts;
}

// A record unlike the defaults in every field the dialog shows.
t_label_print_settings shown_record() {
  t_label_print_settings s;
  s.font.set_name(kSerif);
  s.font.size = 15;
  s.font.bold = true;
  s.num_rows = 7;
  s.num_cols = 4;
  s.label_margin_percent = 2.5;
  s.paper_top_margin_percent = 3;
  s.paper_left_margin_percent = 4;
  s.paper_bottom_margin_percent = 5;
  s.paper_right_margin_percent = 6.25;
  s.show_label = false;
  s.show_date = true;
  s.show_material = false;
  s.show_custom_text1 = true;
  s.text1 = "Küche 3";
  return s;
}

class AdhesiveLabelsWindow : public testing::Test {
 protected:
  wxFrame* frame = nullptr;
  t_adhesive_labels_window* dialog = nullptr;
  // This member is built before SetUp runs, so each test starts with a decimal point as the
  // separator.
  t_numeric_locale_guard point_locale{"C"};

  void SetUp() override {
    t_dialog_answers::get().clear();
    g_messages.clear();
    // Routing message boxes to record_message lets the tests read validation messages. TearDown
    // sets it back to null.
    set_message_box_function(record_message);
    fill_ui_texts_english();
    // The dialog's font button starts from the drawing font in the program's interface settings,
    // so that font is set before the dialog is built.
    the_interface_file.interface_settings.font.set_name(kSans);
    the_interface_file.interface_settings.font.size = 11;
    frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell");
    dialog =
        new t_adhesive_labels_window(frame, "Adhesive labels", wxPoint(50, 50), wxSize(450, 340));
  }
  void TearDown() override {
    EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u);
    t_dialog_answers::get().clear();
    set_message_box_function(nullptr);
    frame->Destroy();
    pump_events();
  }

  // The margin fields in the order MarginCase lists them: label, bottom, top, left and right.
  wxTextCtrl* margin(int i) const {
    wxTextCtrl* const fields[] = {dialog->label_margin, dialog->bottom_margin, dialog->top_margin,
                                  dialog->left_margin, dialog->right_margin};
    return fields[i];
  }
};
}  // namespace

TEST_F(AdhesiveLabelsWindow, StartsWithTheDrawingFontAndFixedCaptions) {
  EXPECT_EQ(dialog->font_button->GetLabel(), "DejaVu Sans, 11");
  EXPECT_EQ(dialog->print_button->GetLabel(), "Print");
  EXPECT_EQ(dialog->preview_button->GetLabel(), "Preview");
  EXPECT_EQ(dialog->cancel_button->GetLabel(), "Cancel");
  EXPECT_EQ(dialog->rows->GetMin(), 1);
  EXPECT_EQ(dialog->rows->GetMax(), 100);
  EXPECT_EQ(dialog->columns->GetMax(), 100);
  EXPECT_TRUE(dialog->GetIcon().IsOk());
}

TEST_F(AdhesiveLabelsWindow, LoadsAndStoresEveryShownField) {
  const t_label_print_settings loaded = shown_record();
  dialog->load_settings(loaded);
  EXPECT_EQ(dialog->font_button->GetLabel(), "DejaVu Serif, 15");
  EXPECT_EQ(dialog->rows->GetValue(), 7);
  EXPECT_EQ(dialog->columns->GetValue(), 4);
  EXPECT_EQ(dialog->label_margin->GetValue(), "2.5");
  EXPECT_EQ(dialog->right_margin->GetValue(), "6.25");
  EXPECT_EQ(dialog->top_margin->GetValue(), "3");
  EXPECT_FALSE(dialog->label_box->GetValue());
  EXPECT_TRUE(dialog->date_box->GetValue());
  EXPECT_EQ(dialog->custom_text->GetValue(), wxString::FromUTF8("Küche 3"));

  // The fields the dialog does not show are set away from their defaults first. This shows which
  // of them a store overwrites and which it leaves alone.
  t_label_print_settings stored;  // defaults, then the fields nobody shows changed
  stored.show_size = false;
  stored.print_all_parts = false;
  stored.print_1d = true;
  stored.distance_between_rows = 77;
  stored.paper_top_margin = 9.5;
  stored.label_margin = 8.5;
  stored.show_company = false;
  stored.show_edge_band = false;
  dialog->store_settings(stored);
  EXPECT_STREQ(stored.font.face(), kSerif);
  EXPECT_EQ(stored.font.size, 15);
  EXPECT_TRUE(stored.font.bold);
  EXPECT_EQ(stored.num_rows, 7);
  EXPECT_EQ(stored.num_cols, 4);
  EXPECT_EQ(stored.label_margin_percent, 2.5);
  EXPECT_EQ(stored.paper_top_margin_percent, 3);
  EXPECT_EQ(stored.paper_left_margin_percent, 4);
  EXPECT_EQ(stored.paper_bottom_margin_percent, 5);
  EXPECT_EQ(stored.paper_right_margin_percent, 6.25);
  EXPECT_FALSE(stored.show_label);
  EXPECT_TRUE(stored.show_date);
  EXPECT_FALSE(stored.show_material);
  EXPECT_TRUE(stored.show_custom_text1);
  EXPECT_STREQ(stored.text1.c_str(), "Küche 3");
  // Always set by a store, whatever the record held:
  EXPECT_TRUE(stored.show_size);
  EXPECT_TRUE(stored.print_all_parts);
  // Left alone:
  EXPECT_TRUE(stored.print_1d);
  EXPECT_EQ(stored.distance_between_rows, 77);
  EXPECT_EQ(stored.paper_top_margin, 9.5);
  EXPECT_EQ(stored.label_margin, 8.5);
  EXPECT_FALSE(stored.show_company);
  EXPECT_FALSE(stored.show_edge_band);
}

// Fields are checked in the label, bottom, top, left, right order. An empty label margin becomes
// "0" and any other empty margin becomes "1". A valid number keeps its text as typed. The first
// bad field shows one "Invalid number" error and ends the check.
TEST_F(AdhesiveLabelsWindow, ValidatesTheMarginsInOrderAndStopsAtTheFirstBadOne) {
  struct MarginCase {
    const char* what;
    const char* fields[5];  // label, bottom, top, left, right
    bool valid;
    const char* after[5];  // the texts once validated
  };
  // In the first case, "", "2", "", "3", "4" becomes "0", "2", "1", "3", "4": the empty label gets
  // 0 and the empty top gets 1.
  const MarginCase cases[] = {
      {"empty label and top margins", {"", "2", "", "3", "4"}, true, {"0", "2", "1", "3", "4"}},
      {"every margin empty", {"", "", "", "", ""}, true, {"0", "1", "1", "1", "1"}},
      {"zero", {"0", "0", "0", "0", "0"}, true, {"0", "0", "0", "0", "0"}},
      {"a decimal point",
       {"0.5", "2.5", "1e1", " 3", "+4"},
       true,
       {"0.5", "2.5", "1e1", " 3", "+4"}},
      // The first bad field ends the check: the later ones are not even rewritten.
      {"a negative label margin", {"-0.5", "abc", "", "", ""}, false, {"-0.5", "abc", "", "", ""}},
      {"a decimal comma", {"1", "1", "2,5", "", ""}, false, {"1", "1", "2,5", "", ""}},
      {"a trailing blank", {"1", "1", "1", "2 ", ""}, false, {"1", "1", "1", "2 ", ""}},
      {"not a number", {"1", "1", "1", "1", "nan"}, false, {"1", "1", "1", "1", "nan"}},
      {"infinite", {"1", "inf", "1", "1", "1"}, false, {"1", "inf", "1", "1", "1"}},
      // interface.xml keeps six decimals: 1e-7 would come back as 0.
      {"finer than the settings file keeps",
       {"1", "1", "1e-7", "1", "1"},
       false,
       {"1", "1", "1e-7", "1", "1"}},
      {"six decimals", {"0.000001", "1", "1", "1", "1"}, true, {"0.000001", "1", "1", "1", "1"}},
  };
  for (const MarginCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages are cleared for each case, so the single-message check counts only this case.
    g_messages.clear();
    // ChangeValue sets the text without sending a text event.
    for (int i = 0; i < 5; i++) margin(i)->ChangeValue(c.fields[i]);
    EXPECT_EQ(dialog->validate(), c.valid);
    for (int i = 0; i < 5; i++) EXPECT_EQ(margin(i)->GetValue(), c.after[i]) << i;
    if (c.valid) {
      EXPECT_TRUE(g_messages.empty());
    } else {
      ASSERT_EQ(g_messages.size(), 1u);
      EXPECT_EQ(g_messages[0].text, "Invalid number");
      EXPECT_EQ(g_messages[0].title, "Error");
    }
  }
}

// Under a decimal comma locale, "2,5" is accepted and stored as 2.5, and loading writes it back
// with the comma.
TEST_F(AdhesiveLabelsWindow, DecimalCommaFollowsTheLocaleInForce) {
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  for (int i = 0; i < 5; i++) margin(i)->ChangeValue("1");
  dialog->top_margin->ChangeValue("2,5");
  EXPECT_TRUE(dialog->validate());
  t_label_print_settings stored;
  dialog->store_settings(stored);
  EXPECT_EQ(stored.paper_top_margin_percent, 2.5);
  dialog->load_settings(stored);
  EXPECT_EQ(dialog->top_margin->GetValue(), "2,5");
}

TEST_F(AdhesiveLabelsWindow, PrintAndPreviewStoreTheSettingsCancelDoesNot) {
  // One way to end the dialog: what the user does, the value edit_settings must return, and
  // whether the record must change.
  struct EndCase {
    const char* what;
    std::function<void(t_adhesive_labels_window*)> user;
    int result;
    bool stored;
  };
  const EndCase cases[] = {
      {"Print", [](t_adhesive_labels_window* d) { click(d->print_button); }, kLabelsPrint, true},
      {"Preview", [](t_adhesive_labels_window* d) { click(d->preview_button); }, kLabelsPreview,
       true},
      {"Cancel", [](t_adhesive_labels_window* d) { click(d->cancel_button); }, wxID_CANCEL, false},
      {"the close box", [](t_adhesive_labels_window* d) { d->Close(); }, wxID_CANCEL, false},
      {"a bad margin keeps it open",
       [](t_adhesive_labels_window* d) {
         d->top_margin->ChangeValue("-1");
         click(d->print_button);
       },
       kStillOpen, false},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    t_label_print_settings record = shown_record();
    record.show_size = false;
    int result = 0;
    wxString count, title;
    // The pushed answer returns wxID_NONE. The user's actions come from the CallAfter call, which
    // runs while edit_settings shows the dialog.
    t_dialog_answers::get().push_answer([](wxDialog*) { return wxID_NONE; });
    dialog->CallAfter([&] {
      // The count and the title are read first, so they show what edit_settings put in place
      // before the user acts.
      count = dialog->count_display->GetLabel();
      title = dialog->GetTitle();
      // The user changes things before ending the dialog.
      dialog->rows->SetValue(2);
      dialog->font_button->show_font(
          wxFont(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, kSans));
      dialog->label_margin->ChangeValue("");
      c.user(dialog);
      // If the user's action left the dialog open, it is ended with kStillOpen so that
      // edit_settings returns and the case can check that value.
      if (dialog->IsModal()) dialog->EndModal(kStillOpen);
    });
    // 8 is the number of pieces the dialog shows in its count.
    result = dialog->edit_settings(record, 8);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(count, "8");
    EXPECT_EQ(title, "Adhesive labels");
    if (c.stored) {
      EXPECT_EQ(record.num_rows, 2);
      EXPECT_EQ(record.font.size, 20);
      // The label margin emptied by the user is validated to "0" and stored as 0. Storing also
      // sets show_size.
      EXPECT_EQ(record.label_margin_percent, 0);
      EXPECT_TRUE(record.show_size);
    } else {
      // Without a store the record keeps shown_record's values and the show_size set to false
      // above.
      EXPECT_EQ(record.num_rows, 7);
      EXPECT_EQ(record.font.size, 15);
      EXPECT_STREQ(record.font.face(), kSerif);
      EXPECT_EQ(record.label_margin_percent, 2.5);
      EXPECT_FALSE(record.show_size);
    }
  }
}

TEST_F(AdhesiveLabelsWindow, ShowsTheCatalogueTextsWhenShown) {
  std::vector<wxString> shown;
  // The catalogue texts of the captions, check boxes and groups are read while the dialog is
  // modal, then the dialog is closed.
  run_modal(dialog, [&] {
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             dialog->count_caption, dialog->rows_caption, dialog->columns_caption,
             dialog->contents_group, dialog->label_box, dialog->date_box, dialog->material_box,
             dialog->custom_text_box, dialog->label_margin_caption, dialog->paper_group,
             dialog->top_caption, dialog->left_caption, dialog->bottom_caption,
             dialog->right_caption})
      shown.push_back(w->GetLabel());
    dialog->Close();
  });
  const std::vector<wxString> expected = {"Number of pieces: ",
                                          "Rows",
                                          "Columns",
                                          "What should I print",
                                          "Label",
                                          "Current Date",
                                          "Material",
                                          "Custom message",
                                          "Margins of the label (%)",
                                          "Margins for paper (%)",
                                          "Top",
                                          "Left",
                                          "Bottom",
                                          "Right"};
  EXPECT_EQ(shown, expected);
}

TEST_F(AdhesiveLabelsWindow, TheLabelsCommandCountsEveryPieceOrSaysTheDataAreEmpty) {
  t_adhesive_labels_window* made = nullptr;
  t_label_print_settings record;
  // No parts, or only quantities of 0 or less: the box, and no dialog.
  for (const t_parts& parts : {make_parts({}), make_parts({{10, 0}, {20, -4}})}) {
    g_messages.clear();
    EXPECT_EQ(choose_adhesive_labels(frame, &made, parts, record), wxID_CANCEL);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].text, "The data are empty!");
    EXPECT_EQ(g_messages[0].title, "Info");
    EXPECT_EQ(made, nullptr);
  }
  // Parts whose "Use it" is cleared still count.
  t_parts parts = make_parts({{10, 2}, {20, 5}, {30, 1}});
  // With use_it cleared on every row the count is still 2 + 5 + 1 = 8.
  for (int i = 0; i < parts.count; i++) parts.items[i].use_it = 0;
  wxString count;
  t_dialog_answers::get().push_answer([&](wxDialog* shown) {
    auto* labels = dynamic_cast<t_adhesive_labels_window*>(shown);
    EXPECT_NE(labels, nullptr);
    if (labels) count = labels->count_display->GetLabel();
    return wxID_CANCEL;
  });
  EXPECT_EQ(choose_adhesive_labels(frame, &made, parts, record), wxID_CANCEL);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(count, "8");
  EXPECT_EQ(made->GetParent(), frame);
  t_adhesive_labels_window* first = made;
  // The second command gets a bare cancel and reuses the window kept through made instead of
  // building a new one.
  t_dialog_answers::get().push_answer(wxID_CANCEL);
  choose_adhesive_labels(frame, &made, parts, record);
  EXPECT_EQ(made, first);  // kept for later commands
}

namespace {
const int kPageWidth = 600;
const int kPageHeight = 800;

// Eight rows, three columns and no margins make every label cell exactly the page width divided by
// 3 by the page height divided by 8, which is what inked_cells assumes. Only the size is shown, so
// each label draws only its length.
class AdhesiveLabelsPrintout : public testing::Test {
 protected:
  t_interface_file file;
  void SetUp() override {
    t_label_print_settings& labels = file.demand_labels;
    labels.num_rows = 8;
    labels.num_cols = 3;
    labels.paper_top_margin_percent = labels.paper_left_margin_percent = 0;
    labels.paper_bottom_margin_percent = labels.paper_right_margin_percent = 0;
    labels.label_margin_percent = 0;
    labels.show_label = labels.show_material = labels.show_date = false;
    labels.show_custom_text1 = false;
    labels.font.set_name(kSans);
    labels.font.size = 10;
  }
};

// A 24-bit bitmap cleared to white and released from its DC, so it can be drawn on again.
wxBitmap white_page() {
  wxBitmap bitmap(kPageWidth, kPageHeight, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// Which of the 8 x 3 cells of a page hold ink, row by row ('#' ink, '.' blank).
std::string inked_cells(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  const int cw = kPageWidth / 3, ch = kPageHeight / 8;
  std::string cells;
  for (int r = 0; r < 8; r++) {
    for (int c = 0; c < 3; c++) {
      bool ink = false;
      for (int y = r * ch; y < (r + 1) * ch && !ink; y++)
        for (int x = c * cw; x < (c + 1) * cw && !ink; x++) ink = image.GetRed(x, y) < 200;
      cells += ink ? '#' : '.';
    }
    cells += '/';
  }
  return cells;
}

// Prints one page on a white bitmap in black text and returns its cell map. The DC is detached
// from the printout before the bitmap is released.
std::string render_cells(t_printout_adhesive_labels& printout, int page) {
  wxBitmap page_bitmap = white_page();
  wxMemoryDC dc(page_bitmap);
  dc.SetTextForeground(*wxBLACK);
  printout.SetDC(&dc);
  EXPECT_TRUE(printout.OnPrintPage(page));
  printout.SetDC(nullptr);
  dc.SelectObject(wxNullBitmap);
  return inked_cells(page_bitmap);
}

// The texts drawn on a page, from an SVG DC of the given resolution.
std::vector<std::string> render_texts(t_printout_adhesive_labels& printout, int page, int dpi,
                                      int* point_size = nullptr) {
  t_temp_dir dir;
  const std::string path = dir.file("labels.svg");
  {
    wxSVGFileDC dc(path, kPageWidth, kPageHeight, dpi);
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.OnPrintPage(page));
    // The point size is read from the DC after the page is drawn, so it is the font the printout
    // set.
    if (point_size) *point_size = dc.GetFont().GetPointSize();
    printout.SetDC(nullptr);
  }
  const std::string svg = read_file_bytes(path);
  std::vector<std::string> texts;
  // Takes the character content of each text element. A text holding markup characters would come
  // back in its escaped form.
  const std::regex element("<text[^>]*>([^<]*)</text>");
  for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it)
    texts.push_back((*it)[1].str());
  return texts;
}
}  // namespace

TEST_F(AdhesiveLabelsPrintout, PagesFollowTheLabelCount) {
  struct PagesCase {
    int labels;
    int pages;
  };
  // 24 labels fill one page, so 25 and 48 need 2 pages and 49 needs 3. With 0 labels there are no
  // pages, and page 0 itself does not count.
  const PagesCase cases[] = {{24, 1}, {25, 2}, {48, 2}, {49, 3}, {1, 1}, {0, 0}};
  for (const PagesCase& c : cases) {
    SCOPED_TRACE(c.labels);
    t_printout_adhesive_labels printout(make_parts({{100, c.labels}}), &file, "Adhesive labels",
                                        96);
    EXPECT_EQ(printout.label_count, c.labels);
    EXPECT_EQ(printout.page_count, c.pages);
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_EQ(printout.HasPage(1), c.pages >= 1);
    EXPECT_EQ(printout.HasPage(c.pages), c.pages >= 1);
    EXPECT_FALSE(printout.HasPage(c.pages + 1));
    // GetPageInfo reports from 1 up to the page count, so max and to are 0 when there are no
    // labels.
    int min = -1, max = -1, from = -1, to = -1;
    printout.GetPageInfo(&min, &max, &from, &to);
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, c.pages);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, c.pages);
    EXPECT_EQ(printout.GetTitle(), "Adhesive labels");
  }
}

TEST_F(AdhesiveLabelsPrintout, DrawsEachLabelInItsCellOnAMemoryDC) {
  t_printout_adhesive_labels printout(make_parts({{100, 25}}), &file, "Adhesive labels", 96);
  // With 25 labels, page 1 fills all 24 cells and page 2 holds the last label in its first cell.
  EXPECT_EQ(render_cells(printout, 1), "###/###/###/###/###/###/###/###/");
  EXPECT_EQ(render_cells(printout, 2), "#../.../.../.../.../.../.../.../");

  t_printout_adhesive_labels two_parts(make_parts({{100, 24}, {250, 10}}), &file, "x", 96);
  // With 24 + 10 = 34 labels, page 2 holds 10: three full rows and the first cell of the fourth
  // row.
  EXPECT_EQ(render_cells(two_parts, 2), "###/###/###/#../.../.../.../.../");
}

TEST_F(AdhesiveLabelsPrintout, WithoutADeviceContextNothingIsDrawn) {
  t_printout_adhesive_labels printout(make_parts({{100, 3}}), &file, "x", 96);
  // Without a DC, OnPrintPage returns false.
  printout.SetDC(nullptr);
  EXPECT_FALSE(printout.OnPrintPage(1));
}

TEST_F(AdhesiveLabelsPrintout, FontScalesFromTheScreenToTheDevice) {
  t_printout_adhesive_labels printout(make_parts({{100, 1}}), &file, "x", 96);
  int points = 0;
  render_texts(printout, 1, 192, &points);
  // The printout's resolution is 96 in each case, so a 192 dpi device doubles the 10-point font to
  // 20.
  EXPECT_EQ(points, 20);  // 10 points at twice the screen's resolution
  render_texts(printout, 1, 96, &points);
  EXPECT_EQ(points, 10);
}

TEST_F(AdhesiveLabelsPrintout, KeepsItsOwnCopyOfThePartsAndSettings) {
  t_parts* parts = new t_parts(make_parts({{100, 2}, {250, 1}}));
  file.demand_labels.show_custom_text1 = true;
  file.demand_labels.text1 = "Job 7";
  // The parts are deleted and the settings changed after construction. The page still shows all
  // three labels with "Job 7", each as its length followed by the custom text, and one page, so
  // the printout kept its own copies.
  t_printout_adhesive_labels printout(*parts, &file, "x", 96);
  // A new run or Labels command rebuilds the list and edits the settings meanwhile.
  delete parts;
  file.demand_labels.num_rows = 1;
  file.demand_labels.num_cols = 1;
  file.demand_labels.text1 = "changed";
  EXPECT_EQ(printout.page_count, 1);
  const std::vector<std::string> expected = {"100", "Job 7", "100", "Job 7", "250", "Job 7"};
  EXPECT_EQ(render_texts(printout, 1, 96), expected);
}

TEST_F(AdhesiveLabelsPrintout, TheDateIsTheLocalesDate) {
  const wxDateTime day(13, wxDateTime::Sep, 2021, 14, 5, 9);
  // format_date formats a date the same way as the locale's "%x" format.
  EXPECT_EQ(t_printout_adhesive_labels::format_date(day), day.Format("%x", wxDateTime::Local));
  file.demand_labels.show_date = true;
  t_printout_adhesive_labels printout(make_parts({{100, 1}}), &file, "x", 96);
  const std::vector<std::string> texts = render_texts(printout, 1, 96);
  // With only the size and the date shown, a single label draws two texts: the length and then
  // today's date.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], t_printout_adhesive_labels::format_date(wxDateTime::Now()).ToStdString());
}
