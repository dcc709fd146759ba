// The parts files of the program's own commands: the extension decides the format, every
// saved name is one the program can load, and what it writes loads back as written.
#include "app/parts_file_io.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "data/parts.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "texts/ui_texts.h"

namespace {
// Pairs a path with the format parts_file_format is expected to give it.
struct t_format_case {
  const char* path;
  t_parts_file_format format;
};

// Only the last extension counts and its case is ignored: a ".csv" in a directory name and
// "parts.csv.bak" both give k_parts_file_other, as do a path with no extension and the empty path.
const t_format_case kFormats[] = {
    {"/a/parts.csv", k_parts_file_csv},
    {"/a/parts.CSV", k_parts_file_csv},
    {"/a/parts.Xml", k_parts_file_xml},
    {"parts.xml", k_parts_file_xml},
    {"/a/parts.txt", k_parts_file_other},
    {"/a/parts", k_parts_file_other},
    {"/a.csv/parts", k_parts_file_other},
    {"/a/parts.csv.bak", k_parts_file_other},
    {"", k_parts_file_other},
};

TEST(PartsFileFormat, TheExtensionInLowerCaseDecides) {
  for (const t_format_case& c : kFormats) {
    SCOPED_TRACE(c.path);
    // Each path is checked on its own, and SCOPED_TRACE names the one that fails.
    EXPECT_EQ(parts_file_format(c.path), c.format);
  }
}

// What the save dialog gave and the path parts_save_path is expected to make of it.
struct t_save_case {
  const char* chosen;
  const char* written;
};

// A name that already ends in ".csv" or ".xml", in any case, is kept. Any other gets ".xml"
// appended, so "/a/job.txt" becomes "/a/job.txt.xml", and the dot of "/a/job." stays, giving
// "/a/job..xml".
const t_save_case kSaveNames[] = {
    {"/a/job", "/a/job.xml"},     {"/a/job.txt", "/a/job.txt.xml"}, {"/a/job.csv", "/a/job.csv"},
    {"/a/JOB.XML", "/a/JOB.XML"}, {"/a/job.CSV", "/a/job.CSV"},     {"/a/job.", "/a/job..xml"},
};

TEST(PartsFileFormat, EverySavedNameIsOneTheProgramLoads) {
  for (const t_save_case& c : kSaveNames) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(parts_save_path(c.chosen), c.written);
    // Ties the two functions together: every path a save writes must map back to CSV or XML, so no
    // save produces a file the loader refuses by its extension.
    EXPECT_NE(parts_file_format(parts_save_path(c.chosen)), k_parts_file_other);
  }
}

// The expected name is "PIECES", then the separator passed in, then year, month, day, hour, minute
// and second in fields joined by underscores. The regex allows either separator, so both calls
// share it.
TEST(PartsFileFormat, DefaultNamesCarryTheTime) {
  fill_ui_texts_english();
  const std::regex stamp("PIECES(_VORN_|_)\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}");
  EXPECT_TRUE(std::regex_match(default_parts_file_name("_VORN_").ToStdString(), stamp));
  EXPECT_TRUE(std::regex_match(default_parts_file_name("_").ToStdString(), stamp));
  // rfind from position 0 tests for a prefix: it returns 0 only when the name starts with
  // "PIECES_VORN_".
  EXPECT_EQ(default_parts_file_name("_VORN_").rfind("PIECES_VORN_", 0), 0u);
}

// Three rows chosen to cover both number forms and awkward texts: a fractional length, a decimal
// length, an empty label and a label with a space. The width is left unset.
void fill(t_parts& parts) {
  t_part* items = new t_part[3];
  const char* lengths[] = {"12 3/16", "1500.5", "2940"};
  const int quantities[] = {4, 1, 3};
  const char* materials[] = {"Steel", "Oak", "Steel"};
  const char* labels[] = {"A", "", "C C"};
  for (int i = 0; i < 3; i++) {
    items[i].length.from_text(lengths[i]);
    items[i].quantity = quantities[i];
    items[i].material = materials[i];
    items[i].label = labels[i];
    items[i].row_index = i;
  }
  parts.set_items(items, 3);
}

