// What a parts file holds that the parts grid neither shows nor saves back: the file is
// read as Load reads it, and the box's text names each kind of value with the number of
// rows that hold it. The program's own files, and files without such values, get no box,
// so they stay the current parts file as before.
#include "app/values_left_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/non_linear_rows.h"
#include "app/parts_file_io.h"
#include "data/parts.h"
#include "data/stock.h"
#include "tests/support/locale_guard.h"
#include "texts/ui_texts.h"
#include "tests/support/temp_home.h"

namespace {
const char kClosing[] =
    ".\nThey are not in the grids and Start does not plan them; saving from this window will "
    "not keep them.\nThe file stays as it was: Save asks for a name.";

// The box for values the grid does not show (values) and texts it shows otherwise than the
// file spells them (shown); empty when there are neither.
std::string expected_box(const std::string& values, const std::string& shown) {
  std::string box;
  if (!values.empty())
    box = "This file holds values that this window does not show: " + values +
          ".\nThey are not in the grids and Start does not plan them; saving from this window "
          "will not keep them.";
  if (!shown.empty())
    box += (box.empty() ? "" : "\n") +
           std::string(
               "This file holds texts that this window shows otherwise than the file "
               "spells them: ") +
           shown + ".\nThey are in the grids as shown.";
  return box.empty() ? box : box + "\nThe file stays as it was: Save asks for a name.";
}

t_fraction size(const char* text) {
  t_fraction value;
  value.from_text(text);
  return value;
}

std::string xml_parts(const std::string& rows) {
  return "<?xml version=\"1.0\"?>\n<data><parts>" + rows + "</parts></data>\n";
}

const char kReplaced[] =
    "bytes that are not characters in the file's encoding (shown as \xEF\xBF\xBD)";
// A user's file: UTF-8 but for one Latin-1 byte.
const char kUtf8CsvWithLatin1Byte[] =
    "1200;4;0;alu;T\xC3\xBCr \xE2\x82\xAC 1;\n800;2;0;alu;M\xFCller;\n"
    "600;1;0;alu;\xE2\x82\xAC 2 \xE2\x82\xAC 3;\n";

std::string many_names_row(int names) {
  std::string row = "<row><length>1200</length>";
  for (int i = 0; i < names; i++)
    row += "<n" + std::to_string(i) + ">1</n" + std::to_string(i) + ">";
  return row + "</row>";
}

struct t_file_case {
  const char* name;
  const char* file;  // parts.csv or parts.xml
  std::string bytes;
  // The box's list of values; empty when the window keeps the whole file.
  const char* values;
  // Its list of texts shown otherwise than the file spells them.
  const char* shown = "";
};

const char kTwoEncodings[] =
    "UTF-8 letters in a file that also holds letters of another encoding (read in that other "
    "encoding, such as \xC3\x83\xC2\xBC for \xC3\xBC)";

const t_file_case kFiles[] = {
    {"square ends and no customer", "parts.csv",
     "1200;4;0;alu;frame top;90;90;;\n800;2;;alu;post;;;;\n1000;1;0;alu;;90.000000;90.000000;;\n",
     ""},
    {"a short line", "parts.csv", "1200;4;\n", ""},
    {"mitres and a customer", "parts.csv",
     "1200;4;0;alu;frame top;45.000000;45.000000;Hansen;\n800;2;0;alu;post;90;90;;\n",
     "end angles other than 90 on 1 part, customers on 1 part"},
    {"one mitred end", "parts.csv", "1200;4;0;alu;a;90;135;;\n800;2;0;alu;b;30;90;;\n",
     "end angles other than 90 on 2 parts"},
    {"a quoted customer", "parts.csv", "1200;4;0;alu;a;90;90;\"Hansen; Sohn\";\n",
     "customers on 1 part"},
    {"a column after the customer", "parts.csv",
     "1200;4;0;alu;a;90;90;;note\n800;2;0;alu;b;90;90;; \n", "fields after the customer on 1 part"},
    {"a document with square ends", "parts.xml",
     xml_parts("<row><length>1200</length><width>0</width><quantity>4</quantity>"
               "<label>A</label><material>alu</material><angle_1>90</angle_1>"
               "<angle_2>90.000000</angle_2><id>-1</id><use_it>1</use_it></row>"),
     ""},
    {"a document with mitres, a customer, a colour and an id", "parts.xml",
     xml_parts("<row><length>1200</length><quantity>4</quantity><customer>Hansen</customer>"
               "<angle_1>45</angle_1><angle_2>135</angle_2><color>255</color><id>7</id></row>"
               "<row><length>800</length><quantity>2</quantity><customer>Berg</customer></row>"),
     "end angles other than 90 on 1 part, customers on 2 parts, color on 1 part, id on 1 part"},
    {"a project document", "parts.xml",
     "<?xml version=\"1.0\"?>\n<data><project_info><version>1</version></project_info>"
     "<parts><row><length>1200</length><quantity>4</quantity></row></parts>"
     "<stock><row><length>6000</length></row></stock><results><linear/></results></data>\n",
     "a project's stock and results, which loading a parts file does not read, the section "
     "project_info"},
    {"a document with a sheet product's fields in a bar row", "parts.xml",
     xml_parts("<row><length>1200</length><quantity>4</quantity><grain>1</grain>"
               "<allow_rotation>0</allow_rotation></row>"),
     // The grain makes the reader look past allow_rotation, so a save drops its text too.
     "grain on 1 part, allow_rotation on 1 part, the element allow_rotation"},
    // What another program's export, or a user's editor, puts into a parts document
    // beside the values: a save from the window would drop each of these.
    {"elements a row reader does not know", "parts.xml",
     xml_parts("<row><length>1200</length><quantity>4</quantity>"
               "<drawing>D-17 rev B</drawing><note>weld both ends</note></row>"
               "<row><length>800</length><note>again</note></row>"),
     "the elements drawing, note"},
    {"elements in the parts that are not rows", "parts.xml",
     xml_parts("<note>from the office</note><Row><length>5</length></Row>"
               "<row><length>1200</length><quantity>4</quantity></row>"),
     "the elements note, Row"},
    {"a second parts section", "parts.xml",
     "<?xml version=\"1.0\"?>\n<data><parts><row><length>1200</length></row></parts>"
     "<parts><row><length>800</length></row></parts></data>\n",
     "a second parts section"},
    {"attributes", "parts.xml",
     "<?xml version=\"1.0\"?>\n<data version=\"3\"><parts><row status=\"checked\">"
     "<length>1200</length></row></parts></data>\n",
     "attributes"},
    {"a comment", "parts.xml",
     "<?xml version=\"1.0\"?>\n<!-- Order 17: check lengths with the workshop -->\n"
     "<data><parts><row><length>1200</length></row></parts></data>\n",
     "XML comments"},
    {"a second root element", "parts.xml",
     "<?xml version=\"1.0\"?>\n<data><parts><row><length>1200</length></row></parts></data>\n"
     "<data><parts><row><length>800</length></row></parts></data>\n",
     "a second root element"},
    {"text after the root", "parts.xml",
     "<?xml version=\"1.0\"?>\n<data><parts><row><length>1200</length></row></parts></data>\n"
     "signed: J. Berg\n",
     "text outside the root element"},
    {"a value given twice", "parts.xml",
     xml_parts("<row><length>1200</length><length>1300</length><quantity>4</quantity></row>"),
     "the element length given twice in one row"},
    {"text between the values of a row", "parts.xml",
     xml_parts("<row>checked<length>1200</length><quantity>4</quantity></row>"),
     "text between the elements"},
    {"a text split by a comment", "parts.xml",
     xml_parts("<row><length>1200</length><label>Door<!-- x --> left</label></row>"),
     "XML comments"},
    {"a document type and a processing instruction", "parts.xml",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE data>\n<?editor line=\"4\"?>\n"
     "<data><parts><row><length>1200</length></row></parts></data>\n",
     "processing instructions, a document type declaration"},
    {"values and content together", "parts.xml",
     xml_parts("<!-- checked --><row><length>1200</length><customer>Hansen</customer>"
               "<drawing>D-17</drawing></row>"),
     "customers on 1 part, XML comments, the element drawing"},
    // Elements a save does not give back, though the readers know their names: a bar row's
    // shape file, and values the reader looks past for another key of the same row.
    {"a shape's file name in a bar row", "parts.xml",
     xml_parts("<row><length>1200</length><filename>door.dxf</filename></row>"),
     "the element filename"},
    {"the older flag beside the newer one", "parts.xml",
     xml_parts("<row><length>1200</length><use_it>1</use_it><useit>0</useit></row>"),
     "the element useit"},
    {"a length beside the older height", "parts.xml",
     xml_parts("<row><length>5</length><width>1200</width><height>0</height></row>"),
     "the element length"},
    {"thousands of names of their own", "parts.xml", xml_parts(many_names_row(5000)),
     "the elements n0, n1, n2, n3, n4 and 4995 more"},
    // A file read with U+FFFD in place of bytes that were no characters: a save would write
    // U+FFFD over them. A U+FFFD the file holds well-formed is a character like any other.
    {"a Latin-1 byte in a UTF-8 CSV", "parts.csv", kUtf8CsvWithLatin1Byte, "", kReplaced},
    {"a byte the code page leaves undefined", "parts.csv", "1200;4;0;alu;T\xFCr \x81;\n", "",
     kReplaced},
    {"a Latin-1 byte in a UTF-8 document", "parts.xml",
     xml_parts("<row><length>1200</length><label>T\xC3\xBCr \xE2\x82\xAC 1</label></row>"
               "<row><length>800</length><label>M\xFCller \xE2\x82\xAC 2</label></row>"),
     "", kReplaced},
    {"a character cut short in a document with a customer", "parts.xml",
     xml_parts("<row><length>1200</length><customer>Hansen</customer>"
               "<label>\xC3\xBC\xC3\xBC\xE2\x82</label></row>"),
     "customers on 1 part", kReplaced},
    // UTF-8 letters beside a dash an editor wrote in the code page, as many of each: read as
    // the code page, every letter would be saved as two.
    {"a CSV of two encodings", "parts.csv",
     "1200;1;0;;T\xC3\xBCr 1 \x96 links;\n800;1;0;;T\xC3\xBCr 2 \x96 rechts;\n", "", kTwoEncodings},
    {"a document declaring UTF-8 of two encodings", "parts.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data><parts><row><length>1200</length>"
     "<label>T\xC3\xBCr 1 \x96 links</label></row></parts></data>\n",
     "", kTwoEncodings},
    // A label typed with quotes at its start loads as a spreadsheet reads it, without them.
    {"a label quoted in part", "parts.csv", "1100;3;0;pipe;\"A\" frame;\n", "",
     "texts with quotes around their first part, shown without them (row 1, Label: \"A\" "
     "frame)"},
    {"texts quoted in part on several lines and fields", "parts.csv",
     "1100;3;0;\"St\"ahl;ok;\n900;1;0;pipe;\"Rohr\" \"20\";90;90;\"B\" & Co;\n",
     "customers on 1 part",
     "texts with quotes around their first part, shown without them (row 1, Material: "
     "\"St\"ahl; row 2, Label: \"Rohr\" \"20\"; row 2, Customer: \"B\" & Co)"},
    {"a quoted part before a customer", "parts.csv", "1100;3;0;pipe;a;90;90;\"Berg\" AG;\n",
     "customers on 1 part",
     "texts with quotes around their first part, shown without them (row 1, Customer: "
     "\"Berg\" AG)"},
    // Texts quoted whole, as spreadsheets and the program's own writer write them, and
    // blanks the grid removes from the end of every cell, are read as written.
    {"texts quoted whole", "parts.csv",
     "1100;3;0;\"Rohr; 20\";\"Door\";\n900;1;0;pipe;\"12\"\" pipe\";\n"
     "800;1;0;\"\";\"Door\"  ;\n700;1;0;pipe;12\" pipe;\n",
     ""},
    {"a genuine U+FFFD in a CSV", "parts.csv", "1200;4;0;alu;a \xEF\xBF\xBD b;\n", ""},
    {"a genuine U+FFFD in a document", "parts.xml",
     xml_parts("<row><length>1200</length><label>a \xEF\xBF\xBD b</label></row>"), ""},
    {"a CSV in the code page, its letters whole", "parts.csv", "1200;4;0;alu;T\xFCr \x80 1;\n", ""},
    // What carries nothing: the declaration and its encoding, indentation, the order of
    // the elements, how a number or a default is spelled, CDATA against escaped text.
    {"the same values written another way", "parts.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<data>\n  <parts>\n"
     "    <row>\n      <label><![CDATA[A & B]]></label>\n      <quantity>04</quantity>\n"
     "      <length>1200.000</length>\n      <material>alu &amp; steel</material>\n"
     "      <id>-1</id>\n      <angle_1>90.0</angle_1>\n      <use_it>1</use_it>\n"
     "    </row>\n  </parts>\n</data>",
     ""},
};

TEST(ValuesLeftOut, EachKindOfValueTheGridDoesNotKeepIsNamedWithItsRows) {
  // The fields of a CSV are named by their columns' titles.
  fill_ui_texts_english();
  t_numeric_locale_guard locale("C");
  t_temp_dir folder;
  for (const t_file_case& c : kFiles) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.path() + "/" + c.file;
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    const wxString wx_path = wxString::FromUTF8(path.c_str());
    t_parts parts;
    ASSERT_TRUE(read_parts_file(wx_path, parts));
    const wxString message = take_out_what_the_grid_leaves(wx_path, parts);
    EXPECT_EQ(std::string(message.utf8_str().data()), expected_box(c.values, c.shown));
  }
}

