// What a project's parts and stock sections hold beside their rows' values. A project is
// read section by section, so what lies outside the sections read is not counted; a
// parts document is written back whole, so everything in it is.
#include "data/document_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/parts.h"
#include "data/stock.h"
#include "tests/support/temp_home.h"

namespace {
// Wraps sections in a project with a header and technical parameters. The comment inside the
// technical parameters lies outside parts and stock, so it counts only when the whole file is in
// scope.
std::string project(const std::string& sections) {
  return "<?xml version=\"1.0\"?>\n<data><project_info><version>2021.09.13.0</version>"
         "</project_info>" +
         sections + "<technical_parameters><!-- tuned --><linear/></technical_parameters></data>\n";
}

// Both rows hold only elements that the reader and the row writer both know, so on their own they
// add nothing.
const char kPartsRow[] = "<row><length>1200</length><quantity>4</quantity></row>";
const char kStockRow[] = "<row><length>6000</length><quantity>2</quantity></row>";

// parts and stock choose which lists are read. found is the exact, ordered list of names the check
// must return.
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
  // A comment in the stock counts only while the stock is read. A stock row's trim_top is not
  // named, so the stock reader takes it. A sheet row, recognised by its width, is left out without
  // naming anything inside it.
  const t_case cases[] = {
      {"the sections as the program writes them", project(plain), true, true, {}},
      {"a comment in the stock",
       project(std::string("<parts>") + kPartsRow + "</parts><stock><!-- yard 2 -->" + kStockRow +
               "</stock>"),
       true,
       true,
       {"XML comments"}},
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
    // sections_read limits the check to the parts and stock sections that lists marks as read.
    EXPECT_EQ(document_content_left_out(path.c_str(), lists, t_document_scope::sections_read).all(),
              c.found);
  }
  // As a parts document its other sections, and the comment outside the sections, count
  // as well.
  ASSERT_TRUE(write_file_bytes(path, project(plain)));
  t_document_lists parts;
  parts.parts = true;
  // The stock and technical parameters are summed up in one entry, not named one by one. The
  // header is named as the section project_info, and the comment outside the sections now counts
  // too.
  EXPECT_EQ(document_content_left_out(path.c_str(), parts, t_document_scope::whole_file).all(),
            (std::vector<std::string>{
                "a project's stock and technical parameters, which loading a parts file does "
                "not read",
                "the section project_info", "XML comments"}));
}

TEST(DocumentContent, FilesThatDoNotParseHoldNothingToName) {
  t_temp_dir dir;
  t_document_lists lists;
  lists.parts = true;
  const std::string broken = dir.file("broken.xml");
  ASSERT_TRUE(write_file_bytes(broken, "<data><parts><row></parts>"));
  const t_document_scope whole = t_document_scope::whole_file;
  // A file that does not parse, a missing file and a null path each give an empty result.
  EXPECT_FALSE(document_content_left_out(broken.c_str(), lists, whole).any());
  EXPECT_FALSE(document_content_left_out(dir.file("missing.xml").c_str(), lists, whole).any());
  EXPECT_FALSE(document_content_left_out(nullptr, lists, whole).any());
  // Nested deeper than a recursive walk could go.
  const std::string deep_path = dir.file("deep.xml");
  std::string deep = "<data><parts><row><length>1</length><x>";
  for (int i = 0; i < 200000; i++) deep += "<a>";
  for (int i = 0; i < 200000; i++) deep += "</a>";
  ASSERT_TRUE(write_file_bytes(deep_path, deep + "<!-- c --></x></row></parts></data>"));
  // The unknown x is named once, not the 200000 elements nested in it. The comment deep inside x
  // is still found.
  EXPECT_EQ(document_content_left_out(deep_path.c_str(), lists, whole).all(),
            (std::vector<std::string>{"XML comments", "the element x"}));
}

std::string parts_document(const std::string& rows) {
  // A parts document with no project header, so the whole-file check sees only what the rows hold.
  return "<?xml version=\"1.0\"?>\n<data><parts>" + rows + "</parts></data>\n";
}

// What a save gives back is what the row writer writes for what was read: an element the
// reader looks past, or that no writer writes, is named however the reader's lists call it.
TEST(DocumentContent, ABarRowsElementCountsAsKeptOnlyWhenASaveGivesItBack) {
  const struct {
    const char* name;
    std::string rows;
    std::vector<std::string> found;
  } cases[] = {
      {"a shape's file name in a bar row",
       "<row><length>1200</length><filename>door.dxf</filename></row>",
       {"the element filename"}},
      {"a length beside the older height, which makes width the length",
       "<row><length>5</length><width>1200</width><height>0</height></row>",
       {"the element length"}},
      {"the older flag beside the newer one, which wins",
       "<row><length>1200</length><use_it>1</use_it><useit>0</useit></row>",
       {"the element useit"}},
      {"an older row: width as the length, height as the width",
       "<row><width>1200</width><height>0</height><quantity>2</quantity></row>",
       {}},
      {"the older flag alone", "<row><length>1200</length><useit>0</useit></row>", {}},
      {"the older flag alone at its default",
       "<row><length>1200</length><useit>1</useit></row>",
       {}},
      {"defaults and numbers spelled otherwise",
       "<row><length>1200.000</length><quantity>04</quantity><id>-1</id>"
       "<allow_mirror>0</allow_mirror><color>16777215</color></row>",
       {}},
      {"a value given twice",
       "<row><length>1200</length><length>1300</length></row>",
       {"the element length given twice in one row"}},
      {"an element named comments in a row is an element",
       "<row><length>1200</length><comments>x</comments></row>",
       {"the element comments"}},
  };
  t_temp_dir dir;
  const std::string path = dir.file("parts.xml");
  t_document_lists lists;
  lists.parts = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write_file_bytes(path, parts_document(c.rows)));
    EXPECT_EQ(document_content_left_out(path.c_str(), lists, t_document_scope::whole_file).all(),
              c.found);
  }
}