TEST(PartsFiles, WhatTheProgramWritesLoadsBackAsWritten) {
  // The round trip runs with a locale that uses a decimal comma, as the constant's name gives. A
  // writer or reader that followed the locale would turn "1500.5" into another text, and the
  // comparison below would fail.
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  t_temp_dir dir;
  // "PARTS.CSV" checks that an upper-case extension is both written and read as CSV.
  for (const char* name : {"parts.csv", "parts.xml", "PARTS.CSV"}) {
    SCOPED_TRACE(name);
    t_parts written;
    fill(written);
    const wxString path = wxString::FromUTF8(dir.file(name).c_str());
    ASSERT_TRUE(write_parts_file(path, written));
    t_parts read;
    ASSERT_TRUE(read_parts_file(path, read));
    ASSERT_EQ(read.count, written.count);
    for (int i = 0; i < read.count; i++) {
      SCOPED_TRACE(i);
      // Lengths are compared both as values and as text, so a fraction that comes back as an equal
      // decimal, or the reverse, still fails.
      EXPECT_TRUE(read.items[i].length == written.items[i].length);
      EXPECT_STREQ(read.items[i].length.to_string().c_str(),
                   written.items[i].length.to_string().c_str());
      EXPECT_EQ(read.items[i].quantity, written.items[i].quantity);
      // fill never sets a width, so both formats must give it back as zero.
      EXPECT_TRUE(read.items[i].width == t_fraction(0));
      EXPECT_STREQ(read.items[i].material.c_str(), written.items[i].material.c_str());
      EXPECT_STREQ(read.items[i].label.c_str(), written.items[i].label.c_str());
    }
  }
}

// The check the CSV passes before loading reads quoted texts as the reader does.
TEST(PartsFiles, TextsWithSeparatorsQuotesAndLineBreaksLoadBack) {
  t_temp_dir dir;
  const wxString path = wxString::FromUTF8(dir.file("parts.csv").c_str());
  t_parts written;
  fill(written);
  // Each text holds a CSV hazard: the semicolon separator, a double quote and a line break, with
  // all three together in the customer field.
  written.items[0].material = "steel; raw";
  written.items[0].label = "12\" pipe";
  written.items[1].label = "two\nlines";
  written.items[2].customer = "\";\n";
  ASSERT_TRUE(write_parts_file(path, written));
  t_parts read;
  wxString where;
  // If the read fails, where receives the refusal text, and streaming it into the failure message
  // shows why.
  ASSERT_TRUE(read_parts_file(path, read, &where)) << where;
  ASSERT_EQ(read.count, written.count);
  EXPECT_STREQ(read.items[0].material.c_str(), "steel; raw");
  EXPECT_STREQ(read.items[0].label.c_str(), "12\" pipe");
  EXPECT_STREQ(read.items[1].label.c_str(), "two\nlines");
  EXPECT_STREQ(read.items[2].customer.c_str(), "\";\n");
  // The third row's quantity comes before its customer field, so this checks that the quoted line
  // break in the second row did not shift where the third row starts.
  EXPECT_EQ(read.items[2].quantity, 3);
}

TEST(PartsFiles, TheCsvIsReadInTheFieldOrderTheProgramWrites) {
  t_temp_dir dir;
  // The fields are length, quantity, width, material, label, the two angles and the customer, here
  // empty, in the order the writer uses.
  ASSERT_TRUE(write_file_bytes(dir.file("p.csv"), "2940;3;0;Steel;A;90;90;;\n"));
  t_parts parts;
  ASSERT_TRUE(read_parts_file(wxString::FromUTF8(dir.file("p.csv").c_str()), parts));
  ASSERT_EQ(parts.count, 1);
  EXPECT_EQ(parts.items[0].quantity, 3);
  EXPECT_TRUE(parts.items[0].width == t_fraction(0));
  EXPECT_STREQ(parts.items[0].material.c_str(), "Steel");
  EXPECT_STREQ(parts.items[0].label.c_str(), "A");
}

