// What a project's parts and stock sections hold beside their rows' values. A project is
// read section by section, so what lies outside the sections read is not counted; a
// parts document is written back whole, so everything in it is.
#include "data/document_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_home.h"

namespace {
std::string project(const std::string& sections) {
  return "<?xml version=\"1.0\"?>\n<data><project_info><version>2021.09.13.0</version>"
         "</project_info>" +
         sections + "<technical_parameters><!-- tuned --><linear/></technical_parameters></data>\n";
}

const char kPartsRow[] = "<row><length>1200</length><quantity>4</quantity></row>";
const char kStockRow[] = "<row><length>6000</length><quantity>2</quantity></row>";

struct t_case {
  const char* name;
  std::string bytes;
  bool parts;
  bool stock;
  std::vector<std::string> found;
};

TEST(DocumentContent, AProjectCountsWhatItsReadSectionsHold) {
  const std::string plain =
      std::string("<parts>") + kPartsRow + "</parts><stock>" + kStockRow + "</stock>";
  const t_case cases[] = {
      {"the sections as the program writes them", project(plain), true, true, {}},
      {"a comment in the stock",
       project(std::string("<parts>") + kPartsRow + "</parts><stock><!-- yard 2 -->" + kStockRow +
               "</stock>"),
       true,
       true,
       {"comments"}},
      {"the same, the stock not read",
       project(std::string("<parts>") + kPartsRow + "</parts><stock><!-- yard 2 -->" + kStockRow +
               "</stock>"),
       true,
       false,
       {}},
      {"a second stock section and an attribute on a part",
       project(std::string("<parts><row done=\"1\"><length>5</length></row></parts><stock>") +
               kStockRow + "</stock><stock>" + kStockRow + "</stock>"),
       true,
       true,
       {"attributes", "a second stock section"}},
      {"a stock row's unknown element and an older trim",
       project(std::string("<stock><row><length>6000</length><rack>B4</rack>"
                           "<trim_top>5</trim_top></row></stock>")),
       false,
       true,
       {"the element rack"}},
      {"a sheet row is left out whole, whatever it holds",
       project("<parts><row><length>600</length><width>400</width><drawing>x</drawing></row>"
               "</parts>"),
       true,
       false,
       {}},
      {"a group of fields with an unknown field",
       project("<parts><row><length>600</length><grinding><top_thick>1</top_thick>"
               "<angle>45</angle></grinding></row></parts>"),
       true,
       false,
       {"the element angle"}},
  };
  t_temp_dir dir;
  const std::string path = dir.file("project.xml");
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    t_document_lists lists;
    lists.parts = c.parts;
    lists.stock = c.stock;
    EXPECT_EQ(document_content_left_out(path.c_str(), lists, false), c.found);
  }
  // As a parts document its other sections, and the comment outside the sections, count
  // as well.
  ASSERT_TRUE(write_file_bytes(path, project(plain)));
  t_document_lists parts;
  parts.parts = true;
  EXPECT_EQ(document_content_left_out(path.c_str(), parts, true),
            (std::vector<std::string>{"the sections project_info, stock, technical_parameters",
                                      "comments"}));
}

TEST(DocumentContent, FilesThatDoNotParseHoldNothingToName) {
  t_temp_dir dir;
  t_document_lists lists;
  lists.parts = true;
  const std::string broken = dir.file("broken.xml");
  ASSERT_TRUE(write_file_bytes(broken, "<data><parts><row></parts>"));
  EXPECT_TRUE(document_content_left_out(broken.c_str(), lists, true).empty());
  EXPECT_TRUE(document_content_left_out(dir.file("missing.xml").c_str(), lists, true).empty());
  EXPECT_TRUE(document_content_left_out(nullptr, lists, true).empty());
  // Nested deeper than a recursive walk could go.
  const std::string deep_path = dir.file("deep.xml");
  std::string deep = "<data><parts><row><length>1</length><x>";
  for (int i = 0; i < 200000; i++) deep += "<a>";
  for (int i = 0; i < 200000; i++) deep += "</a>";
  ASSERT_TRUE(write_file_bytes(deep_path, deep + "<!-- c --></x></row></parts></data>"));
  EXPECT_EQ(document_content_left_out(deep_path.c_str(), lists, true),
            (std::vector<std::string>{"comments", "the element x"}));
}
}  // namespace
