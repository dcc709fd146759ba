// Which labels a page of the adhesive-labels printout carries and where their lines go,
// worked out without a device context.
#include "dialogs/labels_printout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {
// One part as the tests state it; make_parts turns each row into a t_part, and the length becomes
// a whole t_fraction.
struct PartRow {
  int length;
  int quantity;
  const char* label;
  const char* material;
};

// Fills a heap array with one t_part per row and passes it to set_items with the row count, so an
// empty vector gives a list of zero parts.
t_parts make_parts(const std::vector<PartRow>& rows) {
  t_parts parts;
  t_part* items = new t_part[rows.size()];
  for (size_t i = 0; i < rows.size(); i++) {
    items[i].length = t_fraction(rows[i].length);
    items[i].quantity = rows[i].quantity;
    items[i].label = rows[i].label;
    items[i].material = rows[i].material;
  }
  parts.set_items(items, static_cast<int32_t>(rows.size()));
  return parts;
}

// Only the size line, margins of 0, a page that divides evenly.
t_label_print_settings sizes_only(int rows, int cols) {
  t_label_print_settings settings;
  settings.num_rows = rows;
  settings.num_cols = cols;
  // All optional lines are off, so each label holds only its size line, which the tests read as
  // the part's length ("100", "250").
  settings.show_label = settings.show_material = settings.show_date = false;
  settings.show_custom_text1 = false;
  // With no margins, the cells split the page exactly: 300 by 800 in 3 columns and 8 rows gives
  // cells of 100 by 100.
  settings.paper_top_margin_percent = settings.paper_left_margin_percent = 0;
  settings.paper_bottom_margin_percent = settings.paper_right_margin_percent = 0;
  settings.label_margin_percent = 0;
  return settings;
}

const int kWidth = 300;   // 3 columns of 100
const int kHeight = 800;  // 8 rows of 100
// The height of one text line; the lines test expects each line of a label 10 below the one before
// it.
const int kLine = 10;

// Collects the drawn text of every line in order, so a label's whole content compares in one
// expectation.
std::vector<std::string> texts(const std::vector<t_label_line>& lines) {
  std::vector<std::string> out;
  for (const t_label_line& line : lines) out.push_back(line.text.ToStdString());
  return out;
}
}  // namespace

TEST(AdhesiveLabels, CountsOneLabelPerPieceOfEveryPart) {
  struct CountCase {
    const char* what;
    std::vector<PartRow> parts;
    int count;
  };
  // The counts add the quantities: 2 + 5 + 1 = 8. A negative quantity adds nothing instead of
  // subtracting, so -3 and 4 give 4. A total past INT_MAX stays at INT_MAX rather than wrapping.
  const CountCase cases[] = {
      {"2, 5 and 1", {{10, 2, "", ""}, {20, 5, "", ""}, {30, 1, "", ""}}, 8},
      {"none", {}, 0},
      {"a zero quantity", {{10, 0, "", ""}}, 0},
      {"a negative quantity counts as none", {{10, -3, "", ""}, {20, 4, "", ""}}, 4},
      {"more than an int holds", {{10, INT_MAX, "", ""}, {20, 5, "", ""}}, INT_MAX},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(count_adhesive_labels(make_parts(c.parts)), c.count);
  }
  // "Use it" and kind do not matter.
  t_parts parts = make_parts({{10, 3, "", ""}, {20, 2, "", ""}});
  // use_it, kind and width are changed here, yet the count stays 3 + 2 = 5.
  parts.items[0].use_it = 0;
  parts.items[1].kind = 2;
  parts.items[1].width = t_fraction(5);
  EXPECT_EQ(count_adhesive_labels(parts), 5);
}

TEST(AdhesiveLabels, PagesFillRowByRowAndTheLastTakesTheRest) {
  const t_label_print_settings settings = sizes_only(8, 3);
  struct PageCase {
    const char* what;
    std::vector<PartRow> parts;
    int page;
    int labels;  // on that page
  };
  // 8 rows of 3 give 24 labels a page, so 25 labels leave 1 for page 2. Pages count from 1, so
  // page 0 and any page past the last carry nothing.
  const PageCase cases[] = {
      {"24 labels, page 1", {{7, 24, "", ""}}, 1, 24},
      {"24 labels, page 2", {{7, 24, "", ""}}, 2, 0},
      {"25 labels, page 1", {{7, 25, "", ""}}, 1, 24},
      {"25 labels, page 2", {{7, 25, "", ""}}, 2, 1},
      {"page 0", {{7, 25, "", ""}}, 0, 0},
      {"page 3", {{7, 25, "", ""}}, 3, 0},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(
        layout_label_page(make_parts(c.parts), settings, c.page, kWidth, kHeight, kLine, "").size(),
        static_cast<size_t>(c.labels));
  }
  // The 25th label sits in the top left cell of page 2.
  const auto second =
      layout_label_page(make_parts({{7, 25, "", ""}}), settings, 2, kWidth, kHeight, kLine, "");
  // ASSERT stops the test here, so second[0] is never read from an empty result.
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].x, 0);
  EXPECT_EQ(second[0].y, 0);
}

