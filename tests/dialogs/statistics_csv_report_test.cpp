// The statistics CSV report without a window: the seven tables built from a small run,
// written byte for byte as the golden files hold them in the C and the decimal-comma
// locale, the choice of blocks, the quoting of cells, hidden columns, and saves that fail.
#include "dialogs/statistics_csv_report.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "data/interface_file.h"
#include "data/interface_layout.h"
#include "runs/project.h"
#include "tests/dialogs/statistics_fixture.h"
#include "tests/support/failed_save_matrix.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"
#include "texts/ui_texts.h"

namespace {
// The UTF-8 byte order mark that opens every report, even one with no blocks chosen.
const std::string kBom = "\xEF\xBB\xBF";

class StatisticsReport : public testing::Test {
 protected:
  t_interface_file file;
  t_interface_layout layout;
  // Indexed by the page constants; options picks which of them are written and whether titles lead
  // each block.
  t_statistics_table tables[k_statistics_page_count];
  t_statistics_print_options options;

  void SetUp() override {
    set_language("English");
    // The layout pointer must be set before set_default_layout fills it. The tables are built from
    // this file, so the two 1D settings below shape the rows that the golden files and expected
    // texts hold.
    file.interface_layout = &layout;
    set_default_layout(file);
    set_default_columns(file);
    file.interface_settings.show_info_1d.group_identical_parts_1d = true;
    file.interface_settings.show_info_1d.show_part_label_1d = false;
  }

  // Cells hold text, so the numbers are formatted at build time; the golden test therefore
  // rebuilds inside each locale guard.
  void build_fixture_tables() {
    t_project project;
    fill_statistics_fixture(project);
    for (int page = 0; page < k_statistics_page_count; ++page)
      build_statistics_table(tables[page], page, project, file);
  }

  // Clears every choice, then sets one flag per listed page; a number matching no case is ignored.
  // The list's order does not affect the output order.
  void choose_only(std::vector<int> pages, bool title) {
    options.clear();
    for (int page : pages) {
      switch (page) {
        case k_statistics_utilized_parts:
          options.utilized_parts = true;
          break;
        case k_statistics_utilized_stock:
          options.utilized_stock = true;
          break;
        case k_statistics_cuts:
          options.cuts = true;
          break;
        case k_statistics_reused_waste:
          options.reused_waste = true;
          break;
        case k_statistics_garbage_waste:
          options.garbage_waste = true;
          break;
        case k_statistics_materials:
          options.materials = true;
          break;
        case k_statistics_misc:
          options.misc = true;
          break;
      }
    }
    options.title = title;
  }

