// Parts documents and parts CSV files: round trips, golden files, the two CSV field
// orders, locale rules, malformed input and failed saves.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "data/csv_line_reader.h"
#include "data/parts.h"
#include "tests/data/parts_stock_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"
#include "texts/ui_texts.h"

namespace {

std::string fixture(const char* name) {
  return std::string(TARNWELL_TEST_DIR) + "/fixtures/" + name;
}

// The list that the golden files hold.
t_parts golden_parts() {
  t_parts parts;
  // The rail's quantity, angle and id, with values of its own for the rest.
  t_part first = rail_part();
  first.length = size_of("2500 3/16");
  first.label = "L1";
  first.material = "Pipe";
  first.customer = "ACME";
  first.color = 255;
  parts.append_item(first);
  t_part second;
  second.length = 12.5;  // a plain decimal whatever the locale in force
  parts.append_item(second);
  return parts;
}

// A list that exercises every field of the linear layouts.
t_parts linear_parts() {
  t_parts parts;
  t_part a;
  a.length = size_of("1200 3/16");
  a.width = size_of("0");
  a.quantity = 3;
  a.material = "Alu";
  a.label = "Rail left";
  a.angle_1 = 45;
  a.angle_2 = 67.5;
  a.customer = "ACME Ltd";
  parts.append_item(a);
  t_part b;
  b.length = 12.5;
  b.quantity = 250;
  b.material = "";
  b.label = "";
  parts.append_item(b);
  t_part c;
  c.length = size_of("6000");
  c.width = size_of("40 1/2");
  c.quantity = 1;
  c.material = "Ørsted steel";
  c.label = "7";
  c.angle_1 = 30.125;
  parts.append_item(c);
  return parts;
}

void expect_linear_fields_equal(const t_parts& back, const t_parts& parts) {
  ASSERT_EQ(back.count, parts.count);
  for (int i = 0; i < parts.count; ++i) {
    SCOPED_TRACE(i);
    const t_part& a = parts.items[i];
    const t_part& b = back.items[i];
    EXPECT_EQ(text_of(b.length), text_of(a.length));
    EXPECT_EQ(text_of(b.width), text_of(a.width));
    EXPECT_EQ(b.quantity, a.quantity);
    EXPECT_STREQ(b.material.c_str(), a.material.c_str());
    EXPECT_STREQ(b.label.c_str(), a.label.c_str());
    EXPECT_DOUBLE_EQ(b.angle_1, a.angle_1);
    EXPECT_DOUBLE_EQ(b.angle_2, a.angle_2);
    EXPECT_STREQ(b.customer.c_str(), a.customer.c_str());
    EXPECT_EQ(b.use_it, 1);
    EXPECT_TRUE(b.is_linear() == a.is_linear());
  }
}

std::string current_numeric_locale() {
  const char* name = setlocale(LC_NUMERIC, nullptr);
  return name ? name : "";
}

}  // namespace

TEST(PartsDocument, LinearSaveMatchesTheGoldenFileAndLoadsBack) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.xml");
  t_parts parts = golden_parts();
  EXPECT_EQ(parts.clean, 0);
  ASSERT_TRUE(parts.save_linear_file(path.c_str()));
  EXPECT_EQ(parts.clean, 1);
  EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixture("parts_linear_golden.xml")));

  t_parts back;
  back.clean = 0;
  ASSERT_TRUE(back.load_file(path.c_str()));
  EXPECT_EQ(back.clean, 1);
  ASSERT_EQ(back.count, 2);
  expect_linear_fields_equal(back, parts);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.items[i].id, parts.items[i].id);
    EXPECT_EQ(back.items[i].color, parts.items[i].color);
    EXPECT_EQ(back.items[i].row_index, i);
    // A linear row has no rotation key; it reads back as rotation allowed.
    EXPECT_EQ(back.items[i].allow_rotation, 1);
  }
}

TEST(PartsDocument, EveryWriterRoundTrips) {
  struct Writer {
    const char* name;
    bool (t_parts::*save)(const char*);
  };
  const Writer writers[] = {{"linear", &t_parts::save_linear_file},
                            {"rectangular", &t_parts::save_rectangular_file},
                            {"true shape", &t_parts::save_true_shape_file}};
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    t_temp_dir dir;
    t_parts parts;
    parts.append_item(rich_part());
    parts.append_item(t_part());
    ASSERT_TRUE((parts.*w.save)(dir.file("p.xml").c_str()));
    t_parts back;
    ASSERT_TRUE(back.load_file(dir.file("p.xml").c_str()));
    ASSERT_EQ(back.count, 2);
    EXPECT_EQ(text_of(back.items[0].length), "1200 3/16");
    EXPECT_EQ(back.items[0].quantity, 7);
    EXPECT_EQ(back.items[0].id, 42);
    EXPECT_EQ(back.items[0].utilized_in_optimization, 1);
    t_part expected;
    expected.allow_rotation = back.items[1].allow_rotation;
    EXPECT_TRUE(back.items[1].equals(expected));
  }
}

TEST(PartsDocument, EmptyListSavesAnEmptyPartsElement) {
  t_temp_dir dir;
  const std::string path = dir.file("empty.xml");
  t_parts parts;
  ASSERT_TRUE(parts.save_linear_file(path.c_str()));
  EXPECT_EQ(read_file_bytes(path), "<?xml version=\"1.0\"?>\n<data>\n\t<parts />\n</data>\n");
  t_parts back = golden_parts();
  ASSERT_TRUE(back.load_file(path.c_str()));
  EXPECT_EQ(back.count, 0);
}

