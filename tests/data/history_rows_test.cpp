// History rows of kept optimisations, linear and rectangular, and their lists.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/c_numeric_locale.h"
#include "data/history_rows.h"
#include "tests/data/results_test_values.h"

TEST(HistoryRows, RoundTripOfBothFlavours) {
  t_c_numeric_locale c_locale;
  t_history_rows written;
  // Two rows are made by hand and count is set to match; the second row has nothing but a
  // material.
  written.rows = new t_history_row[2];
  written.count = 2;
  written.rows[0].time = "2026_12_09_14_24_05";
  written.rows[0].material = "Alu";
  written.rows[0].total_used_length = size_of("12000 3/8");
  written.rows[0].garbage_waste = size_of("12.5");
  written.rows[0].filename = "job.xml";
  written.rows[0].comment = "first";
  written.rows[1].material = "Steel";
  pugi::xml_document document;
  written.save_xml(document.append_child("history"));
  // The children of a row come out in this order, not in the order the fields were set here.
  EXPECT_EQ(child_names(document.child("history").child("row")),
            "time material filename comment total_used_length garbage_waste");

  t_history_rows read;
  read.load_xml(document.child("history"));
  ASSERT_EQ(read.count, 2);
  EXPECT_STREQ(read.rows[0].time.c_str(), "2026_12_09_14_24_05");
  // The fraction text of the used length comes back unchanged.
  EXPECT_EQ(text_of(read.rows[0].total_used_length), "12000 3/8");
  EXPECT_EQ(text_of(read.rows[0].garbage_waste), "12.5");
  EXPECT_STREQ(read.rows[0].comment.c_str(), "first");
  EXPECT_STREQ(read.rows[1].material.c_str(), "Steel");

  // The sizes are keyed by flavour: a linear row read as a 2D row has no used area.
  t_history_rows_2d as_2d;
  // The same XML read as 2D rows: garbage_waste shares its key with the linear rows, the used area
  // does not, so it reads as 0.
  as_2d.load_xml(document.child("history"));
  ASSERT_EQ(as_2d.count, 2);
  EXPECT_EQ(as_2d.rows[0].total_used_area, 0.0);
  EXPECT_EQ(text_of(as_2d.rows[0].garbage_waste), "12.5");

  pugi::xml_document document_2d;
  as_2d.rows[0].total_used_area = size_of("5796000");
  // Written as 2D, the row has total_used_area in place of total_used_length, so the linear reader
  // below gets 0 for the length.
  as_2d.save_xml(document_2d.append_child("history"));
  EXPECT_EQ(child_names(document_2d.child("history").child("row")),
            "time material filename comment total_used_area garbage_waste");
  t_history_rows back;
  back.load_xml(document_2d.child("history"));
  EXPECT_EQ(back.rows[0].total_used_length, 0.0);
}

TEST(HistoryRows, MissingKeysAndEmptyLists) {
  t_c_numeric_locale c_locale;
  const pugi::xml_document document = parse_xml("<row><material>Oak</material></row>");
  t_history_row row;
  // A missing text key keeps what the row held, while missing sizes are set to 0, as the checks
  // below show.
  row.comment = "kept";
  row.garbage_waste = size_of("3");
  row.total_used_length = size_of("3");
  row.load_xml(document.child("row"));
  EXPECT_STREQ(row.material.c_str(), "Oak");
  EXPECT_STREQ(row.comment.c_str(), "kept");
  EXPECT_EQ(row.garbage_waste, 0.0);
  EXPECT_EQ(row.total_used_length, 0.0);

  const pugi::xml_document no_rows = parse_xml("<history><other/></history>");
  t_history_rows rows;
  // The list starts with one row; after reading an element with no row children the count is 0 and
  // the array pointer is null.
  rows.rows = new t_history_row[1];
  rows.count = 1;
  rows.load_xml(no_rows.child("history"));
  EXPECT_EQ(rows.count, 0);
  EXPECT_EQ(rows.rows, nullptr);
}