  // One table on the Utilized parts page: columns A and B, one row.
  void set_single_row(const std::string& a, const std::string& b) {
    t_statistics_table& table = tables[k_statistics_utilized_parts];
    table.set_column_count(2);
    table.set_column_label(0, "A");
    table.set_column_label(1, "B");
    table.append_numbered_rows(1);
    table.set_cell(0, 0, a);
    table.set_cell(0, 1, b);
    choose_only({k_statistics_utilized_parts}, false);
  }
};

std::string golden(const char* name) {
  return read_file_bytes(std::string(TARNWELL_TEST_DIR) + "/fixtures/" + name);
}

// The first line of every block (blocks end with an empty line).
std::vector<std::string> block_heads(const std::string& text) {
  std::vector<std::string> heads;
  size_t start = kBom.size();
  while (start < text.size()) {
    heads.push_back(text.substr(start, text.find('\n', start) - start));
    const size_t end = text.find("\n\n", start);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return heads;
}

// Names in the folder except "." and "..". A folder that cannot be opened gives an empty list, as
// does an empty one; this is used to show that no partial or temporary file is left behind.
std::vector<std::string> folder_entries(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

struct LocaleCase {
  const char* locale;
  const char* golden;
};
const LocaleCase kLocales[] = {
    {"C", "statistics_report_all_titled.csv"},
    {kDecimalCommaLocale, "statistics_report_all_titled_decimal_comma.csv"},
};

TEST_F(StatisticsReport, EveryBlockWithTitlesMatchesTheGoldenFileInEachLocale) {
  for (const LocaleCase& c : kLocales) {
    SCOPED_TRACE(c.locale);
    t_numeric_locale_guard locale(c.locale);
    ASSERT_TRUE(locale.ok());
    build_fixture_tables();
    // Reset and then title on give every block with its title, as the golden file names say.
    options.reset();
    options.title = true;
    t_temp_dir dir;
    const std::string path = dir.file("statistics.csv");
    ASSERT_TRUE(save_statistics_tables_csv(path.c_str(), tables, options, ';'));
    EXPECT_EQ(read_file_bytes(path), golden(c.golden));
  }
}

TEST_F(StatisticsReport, WritesTheChosenBlocksOnlyInPageOrder) {
  struct Case {
    std::vector<int> pages;
    bool title;
    std::vector<std::string> heads;
  };
  // Titled blocks start with their title, untitled ones with the column header. Misc chosen before
  // utilized parts is still written after it, and nothing chosen gives no heads.
  const Case cases[] = {
      {{}, true, {}},
      {{k_statistics_misc}, false, {"#;Value;"}},
      {{k_statistics_misc, k_statistics_utilized_parts},
       true,
       {"Utilized parts;", "Other statistics;"}},
      {{k_statistics_utilized_stock, k_statistics_garbage_waste},
       true,
       {"Utilized sheets;", "Disposed scrap;"}},
      {{k_statistics_reused_waste, k_statistics_cuts},
       false,
       {"#;Length;Quantity;Material;Waste;Cuts;", "#;Length;Quantity;Material;"}},
      {{k_statistics_materials}, true, {"Statistics for each type of material;"}},
  };
  build_fixture_tables();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.heads));
    choose_only(c.pages, c.title);
    const std::string text = statistics_csv_text(tables, options, ';');
    ASSERT_EQ(text.compare(0, kBom.size(), kBom), 0);
    EXPECT_EQ(block_heads(text), c.heads);
  }
}

TEST_F(StatisticsReport, NothingChosenGivesTheByteOrderMarkAlone) {
  build_fixture_tables();
  choose_only({}, true);
  t_temp_dir dir;
  const std::string path = dir.file("empty.csv");
  ASSERT_TRUE(save_statistics_tables_csv(path.c_str(), tables, options, ';'));
  EXPECT_EQ(read_file_bytes(path), kBom);
}