TEST(AdhesiveLabels, PartsFollowOneAnotherAcrossPages) {
  // 24 labels of the first part fill page 1; the 10 of the second take four rows of page 2.
  const t_parts parts = make_parts({{100, 24, "", ""}, {0, 0, "", ""}, {250, 10, "", ""}});
  const t_label_print_settings settings = sizes_only(8, 3);
  const auto first = layout_label_page(parts, settings, 1, kWidth, kHeight, kLine, "");
  ASSERT_EQ(first.size(), 24u);
  for (const t_label_line& line : first) EXPECT_EQ(line.text, "100");
  const auto second = layout_label_page(parts, settings, 2, kWidth, kHeight, kLine, "");
  ASSERT_EQ(second.size(), 10u);
  for (size_t k = 0; k < second.size(); k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(second[k].text, "250");
    // Label k of page 2 sits in column k % 3 and row k / 3 of the 100 by 100 cells; for example, k
    // = 7 lands at x 100, y 200.
    EXPECT_EQ(second[k].x, static_cast<int>(k % 3) * 100);
    EXPECT_EQ(second[k].y, static_cast<int>(k / 3) * 100);
  }
}

TEST(AdhesiveLabels, ALabelsLinesGoOneBelowTheOther) {
  t_label_print_settings settings = sizes_only(8, 3);
  settings.show_label = true;
  settings.show_material = true;
  settings.show_date = true;
  settings.show_custom_text1 = true;
  settings.text1 = "Job 7";
  struct LinesCase {
    const char* what;
    PartRow part;
    std::vector<std::string> texts;
    std::vector<int> ys;
  };
  // The lines come in the order size, label, material, date, custom text, each kLine lower. The
  // date text is the last argument of layout_label_page.
  const LinesCase cases[] = {
      {"every line",
       {12, 1, "door", "oak"},
       {"12", "door", "oak", "13.09.2021", "Job 7"},
       {0, 10, 20, 30, 40}},
      // An empty label or material is not drawn, but the next line still moves down.
      {"empty label", {12, 1, "", "oak"}, {"12", "oak", "13.09.2021", "Job 7"}, {0, 20, 30, 40}},
      {"empty texts", {12, 1, "", ""}, {"12", "13.09.2021", "Job 7"}, {0, 30, 40}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto lines =
        layout_label_page(make_parts({c.part}), settings, 1, kWidth, kHeight, kLine, "13.09.2021");
    EXPECT_EQ(texts(lines), c.texts);
    std::vector<int> ys;
    for (const t_label_line& line : lines) ys.push_back(line.y);
    EXPECT_EQ(ys, c.ys);
  }
  // Flags off leave their lines out altogether; an empty custom text is not drawn.
  settings.show_label = settings.show_material = settings.show_date = false;
  settings.text1 = "";
  const auto bare = layout_label_page(make_parts({{12, 1, "door", "oak"}}), settings, 1, kWidth,
                                      kHeight, kLine, "13.09.2021");
  // Only the size line remains, because the three flags are off and the custom text is empty.
  EXPECT_EQ(texts(bare), std::vector<std::string>{"12"});
}

TEST(AdhesiveLabels, MarginsArePercentagesOfThePage) {
  t_label_print_settings settings = sizes_only(8, 3);
  settings.paper_top_margin_percent = 1;     // 20 of 2000
  settings.paper_left_margin_percent = 1;    // 10 of 1000
  settings.paper_bottom_margin_percent = 1;  // 20
  settings.paper_right_margin_percent = 1;   // 10
  settings.label_margin_percent = 1.5;       // 15, of the width, both ways
  // cells: (1000 - 20) / 3 = 326 wide, (2000 - 40) / 8 = 245 high
  const auto lines =
      layout_label_page(make_parts({{5, 5, "", ""}}), settings, 1, 1000, 2000, kLine, "");
  ASSERT_EQ(lines.size(), 5u);
  // x is the left margin 10 plus the label margin 15 plus column * 326, which gives 25, 351 and
  // 677. y is the top margin 20 plus 15 plus row * 245, which gives 35 and 280.
  const int xs[] = {25, 351, 677, 25, 351};
  const int ys[] = {35, 35, 35, 280, 280};
  for (size_t k = 0; k < lines.size(); k++) {
    EXPECT_EQ(lines[k].x, xs[k]) << k;
    EXPECT_EQ(lines[k].y, ys[k]) << k;
  }
}

TEST(AdhesiveLabels, SettingsNoPageCanHoldDoNotBreakTheLayout) {
  struct BadCase {
    const char* what;
    int rows, cols;
    double margin;
    size_t labels_on_page_1;
  };
  // Every setting here is one that no page can hold, yet all 3 labels still come out on page 1.
  const BadCase cases[] = {
      {"no rows or columns", 0, -2, 0, 3},  // read as one label per page
      {"a margin that is not a number", 8, 3, std::nan(""), 3},
      {"a huge margin", 8, 3, 1e300, 3},
      {"a negative margin", 8, 3, -50, 3},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    t_label_print_settings settings = sizes_only(c.rows, c.cols);
    settings.paper_top_margin_percent = c.margin;
    settings.label_margin_percent = c.margin;
    const t_parts parts = make_parts({{5, 3, "", ""}});
    // With fewer than one row a page holds one label, so page 1 shows 1 of the 3; otherwise the
    // case's own count applies.
    const size_t expected = c.rows < 1 ? 1 : c.labels_on_page_1;
    EXPECT_EQ(layout_label_page(parts, settings, 1, 1000, 2000, kLine, "").size(), expected);
  }
}