std::string data_fixture(const char* name) {
  // The path is built from TARNWELL_SOURCE_DIR, so the test reads the fixtures in the source tree.
  return std::string(TARNWELL_SOURCE_DIR) + "/tests/data/fixtures/" + name;
}

// Parts lists exported from spreadsheets: a byte-order mark and Windows line ends, or the
// Windows code page. They load whole, and a save writes them in UTF-8.
struct t_spreadsheet_case {
  // written holds the exact bytes the save must produce. It shows angles printed with six decimals
  // and a separator at the end of every line.
  const char* fixture;
  const char* written;
};

// All fixtures hold the same two parts. In the two cases with a byte that cannot be read in the
// customer field, the expected result keeps the row and puts the three bytes shown in place of
// that byte, with no refusal.
const t_spreadsheet_case kSpreadsheetFiles[] = {
    {"parts_byte_order_mark_crlf.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90.000000;45.000000;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90.000000;90.000000;Kunde;\n"},
    {"parts_windows_1252_crlf.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90.000000;45.000000;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90.000000;90.000000;Kunde \xEF\xBF\xBD;\n"},
    {"parts_carriage_returns.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90.000000;45.000000;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90.000000;90.000000;Kunde;\n"},
    {"parts_utf16le_byte_order_mark.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90.000000;45.000000;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90.000000;90.000000;Kunde 🔩;\n"},
    {"parts_utf16be_byte_order_mark.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90.000000;45.000000;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90.000000;90.000000;Kunde 🔩;\n"},
    {"parts_utf8_one_stray_byte.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90.000000;45.000000;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90.000000;90.000000;Kunde \xEF\xBF\xBD Nord;\n"},
    {"parts_rows_of_separators.csv",
     "2500 3/16;2;0;Stahl Ø40;Türrahmen;90.000000;45.000000;Müller GmbH;\n"
     "1200;1;0;Alu;“B” – € 5;90.000000;90.000000;Kunde;\n"},
};

TEST(PartsFiles, SpreadsheetExportsLoadWholeAndSaveAsUtf8) {
  fill_ui_texts_english();
  t_temp_dir dir;
  for (const t_spreadsheet_case& c : kSpreadsheetFiles) {
    SCOPED_TRACE(c.fixture);
    t_parts parts;
    wxString where;
    ASSERT_TRUE(read_parts_file(wxString::FromUTF8(data_fixture(c.fixture).c_str()), parts, &where))
        << where;
    ASSERT_EQ(parts.count, 2);
    EXPECT_STREQ(parts.items[0].material.c_str(), "Stahl Ø40");
    EXPECT_STREQ(parts.items[0].label.c_str(), "Türrahmen");
    const wxString saved = wxString::FromUTF8(dir.file("saved.csv").c_str());
    ASSERT_TRUE(write_parts_file(saved, parts));
    // Comparing the saved bytes whole also checks that the fixture's mark and carriage returns are
    // not carried into the saved file.
    EXPECT_EQ(read_file_bytes(dir.file("saved.csv")), c.written);
  }
}

// Each file fails for a different reason: it is missing, its XML is cut off, it has no parts
// section, its extension is neither format, or a quote is never closed.
TEST(PartsFiles, AFileThatCannotBeReadLeavesTheListAsItWas) {
  t_temp_dir dir;
  ASSERT_TRUE(write_file_bytes(dir.file("broken.xml"), "<data><parts><row>"));
  ASSERT_TRUE(write_file_bytes(dir.file("other.xml"), "<data><stock/></data>"));
  ASSERT_TRUE(write_file_bytes(dir.file("parts.txt"), "2940;3;0;Steel;A;90;90;;\n"));
  ASSERT_TRUE(write_file_bytes(dir.file("open_quote.csv"), "6;2;;;\"Door\n7;3;;;Window;90;90;;\n"));
  for (const char* name :
       {"missing.csv", "missing.xml", "broken.xml", "other.xml", "parts.txt", "open_quote.csv"}) {
    SCOPED_TRACE(name);
    t_parts parts;
    fill(parts);
    EXPECT_FALSE(read_parts_file(wxString::FromUTF8(dir.file(name).c_str()), parts));
    // The list filled before the call must still hold all three rows after each failed read.
    EXPECT_EQ(parts.count, 3);
    EXPECT_STREQ(parts.items[2].label.c_str(), "C C");
  }
}