TEST(PartsDocument, MalformedFilesAreRefusedOrReadAsDocumented) {
  struct Case {
    const char* file;
    bool loads;
    int count;
  };
  const Case cases[] = {
      {"parts_truncated.xml", false, 0},
      {"parts_binary_garbage.xml", false, 0},
      {"parts_without_parts.xml", false, 0},
      {"parts_wrong_root.xml", false, 0},
      {"no_such_file.xml", false, 0},
      {"", false, 0},  // the fixtures folder itself, not a file
      {"parts_non_numeric.xml", true, 1},
      {"parts_absurd_counts.xml", true, 2},
      {"parts_old_keys.xml", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    t_parts parts = golden_parts();
    parts.clean = 0;
    EXPECT_EQ(parts.load_file(fixture(c.file).c_str()), c.loads);
    if (c.loads) {
      EXPECT_EQ(parts.count, c.count);
      EXPECT_EQ(parts.clean, 1);
    } else {
      // The list and its unsaved state stay as they were.
      EXPECT_EQ(parts.count, 2);
      EXPECT_EQ(parts.clean, 0);
      EXPECT_EQ(text_of(parts.items[0].length), "2500 3/16");
    }
  }
}

// Documents an editor saved in an 8-bit code page read with their texts whole; one in a
// code page the program cannot read is refused and the list keeps its parts.
TEST(PartsDocument, DocumentsInAnEightBitCodePageReadWhole) {
  struct t_code_page_case {
    const char* file;
    bool loads;
    const char* material;
    const char* label;
    const char* customer;
  };
  const t_code_page_case cases[] = {
      {"parts_declared_windows_1252.xml", true, "Stahl Ø40", "Türrahmen", "“B” – € 5"},
      {"parts_undeclared_windows_1252.xml", true, "Stahl Ø40", "Türrahmen", "“B” – € 5"},
      {"parts_declared_utf8_in_windows_1252.xml", true, "Stahl Ø40", "Türrahmen", "“B” – € 5"},
      {"parts_declared_iso_8859_15.xml", true, "Stahl Ø40", "Œuvre Š", "Ž € 5"},
      {"parts_declared_unknown_encoding.xml", false, "", "", ""},
  };
  for (const t_code_page_case& c : cases) {
    SCOPED_TRACE(c.file);
    t_parts parts = golden_parts();
    parts.clean = 0;
    EXPECT_EQ(parts.load_file(fixture(c.file).c_str()), c.loads);
    if (!c.loads) {
      EXPECT_EQ(parts.count, 2);
      EXPECT_STREQ(parts.items[0].label.c_str(), "L1");
      EXPECT_EQ(parts.clean, 0);
      continue;
    }
    ASSERT_EQ(parts.count, 1);
    EXPECT_EQ(text_of(parts.items[0].length), "2500 3/16");
    EXPECT_STREQ(parts.items[0].material.c_str(), c.material);
    EXPECT_STREQ(parts.items[0].label.c_str(), c.label);
    EXPECT_STREQ(parts.items[0].customer.c_str(), c.customer);
  }
}

TEST(PartsDocument, UnreadableValuesFallBack) {
  t_parts parts;
  ASSERT_TRUE(parts.load_file(fixture("parts_non_numeric.xml").c_str()));
  const t_part& p = parts.items[0];
  EXPECT_EQ(text_of(p.length), "0");
  EXPECT_EQ(text_of(p.width), "0");
  EXPECT_EQ(p.quantity, 0);
  EXPECT_DOUBLE_EQ(p.angle_1, 0);   // atof of a word
  EXPECT_DOUBLE_EQ(p.angle_2, 90);  // not a finite number
  EXPECT_EQ(p.color, 0);
  EXPECT_EQ(p.use_it, 1);
  EXPECT_EQ(p.utilized_in_optimization, 1);
  EXPECT_STREQ(p.label.c_str(), "still read");

  ASSERT_TRUE(parts.load_file(fixture("parts_absurd_counts.xml").c_str()));
  EXPECT_EQ(text_of(parts.items[0].length), "0");
  EXPECT_EQ(parts.items[0].quantity, INT32_MAX);
  EXPECT_EQ(parts.items[0].grain, -128);
  EXPECT_DOUBLE_EQ(parts.items[0].rotation_step, 0);
  EXPECT_EQ(parts.items[0].rotation_count, 20);
  EXPECT_EQ(parts.items[0].use_it, 1);
  EXPECT_EQ(parts.items[1].quantity, INT32_MIN);

  ASSERT_TRUE(parts.load_file(fixture("parts_old_keys.xml").c_str()));
  EXPECT_EQ(text_of(parts.items[0].length), "2000");
  EXPECT_EQ(text_of(parts.items[0].width), "300");
  EXPECT_EQ(parts.items[0].use_it, 0);
  EXPECT_EQ(text_of(parts.items[1].length), "2500 1/4");
  EXPECT_EQ(parts.items[1].quantity, 3);
}

TEST(PartsDocument, XmlKeepsTheDecimalPointUnderADecimalCommaLocale) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.xml");
  const std::string before = current_numeric_locale();
  {
    t_numeric_locale_guard guard(kDecimalCommaLocale);
    ASSERT_TRUE(guard.ok());
    const std::string comma_locale = current_numeric_locale();
    t_parts parts = golden_parts();
    ASSERT_TRUE(parts.save_linear_file(path.c_str()));
    EXPECT_EQ(current_numeric_locale(), comma_locale);
    EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixture("parts_linear_golden.xml")));
    t_parts back;
    ASSERT_TRUE(back.load_file(path.c_str()));
    EXPECT_EQ(current_numeric_locale(), comma_locale);
    EXPECT_EQ(text_of(back.items[1].length), "12,5");  // shown in the locale in force
    EXPECT_DOUBLE_EQ(back.items[1].length.to_double(), 12.5);
    EXPECT_DOUBLE_EQ(back.items[0].angle_1, 45);
  }
  EXPECT_EQ(current_numeric_locale(), before);
}