TEST(ValuesLeftOut, FilesTheProgramWritesFromTheGridNeedNoBox) {
  // What the grid gives back: length, quantity, material, label and "Use it" alone.
  t_parts parts;
  const char* lengths[] = {"2940", "12 3/16", "1234.5"};
  for (int i = 0; i < 3; i++) {
    t_part part;
    part.length = size(lengths[i]);
    part.quantity = i + 1;
    part.material = "Stahl; hart \xC3\x98 40";
    // A label typed with quotes at its start is written quoted whole and reads back as it
    // was typed.
    const char* labels[] = {"\"A\" frame \xE2\x82\xAC", "", "T\xC3\xBCr \"B\""};
    part.label = labels[i];
    part.use_it = i != 2;
    part.row_index = i;
    parts.add(part, part.quantity);
  }
  t_temp_dir folder;
  for (const char* locale_name : {"C", kDecimalCommaLocale}) {
    t_numeric_locale_guard locale(locale_name);
    ASSERT_TRUE(locale.ok());
    for (const char* name : {"job.csv", "job.xml"}) {
      SCOPED_TRACE(std::string(locale_name) + " " + name);
      const wxString path = wxString::FromUTF8((folder.path() + "/" + name).c_str());
      ASSERT_TRUE(write_parts_file(path, parts));
      t_parts read;
      ASSERT_TRUE(read_parts_file(path, read));
      ASSERT_EQ(read.count, 3);
      EXPECT_EQ(take_out_what_the_grid_leaves(path, read), wxString());
    }
  }
}