// Encodes ASCII text as little-endian UTF-16: the two mark bytes, then each character followed by
// a zero byte. This is correct only for characters below 128.
std::string utf16le_with_mark(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// The check before Load takes the lines the reader takes: a carriage return alone ends a
// line, a row of empty fields is no part, UTF-16 is read as such; a refused line is named
// by its number in the file.
TEST(PartsFiles, TheCheckBeforeLoadReadsLinesAsTheReaderDoes) {
  fill_ui_texts_english();
  struct t_check_case {
    const char* what;
    std::string bytes;
    // The expected refusal text; an empty text means the file must load.
    std::string where;  // empty when the file loads
    int parts;
  };
  // Rows are counted by lines of the file, not by parts. In the third case the quoted line break
  // and the empty line put the quantity 0 on row 4. In the last case the quote and 39 of the 60
  // x's are shown, then "...". Lines made only of separators and blanks count as no part.
  const t_check_case cases[] = {
      {"carriage returns alone", "1000;2;0;A;\r1200;x;0;B;\r", "row 2, Quantity: x", 0},
      {"carriage returns alone, every line sound", "1000;2;0;A;\r1200;1;0;B;\r300;4;0;C", "", 3},
      {"a quoted line break before the damaged line", "1000;2;0;\"a\r\nb\";\r\n\r\n1200;0;0;B;\r\n",
       "row 4, Quantity: 0", 0},
      {"rows of separators", "1000;2;0;A;\r\n;;;;;;;;\r\n1200;1;0;B;\r\n ; ;\t;\r\n", "", 2},
      {"UTF-16", utf16le_with_mark("1000;1;\r\nabcd;1;\r\n"), "row 2, Length: abcd", 0},
      // A quote never closed is named on the line it opens on, with what follows it there.
      {"a label's quote never closed, lines after it", "6;2;;;\"Door\n7;3;;;Window;90;90;;\n",
       "row 1, Label: \"Door (the quote is never closed)", 0},
      {"on the last line, Windows line ends", "1000;2;0;A;\r\n6;2;;;\"Door\r\n",
       "row 2, Label: \"Door (the quote is never closed)", 0},
      {"on the last line, no line end", "1000;2;0;A;\n6;2;0;\"Oak",
       "row 2, Material: \"Oak (the quote is never closed)", 0},
      {"after a quoted line break", "1000;2;0;\"a\r\nb\";\r\n1200;1;0;B;L;90;90;\"ACME\r\n",
       "row 3, Customer: \"ACME (the quote is never closed)", 0},
      {"the length, the fields after it taken in", "\"6;2;;;\n7;3\n",
       "row 1, Length: \"6;2;;; (the quote is never closed)", 0},
      {"a field past the layout", "6;2;0;;;90;90;c;\"x\n",
       "row 1, column 9: \"x (the quote is never closed)", 0},
      {"a long text, shortened", "6;2;0;;\"" + std::string(60, 'x') + "\n",
       "row 1, Label: \"" + std::string(39, 'x') + "... (the quote is never closed)", 0},
  };
  t_temp_dir dir;
  for (const t_check_case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write_file_bytes(dir.file("parts.csv"), c.bytes));
    t_parts parts;
    wxString where;
    const bool read =
        read_parts_file(wxString::FromUTF8(dir.file("parts.csv").c_str()), parts, &where);
    // A read must succeed exactly when no refusal is expected, and where is compared even on
    // success, so it must stay empty then.
    EXPECT_EQ(read, c.where.empty());
    // utf8_str gives where as UTF-8 bytes, so the comparison with the expected std::string is byte
    // for byte.
    EXPECT_EQ(std::string(where.utf8_str().data()), c.where);
    // Every refused case expects 0, so a fresh t_parts must stay empty when its file is refused.
    EXPECT_EQ(parts.count, c.parts);
  }
}

