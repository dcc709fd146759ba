// The statistics tables built from the project without a window: columns from the layout,
// fields at the positions of the column tables, the Misc sums and the running time, and a
// real run of the linear sample whose totals must agree with its result bars.
#include "dialogs/statistics_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "data/interface_file.h"
#include "data/interface_layout.h"
#include "data/results_linear.h"
#include "runs/project.h"
#include "tests/dialogs/statistics_fixture.h"
#include "tests/support/locale_guard.h"
#include "texts/ui_texts.h"

namespace {
// Progress callback that ignores every call, so the optimiser can run in this test with no window
// to update.
void no_progress() {}

// Each test gets a fresh interface file and layout, set to English texts, the default layout and
// the default column tables, so no test sees another test's edits to widths or column positions.
class StatisticsPages : public testing::Test {
 protected:
  t_interface_file file;
  t_interface_layout layout;

  void SetUp() override {
    set_language("English");
    // The layout is attached before the defaults are set, so the defaults fill this fixture's
    // layout; the test on column counts also checks a file that has no layout attached.
    file.interface_layout = &layout;
    set_default_layout(file);
    set_default_columns(file);
  }

  // Builds one page into a new table, so no rows or labels carry over between calls; the fixture's
  // file provides column positions, widths and display settings.
  t_statistics_table build(const t_project& project, int page) {
    t_statistics_table table;
    build_statistics_table(table, page, project, file);
    return table;
  }