TEST(PartsDocument, FailedSaveKeepsTheOldFile) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.xml");
  t_parts parts = golden_parts();
  ASSERT_TRUE(parts.save_linear_file(path.c_str()));
  const std::string old_bytes = read_file_bytes(path);
  for (int i = 0; i < 50; ++i) parts.append_item(rich_part());
  {
    t_write_limit limit(256);
    EXPECT_FALSE(parts.save_linear_file(path.c_str()));
    EXPECT_FALSE(parts.export_linear_csv(path.c_str(), ';'));
  }
  EXPECT_EQ(parts.clean, 0);
  EXPECT_EQ(read_file_bytes(path), old_bytes);
  EXPECT_FALSE(parts.save_linear_file(dir.file("no/such/folder/parts.xml").c_str()));
}

TEST(PartsCsv, LinearLayoutMatchesTheGoldenFile) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.csv");
  const t_parts parts = golden_parts();
  ASSERT_TRUE(parts.export_linear_csv(path.c_str(), ';'));
  EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixture("parts_linear_golden.csv")));
}

TEST(PartsCsv, WhatTheProgramWritesLoadsBackAsItWasWritten) {
  struct Case {
    const char* locale;
    char separator;
  };
  const Case cases[] = {{nullptr, ';'}, {nullptr, '\t'}, {kDecimalCommaLocale, ';'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale ? c.locale : "C");
    const std::string before = current_numeric_locale();
    {
      t_numeric_locale_guard guard(c.locale ? c.locale : "C");
      ASSERT_TRUE(guard.ok());
      t_temp_dir dir;
      const std::string path = dir.file("parts.csv");
      const t_parts parts = linear_parts();
      ASSERT_TRUE(parts.export_linear_csv(path.c_str(), c.separator));
      t_parts back;
      ASSERT_TRUE(back.import_linear_csv(path.c_str(), c.separator));
      expect_linear_fields_equal(back, parts);
      if (c.locale) {
        // CSV numbers follow the locale in force.
        EXPECT_NE(read_file_bytes(path).find("12,5;250;0;;;90,000000;"), std::string::npos);
      }
    }
    EXPECT_EQ(current_numeric_locale(), before);
  }
}

// Texts that would shift the fields after them if written as they are.
const char* const kAwkwardTexts[] = {"a;b",      "say \"hi\"",   "two\nlines", "\"", ";",
                                     "cr\r\nlf", "\"quoted\";x", "a\tb",       "",   "plain"};

TEST(PartsCsv, TextsWithSeparatorsQuotesAndLineBreaksRoundTrip) {
  // The sheet layout's header line holds the column titles (a line of separators alone
  // would be skipped as an empty line).
  fill_ui_texts_english();
  for (const char separator : {';', '\t'}) {
    for (const char* text : kAwkwardTexts) {
      SCOPED_TRACE(std::string("separator ") + separator + ", text [" + text + "]");
      t_temp_dir dir;
      const std::string path = dir.file("parts.csv");
      t_parts parts = linear_parts();
      const std::string others = std::string("x") + text;
      parts.items[0].material = text;
      parts.items[0].label = others.c_str();
      parts.items[0].customer = text;
      parts.items[1].label = text;
      ASSERT_TRUE(parts.export_linear_csv(path.c_str(), separator));
      t_parts back;
      ASSERT_TRUE(back.import_linear_csv(path.c_str(), separator));
      expect_linear_fields_equal(back, parts);

      // The sheet layout with its header line: every text column, the four bands included.
      t_part& part = parts.items[0];
      part.edge_band.top_name = text;
      part.edge_band.left_name = others.c_str();
      part.edge_band.bottom_name = text;
      part.edge_band.right_name = "ABS";
      part.grinding.top_thick = t_fraction(3);
      ASSERT_TRUE(parts.export_csv(path.c_str(), separator));
      t_parts sheet;
      ASSERT_TRUE(sheet.import_csv(path.c_str(), separator));
      ASSERT_EQ(sheet.count, parts.count + 1);
      const t_part& read = sheet.items[1];
      EXPECT_STREQ(read.material.c_str(), text);
      EXPECT_STREQ(read.label.c_str(), others.c_str());
      EXPECT_STREQ(read.edge_band.top_name.c_str(), text);
      EXPECT_STREQ(read.edge_band.left_name.c_str(), others.c_str());
      EXPECT_STREQ(read.edge_band.bottom_name.c_str(), text);
      EXPECT_STREQ(read.edge_band.right_name.c_str(), "ABS");
      EXPECT_EQ(text_of(read.grinding.top_thick), "3");
      EXPECT_STREQ(read.customer.c_str(), text);
      EXPECT_STREQ(sheet.items[2].label.c_str(), text);
    }
  }
}