// Blanks around a number: the check passes a field only where the reader reads the
// number that stands in it. Blanks that the size reader may or may not skip must give
// that number or a refusal, never a part of another size.
TEST(PartsFiles, TheCheckPassesNoFieldTheReaderReadsAsAnotherValue) {
  fill_ui_texts_english();
  // k_loads_or_refused marks blanks the size reader may or may not skip. Either result passes, but
  // a load must then give the expected number.
  enum t_outcome { k_loads, k_refused, k_loads_or_refused };
  struct t_blank_case {
    const char* what;
    const char* line;
    t_outcome outcome;
    const char* where;  // the refusal
    // What loads: length, quantity, width, both angles.
    const char* length;
    int quantity;
    const char* width;
    double angle_1;
    double angle_2;
  };
  // An empty or missing angle loads as 90, and a width made only of blanks loads as "0". The last
  // case must be refused, because taking the 2 and dropping the 3 would load a quantity the text
  // does not hold.
  const t_blank_case cases[] = {
      {"spaces and tabs around every number", " 1000 ;\t2\t; 5 ;;;\t45 ; 30\t;\n", k_loads, "",
       "1000", 2, "5", 45, 30},
      {"line breaks in quoted numbers", "\"\n1000\r\n\";\"\n2\n\";0;;;\"\n45\n\";\n", k_loads, "",
       "1000", 2, "0", 45, 90},
      {"vertical tabs and page breaks around the quantity and the angles",
       "1000;\v\f2\f;0;;;\v45\f;\f30\v;\n", k_loads, "", "1000", 2, "0", 45, 30},
      {"a width of blanks", "1000;2;\v \t\f;;;\n", k_loads, "", "1000", 2, "0", 90, 90},
      {"a vertical tab after the length", "1000\v;2;0;;;\n", k_loads_or_refused,
       "row 1, Length: 1000\v", "1000", 2, "0", 90, 90},
      {"a page break before the length", "\f1000;2;0;;;\n", k_loads_or_refused,
       "row 1, Length: \f1000", "1000", 2, "0", 90, 90},
      {"a vertical tab before the width", "1000;2;\v5;;;\n", k_loads_or_refused,
       "row 1, Width: \v5", "1000", 2, "5", 90, 90},
      {"a page break after the width", "1000;2;5\f;;;\n", k_loads_or_refused, "row 1, Width: 5\f",
       "1000", 2, "5", 90, 90},
      {"a number after the quantity's blank", "1000;2 3;0;;;\n", k_refused, "row 1, Quantity: 2 3",
       "", 0, "", 0, 0},
  };
  t_temp_dir dir;
  const wxString path = wxString::FromUTF8(dir.file("parts.csv").c_str());
  for (const t_blank_case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write_file_bytes(dir.file("parts.csv"), c.line));
    t_parts parts;
    wxString where;
    const bool read = read_parts_file(path, parts, &where);
    // For k_loads_or_refused the success flag is not checked. The branch below then checks either
    // the refusal text or the loaded values.
    if (c.outcome != k_loads_or_refused) {
      EXPECT_EQ(read, c.outcome == k_loads);
    }
    if (!read) {
      EXPECT_EQ(std::string(where.utf8_str().data()), c.where);
      continue;
    }
    ASSERT_EQ(parts.count, 1);
    const t_part& p = parts.items[0];
    // Length and width are compared as the text of their fraction, so "1000" must come back with
    // no fractional part.
    EXPECT_STREQ(p.length.to_string().c_str(), c.length);
    EXPECT_EQ(p.quantity, c.quantity);
    EXPECT_STREQ(p.width.to_string().c_str(), c.width);
    EXPECT_DOUBLE_EQ(p.angle_1, c.angle_1);
    EXPECT_DOUBLE_EQ(p.angle_2, c.angle_2);
  }
}