TEST(ValuesLeftOut, AFileReadWithReplacementsDoesNotBecomeTheCurrentPartsFile) {
  t_numeric_locale_guard locale("C");
  t_temp_dir folder;
  const std::string path = folder.path() + "/parts.csv";
  ASSERT_TRUE(write_file_bytes(path, kUtf8CsvWithLatin1Byte));
  t_parts parts;
  const t_parts_file_loading loading =
      load_parts_for_the_grid(wxString::FromUTF8(path.c_str()), parts);
  ASSERT_TRUE(loading.read);
  EXPECT_FALSE(loading.held_whole());
  ASSERT_EQ(parts.count, 3);
  EXPECT_TRUE(parts.items[1].label == "M\xEF\xBF\xBDller") << "shown, not taken for a letter";
}

TEST(ValuesLeftOut, TheProgramsOwnFilesWithLettersBeyondAsciiNeedNoBox) {
  t_parts parts;
  const char* labels[] = {"T\xC3\xBCr \xE2\x82\xAC 1", "M\xC3\xBCller",
                          "\xE2\x82\xAC 2 \xE2\x82\xAC 3"};
  for (int i = 0; i < 3; i++) {
    t_part part;
    part.length = size("1200");
    part.quantity = 1;
    part.material = "Stahl \xC3\x98 40";
    part.label = labels[i];
    part.row_index = i;
    parts.add(part, part.quantity);
  }
  t_numeric_locale_guard locale("C");
  t_temp_dir folder;
  const std::string csv = folder.path() + "/job.csv", xml = folder.path() + "/job.xml";
  ASSERT_TRUE(parts.export_linear_csv(csv.c_str(), ';'));
  ASSERT_TRUE(parts.save_linear_file(xml.c_str()));
  for (const std::string& path : {csv, xml}) {
    SCOPED_TRACE(path);
    t_parts read;
    const t_parts_file_loading loading =
        load_parts_for_the_grid(wxString::FromUTF8(path.c_str()), read);
    EXPECT_EQ(loading.left_out, wxString());
    EXPECT_TRUE(loading.held_whole());
    ASSERT_EQ(read.count, 3);
    EXPECT_TRUE(read.items[1].label == "M\xC3\xBCller");
  }
}