TEST(PartsCsv, OnlyAwkwardTextsAreQuoted) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.csv");
  t_parts parts = linear_parts();
  parts.items[0].material = "steel; raw";
  parts.items[0].label = "12\" pipe";
  parts.items[0].customer = "it's fine";
  ASSERT_TRUE(parts.export_linear_csv(path.c_str(), ';'));
  const std::string bytes = read_file_bytes(path);
  EXPECT_NE(bytes.find(";\"steel; raw\";\"12\"\" pipe\";"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(";it's fine;"), std::string::npos) << bytes;
  // A quote inside an unquoted field of an older file is read as it stands.
  ASSERT_TRUE(write_file_bytes(path, "100;1;0;12\" pipe;lab\"el;90;90;c;\n"));
  t_parts back;
  ASSERT_TRUE(back.import_linear_csv(path.c_str(), ';'));
  ASSERT_EQ(back.count, 1);
  EXPECT_STREQ(back.items[0].material.c_str(), "12\" pipe");
  EXPECT_STREQ(back.items[0].label.c_str(), "lab\"el");
  EXPECT_STREQ(back.items[0].customer.c_str(), "c");
}

TEST(PartsCsv, SheetReaderTakesItsOwnFieldOrder) {
  t_parts parts;
  ASSERT_TRUE(parts.import_csv(fixture("parts_sheet_layout.csv").c_str(), ';'));
  // Every line with a value is a part, however short ("abc"); the empty line is not.
  ASSERT_EQ(parts.count, 5);
  const t_part& a = parts.items[0];
  EXPECT_EQ(text_of(a.length), "1000");
  EXPECT_EQ(text_of(a.width), "2");
  EXPECT_EQ(a.quantity, 0);
  EXPECT_STREQ(a.material.c_str(), "pipe");
  EXPECT_EQ(a.allow_rotation, 1);
  EXPECT_STREQ(a.label.c_str(), "A");
  EXPECT_EQ(text_of(a.grinding.top_thick), "0 1/16");
  EXPECT_EQ(a.id, -1);
  EXPECT_EQ(a.row_index, -1);
  // "abcd" and "abc" make parts whose length does not parse.
  for (int i : {1, 2}) {
    EXPECT_EQ(text_of(parts.items[i].length), "0");
    EXPECT_EQ(parts.items[i].quantity, 1);
  }
  EXPECT_STREQ(parts.items[3].customer.c_str(), "Cust");  // fields past the 15th ignored
  // The last line has no line feed: its last field, the quantity, is read all the same.
  EXPECT_EQ(text_of(parts.items[4].length), "3000");
  EXPECT_EQ(parts.items[4].quantity, 7);
}

TEST(PartsCsv, SheetReaderFieldsByPosition) {
  t_temp_dir dir;
  const std::string path = dir.file("sheet.csv");
  ASSERT_TRUE(
      write_file_bytes(path, "2000;0;5;pipe;0;B;ABS;x;y;z;1;2;3;4;Cust;extra;fields\n12;;;\n"));
  t_parts parts;
  ASSERT_TRUE(parts.import_csv(path.c_str(), ';'));
  ASSERT_EQ(parts.count, 2);
  const t_part& p = parts.items[0];
  EXPECT_EQ(p.allow_rotation, 0);
  EXPECT_STREQ(p.edge_band.names_text(',').c_str(), "ABS,x,y,z");
  EXPECT_EQ(text_of(p.grinding.right_thick), "4");
  EXPECT_STREQ(p.customer.c_str(), "Cust");
  EXPECT_EQ(parts.items[1].quantity, 0);  // an empty quantity field gives 0
}