// A document in a code page the program cannot read is refused, the list and the file as
// they were.
TEST(PartsFiles, ADocumentInAnUnknownCodePageIsRefused) {
  // The fixture lives in the source tree, so its bytes are read before the call and after it to
  // show that a refused read leaves the file unchanged.
  const std::string path = data_fixture("parts_declared_unknown_encoding.xml");
  const std::string before = read_file_bytes(path);
  t_parts parts;
  fill(parts);
  EXPECT_FALSE(read_parts_file(wxString::FromUTF8(path.c_str()), parts));
  ASSERT_EQ(parts.count, 3);
  EXPECT_STREQ(parts.items[2].label.c_str(), "C C");
  EXPECT_EQ(read_file_bytes(path), before);
}

// Names of up to 255 bytes, the file system's limit, are saved and load back.
TEST(PartsFiles, ALongNameIsSavedAndLoadsBack) {
  t_temp_dir dir;
  for (const char* extension : {".csv", ".xml"}) {
    SCOPED_TRACE(extension);
    // 246 p's plus a four-byte extension make 250 bytes, which the assertion confirms before
    // anything is written.
    const std::string name = std::string(246, 'p') + extension;
    ASSERT_EQ(name.size(), 250u);
    const wxString path = wxString::FromUTF8(dir.file(name).c_str());
    t_parts written;
    fill(written);
    ASSERT_TRUE(write_parts_file(path, written));
    // The second write must replace the file the first one made, under the same long name.
    ASSERT_TRUE(write_parts_file(path, written));  // over the file it wrote
    t_parts read;
    ASSERT_TRUE(read_parts_file(path, read));
    ASSERT_EQ(read.count, written.count);
    EXPECT_STREQ(read.items[2].label.c_str(), "C C");
  }
}

TEST(PartsFiles, NothingIsWrittenUnderAnotherExtension) {
  t_temp_dir dir;
  t_parts parts;
  fill(parts);
  // An extension that is neither format must make the write fail. Reading the path back must then
  // give no bytes.
  EXPECT_FALSE(write_parts_file(wxString::FromUTF8(dir.file("parts.txt").c_str()), parts));
  EXPECT_TRUE(read_file_bytes(dir.file("parts.txt")).empty());
}
}  // namespace

TEST(PartsFiles, UnreadableSizesOfADocumentAreNamedByRowAndField) {
  fill_ui_texts_english();
  t_temp_dir dir;
  // Two part rows and one stock row. The second part has a nan length and a 1e300 width, and the
  // stock row has an inf trim_left.
  ASSERT_TRUE(write_file_bytes(dir.file("p.xml"),
                               "<data><parts><row><length>100</length></row>"
                               "<row><length>nan</length><width>1e300</width></row></parts>"
                               "<stock><row><trim_left>inf</trim_left></row></stock></data>"));
  const wxString path = wxString::FromUTF8(dir.file("p.xml").c_str());
  // Each bad value gives one line with its section, its row counted from 1 within that section,
  // the element name as written in the document, and the value. The lines are joined by line
  // breaks, with none after the last.
  EXPECT_EQ(unreadable_sizes_text(path).ToStdString(),
            "Invalid number: PIECES row # 2, length=nan\n"
            "Invalid number: PIECES row # 2, width=1e300\n"
            "Invalid number: STOCK row # 1, trim_left=inf");
  // Called with false and true, the function reports only the stock row's value.
  EXPECT_EQ(unreadable_sizes_text(path, false, true).ToStdString(),
            "Invalid number: STOCK row # 1, trim_left=inf");
  // The parts load, the unreadable sizes as 0.
  t_parts parts;
  // Unreadable sizes do not stop the load: both part rows are read.
  ASSERT_TRUE(read_parts_file(path, parts));
  EXPECT_EQ(parts.count, 2);
  ASSERT_TRUE(write_file_bytes(dir.file("p.csv"), "2940;3;0;Steel;A;90;90;;\n"));
  // For a CSV file of sound sizes the text is empty.
  EXPECT_TRUE(unreadable_sizes_text(wxString::FromUTF8(dir.file("p.csv").c_str())).empty());
}