TEST_F(StatisticsReport, QuotesCellsThatHoldTheSeparatorAQuoteOrALineBreak) {
  struct Case {
    const char* cell;
    char separator;
    const char* written;
  };
  // A cell is quoted only when it holds the separator in use, a quote, or a line break or carriage
  // return. Quotes inside are doubled, a comma is plain under ';', and leading space is kept.
  const Case cases[] = {
      {"A;B", ';', "\"A;B\""},
      {"say \"hi\"", ';', "\"say \"\"hi\"\"\""},
      {"two\nlines", ';', "\"two\nlines\""},
      {"carriage\rreturn", ';', "\"carriage\rreturn\""},
      {"A,B", ';', "A,B"},
      {"A,B", ',', "\"A,B\""},
      // Trailing white space goes before the quoting looks at the text.
      {"plain  \t\r\n", ';', "plain"},
      {"  lead", ';', "  lead"},
      {"", ';', ""},
      {"Ünïcode ü", ';', "Ünïcode ü"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    set_single_row(c.cell, "x");
    // The header starts with "#" for the row number column, each cell including the last is
    // followed by the separator, and an empty line ends the block.
    const std::string expected = kBom + "#;A;B;\n1;" + c.written + ";x;\n\n";
    EXPECT_EQ(statistics_csv_text(tables, options, c.separator), expected);
  }
}

TEST_F(StatisticsReport, LabelsAreTrimmedButNeverQuoted) {
  set_single_row("1", "2");
  t_statistics_table& table = tables[k_statistics_utilized_parts];
  table.set_column_label(0, "Len;gth  ");
  table.row_labels[0] = "row;1 ";
  // Labels are trimmed but never quoted, so a separator inside a label splits it across two
  // columns.
  EXPECT_EQ(statistics_csv_text(tables, options, ';'), kBom + "#;Len;gth;B;\nrow;1;1;2;\n\n");
}

TEST_F(StatisticsReport, ColumnsOfWidthZeroAreLeftOutOfHeaderAndRows) {
  build_fixture_tables();
  tables[k_statistics_cuts].column_widths[1] = 0;  // Quantity
  tables[k_statistics_cuts].column_widths[4] = 0;  // Cuts
  choose_only({k_statistics_cuts}, false);
  // Rows keep their numbering; only the zero-width Quantity and Cuts cells are dropped.
  EXPECT_EQ(statistics_csv_text(tables, options, ';'), kBom +
                                                           "#;Length;Material;Waste;\n"
                                                           "1;6000;Steel;120;\n"
                                                           "2;4000;Steel;39 1/2;\n"
                                                           "3;3000;Alu;1499 3/4;\n\n");
}

TEST_F(StatisticsReport, TableWithoutRowsGivesTitleHeaderAndEmptyLine) {
  t_project project;  // no results
  for (int page = 0; page < k_statistics_page_count; ++page)
    build_statistics_table(tables[page], page, project, file);
  choose_only({k_statistics_garbage_waste}, true);
  // The title and header are still written, and the block ends with the empty line.
  EXPECT_EQ(statistics_csv_text(tables, options, ';'),
            kBom + "Disposed scrap;\n#;Length;Quantity;Material;\n\n");
}

TEST_F(StatisticsReport, FailedSaveLeavesNoFileUnderTheNameAndKeepsTheOldOne) {
  build_fixture_tables();
  options.reset();
  t_temp_dir dir;

  // The target folder does not exist; the save fails and nothing is created in the temporary
  // folder.
  EXPECT_FALSE(
      save_statistics_tables_csv(dir.file("missing/statistics.csv").c_str(), tables, options, ';'));
  EXPECT_TRUE(folder_entries(dir.path()).empty());

  const std::string fresh = dir.file("fresh.csv");
  {
    // The write is cut off after 64 bytes; the failed save leaves neither the target nor any other
    // file in the folder.
    t_write_limit limit(64);  // the report is far longer
    EXPECT_FALSE(save_statistics_tables_csv(fresh.c_str(), tables, options, ';'));
  }
  EXPECT_TRUE(folder_entries(dir.path()).empty());

  const std::string old_file = dir.file("old.csv");
  ASSERT_TRUE(write_file_bytes(old_file, "old report"));
  {
    t_write_limit limit(64);
    EXPECT_FALSE(save_statistics_tables_csv(old_file.c_str(), tables, options, ';'));
  }
  EXPECT_EQ(read_file_bytes(old_file), "old report");
  EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"old.csv"});

  // Once writes succeed again, the same name is replaced with the full report.
  ASSERT_TRUE(save_statistics_tables_csv(old_file.c_str(), tables, options, ';'));
  EXPECT_EQ(read_file_bytes(old_file), statistics_csv_text(tables, options, ';'));
}
}  // namespace

namespace {
TEST_F(StatisticsReport, TheFailedSaveMatrixKeepsTheOldFile) {
  build_fixture_tables();
  choose_only({k_statistics_utilized_parts, k_statistics_cuts}, true);
  const t_matrix_writer writer{"statistics CSV", [this](const char* p) {
                                 return save_statistics_tables_csv(p, tables, options, ';');
                               }};
  failed_save_matrix::file_size_limit_keeps_the_old_file(writer);
  // The read-only folder check reports whether folder rights hold. The skip comes only after all
  // five checks have run, so running as root still exercises the rest.
  const bool rights_hold = failed_save_matrix::read_only_folder_keeps_the_old_file(writer);
  failed_save_matrix::a_folder_in_the_place_of_the_file_is_left_alone(writer);
  failed_save_matrix::a_link_stays_a_link_and_its_file_is_written(writer);
  failed_save_matrix::a_replaced_file_keeps_mode_0600(writer);
  if (!rights_hold) GTEST_SKIP() << "root ignores folder rights here";
}
}  // namespace