TEST(PartsCsv, MalformedFilesNeverCrash) {
  t_temp_dir dir;
  const std::string long_line = dir.file("long.csv");
  std::string bytes(20000, 'x');
  bytes[5] = ';';
  bytes += "\n1500;3;0;;;;;;\n";
  ASSERT_TRUE(write_file_bytes(long_line, bytes));
  const std::string empty = dir.file("empty.csv");
  ASSERT_TRUE(write_file_bytes(empty, ""));
  struct Case {
    std::string path;
    bool opens;
    int count;
  };
  const Case cases[] = {
      // Read in pieces of 9999 bytes, each taken as a line: three pieces (the third, two
      // bytes and the line feed, holds a value too), then the part.
      {long_line, true, 4},
      {empty, true, 0},
      {fixture("parts_binary_garbage.csv"), true, -1},
      {dir.file("missing.csv"), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    t_parts linear = golden_parts();
    t_parts sheet = golden_parts();
    EXPECT_EQ(linear.import_linear_csv(c.path.c_str(), ';'), c.opens);
    EXPECT_EQ(sheet.import_csv(c.path.c_str(), ';'), c.opens);
    if (!c.opens) {
      EXPECT_EQ(linear.count, 2);
      EXPECT_EQ(sheet.count, 2);
    } else if (c.count >= 0) {
      EXPECT_EQ(linear.count, c.count);
      EXPECT_EQ(sheet.count, c.count);
    }
  }
  t_parts parts;
  ASSERT_TRUE(parts.import_linear_csv(long_line.c_str(), ';'));
  ASSERT_EQ(parts.count, 4);
  EXPECT_EQ(text_of(parts.items[3].length), "1500");
  EXPECT_EQ(parts.items[3].quantity, 3);
}

// Every field a CSV reader fills, as text, so that two reads can be compared whole.
std::vector<std::string> csv_fields_read(const t_parts& parts) {
  std::vector<std::string> texts;
  for (int i = 0; i < parts.count; ++i) {
    const t_part& p = parts.items[i];
    const t_grinding& g = p.grinding;
    for (const t_fraction* size :
         {&p.length, &p.width, &g.top_thick, &g.left_thick, &g.bottom_thick, &g.right_thick})
      texts.push_back(text_of(*size));
    for (const t_string* text :
         {&p.material, &p.label, &p.customer, &p.edge_band.top_name, &p.edge_band.left_name,
          &p.edge_band.bottom_name, &p.edge_band.right_name})
      texts.push_back(text->c_str());
    texts.push_back(std::to_string(p.quantity) + " " + std::to_string(p.allow_rotation) + " " +
                    std::to_string(p.angle_1) + " " + std::to_string(p.angle_2));
  }
  return texts;
}

std::vector<std::string> csv_fields_read(const t_stock& stock) {
  std::vector<std::string> texts;
  for (int i = 0; i < stock.count; ++i) {
    const t_stock_item& item = stock.items[i];
    texts.push_back(text_of(item.length) + " " + text_of(item.width) + " " +
                    std::to_string(item.quantity) + " " + item.material.c_str() + " " +
                    item.label.c_str());
  }
  return texts;
}

// Every CSV reader of parts and stock: whether it read the file, and what it read.
struct t_csv_reading {
  bool read;
  std::vector<std::string> fields;
  bool operator==(const t_csv_reading& other) const {
    return read == other.read && fields == other.fields;
  }
};

template <typename t_list>
t_csv_reading csv_reading(bool (t_list::*reader)(const char*, char), const std::string& path) {
  t_list list;
  const bool read = (list.*reader)(path.c_str(), ';');
  return {read, csv_fields_read(list)};
}

std::vector<t_csv_reading> every_csv_reader(const std::string& path) {
  return {csv_reading(&t_parts::import_linear_csv, path), csv_reading(&t_parts::import_csv, path),
          csv_reading(&t_parts::import_size_csv, path),
          csv_reading(&t_stock::import_size_csv, path)};
}

// Files as spreadsheets write them, each beside the same file as the program writes it:
// UTF-8 without a byte-order mark, every line ended by a line feed alone.
struct t_spreadsheet_case {
  const char* fixture;
  const char* plain;
};

const t_spreadsheet_case kSpreadsheetFiles[] = {
    {"parts_byte_order_mark_crlf.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90;45;Müller GmbH;\n1200;1;0;Alu;“B” – € 5;90;90;Kunde\n"},
    // The byte 81 has no character in the code page.
    {"parts_windows_1252_crlf.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90;45;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90;90;Kunde \xEF\xBF\xBD\n"},
    {"sizes_byte_order_mark_crlf.csv", "6000;0;4;\n3000 1/2;0;2;\n"},
    // A spreadsheet's "CSV (Macintosh)": every line ended by a carriage return alone.
    {"parts_carriage_returns.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90;45;Müller GmbH;\n1200;1;0;Alu;“B” – € 5;90;90;Kunde\n"},
    // "Unicode" exports, with a character beyond the basic plane (a surrogate pair).
    {"parts_utf16le_byte_order_mark.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90;45;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90;90;Kunde 🔩\n"},
    {"parts_utf16be_byte_order_mark.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90;45;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90;90;Kunde 🔩\n"},
    // UTF-8 but for one byte of the code page, which alone is shown as not readable.
    {"parts_utf8_one_stray_byte.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90;45;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90;90;Kunde \xEF\xBF\xBD Nord\n"},
    // Rows once touched in the spreadsheet: separators and blanks alone.
    {"parts_rows_of_separators.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90;45;Müller GmbH;\n1200;1;0;Alu;“B” – € 5;90;90;Kunde\n"},
};

TEST(PartsCsv, SpreadsheetFilesReadAsTheSameFileInUtf8WithLineFeeds) {
  t_temp_dir dir;
  for (const t_spreadsheet_case& c : kSpreadsheetFiles) {
    SCOPED_TRACE(c.fixture);
    const std::string plain = dir.file("plain.csv");
    ASSERT_TRUE(write_file_bytes(plain, c.plain));
    const std::vector<t_csv_reading> expected = every_csv_reader(plain);
    const std::vector<t_csv_reading> read = every_csv_reader(fixture(c.fixture));
    ASSERT_EQ(read.size(), expected.size());
    for (size_t reader = 0; reader < read.size(); ++reader) {
      SCOPED_TRACE(reader);
      EXPECT_EQ(read[reader].read, expected[reader].read);
      EXPECT_EQ(read[reader].fields, expected[reader].fields);
    }
  }

  // What the plain files hold, read by the reader of their layout.
  t_parts parts;
  ASSERT_TRUE(parts.import_linear_csv(fixture("parts_windows_1252_crlf.csv").c_str(), ';'));
  ASSERT_EQ(parts.count, 2);
  EXPECT_EQ(text_of(parts.items[0].length), "2500 3/16");
  EXPECT_EQ(parts.items[0].quantity, 2);
  EXPECT_STREQ(parts.items[0].material.c_str(), "Stahl Ø40");
  EXPECT_STREQ(parts.items[0].label.c_str(), "Türrahmen");
  EXPECT_DOUBLE_EQ(parts.items[0].angle_2, 45);
  EXPECT_STREQ(parts.items[0].customer.c_str(), "Müller GmbH");
  EXPECT_STREQ(parts.items[1].label.c_str(), "“B” – € 5");
  t_stock stock;
  ASSERT_TRUE(stock.import_size_csv(fixture("sizes_byte_order_mark_crlf.csv").c_str(), ';'));
  ASSERT_EQ(stock.count, 2);
  EXPECT_EQ(text_of(stock.items[0].length), "6000");
  EXPECT_EQ(stock.items[0].quantity, 4);
  EXPECT_EQ(text_of(stock.items[1].length), "3000 1/2");
}

// Lines of empty or blank fields are skipped as empty lines are, by every reader, also
// where a quoted field is empty; a line with one field given is a part.
// What programs that join lines write: no line end after the last line. Its last field
// is read like any other; a short line with a value is a part; only lines of blanks and
// separators are skipped.
TEST(PartsCsv, EveryLineWithAValueIsReadToItsLastField) {
  struct t_case {
    const char* name;
    const char* bytes;
    // Per part: length, quantity, material, label, angle 2.
    std::vector<std::string> parts;
  };
  const t_case cases[] = {
      {"a last line without a line end",
       "1200;2;0;Steel;Door A\n800;1;0;Alu;Frame B",
       {"1200 2 Steel Door A 90", "800 1 Alu Frame B 90"}},
      {"a quantity last", "1000;5;0;alu;A;\n1200;20", {"1000 5 alu A 90", "1200 20   90"}},
      {"an angle last", "1200;4;0;alu;A;90;45", {"1200 4 alu A 45"}},
      {"Windows line ends, none after the last line",
       "1200;2;0;a;b\r\n800;1;0;c;d",
       {"1200 2 a b 90", "800 1 c d 90"}},
      {"a quoted label last", "800;1;0;c;\"d; e\"", {"800 1 c d; e 90"}},
      {"short lines",
       "1200;4;0;alu;A;\n6;2\n7\n1;1",
       {"1200 4 alu A 90", "6 2   90", "7 1   90", "1 1   90"}},
      {"blank and separator lines", "\n \n;;\n\t;;\n6;2\n;;;;;;;;\n\n", {"6 2   90"}},
      {"separators alone last", "6;2;\n;;", {"6 2   90"}},
  };
  t_temp_dir dir;
  const std::string path = dir.file("parts.csv");
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    t_parts parts;
    ASSERT_TRUE(parts.import_linear_csv(path.c_str(), ';'));
    std::vector<std::string> read;
    for (int i = 0; i < parts.count; ++i) {
      const t_part& p = parts.items[i];
      char angle[32];
      snprintf(angle, sizeof angle, "%g", p.angle_2);
      read.push_back(text_of(p.length) + " " + std::to_string(p.quantity) + " " +
                     p.material.c_str() + " " + p.label.c_str() + " " + angle);
    }
    EXPECT_EQ(read, c.parts);
  }
}