TEST(ValuesLeftOut, SheetRowsAndValuesShareOneBox) {
  t_numeric_locale_guard locale("C");
  t_temp_dir folder;
  const std::string path = folder.path() + "/mixed.xml";
  ASSERT_TRUE(write_file_bytes(
      path, xml_parts("<row><length>600</length><width>400</width><quantity>3</quantity></row>"
                      "<row><length>1200</length><quantity>4</quantity>"
                      "<customer>Hansen</customer></row>")));
  const wxString wx_path = wxString::FromUTF8(path.c_str());
  t_parts parts;
  ASSERT_TRUE(read_parts_file(wx_path, parts));
  EXPECT_EQ(std::string(take_out_what_the_grid_leaves(wx_path, parts).utf8_str().data()),
            std::string("This file holds rows that this window does not show: 1 sheet part.\n"
                        "It also holds values that this window does not show: customers on 1 "
                        "part") +
                kClosing);
  ASSERT_EQ(parts.count, 1) << "the sheet row is taken out";
  EXPECT_TRUE(parts.items[0].customer == "Hansen") << "the row itself stays as read";
}

TEST(ValuesLeftOut, StockItemsAreCountedApartFromParts) {
  t_parts parts;
  t_part mitred;
  mitred.length = size("1200");
  mitred.angle_1 = 45;
  parts.add(mitred, 2);
  t_stock stock;
  t_stock_item plain, numbered;
  plain.length = numbered.length = size("6000");
  numbered.id = 4;
  stock.add_new(plain, 1);
  stock.add_new(numbered, 1);
  EXPECT_EQ(std::string(left_out_message(t_rows_left_out(), t_rows_left_out(),
                                         find_values_left_out(parts, t_part()),
                                         find_values_left_out(stock, t_stock_item()))
                            .utf8_str()
                            .data()),
            std::string("This file holds values that this window does not show: end angles "
                        "other than 90 on 1 part, id on 1 stock item") +
                kClosing);
  t_stock plain_stock;
  plain_stock.add(plain, 3);
  EXPECT_FALSE(find_values_left_out(plain_stock, t_stock_item()).any());
  // Rows the grids leave out whole are told as rows, not again by their values.
  t_rows_left_out sheets;
  sheets.sheets = 1;
  EXPECT_EQ(left_out_message(sheets, t_rows_left_out(), t_values_left_out(), t_values_left_out()),
            rows_left_out_message(sheets, t_rows_left_out()) + wxT("\n") + file_stays_as_it_was());
  EXPECT_EQ(left_out_message(t_rows_left_out(), t_rows_left_out(), t_values_left_out(),
                             t_values_left_out()),
            wxString());
}