  // The Misc value of a row, found by its label.
  static std::string misc_value(const t_statistics_table& misc, const char* label) {
    // Linear search by exact label text; if two rows had the same label, the first one would be
    // returned.
    for (int r = 0; r < misc.row_count(); ++r)
      if (misc.row_labels[r] == label) return misc.cell(r, 0);
    // Non-fatal failure, so the test goes on; the empty string it returns also makes the caller's
    // comparison fail, with both messages shown.
    ADD_FAILURE() << "no Misc row " << label;
    return std::string();
  }
};

// Formats a size into a fixed buffer; the Misc cells must equal this text character for character,
// so the sample run's totals are compared in the same notation, fractions included.
std::string text_of(const t_fraction& size) {
  char buffer[k_fraction_text_size];
  size.write_text(buffer, sizeof buffer);
  return buffer;
}

TEST_F(StatisticsPages, ColumnsComeFromTheLayoutOrTheStartUpCounts) {
  // Column counts for each page, in page order: Misc has only its single Value column, Materials
  // has seven.
  const int expected[k_statistics_page_count] = {4, 6, 5, 3, 3, 7, 1};
  // With no layout the counts must still match, so they cannot depend on a layout being attached.
  t_interface_file bare;  // no layout attached
  set_default_columns(bare);
  t_project project;
  for (int page = 0; page < k_statistics_page_count; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(statistics_column_count(file, page), expected[page]);
    EXPECT_EQ(statistics_column_count(bare, page), expected[page]);
    EXPECT_EQ(build(project, page).column_count(), expected[page]);
  }
  // Widths[0] is the row-label width, so setting widths[2] to 0 shuts grid column 1; that is the 0
  // in second place below, between default widths of 65 and the wide pattern column of 500.
  layout.CutsColsWidth1D.widths[2] = 0;  // entry i + 1 is column i
  EXPECT_EQ(build(project, k_statistics_cuts).column_widths,
            (std::vector<int>{65, 0, 65, 65, 500}));
}

TEST_F(StatisticsPages, LabelsAndCellsFollowTheColumnTables) {
  t_project project;
  fill_statistics_fixture(project);
  // A column table gives each field its grid position, and -1 hides that field: here Label goes to
  // 0 and Length to 3, Material keeps its default position 2, and nothing is placed at 1.
  t_parts_columns& parts = file.parts_columns[0];
  parts.Label = 0;
  parts.Length = 3;
  parts.Quantity = -1;  // not shown
  const t_statistics_table table = build(project, k_statistics_utilized_parts);
  EXPECT_EQ(table.column_labels, (std::vector<std::string>{"Label", "", "Material", "Length"}));
  EXPECT_EQ(table.cell(1, 0), "B");
  // Column 1 has no field, so both its label and its cells are empty strings.
  EXPECT_EQ(table.cell(1, 1), "");
  EXPECT_EQ(table.cell(1, 3), "3960 1/2");

  // The stock table's "Use it" column (6) lies beyond the six grid columns.
  const t_statistics_table stock = build(project, k_statistics_utilized_stock);
  // Only six labels: the grid has six columns, so a field placed at position 6 gets no column.
  EXPECT_EQ(stock.column_labels, (std::vector<std::string>{"Length", "Quantity", "Material",
                                                           "Label", "Price", "Priority"}));
}

TEST_F(StatisticsPages, PagesOfTheFixtureRun) {
  t_project project;
  fill_statistics_fixture(project);
  // Ungrouped, with labels shown, the pattern lists each piece with its label, "(2940 A)+(2940
  // A)"; the window test groups the same bar and hides labels, giving "2 x 2940".
  file.interface_settings.show_info_1d.group_identical_parts_1d = false;
  file.interface_settings.show_info_1d.show_part_label_1d = true;
  const t_statistics_table cuts = build(project, k_statistics_cuts);
  ASSERT_EQ(cuts.row_count(), 3);
  EXPECT_EQ(cuts.row_labels, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(cuts.cell(0, 4), "(2940 A)+(2940 A)");
  EXPECT_EQ(cuts.cell(2, 4), "1500 1/4");

  const t_statistics_table misc = build(project, k_statistics_misc);
  EXPECT_EQ(misc.column_labels, std::vector<std::string>{"Value"});
  // The seven Misc rows come in a fixed order; the empty-results test depends on it when it reads
  // the running time at index 6.
  EXPECT_EQ(misc.row_labels,
            (std::vector<std::string>{"Total used length", "All reused waste",
                                      "All discarded scrap", "Size of used bars", "Price",
                                      "Number of utilized parts", "Running time"}));
  // Sizes added exactly: 21600 1/2 + 3000 1/2 is a whole number.
  EXPECT_EQ(misc_value(misc, "Total used length"), "24601");
  // The reused waste total keeps its half as a fraction rather than turning into a decimal.
  EXPECT_EQ(misc_value(misc, "All reused waste"), "3359 1/2");
}

TEST_F(StatisticsPages, EmptyResultsShowZeroSumsAndTheRunningTime) {
  // The running time shown is linear_seconds plus true_shape_seconds: 0.125 + 0.125 gives "0.25s",
  // and twelve million seconds print in exponent form as "1.2e+07s".
  struct Case {
    double linear_seconds;
    double true_shape_seconds;
    const char* shown;
  };
  const Case cases[] = {
      {0, 0, "0s"},
      {0.125, 0.125, "0.25s"},
      {12000000, 0, "1.2e+07s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    t_project project;
    project.linear_seconds = c.linear_seconds;
    project.true_shape_seconds = c.true_shape_seconds;
    // Every page before Misc has no rows when there are no results.
    for (int page = 0; page < k_statistics_misc; ++page)
      EXPECT_EQ(build(project, page).row_count(), 0);
    const t_statistics_table misc = build(project, k_statistics_misc);
    // Misc always keeps its seven rows: six sums that read "0", then the running time.
    ASSERT_EQ(misc.row_count(), 7);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(misc.cell(r, 0), "0") << r;
    EXPECT_EQ(misc.cell(6, 0), c.shown);
  }
}

TEST_F(StatisticsPages, NumbersFollowTheNumericLocaleInForce) {
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  // If the comma locale cannot be set, stop here rather than compare separators the locale never
  // produced.
  ASSERT_TRUE(locale.ok());
  t_project project;
  fill_statistics_fixture(project);
  // Decimal values such as prices use the locale's separator; the same fixture gives "8.95" and
  // "0.25s" under the C locale.
  EXPECT_EQ(build(project, k_statistics_utilized_stock).cell(1, 4), "1,25");
  EXPECT_EQ(build(project, k_statistics_materials).cell(0, 5), "8,75");
  const t_statistics_table misc = build(project, k_statistics_misc);
  EXPECT_EQ(misc_value(misc, "Price"), "8,95");
  EXPECT_EQ(misc_value(misc, "Running time"), "0,25s");
}

// The linear sample optimised for real: Misc must restate the result bars.
TEST_F(StatisticsPages, SampleRunTotalsAgreeWithTheResultBars) {
  t_project project;
  project.load_sample_linear_project();
  // Code 0 means the optimisation succeeded; without at least one bar, the comparisons below would
  // only compare zeros.
  ASSERT_EQ(project.optimize(no_progress).code, 0);
  ASSERT_GT(project.bars->count, 0);
  // Results are collected after the run and before any table is built from them.
  project.collect_linear_results();

  t_fraction used(0);
  t_fraction length(0);
  int pieces = 0;
  int bars = 0;
  // Each node is one cutting pattern used bar.quantity times, so its lengths and pieces count once
  // per bar: a pattern of 2 pieces on 3 bars adds 6 pieces.
  for (t_list_node* node = project.bars->head; node; node = node->next) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    used += bar.utilized_length * bar.quantity;
    length += bar.length * bar.quantity;
    pieces += bar.num_pieces * bar.quantity;
    bars += bar.quantity;
  }
  const t_statistics_table misc = build(project, k_statistics_misc);
  EXPECT_EQ(misc_value(misc, "Total used length"), text_of(used));
  EXPECT_EQ(misc_value(misc, "Size of used bars"), text_of(length));
  EXPECT_EQ(misc_value(misc, "Number of utilized parts"), std::to_string(pieces));
  int demand = 0;
  for (int i = 0; i < project.parts->count; ++i) demand += project.parts->items[i].quantity;
  // The run must cut exactly the demanded quantity of every part, neither more nor less.
  EXPECT_EQ(pieces, demand);

  const t_statistics_table cuts = build(project, k_statistics_cuts);
  // The Cuts page has one row per pattern node, not one per physical bar.
  EXPECT_EQ(cuts.row_count(), project.bars->count);
  const t_statistics_table stock = build(project, k_statistics_utilized_stock);
  int stock_units = 0;
  // Column 1 of the stock page is Quantity, as the label check above shows; summed over the rows,
  // it gives the number of bars used.
  for (int r = 0; r < stock.row_count(); ++r) stock_units += std::stoi(stock.cell(r, 1));
  EXPECT_EQ(stock_units, bars);
  const t_statistics_table parts = build(project, k_statistics_utilized_parts);
  int part_units = 0;
  // Column 1 of the parts page holds each part's quantity under the default column table; summed,
  // it must equal the pieces counted from the bars.
  for (int r = 0; r < parts.row_count(); ++r) part_units += std::stoi(parts.cell(r, 1));
  EXPECT_EQ(part_units, pieces);
}
}  // namespace