TEST(PartsCsv, LinesOfEmptyFieldsAreSkipped) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.csv");
  ASSERT_TRUE(write_file_bytes(path,
                               ";;;;;;;;\n100;1;0;;;;;;\n \t; ;;\n\"\";\"  \";;;\n;;;x;;;\n"
                               ";;;;;;;;"));  // the last one without a line end
  t_parts parts;
  ASSERT_TRUE(parts.import_linear_csv(path.c_str(), ';'));
  ASSERT_EQ(parts.count, 2);
  EXPECT_EQ(text_of(parts.items[0].length), "100");
  EXPECT_STREQ(parts.items[1].material.c_str(), "x");

  ASSERT_TRUE(write_file_bytes(path, "10;20;3;\r\n;;;\r\n;;;;\r\n30;40;5;\r\n"));
  t_stock stock;
  ASSERT_TRUE(stock.import_size_csv(path.c_str(), ';'));
  ASSERT_EQ(stock.count, 2);
  EXPECT_EQ(stock.items[1].quantity, 5);
}

// A carriage return alone ends a line as a line feed does, outside quotes; inside a quoted
// text it stays, whichever line ends the file has.
TEST(PartsCsv, CarriageReturnsAloneEndLines) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.csv");
  ASSERT_TRUE(write_file_bytes(path, "100;1;0;\"a\rb\";x\r\r200;2;0;m;\"l\r\n\"\r300;3;0"));
  t_parts parts;
  ASSERT_TRUE(parts.import_linear_csv(path.c_str(), ';'));
  ASSERT_EQ(parts.count, 3);
  EXPECT_STREQ(parts.items[0].material.c_str(), "a\rb");
  EXPECT_STREQ(parts.items[0].label.c_str(), "x");
  EXPECT_EQ(parts.items[1].quantity, 2);
  EXPECT_STREQ(parts.items[1].label.c_str(), "l\r\n");
  EXPECT_EQ(text_of(parts.items[2].length), "300");
  EXPECT_EQ(parts.items[2].quantity, 3);
}

// A carriage return is dropped only where it ends a line, never inside a quoted text.
TEST(PartsCsv, CarriageReturnsInsideQuotedTextsStay) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.csv");
  ASSERT_TRUE(write_file_bytes(path, "100;1;0;\"a\r\nb\r\n\";x\r\n200;1;0;m;\"l\r\"\r\n"));
  t_parts parts;
  ASSERT_TRUE(parts.import_linear_csv(path.c_str(), ';'));
  ASSERT_EQ(parts.count, 2);
  EXPECT_STREQ(parts.items[0].material.c_str(), "a\r\nb\r\n");
  EXPECT_STREQ(parts.items[0].label.c_str(), "x");
  EXPECT_STREQ(parts.items[1].label.c_str(), "l\r");
}

