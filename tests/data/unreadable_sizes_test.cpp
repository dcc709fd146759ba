// Sizes a document's rows could not read are named by row and field; the rest loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/parts.h"
#include "data/project_file.h"
#include "data/stock.h"
#include "data/unreadable_sizes.h"
#include "tests/support/temp_home.h"

namespace {
std::string listed(const std::vector<t_unreadable_size>& found) {
  std::string text;
  for (const t_unreadable_size& f : found)
    text += std::string(f.stock ? "stock " : "parts ") + std::to_string(f.row) + " " + f.field +
            "=" + f.text + ";";
  return text;
}

struct t_document_case {
  const char* name;
  const char* xml;
  const char* listed;
};

const t_document_case kDocuments[] = {
    {"sound parts",
     "<data><parts><row><length>1200 3/16</length><width>0</width><quantity>2</quantity></row>"
     "</parts></data>",
     ""},
    {"parts with nan, inf and 1e300",
     "<data><parts>"
     "<row><length>nan</length><width>0</width><quantity>2</quantity></row>"
     "<row><length>500</length><width>inf</width></row>"
     "<row><length>1e300</length><grinding><left_thick>-nan</left_thick>"
     "<top_thick>1</top_thick></grinding></row>"
     "<row><length></length><width>12.5</width></row>"
     "</parts></data>",
     "parts 1 length=nan;parts 2 width=inf;parts 3 length=1e300;parts 3 grinding/left_thick=-nan;"},
    {"numbers that a load would change",
     "<data><parts>"
     "<row><length>1200</length><quantity>4.5</quantity><angle_1>abc</angle_1></row>"
     "<row><length>800</length><quantity> 04 </quantity><angle_1>45.0</angle_1>"
     "<angle_2>90.000000</angle_2></row>"
     "<row><length>800</length><quantity>1e3</quantity><angle_2>45 deg</angle_2></row>"
     "<row><length>800</length><quantity>4.0</quantity><angle_2></angle_2></row>"
     "</parts><stock><row><length>6000</length><price>12 EUR</price><priority>1.5</priority>"
     "</row><row><length>6000</length><price>12.75</price><priority>2</priority></row>"
     "</stock></data>",
     "parts 1 quantity=4.5;parts 1 angle_1=abc;parts 3 quantity=1e3;parts 3 angle_2=45 deg;"
     "stock 1 priority=1.5;stock 1 price=12 EUR;"},
    // A colour or id with text after its number reads as the number alone, the default
    // here: a save would drop the text without a word.
    {"a colour, an id and a sheet product's numbers with text after them",
     "<data><parts>"
     "<row><length>1200</length><id>-1x</id><color>16777215 mm</color></row>"
     "<row><length>800</length><color>255</color><id> 7 </id><grain>1</grain></row>"
     "<row><length>800</length><grain>1 along</grain><allow_rotation>0.5</allow_rotation>"
     "<rotation_step>90 deg</rotation_step></row>"
     "</parts><stock><row><length>6000</length><id>4a</id></row>"
     "<row><length>6000</length><id>5</id></row></stock></data>",
     "parts 1 color=16777215 mm;parts 1 id=-1x;parts 3 grain=1 along;"
     "parts 3 allow_rotation=0.5;parts 3 rotation_step=90 deg;stock 1 id=4a;"},
    {"stock row, trims in both forms",
     "<data><stock>"
     "<row><length>6000</length><trim_left>INF</trim_left><trim_right>5</trim_right></row>"
     "<row><length>6000</length><trim><bottom_thick>nan</bottom_thick></trim></row>"
     "</stock></data>",
     "stock 1 trim_left=INF;stock 2 trim/bottom_thick=nan;"},
    {"project with both lists",
     "<data><parts><row><length>100</length><edge_band><top_thick>1e300</top_thick></edge_band>"
     "</row></parts><stock><row><length>nan</length></row><row><height>inf</height></row></stock>"
     "</data>",
     "parts 1 edge_band/top_thick=1e300;stock 1 length=nan;stock 2 height=inf;"},
};

TEST(UnreadableSizes, DocumentsNameEveryRowAndField) {
  for (const t_document_case& c : kDocuments) {
    SCOPED_TRACE(c.name);
    t_temp_dir dir;
    const std::string path = dir.file("document.xml");
    ASSERT_TRUE(write_file_bytes(path, c.xml));
    std::vector<t_unreadable_size> found;
    ASSERT_TRUE(find_unreadable_document_sizes(path.c_str(), found));
    EXPECT_EQ(listed(found), c.listed);
  }
}

TEST(UnreadableSizes, TheReadableRowsAndFieldsStillLoad) {
  t_temp_dir dir;
  const std::string path = dir.file("parts.xml");
  ASSERT_TRUE(write_file_bytes(path, kDocuments[1].xml));
  t_parts parts;
  ASSERT_TRUE(parts.load_file(path.c_str()));
  ASSERT_EQ(parts.count, 4);
  EXPECT_EQ(parts.items[0].quantity, 2);
  EXPECT_EQ(parts.items[1].length.to_string(), "500");
  EXPECT_EQ(parts.items[1].width.to_string(), "0");  // "inf" read as 0, and named above
  EXPECT_EQ(parts.items[2].grinding.top_thick.to_string(), "1");
  EXPECT_EQ(parts.items[3].width.to_string(), "12.5");
}

// A flag passes when its text, blanks aside, spells 0 or 1 and the row reader reads that
// value. Part flags take the first character's rule ("01" and " 1" read 0, "false" 1);
// the stock flag takes the integer's ("01" and " 1" read 1, "false" 0).
struct t_flag_case {
  const char* name;
  bool stock;
  const char* xml;  // inside the row, beside a length
  const char* listed;
  int reads;  // the use_it the load gives; -1 when the case is about another flag
};

const t_flag_case kFlags[] = {
    {"parts row, 0", false, "<use_it>0</use_it>", "", 0},
    {"parts row, 1", false, "<use_it>1</use_it>", "", 1},
    {"parts row, a decimal one and a double zero", false,
     "<use_it>1.0</use_it><allow_mirror>00</allow_mirror>", "", 1},
    {"parts row, empty reads as on", false, "<use_it></use_it>", "", 1},
    {"parts row, missing reads as on", false, "", "", 1},
    {"parts row, 01 reads as off", false, "<use_it>01</use_it>", "parts 1 use_it=01;", 0},
    {"parts row, blanks before 1 read as off", false, "<use_it> 1 </use_it>", "parts 1 use_it= 1 ;",
     0},
    {"parts row, +1 reads as off", false, "<use_it>+1</use_it>", "parts 1 use_it=+1;", 0},
    {"parts row, false reads as on", false, "<use_it>false</use_it>", "parts 1 use_it=false;", 1},
    {"parts row, no reads as on", false, "<use_it>no</use_it>", "parts 1 use_it=no;", 1},
    {"parts row, -1 reads as off", false, "<use_it>-1</use_it>", "parts 1 use_it=-1;", 0},
    {"parts row, 2", false, "<use_it>2</use_it>", "parts 1 use_it=2;", 1},
    {"parts row, 10", false, "<use_it>10</use_it>", "parts 1 use_it=10;", 1},
    {"parts row, older key", false, "<useit>no</useit>", "parts 1 useit=no;", 1},
    {"parts row, older key read well", false, "<useit>0</useit>", "", 0},
    {"parts row, older key beside the key is not read", false,
     "<use_it>0</use_it><useit>no</useit>", "", 0},
    {"parts row, other flags", false,
     "<allow_mirror>yes</allow_mirror><utilized_in_optimization>on</utilized_in_optimization>",
     "parts 1 allow_mirror=yes;parts 1 utilized_in_optimization=on;", -1},
    {"stock row, 0", true, "<use_it>0</use_it>", "", 0},
    {"stock row, 1", true, "<use_it>1</use_it>", "", 1},
    {"stock row, blanks around 1", true, "<use_it> 1 </use_it>", "", 1},
    {"stock row, 01 with blanks around", true, "<use_it> 01\t</use_it>", "", 1},
    {"stock row, +1", true, "<use_it>+1</use_it>", "", 1},
    {"stock row, a decimal one", true, "<use_it>1.0</use_it>", "", 1},
    {"stock row, false reads as off", true, "<use_it>false</use_it>", "stock 1 use_it=false;", 0},
    {"stock row, no reads as off", true, "<use_it>no</use_it>", "stock 1 use_it=no;", 0},
    {"stock row, -1", true, "<use_it>-1</use_it>", "stock 1 use_it=-1;", 0},
    {"stock row, 2", true, "<use_it>2</use_it>", "stock 1 use_it=2;", 1},
    {"stock row, a half reads as off", true, "<use_it>0.5</use_it>", "stock 1 use_it=0.5;", 0},
    {"stock row, a decimal one", true, "<use_it>1e0</use_it>", "stock 1 use_it=1e0;", 1},
    {"stock row, older key", true, "<useit>yes</useit>", "stock 1 useit=yes;", 0},
};

TEST(UnreadableSizes, FlagsNamedWhenTheirTextIsNotTheValueRead) {
  for (const t_flag_case& c : kFlags) {
    SCOPED_TRACE(c.name);
    const char* section = c.stock ? "stock" : "parts";
    const std::string xml = std::string("<data><") + section + "><row><length>100</length>" +
                            c.xml + "</row></" + section + "></data>";
    t_temp_dir dir;
    const std::string path = dir.file("document.xml");
    ASSERT_TRUE(write_file_bytes(path, xml));
    std::vector<t_unreadable_size> found;
    ASSERT_TRUE(find_unreadable_document_sizes(path.c_str(), found));
    EXPECT_EQ(listed(found), c.listed);
    if (c.reads < 0) continue;
    if (c.stock) {
      t_stock stock;
      ASSERT_TRUE(stock.load_file(path.c_str()));
      ASSERT_EQ(stock.count, 1);
      EXPECT_EQ(stock.items[0].use_it, c.reads);
    } else {
      t_parts parts;
      ASSERT_TRUE(parts.load_file(path.c_str()));
      ASSERT_EQ(parts.count, 1);
      EXPECT_EQ(parts.items[0].use_it, c.reads);
    }
  }
}

TEST(UnreadableSizes, FlagsAreCheckedOnEveryRow) {
  t_temp_dir dir;
  const std::string path = dir.file("project.xml");
  ASSERT_TRUE(write_file_bytes(
      path,
      "<data><parts><row><use_it>1</use_it></row><row><use_it>false</use_it></row></parts>"
      "<stock><row><use_it>1</use_it></row><row><length>nan</length><useit>no</useit></row>"
      "</stock></data>"));
  std::vector<t_unreadable_size> found;
  ASSERT_TRUE(find_unreadable_document_sizes(path.c_str(), found));
  EXPECT_EQ(listed(found), "parts 2 use_it=false;stock 2 length=nan;stock 2 useit=no;");
}

// Whatever the program writes, in every row form, reads back as written.
TEST(UnreadableSizes, TheProgramsOwnFilesNameNothing) {
  t_part part;
  part.length = 1200;
  part.width = 300;
  part.use_it = 0;
  part.allow_mirror = 1;
  part.utilized_in_optimization = 1;
  part.quantity = 3;
  part.angle_1 = 45;
  part.grinding.top_thick = 0.5;
  part.color = 255;
  part.id = 7;
  part.grain = 1;
  part.rotation_step = 22.5;
  t_parts parts;
  ASSERT_GE(parts.add(part, 3), 0);
  part.use_it = 1;
  part.allow_mirror = 0;
  part.utilized_in_optimization = 0;
  ASSERT_GE(parts.add(part, 2), 0);
  ASSERT_EQ(parts.count, 2);

  t_stock_item item;
  item.length = 6000;
  item.width = 2000;
  item.price = 12.75;
  item.priority = 2;
  item.trim.left_thick = 5;
  item.id = 4;
  t_stock stock;
  item.use_it = 0;
  stock.add_new(item, 4);
  item.use_it = 1;
  item.length = 3000;
  stock.add_new(item, 1);
  ASSERT_EQ(stock.count, 2);

  t_temp_dir dir;
  struct t_written {
    const char* name;
    bool saved;
  };
  const t_written written[] = {
      {"parts_linear.xml", parts.save_linear_file(dir.file("parts_linear.xml").c_str())},
      {"parts_sheet.xml", parts.save_rectangular_file(dir.file("parts_sheet.xml").c_str())},
      {"parts_shape.xml", parts.save_true_shape_file(dir.file("parts_shape.xml").c_str())},
      {"stock.xml", stock.save_file(dir.file("stock.xml").c_str())},
      {"stock_linear.xml", stock.save_linear_file(dir.file("stock_linear.xml").c_str())},
      {"stock_shape.xml", stock.save_true_shape_file(dir.file("stock_shape.xml").c_str())},
  };
  for (const t_written& w : written) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(w.saved);
    const std::string path = dir.file(w.name);
    // The flags are there to check: both values of use_it are written.
    const std::string bytes = read_file_bytes(path);
    EXPECT_NE(bytes.find("<use_it>0</use_it>"), std::string::npos);
    EXPECT_NE(bytes.find("<use_it>1</use_it>"), std::string::npos);
    std::vector<t_unreadable_size> found;
    ASSERT_TRUE(find_unreadable_document_sizes(path.c_str(), found));
    EXPECT_EQ(listed(found), "");
  }
}

TEST(UnreadableSizes, FilesThatDoNotParseAreNotScanned) {
  t_temp_dir dir;
  std::vector<t_unreadable_size> found;
  EXPECT_FALSE(find_unreadable_document_sizes(dir.file("missing.xml").c_str(), found));
  ASSERT_TRUE(write_file_bytes(dir.file("broken.xml"), "<data><parts><row>"));
  EXPECT_FALSE(find_unreadable_document_sizes(dir.file("broken.xml").c_str(), found));
  ASSERT_TRUE(write_file_bytes(dir.file("other.xml"), "<other/>"));
  EXPECT_FALSE(find_unreadable_document_sizes(dir.file("other.xml").c_str(), found));
  EXPECT_FALSE(find_unreadable_document_sizes(nullptr, found));
  EXPECT_TRUE(found.empty());
}
}  // namespace