TEST(DocumentContent, TheProgramsOwnFilesHoldNothingBeside) {
  t_temp_dir dir;
  t_parts parts;
  t_part part;
  part.length = 1200.5;
  part.quantity = 3;
  // The label holds multi-byte UTF-8 text. The second part turns use_it back on and adds a
  // customer and an angle, so the check sees more of the fields the writer writes.
  part.label = "T\xc3\xbcr \xe2\x82\xac 1";
  part.material = "Stahl";
  part.use_it = 0;
  parts.append_item(part);
  part.length = 800;
  part.use_it = 1;
  part.customer = "Hansen";
  part.angle_1 = 45;
  parts.append_item(part);
  const std::string parts_path = dir.file("parts.xml");
  ASSERT_TRUE(parts.save_linear_file(parts_path.c_str()));
  t_document_lists lists;
  lists.parts = true;
  // A parts file saved by the program must report nothing, or every save would warn about its own
  // output.
  EXPECT_FALSE(
      document_content_left_out(parts_path.c_str(), lists, t_document_scope::whole_file).any());

  t_stock stock;
  t_stock_item item;
  item.length = 6000;
  item.quantity = 2;
  item.price = 12.5;
  stock.append_item(item);
  const std::string stock_path = dir.file("stock.xml");
  ASSERT_TRUE(stock.save_file(stock_path.c_str()));
  t_document_lists stock_only;
  stock_only.stock = true;
  // The same holds for a stock file, even when only the stock sections are in scope.
  EXPECT_FALSE(
      document_content_left_out(stock_path.c_str(), stock_only, t_document_scope::sections_read)
          .any());
}

// However many names a file holds, each kind names a few and counts the rest, so a box
// that shows them fits on the screen.
TEST(DocumentContent, ManyNamesGiveAShortText) {
  std::string row = "<row><length>1200</length>";
  for (int i = 0; i < 20000; i++)
    row += "<n" + std::to_string(i) + ">x</n" + std::to_string(i) + ">";
  row += "<" + std::string(300, 'w') + "/></row>";
  t_temp_dir dir;
  const std::string path = dir.file("parts.xml");
  ASSERT_TRUE(write_file_bytes(path, parts_document(row + row)));
  t_document_lists lists;
  lists.parts = true;
  const std::vector<std::string> found =
      document_content_left_out(path.c_str(), lists, t_document_scope::whole_file).all();
  EXPECT_EQ(found, (std::vector<std::string>{"the elements n0, n1, n2, n3, n4 and 19996 more"}));

  ASSERT_TRUE(write_file_bytes(
      path, parts_document("<row><length>1200</length><" + std::string(300, 'w') + "/></row>")));
  // A single long name is cut to 40 characters followed by "...".
  EXPECT_EQ(document_content_left_out(path.c_str(), lists, t_document_scope::whole_file).all(),
            (std::vector<std::string>{"the element " + std::string(40, 'w') + "..."}));

  std::string sections;
  for (int i = 0; i < 20000; i++) sections += "<parts><row><length>1200</length></row></parts>";
  ASSERT_TRUE(write_file_bytes(path, "<data>" + sections + "</data>"));
  // 20000 parts sections give a single "a second parts section" entry, not one per extra section.
  EXPECT_EQ(document_content_left_out(path.c_str(), lists, t_document_scope::whole_file).all(),
            (std::vector<std::string>{"a second parts section"}));
}

// A project chosen as a parts file: its header's comments are part of the header, never
// the XML comments named elsewhere.
TEST(DocumentContent, AProjectChosenAsAPartsFileIsNamedAsAProject) {
  t_temp_dir dir;
  const std::string path = dir.file("project.xml");
  ASSERT_TRUE(write_file_bytes(
      path,
      "<?xml version=\"1.0\"?>\n<data><parts><row><length>1200</length></row></parts>"
      "<stock><row><length>6000</length></row></stock><technical_parameters/>"
      "<results><linear/></results><version>1</version><comments>rush job</comments>"
      "<drawing_cache/></data>\n"));
  t_document_lists lists;
  lists.parts = true;
  // The top-level version and comments count as the project's header within the summary.
  // drawing_cache is not in the summary and is named as a section of its own.
  EXPECT_EQ(document_content_left_out(path.c_str(), lists, t_document_scope::whole_file).all(),
            (std::vector<std::string>{"a project's stock, technical parameters, results and "
                                      "header, which loading a parts file does not read",
                                      "the section drawing_cache"}));
}
}  // namespace