TEST(PartsCsv, SizeLayoutRoundTripsAndRefusesOtherLines) {
  t_temp_dir dir;
  const std::string path = dir.file("sizes.csv");
  t_parts parts;
  t_part a;
  a.length = size_of("100 1/2");
  a.width = size_of("20");
  a.quantity = 3;
  parts.append_item(a);
  parts.append_item(t_part());
  ASSERT_TRUE(parts.export_size_csv(path.c_str(), ';'));
  EXPECT_EQ(read_file_bytes(path), "100 1/2;20;3;\n0;0;1;\n");
  t_parts back;
  ASSERT_TRUE(back.import_size_csv(path.c_str(), ';'));
  ASSERT_EQ(back.count, 2);
  EXPECT_EQ(text_of(back.items[0].length), "100 1/2");
  EXPECT_EQ(back.items[0].quantity, 3);

  ASSERT_TRUE(write_file_bytes(path, "10;20;3\n10;20\n30;40;5\n"));
  EXPECT_FALSE(back.import_size_csv(path.c_str(), ';'));
  ASSERT_EQ(back.count, 1);  // the lines before the bad one stay
  EXPECT_EQ(back.items[0].quantity, 3);
}

TEST(PartsCsv, OtherExportLayouts) {
  fill_ui_texts_english();
  t_temp_dir dir;
  t_parts parts;
  t_part p = rich_part();
  parts.append_item(p);
  ASSERT_TRUE(parts.export_csv(dir.file("sheet.csv").c_str(), ';'));
  EXPECT_EQ(read_file_bytes(dir.file("sheet.csv")),
            "\xEF\xBB\xBFLength;Width;Quantity;Material;Texture;Label;Edge bands;Edge bands;"
            "Edge bands;Edge bands;Grinding;Grinding;Grinding;Grinding;Customer\n"
            "1200 3/16;35.5;7;Alu 40x40;1;Rail A;ABS;;PVC 2;x;1;0 1/8;2.5;0;Ødegaard & Co\n");
  ASSERT_TRUE(parts.export_true_shape_csv(dir.file("shape.csv").c_str(), ';'));
  EXPECT_EQ(read_file_bytes(dir.file("shape.csv")),
            "1200 3/16;35.5;7;Alu 40x40;22.500000;1;Rail A;Ødegaard & Co;1223476;\n");
  // The sheet export is what the sheet reader takes back, header line aside.
  t_parts back;
  ASSERT_TRUE(back.import_csv(dir.file("sheet.csv").c_str(), ';'));
  ASSERT_EQ(back.count, 2);
  EXPECT_TRUE(back.items[1].edge_band == p.edge_band);
  EXPECT_TRUE(back.items[1].grinding == p.grinding);
  // The customer, last and without a separator, still ends at the line feed.
  EXPECT_STREQ(back.items[1].customer.c_str(), "Ødegaard & Co");
}

// A quoted field that is never closed takes every line after it into its record. The
// record names the field; the fields before it are as they read, and no reader loses
// the rest of the file in it.
TEST(CsvLineReader, ARecordNamesItsQuoteNeverClosed) {
  struct t_case {
    const char* name;
    const char* bytes;
    long first_line;  // of the record with the open quote
    std::vector<std::string> fields;
    int open_quote_field;
    size_t open_quote_start;
  };
  const t_case cases[] = {
      {"a label in the middle",
       "6;2;;;\"Door\n7;3;;;Window;90;90;;\n",
       1,
       {"6", "2", "", ""},
       4,
       6},
      {"on the last line, Windows line ends",
       "1;1;\r\n6;2;;;\"Door\r\n",
       2,
       {"6", "2", "", ""},
       4,
       6},
      {"on the last line, no line end", "1;1;\n6;2;\"Oak", 2, {"6", "2"}, 2, 4},
      {"after a closed quoted line break",
       "1;1;\"a\nb\";x;\"y\n",
       1,
       {"1", "1", "a\nb", "x"},
       4,
       12},
      {"the first field", "\"6;2\n", 1, {}, 0, 0},
      {"a doubled quote inside", "6;2;\"say \"\"hi\"\";\n", 1, {"6", "2"}, 2, 4},
  };
  t_temp_dir dir;
  const std::string path = dir.file("parts.csv");
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    t_csv_line_reader reader(path.c_str(), ';');
    EXPECT_EQ(reader.count_records(), c.first_line);
    EXPECT_TRUE(reader.open_quote_found());
    t_csv_record record;
    for (long line = 0; line < c.first_line; ++line) ASSERT_TRUE(reader.next_line(record));
    EXPECT_EQ(record.first_line, c.first_line);
    EXPECT_EQ(record.fields, c.fields);
    EXPECT_EQ(record.open_quote_field, c.open_quote_field);
    EXPECT_EQ(record.open_quote_start, c.open_quote_start);
    EXPECT_EQ(record.text[record.open_quote_start], '"');
    EXPECT_TRUE(record.taken);
    EXPECT_FALSE(reader.next_line(record));
  }
  // Quotes that close, and quotes inside a field that does not start with one, leave
  // every record closed.
  ASSERT_TRUE(write_file_bytes(path, "6;2;\"a\nb\";12\" pipe;\n7;\"\";\"\"\"\";x\"\n"));
  t_csv_line_reader reader(path.c_str(), ';');
  EXPECT_EQ(reader.count_records(), 2);
  EXPECT_FALSE(reader.open_quote_found());
  t_csv_record record;
  while (reader.next_line(record)) EXPECT_EQ(record.open_quote_field, -1);
}