// A flag or number whose text a load reads as another value is named in the box of its
// own, as Load and the command line read the file; the file is not taken as held whole.
// However many there are, the box names a dozen and counts the rest.
TEST(ValuesLeftOut, FlagsAndNumbersReadAsAnotherValueAreNamedAtLoading) {
  fill_ui_texts_english();
  const struct {
    const char* name;
    std::string rows;
    const char* box;  // empty: the file is held whole
  } cases[] = {
      {"a flag as a word", "<row><length>1200</length><use_it>false</use_it></row>",
       "Invalid number: PIECES row # 1, use_it=false"},
      {"a flag as minus one", "<row><length>1200</length><use_it>-1</use_it></row>",
       "Invalid number: PIECES row # 1, use_it=-1"},
      {"the older flag as no", "<row><length>1200</length><useit>no</useit></row>",
       "Invalid number: PIECES row # 1, useit=no"},
      {"a flag with a leading zero, read by its first digit",
       "<row><length>1200</length><use_it>01</use_it></row>",
       "Invalid number: PIECES row # 1, use_it=01"},
      {"flags as written",
       "<row><length>1200</length><use_it>0</use_it></row>"
       "<row><length>800</length><use_it>1</use_it></row>"
       "<row><length>600</length><use_it/></row>",
       ""},
  };
  t_temp_dir folder;
  const std::string path = folder.file("parts.xml");
  const wxString wx_path = wxString::FromUTF8(path.c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write_file_bytes(path, xml_parts(c.rows)));
    t_parts parts;
    const t_parts_file_loading loading = load_parts_for_the_grid(wx_path, parts);
    ASSERT_TRUE(loading.read);
    EXPECT_EQ(std::string(loading.unreadable.utf8_str().data()), c.box);
    EXPECT_EQ(loading.held_whole(), !*c.box);
  }

  std::string rows;
  for (int i = 0; i < 2000; i++) rows += "<row><length>1200</length><quantity>4.5</quantity></row>";
  ASSERT_TRUE(write_file_bytes(path, xml_parts(rows)));
  t_parts parts;
  const t_parts_file_loading loading = load_parts_for_the_grid(wx_path, parts);
  const std::string box = loading.unreadable.utf8_str().data();
  EXPECT_EQ(std::count(box.begin(), box.end(), '\n'), 12) << box;
  EXPECT_NE(box.find("Invalid number: PIECES row # 12, quantity=4.5\n... and 1988 more"),
            std::string::npos)
      << box;
}
}  // namespace
