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
    {"stock trims in both forms",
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