// The records name each field the reader reads without the quotes around its first part,
// by position and as the line spells it, whatever the line ends; fields quoted whole are
// not named.
TEST(PartsCsv, RecordsNameTheTextsQuotedInPart) {
  struct t_case {
    const char* name;
    std::string bytes;
    std::vector<std::pair<int, std::string>> named;  // of the first record
  };
  const t_case cases[] = {
      {"a label", "1100;3;0;pipe;\"A\" frame;\n", {{4, "\"A\" frame"}}},
      {"CRLF", "1100;3;0;\"St\"ahl;\"A\" frame\r\n", {{3, "\"St\"ahl"}, {4, "\"A\" frame"}}},
      {"no last line end", "1100;3;0;pipe;\"A\" frame", {{4, "\"A\" frame"}}},
      {"CR alone", "1100;3;0;pipe;\"A\" frame\r2;1;\r", {{4, "\"A\" frame"}}},
      {"a line break inside the quotes", "1;1;0;x;\"a\nb\" c;\n", {{4, "\"a\nb\" c"}}},
      {"quoted whole", "1;1;0;\"Rohr; 20\";\"12\"\" pipe\";\"Door\" ;\n", {}},
  };
  t_temp_dir dir;
  const std::string path = dir.file("parts.csv");
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    t_csv_line_reader reader(path.c_str(), ';');
    t_csv_record record;
    ASSERT_TRUE(reader.next_line(record));
    std::vector<std::pair<int, std::string>> named;
    for (const t_csv_record::t_spelled_field& field : record.quoted_in_part)
      named.push_back({field.field, field.spelled});
    EXPECT_EQ(named, c.named);
  }
}

template <typename t_list>
void expect_refused_and_unchanged(t_list list, bool (t_list::*reader)(const char*, char),
                                  const std::string& path) {
  const std::vector<std::string> before = csv_fields_read(list);
  ASSERT_FALSE(before.empty());
  EXPECT_FALSE((list.*reader)(path.c_str(), ';'));
  EXPECT_EQ(csv_fields_read(list), before);
}

// A quote never closed is a refusal by every reader, the list as it was, wherever the
// quote stands and whatever the line ends; the same file without the stray quote reads.
TEST(PartsCsv, AQuoteNeverClosedIsRefusedByEveryReader) {
  struct t_case {
    const char* name;
    std::string bytes;  // the first quote is the stray one
  };
  std::string past_capacity = "10;20;3;\n30;40;\"5;\n";
  while (past_capacity.size() <= k_csv_record_capacity + 100) past_capacity += "50;60;7;\n";
  const t_case cases[] = {
      {"in the middle", "10;20;3;\n30;40;\"5;\n50;60;7;\n"},
      {"in the middle, Windows line ends", "10;20;3;\r\n30;40;\"5;\r\n50;60;7;\r\n"},
      {"in the middle, carriage returns alone", "10;20;3;\r\"30;40;5;\r50;60;7;\r"},
      {"on the last line", "10;20;3;\n30;40;\"5;\n"},
      {"on the last line, no line end", "10;20;3;\n30;40;\"5;"},
      {"on the last line, Windows line ends", "10;20;3;\r\n30;\"40;5;\r\n"},
      {"on the last line, Windows line ends, none after it", "10;20;3;\r\n30;\"40;5;"},
      {"a doubled quote inside", "10;20;3;\n30;40;\"5\"\";\n50;60;7;\n"},
      {"the first field of the file", "\"10;20;3;\n30;40;5;\n"},
      {"the record cut at its capacity", past_capacity},
  };
  t_temp_dir dir;
  const std::string path = dir.file("sizes.csv");
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string closed = c.bytes;
    closed.erase(closed.find('"'), 1);
    ASSERT_TRUE(write_file_bytes(path, closed));
    for (const t_csv_reading& reading : every_csv_reader(path)) EXPECT_TRUE(reading.read);

    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    expect_refused_and_unchanged(golden_parts(), &t_parts::import_linear_csv, path);
    expect_refused_and_unchanged(golden_parts(), &t_parts::import_csv, path);
    expect_refused_and_unchanged(golden_parts(), &t_parts::import_size_csv, path);
    t_stock stock;
    stock.append_item(t_stock_item());
    expect_refused_and_unchanged(stock, &t_stock::import_size_csv, path);
  }
}

// What a user met: a label typed with a stray quote. Neither that label nor the part
// after it is lost in a list that a save would then write over the file.
TEST(PartsCsv, AStrayQuoteInALabelLosesNoPart) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.csv");
  for (const char* bytes : {"6;2;;;\"Door\n7;3;;;Window;90;90;;\n", "6;2;;;\"Door\n",
                            "6;2;;;\"Door", "6;2;;;\"Door\r\n7;3;;;Window;90;90;;\r\n"}) {
    SCOPED_TRACE(bytes);
    ASSERT_TRUE(write_file_bytes(path, bytes));
    t_parts parts = golden_parts();
    EXPECT_FALSE(parts.import_linear_csv(path.c_str(), ';'));
    ASSERT_EQ(parts.count, 2);
    EXPECT_STREQ(parts.items[0].label.c_str(), "L1");
  }
}
