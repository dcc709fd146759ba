// The main window as a new user meets it, maximised under a window manager on the
// screen the test is run on (CMake runs it at 1600 x 1000 and 1280 x 800): at the first
// start and at a start in each language, every column of the parts, stock, results and
// statistics grids is at least as wide as its header and its widest cell in the grid's
// own fonts, every header is as high as its text, the data side shows both grids whole
// and the parts header's buttons stand on one row. One process walks every language.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <string>

#include "dialogs/statistics_vorn_window.h"
#include "tests/app/program_fixture.h"
#include "tests/support/real_windows.h"
#include "texts/language_table.h"

namespace {
std::string utf8(const wxString& text) { return text.utf8_str().data(); }

wxSize text_size(wxGrid& grid, const wxFont& font, const wxString& text) {
  wxClientDC dc(&grid);
  dc.SetFont(font);
  return dc.GetMultiLineTextExtent(text);
}

// Every shown column against its header and cells; the cells of wrapped_column break
// over lines and are not measured.
void expect_whole_texts(wxGrid& grid, const char* what, int wrapped_column = -1) {
  SCOPED_TRACE(what);
  for (int column = 0; column < grid.GetNumberCols(); column++) {
    if (!grid.IsColShown(column)) continue;
    const int width = grid.GetColSize(column);
    const wxString header = grid.GetColLabelValue(column);
    const wxSize header_size = text_size(grid, grid.GetLabelFont(), header);
    EXPECT_LE(header_size.x, width) << "header \"" << utf8(header) << "\" is cut";
    EXPECT_LE(header_size.y, grid.GetColLabelSize()) << "header \"" << utf8(header) << "\" is cut";
    if (column == wrapped_column) continue;
    for (int row = 0; row < grid.GetNumberRows(); row++) {
      const wxString cell = grid.GetCellValue(row, column);
      if (cell.empty()) continue;
      EXPECT_LE(text_size(grid, grid.GetCellFont(row, column), cell).x, width)
          << "cell \"" << utf8(cell) << "\" under \"" << utf8(header) << "\" is cut";
    }
  }
}

// The grid's columns fit inside it, so none is hidden behind the side's edge.
void expect_every_column_shown(wxGrid& grid, const char* what) {
  int width = grid.GetRowLabelSize();
  for (int column = 0; column < grid.GetNumberCols(); column++) width += grid.GetColSize(column);
  EXPECT_LE(width, grid.GetClientSize().x) << what << ": not every column is shown";
}

class MainWindowLayout : public ProgramTest {
 protected:
  // Sizes that are longer than their column's header in most languages.
  void enter_data_and_start() {
    type_parts(
        {{"101 15/16", "12", "Stainless steel", "Bracket long"}, {"2500 3/16", "3", "Steel", "A"}});
    type_stock({{"6000", "5", "Stainless steel", "S"}, {"6000", "4", "Steel", "T"}});
    window().parts_grid->modified = false;
    click(window().start_button);
    window().parts_grid->modified = false;
  }

  void check_layout(const std::string& what) {
    SCOPED_TRACE(what);
    t_main_vorn_window& w = window();
    ASSERT_TRUE(w.IsMaximized());
    ASSERT_GT(w.results_grid->GetNumberRows(), 0) << "the run gave no results";
    expect_whole_texts(*w.parts_grid, "parts grid");
    expect_whole_texts(*w.stock_grid, "stock grid");
    expect_whole_texts(*w.results_grid, "results grid", the_interface_file.cuts_columns[1].Cuts);
    expect_every_column_shown(*w.parts_grid, "parts grid");
    expect_every_column_shown(*w.stock_grid, "stock grid");
    // The captions and check boxes whole.
    for (wxControl* control :
         {static_cast<wxControl*>(w.parts_caption), static_cast<wxControl*>(w.stock_caption),
          static_cast<wxControl*>(w.piece_label_check_box),
          static_cast<wxControl*>(w.group_identical_parts_check_box)}) {
      const wxSize need = control->GetBestSize();
      EXPECT_GE(control->GetSize().x, need.x) << utf8(control->GetLabel()) << " is cut";
    }
    const int row = w.new_parts_button->GetPosition().y;
    for (wxWindow* button : {w.load_parts_button, w.save_parts_button, w.save_parts_as_button,
                             w.print_parts_button, w.labels_button})
      EXPECT_EQ(button->GetPosition().y, row) << "the parts header's buttons wrap";

    // The statistics, looked at while they are shown: the dialog fills and fits its
    // grids as it is shown.
    bool looked = false;
    show_next_dialog_for_real([&looked](wxDialog* dialog) {
      auto* statistics = dynamic_cast<t_statistics_vorn_window*>(dialog);
      ASSERT_NE(statistics, nullptr);
      looked = true;
      for (int page = 0; page < k_statistics_page_count; page++)
        expect_whole_texts(
            *statistics->page_grid(page), "statistics page",
            page == k_statistics_cuts ? the_interface_file.cuts_columns[1].Cuts : -1);
    });
    click(w.statistics_button);
    EXPECT_TRUE(looked) << "the statistics were not shown";
  }

  void settle() { run_events_for(600); }
};

TEST_F(MainWindowLayout, EveryColumnAndHeaderIsWholeAtEveryStartInEveryLanguage) {
  ASSERT_TRUE(start());
  settle();
  enter_data_and_start();
  check_layout("first start");

  for (const t_language_filler& language : language_fillers) {
    the_interface_file.interface_settings.language = language.name;
    ASSERT_TRUE(close_program());
    ASSERT_TRUE(restart());
    // The settings are there: no language dialog took the answer start() had ready.
    t_dialog_answers::get().clear();
    settle();
    enter_data_and_start();
    check_layout(std::string("a start in ") + language.name);
  }
}
}  // namespace
