// The project document: every section written and read back, the result bars emptied by
// every load, the probe, older documents, the header and its time stamp, the variants for
// rectangular and true-shape data sets, failed saves and malformed files.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <string>

#include "core/list.h"
#include "data/interface_settings.h"
#include "data/label_print_settings.h"
#include "data/materials.h"
#include "data/parts.h"
#include "data/project_file.h"
#include "data/results.h"
#include "data/stock.h"
#include "data/technical_parameters.h"
#include "tests/data/interface_test_values.h"
#include "tests/data/parts_stock_test_values.h"
#include "tests/data/results_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"

namespace {
// Folder of the stored fixture documents; the trailing slash lets each test append a bare file
// name, so an empty name yields the folder path itself.
const std::string kFixtures = std::string(TARNWELL_TEST_DIR) + "/fixtures/";

// A result bar list that owns its bars.
class t_bar_list : public t_list {
 public:
  // Each item is cast back to t_bar before delete, so only bars made with new may be appended,
  // including the extra bars several tests add before a load to see whether the load empties the
  // list.
  ~t_bar_list() {
    for (t_list_node* node = head; node; node = node->next) delete static_cast<t_bar*>(node->item);
  }
  // Casts whatever item_at returns for that position to a bar; callers first assert the count so
  // the index is in range.
  t_bar* at(int index) const { return static_cast<t_bar*>(item_at(index)); }
};

// Frees the boards appended to it, both the board written by the rectangular and true-shape test
// and any boards a load puts back.
class t_board_list_owner : public t_list {
 public:
  ~t_board_list_owner() {
    for (t_list_node* node = head; node; node = node->next)
      delete static_cast<t_board*>(node->item);
  }
};

// Frees the true-shape sheets appended to it, both the written sheet and those a true-shape load
// adds.
class t_sheet_list_owner : public t_list {
 public:
  ~t_sheet_list_owner() {
    for (t_list_node* node = head; node; node = node->next)
      delete static_cast<t_true_shape_sheet*>(node->item);
  }
};

// Everything a project document can hold, set away from the defaults.
struct t_data_set {
  // Each field is handed to the writer and reader by address, so a load changes this object in
  // place.
  t_parts parts;
  t_stock stock;
  t_technical_parameters parameters;
  t_linear_materials materials;
  // Owning list, because loads both fill it and empty it and the test must not leak what it
  // appended.
  t_bar_list bars;
  // Given to the writer only; read() passes no header pointer, so loading never restores it.
  t_project_info header;
  t_interface_settings settings;
  // The demand and inventory records are filled with different second arguments, 0 and 1, so a
  // swap between the two would fail the comparison.
  t_label_print_settings demand_labels;
  t_label_print_settings inventory_labels;

  // Sets values away from the defaults so a round trip can tell a value that came from the file
  // from one left at its default.
  void fill() {
    parts.append_item(rail_part());
    // A second part with a decimal length and use_it cleared, so the read-back checks both a
    // non-fraction length and a false flag.
    t_part post;
    post.length = size_of("812.5");
    post.use_it = 0;
    parts.append_item(post);

    // One stock row with price 12.5, which the decimal-comma test looks for in the written text.
    t_stock_item bar_stock;
    bar_stock.length = size_of("6000");
    bar_stock.quantity = 10;
    bar_stock.label = "Rack";
    bar_stock.material = "Alu";
    bar_stock.price = 12.5;
    bar_stock.priority = 1;
    stock.append_item(bar_stock);

    parameters.price_per_what = 1;
    // A mixed-fraction thickness, read back as the same text "3 1/8" rather than a rounded
    // decimal.
    parameters.linear.cutter_thickness = size_of("3 1/8");
    parameters.linear.max_pieces_per_bar = 6;
    parameters.linear.optimization_type = 1;

    t_linear_material alu;
    alu.name = "Alu";
    // Rotation cleared, so reading it back as 0 shows the flag came from the file.
    alu.oz_rotation_allowed = 0;
    materials.append(alu);

    // Two equal Rail pieces on one bar with quantity 2, which the round trip expects back as the
    // grouped pattern "2 x (1500 3/16 Rail)".
    t_bar* first = new t_bar;
    fill_bar(*first, {make_piece("1500 3/16", "Rail"), make_piece("1500 3/16", "Rail")});
    first->material = "Alu";
    first->quantity = 2;
    first->waste = size_of("2993 5/8");
    bars.append(first);
    t_bar* second = new t_bar;
    // A bar with a single unlabelled piece and no material, expected back as the plain length
    // "812.5".
    fill_bar(*second, {make_piece("812.5")});
    second->quantity = 1;
    bars.append(second);

    header.demand_file_name = "/home/u/parts.xml";
    header.inventory_file_name = "/home/u/stock.xml";
    header.version = "2021.09.13.0";
    header.comments = "two rails";
    // Creation time fields are written as separate children; only these three are set here, and
    // the header test checks them back.
    header.creation_time.year = 126;
    header.creation_time.mon = 11;
    header.creation_time.mday = 9;

    // Settings values away from the defaults, each asserted after the load.
    settings.language = "Deutsch";
    settings.show_info_1d.group_identical_parts_1d = true;
    settings.show_info_1d.show_part_label_1d = false;
    settings.image_size_to_file = 1024;
    interface_test::fill_label_settings(demand_labels, 0);
    interface_test::fill_label_settings(inventory_labels, 1);
  }

  // Passes all nine sections, so the written document holds every element the round trip test
  // lists.
  bool write(const std::string& path) const {
    return write_project_xml(path.c_str(), &parts, &stock, &parameters, &materials, &bars, &header,
                             &settings, &demand_labels, &inventory_labels);
  }

  // Each flag picks one section to load and all default to true; interface settings are always
  // chosen, and no header pointer is given.
  bool read(const std::string& path, bool with_parts = true, bool with_stock = true,
            bool with_parameters = true, bool with_materials = true, bool with_results = true) {
    t_project_read sections;
    sections.chosen.parts = with_parts;
    sections.chosen.stock = with_stock;
    sections.chosen.parameters = with_parameters;
    sections.chosen.materials_linear = with_materials;
    sections.chosen.results = with_results;
    sections.chosen.interface_settings = true;
    sections.parts = &parts;
    sections.stock = &stock;
    sections.parameters = &parameters;
    sections.materials = &materials;
    sections.bars = &bars;
    sections.interface_settings = &settings;
    sections.demand_labels = &demand_labels;
    sections.inventory_labels = &inventory_labels;
    // Returns whatever the reader returns, which the malformed-file tests expect to be false for a
    // refused document.
    return read_project_xml(path.c_str(), sections);
  }
};

// The sections start set, so that a probe that failed to clear one shows.
struct t_probe : t_project_sections {
  // Starts as "untouched" so a probe that refuses the file can be told apart from one that read an
  // empty comment.
  t_string comments = "untouched";
  bool ok = false;

  explicit t_probe(const std::string& path) {
    // Every flag starts true so the test catches any flag the probe fails to clear for a document
    // without that section.
    parts = stock = parameters = results = products = interface_settings = true;
    materials_rectangular = materials_linear = true;
    materials_edge_bands = materials_extra_components = true;
    // The probe reports sections through the flags of this object and the header comments through
    // the string.
    ok = probe_project_xml(path.c_str(), *this, comments);
  }
};

// Fills a data set, writes it as a project and loads the written file as XML.
void write_filled(t_data_set& written, const std::string& path, pugi::xml_document& document) {
  // The ASSERTs below only leave this helper on failure, so each caller wraps the call in
  // ASSERT_NO_FATAL_FAILURE to stop its own test too.
  written.fill();
  ASSERT_TRUE(written.write(path));
  ASSERT_TRUE(document.load_file(path.c_str()));
}
}  // namespace

TEST(ProjectDocument, EverySectionIsWrittenInOrderAndReadBack) {
  t_temp_dir dir;
  const std::string path = dir.file("project.xml");
  t_data_set written;
  pugi::xml_document document;
  ASSERT_NO_FATAL_FAILURE(write_filled(written, path, document));

  // The child names must come in exactly this order, header fields last after the results.
  EXPECT_EQ(child_names(document.child("data")),
            "parts stock materials technical_parameters interface_settings results "
            "demand_file_name inventory_file_name version working_dir settings_dir "
            "creation_time comments");
  EXPECT_TRUE(document.child("data").child("materials").child("linear").child("material"));
  EXPECT_TRUE(document.child("data")
                  .child("interface_settings")
                  .child("adhesive_labels")
                  .child("inventory_labels"));
  // The parameters go out with the linear section only.
  EXPECT_EQ(child_names(document.child("data").child("technical_parameters")),
            "price_per_what round_to_fractional_index linear");

  // A fresh data set left at its defaults, so every matching value below must have come from the
  // file.
  t_data_set read;
  ASSERT_TRUE(read.read(path));
  ASSERT_EQ(read.parts.count, 2);
  // The first part comes from rail_part(), and the checks that follow compare each of its fields
  // after the round trip.
  const t_part& rail = read.parts.items[0];
  EXPECT_EQ(text_of(rail.length), "1500 3/16");
  EXPECT_EQ(rail.quantity, 4);
  EXPECT_STREQ(rail.label.c_str(), "Rail");
  EXPECT_STREQ(rail.material.c_str(), "Alu");
  EXPECT_STREQ(rail.customer.c_str(), "Ann");
  EXPECT_DOUBLE_EQ(rail.angle_1, 45);
  EXPECT_EQ(rail.color, 0x112233);
  EXPECT_EQ(rail.id, 7);
  // The cleared use_it of the second part survives the load and is not reset to a default.
  EXPECT_EQ(read.parts.items[1].use_it, 0);
  EXPECT_EQ(text_of(read.parts.items[1].length), "812.5");

  ASSERT_EQ(read.stock.count, 1);
  EXPECT_EQ(text_of(read.stock.items[0].length), "6000");
  EXPECT_EQ(read.stock.items[0].quantity, 10);
  EXPECT_DOUBLE_EQ(read.stock.items[0].price, 12.5);
  EXPECT_EQ(read.stock.items[0].priority, 1);

  EXPECT_EQ(read.parameters.price_per_what, 1);
  EXPECT_EQ(text_of(read.parameters.linear.cutter_thickness), "3 1/8");
  EXPECT_EQ(read.parameters.linear.max_pieces_per_bar, 6);
  EXPECT_EQ(read.parameters.linear.optimization_type, 1);

  ASSERT_EQ(read.materials.count, 1);
  // The cleared rotation flag of the only material comes back as 0.
  EXPECT_EQ(read.materials.items[0].oz_rotation_allowed, 0);

  EXPECT_STREQ(read.settings.language.c_str(), "Deutsch");
  EXPECT_TRUE(read.settings.show_info_1d.group_identical_parts_1d);
  EXPECT_FALSE(read.settings.show_info_1d.show_part_label_1d);
  EXPECT_EQ(read.settings.image_size_to_file, 1024);
  // Both label records compare whole against what was written.
  interface_test::expect_same_label_settings(read.demand_labels, written.demand_labels);
  interface_test::expect_same_label_settings(read.inventory_labels, written.inventory_labels);

  ASSERT_EQ(read.bars.count, 2);
  // The two equal pieces come back as one group with the count in front.
  EXPECT_STREQ(read.bars.at(0)->cutting_pattern_text(1, 1).c_str(), "2 x (1500 3/16 Rail)");
  EXPECT_EQ(read.bars.at(0)->quantity, 2);
  EXPECT_EQ(text_of(read.bars.at(0)->waste), "2993 5/8");
  EXPECT_STREQ(read.bars.at(1)->cutting_pattern_text(0, 1).c_str(), "812.5");
}

TEST(ProjectDocument, HeaderIsWrittenButNeverReadByTheLoad) {
  t_temp_dir dir;
  const std::string path = dir.file("project.xml");
  t_data_set written;
  pugi::xml_document document;
  ASSERT_NO_FATAL_FAILURE(write_filled(written, path, document));
  // The header is read straight from the data element, since the project load does not touch it.
  t_project_info header;
  header.load_xml(document.child("data"));
  EXPECT_STREQ(header.demand_file_name.c_str(), "/home/u/parts.xml");
  EXPECT_STREQ(header.inventory_file_name.c_str(), "/home/u/stock.xml");
  EXPECT_STREQ(header.version.c_str(), "2021.09.13.0");
  EXPECT_STREQ(header.comments.c_str(), "two rails");
  EXPECT_EQ(header.creation_time.year, 126);
  EXPECT_EQ(header.creation_time.mon, 11);
  EXPECT_EQ(header.creation_time.mday, 9);
  // Every creation time field is written, including the four fill() left at their defaults.
  EXPECT_EQ(child_names(document.child("data").child("creation_time")),
            "year mon mday hour min sec isdst");
  // The probe returns the header comments without loading the rest of the document.
  EXPECT_EQ(t_probe(path).comments, "two rails");
}

TEST(ProjectDocument, NothingGivenWritesAnEmptyData) {
  t_temp_dir dir;
  const std::string path = dir.file("empty.xml");
  // With every section null the writer still produces a document.
  ASSERT_TRUE(write_project_xml(path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  EXPECT_TRUE(document.child("data"));
  // The data element is present but has no children.
  EXPECT_FALSE(document.child("data").first_child());
  const t_probe probe(path);
  EXPECT_TRUE(probe.ok);
  // Probing an empty data element succeeds and clears every flag the probe constructor set.
  EXPECT_FALSE(probe.parts || probe.stock || probe.parameters || probe.results ||
               probe.materials_linear || probe.products);
  // The comments are replaced by an empty string, not left as "untouched".
  EXPECT_EQ(probe.comments, "");
}

TEST(ProjectDocument, LabelRecordsAloneStillMakeTheSettingsElement) {
  t_temp_dir dir;
  const std::string path = dir.file("labels.xml");
  t_label_print_settings demand;
  // Only a default demand label record is given; every other argument is null.
  ASSERT_TRUE(write_project_xml(path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &demand, nullptr));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  // Label records alone still make interface_settings, holding adhesive_labels with only the
  // demand record in it.
  EXPECT_EQ(child_names(document.child("data").child("interface_settings")), "adhesive_labels");
  EXPECT_EQ(
      child_names(document.child("data").child("interface_settings").child("adhesive_labels")),
      "demand_labels");
}

TEST(ProjectDocument, ResultsDocumentHoldsOnlyTheResults) {
  t_temp_dir dir;
  const std::string path = dir.file("results.xml");
  t_data_set written;
  written.fill();
  // Only the bar list is given, so the document holds results and nothing else.
  ASSERT_TRUE(write_project_xml(path.c_str(), nullptr, nullptr, nullptr, nullptr, &written.bars,
                                nullptr, nullptr, nullptr, nullptr));
  const t_probe probe(path);
  ASSERT_TRUE(probe.ok);
  EXPECT_FALSE(probe.parts);
  EXPECT_FALSE(probe.stock);
  EXPECT_FALSE(probe.parameters);
  EXPECT_TRUE(probe.results);

  t_data_set read;
  // Filled first so sections not chosen keep values that can be seen.
  read.fill();
  // Only results are chosen, so parts, stock, parameters and materials stay as fill() left them.
  ASSERT_TRUE(read.read(path, false, false, false, false, true));
  EXPECT_EQ(read.parts.count, 2);  // not chosen: untouched
  ASSERT_EQ(read.bars.count, 2);
}

TEST(ProjectDocument, ResultsChosenWithoutBarsAndNoResultsAtAll) {
  t_temp_dir dir;
  t_bar_list no_bars;
  const std::string empty_results = dir.file("empty_results.xml");
  // An empty bar list still makes results with a linear child.
  ASSERT_TRUE(write_project_xml(empty_results.c_str(), nullptr, nullptr, nullptr, nullptr, &no_bars,
                                nullptr, nullptr, nullptr, nullptr));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(empty_results.c_str()));
  EXPECT_TRUE(document.child("data").child("results").child("linear"));
  // The probe reports results even when no bars are present.
  EXPECT_TRUE(t_probe(empty_results).results);
  t_data_set read;
  read.fill();
  ASSERT_TRUE(read.read(empty_results));
  // Loading that empty results section clears the two bars fill() added.
  EXPECT_EQ(read.bars.count, 0);

  const std::string without = dir.file("without_results.xml");
  t_parts parts;
  // An empty part list still writes the parts element, which the probe reports below.
  ASSERT_TRUE(write_project_xml(without.c_str(), &parts, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(t_probe(without).results);
  EXPECT_TRUE(t_probe(without).parts);
}

TEST(ProjectDocument, EveryLoadEmptiesTheResultBars) {
  // Chosen or not, and whether the document has results or not: old bars never survive.
  t_temp_dir dir;
  const std::string with_results = dir.file("with.xml");
  const std::string without_results = dir.file("without.xml");
  t_data_set source;
  source.fill();
  ASSERT_TRUE(source.write(with_results));
  ASSERT_TRUE(write_project_xml(without_results.c_str(), &source.parts, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr));
  // Each case loads one file with or without results chosen and gives the bar count expected
  // afterwards.
  struct Case {
    const std::string* path;
    bool results_chosen;
    int bars;
  };
  // Only the file that has results, loaded with results chosen, keeps its two bars; every other
  // case ends with none.
  const Case cases[] = {{&with_results, true, 2},
                        {&with_results, false, 0},
                        {&without_results, true, 0},
                        {&without_results, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.path + (c.results_chosen ? " chosen" : " not chosen"));
    t_data_set target;
    target.fill();
    // fill() gives two bars and this adds a third, so a count of 0 can only come from the load
    // emptying the list.
    target.bars.append(new t_bar);
    ASSERT_TRUE(target.read(*c.path, false, false, false, false, c.results_chosen));
    EXPECT_EQ(target.bars.count, c.bars);
  }
}

TEST(ProjectDocument, FlaggedSectionsMissingFromTheFileEmptyTheLists) {
  t_temp_dir dir;
  const std::string path = dir.file("results_only.xml");
  t_bar_list no_bars;
  // A file holding only an empty results section.
  ASSERT_TRUE(write_project_xml(path.c_str(), nullptr, nullptr, nullptr, nullptr, &no_bars, nullptr,
                                nullptr, nullptr, nullptr));
  t_data_set target;
  target.fill();
  // Parts, parameters and materials are chosen but missing from the file; stock is not chosen.
  ASSERT_TRUE(target.read(path, true, false, true, true, true));
  EXPECT_EQ(target.parts.count, 0);                           // chosen and absent: emptied
  EXPECT_EQ(target.stock.count, 1);                           // not chosen: untouched
  EXPECT_EQ(target.parameters.linear.max_pieces_per_bar, 6);  // absent: kept
  // Materials chosen but absent keep their one item, unlike parts, which are emptied.
  EXPECT_EQ(target.materials.count, 1);
  EXPECT_STREQ(target.settings.language.c_str(), "Deutsch");
}

TEST(ProjectDocument, OlderDocumentLoadsWithTheFileValues) {
  // A stored fixture in an older layout, missing some sections.
  const std::string path = kFixtures + "project_older_without_sections.xml";
  const t_probe probe(path);
  ASSERT_TRUE(probe.ok);
  EXPECT_TRUE(probe.parts);
  EXPECT_FALSE(probe.stock);
  EXPECT_FALSE(probe.parameters);
  EXPECT_TRUE(probe.results);
  EXPECT_FALSE(probe.materials_linear);  // only looked for under `materials`
  EXPECT_EQ(probe.comments, "from an older program");

  // Filled first, so kept values and emptied sections both show after the load.
  t_data_set target;
  target.fill();
  ASSERT_TRUE(target.read(path));
  ASSERT_EQ(target.parts.count, 1);
  EXPECT_EQ(target.parts.items[0].use_it, 0);  // the older key useit
  EXPECT_EQ(target.parts.items[0].quantity, 2);
  // Stock is missing from the file yet chosen, so the list is emptied, as with parts in the
  // previous test.
  EXPECT_EQ(target.stock.count, 0);
  // Parameters and materials are absent and keep the values fill() set.
  EXPECT_EQ(target.parameters.linear.max_pieces_per_bar, 6);
  EXPECT_EQ(target.materials.count, 1);
  // The bars from fill() are replaced by the file's single bar.
  ASSERT_EQ(target.bars.count, 1);
  const t_bar* bar = target.bars.at(0);
  // These bar and piece values are what the older layout yields: quantity 0, id -1, angle 90 and
  // color 0xffffff.
  EXPECT_EQ(bar->quantity, 0);
  EXPECT_EQ(text_of(bar->trim.left_thick), "5");
  EXPECT_EQ(text_of(bar->trim.right_thick), "2 1/2");
  EXPECT_EQ(bar->id, -1);
  ASSERT_EQ(bar->num_pieces, 1);
  EXPECT_DOUBLE_EQ(bar->pieces[0].a1, 90);
  EXPECT_EQ(bar->pieces[0].color, 0xffffff);

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  t_project_info header;
  // Preset to 5 so the assertion below shows the load overwrote the year.
  header.creation_time.year = 5;
  header.load_xml(document.child("data"));
  EXPECT_STREQ(header.version.c_str(), "2019.01.01.0");  // program_version wins
  // Year, isdst and working_dir end up as 0, 0 and empty after this load.
  EXPECT_EQ(header.creation_time.year, 0);
  EXPECT_EQ(header.creation_time.isdst, 0);
  EXPECT_STREQ(header.working_dir.c_str(), "");
}

TEST(ProjectDocument, ProbeTellsTheMaterialSections) {
  t_temp_dir dir;
  const std::string path = dir.file("materials.xml");
  t_linear_materials materials;
  // An empty linear material list still makes the linear materials entry, and only that one.
  ASSERT_TRUE(write_project_xml(path.c_str(), nullptr, nullptr, nullptr, &materials, nullptr,
                                nullptr, nullptr, nullptr, nullptr));
  t_probe probe(path);
  EXPECT_TRUE(probe.materials_linear);
  EXPECT_FALSE(probe.materials_rectangular);
  EXPECT_FALSE(probe.materials_edge_bands);

  const std::string other = dir.file("other.xml");
  ASSERT_TRUE(
      write_file_bytes(other,
                       "<data><edge_bands/><rectangular/><products/><materials><extra_components/>"
                       "</materials></data>"));
  t_probe second(other);
  EXPECT_FALSE(second.materials_edge_bands);
  EXPECT_FALSE(second.materials_rectangular);
  EXPECT_TRUE(second.materials_extra_components);
  // Products are found at the top level, unlike the material kinds.
  EXPECT_TRUE(second.products);
}

namespace {
// The fixture name to load and whether both the probe and the load must return true.
struct MalformedCase {
  const char* fixture;
  bool parsed;
};

// The first six must be refused; the last two are accepted and read as their values stand.
const MalformedCase kMalformed[] = {
    {"project_not_xml.xml", false},   {"project_wrong_root.xml", false},
    {"project_truncated.xml", false}, {"project_binary_garbage.xml", false},
    {"missing_file.xml", false},      {"", false},  // the fixtures folder itself, not a file
    {"project_empty_data.xml", true}, {"project_absurd_values.xml", true},
};
}  // namespace

TEST(ProjectDocument, MalformedDocumentsAreRefusedOrReadAsTheyStand) {
  for (const MalformedCase& c : kMalformed) {
    SCOPED_TRACE(c.fixture);
    const std::string path = kFixtures + c.fixture;
    const t_probe probe(path);
    EXPECT_EQ(probe.ok, c.parsed);
    if (!c.parsed) {
      // A refused probe still clears these flags but leaves the comments at "untouched".
      EXPECT_FALSE(probe.parts || probe.results || probe.stock);
      EXPECT_EQ(probe.comments, "untouched");
    }
    t_data_set target;
    target.fill();
    // fill() gives two bars and this adds a third, so a count of 3 after a refused load shows the
    // bars were not emptied.
    target.bars.append(new t_bar);
    EXPECT_EQ(target.read(path), c.parsed);
    if (!c.parsed) {
      // The two parts from fill() stay, so a refused load leaves the target as it was.
      EXPECT_EQ(target.parts.count, 2);  // a refused file changes nothing
      EXPECT_EQ(target.bars.count, 3);
    }
  }
}

// A project an editor saved in the Windows code page: every section's texts and the
// comments read whole.
TEST(ProjectDocument, ADocumentInTheWindowsCodePageReadsWhole) {
  // A fixture whose declaration names the Windows code page; its texts must come back whole in
  // every section.
  const std::string path = kFixtures + "project_declared_windows_1252.xml";
  const t_probe probe(path);
  ASSERT_TRUE(probe.ok);
  // The probe decodes the header comments from the declared code page as well.
  EXPECT_STREQ(probe.comments.c_str(), "“Entwurf” – 2 €");
  t_data_set target;
  ASSERT_TRUE(target.read(path));
  ASSERT_EQ(target.parts.count, 1);
  EXPECT_STREQ(target.parts.items[0].material.c_str(), "Stahl Ø40");
  EXPECT_STREQ(target.parts.items[0].label.c_str(), "Türrahmen");
  EXPECT_STREQ(target.parts.items[0].customer.c_str(), "Müller GmbH");
  ASSERT_EQ(target.stock.count, 1);
  EXPECT_STREQ(target.stock.items[0].label.c_str(), "Lager Süd");
  EXPECT_STREQ(target.settings.my_company.name.c_str(), "Halvorsk Stål AS");

  // In a code page the program cannot read, the document is refused and nothing changes.
  const t_probe refused(kFixtures + "parts_declared_unknown_encoding.xml");
  EXPECT_FALSE(refused.ok);
  t_data_set kept;
  kept.fill();
  // The load is refused as well, and the two parts from fill() stay.
  EXPECT_FALSE(kept.read(kFixtures + "parts_declared_unknown_encoding.xml"));
  EXPECT_EQ(kept.parts.count, 2);
}

TEST(ProjectDocument, AbsurdValuesAreReadWithoutLargeAllocations) {
  t_data_set target;
  // A fixture holding negative and very large values in places where counts are expected.
  ASSERT_TRUE(target.read(kFixtures + "project_absurd_values.xml"));
  ASSERT_EQ(target.bars.count, 2);
  const t_bar* bar = target.bars.at(0);
  EXPECT_EQ(bar->num_pieces, 1);  // the stated two thousand million are not trusted
  // A negative quantity is kept as stated.
  EXPECT_EQ(bar->quantity, -5);
  // The second bar reads with no pieces.
  EXPECT_EQ(target.bars.at(1)->num_pieces, 0);
  ASSERT_EQ(target.materials.count, 1);
  // The fixture's rotation value comes back as 0.
  EXPECT_EQ(target.materials.items[0].ox_rotation_allowed, 0);
}

TEST(ProjectDocument, NumbersKeepTheirPointUnderADecimalCommaLocale) {
  t_temp_dir dir;
  const std::string path = dir.file("project.xml");
  t_data_set written;
  written.fill();
  // Switches the numeric locale to one with a decimal comma; the test is skipped where that locale
  // is not installed.
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  if (!locale.ok()) GTEST_SKIP() << "locale missing";
  // Taken after the switch, so the checks below prove that writing and reading each leave the
  // locale as they found it.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_TRUE(written.write(path));
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
  const std::string text = read_file_bytes(path);
  // The price goes out with a point and six decimals and the length as given, not with a comma.
  EXPECT_NE(text.find("<price>12.500000</price>"), std::string::npos);
  EXPECT_NE(text.find("<length>812.5</length>"), std::string::npos);
  t_data_set read;
  ASSERT_TRUE(read.read(path));
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
  EXPECT_DOUBLE_EQ(read.stock.items[0].price, 12.5);
  // Reading back under the same locale must still parse the point.
  EXPECT_DOUBLE_EQ(read.parts.items[1].length.to_double(), 812.5);
}

TEST(ProjectDocument, FailedSaveKeepsTheOldDocument) {
  t_temp_dir dir;
  const std::string path = dir.file("project.xml");
  t_data_set written;
  written.fill();
  ASSERT_TRUE(written.write(path));
  // The bytes of a good save, compared after the failed one.
  const std::string before = read_file_bytes(path);
  written.header.comments = "changed";
  {
    // While this limit lives the write fails; the braces end it before the file is compared.
    t_write_limit limit(256);
    EXPECT_FALSE(written.write(path));
  }
  // The failed save leaves the earlier file byte for byte, not truncated or half written.
  EXPECT_EQ(read_file_bytes(path), before);
  // A target folder that does not exist makes the writer return false.
  EXPECT_FALSE(write_project_xml((dir.path() + "/missing/project.xml").c_str(), &written.parts,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr));
}

TEST(ProjectDocument, DateTimeText) {
  t_date_time time;
  time.year = 126;
  time.mon = 11;
  time.mday = 9;
  time.hour = 14;
  time.min = 24;
  time.sec = 5;
  time.isdst = 0;
  // The text is freed with delete[], so to_text hands back an array the caller owns.
  char* text = time.to_text();
  // Each field is printed unpadded and followed by a dash, the last field included.
  EXPECT_STREQ(text, "126-11-9-14-24-5-0-");
  delete[] text;

  struct Case {
    const char* text;
    bool ok;
    int year;
    int sec;
    int isdst;
  };
  // Each field is preset to 7, 77 and 7, so a case can show which fields a failed parse already
  // changed.
  const Case cases[] = {
      {"126-11-9-14-24-5-0-", true, 126, 5, 0},
      {"126-11-9-14-24-5-1-", true, 126, 5, 1},
      {"126-11-9-14-24-5-", true, 126, 5, 0},
      {"126-11", false, 126, 77, 1},
      {"no dash", false, 7, 77, 7},
      {"1234567890-11-9-14-24-5-", false, 7, 77, 7},
      {"126-11-9-14-24-1234567890-", false, 126, 77, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    t_date_time parsed;
    parsed.year = 7;
    parsed.sec = 77;
    parsed.isdst = 7;
    EXPECT_EQ(parsed.from_text(c.text), c.ok);
    EXPECT_EQ(parsed.year, c.year);
    EXPECT_EQ(parsed.sec, c.sec);
    EXPECT_EQ(parsed.isdst, c.isdst);
  }
}

TEST(ProjectDocument, RectangularAndTrueShapeVariants) {
  t_temp_dir dir;
  t_parts parts;
  t_part door;
  door.length = size_of("700");
  door.width = size_of("300");
  door.grain = 1;
  parts.append_item(door);
  t_materials materials;
  // The five materials expected back after the load come from these defaults.
  materials.set_defaults();
  t_technical_parameters parameters;
  t_board_list_owner boards;
  t_board* board = new t_board;
  board->sheet.length = size_of("2800");
  board->sheet.label = "Sheet";
  board->quantity = 2;
  // One piece with grain set, giving the rectangular result its full piece form.
  board->resize_pieces(1);
  board->pieces[0].grain = 1;
  boards.append(board);
  t_bar_list bars;
  t_project_info header;
  header.comments = "2d";

  const std::string path = dir.file("2d.xml");
  // Stock and every settings and label argument are null, and the linear bar list is empty.
  ASSERT_TRUE(write_project_xml_2d(path.c_str(), &parts, nullptr, &parameters, &materials, &boards,
                                   &bars, &header, nullptr, nullptr, nullptr));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  // Only rectangular results are written; the empty linear bar list adds no linear child here.
  EXPECT_EQ(child_names(document.child("data").child("results")), "rectangular");
  // With no settings and no label records, interface_settings is left out entirely.
  EXPECT_FALSE(document.child("data").child("interface_settings"));
  EXPECT_TRUE(document.child("data").child("parts").child("row").child("grain"));

  t_project_sections held;
  ASSERT_TRUE(probe_project_xml_2d(path.c_str(), held));
  EXPECT_TRUE(held.parts && held.parameters && held.materials_rectangular &&
              held.results_rectangular);
  // The probe reports none of the sections the writer was not given.
  EXPECT_FALSE(held.stock || held.materials_edge_bands || held.materials_extra_components ||
               held.products || held.results_linear);

  t_parts read_parts;
  t_materials read_materials;
  t_board_list_owner read_boards;
  t_bar_list read_bars;
  // A bar present before the load, which ends up emptied because the file has no linear results.
  read_bars.append(new t_bar);
  t_project_info read_header;
  t_project_read sections;
  sections.chosen.parts = sections.chosen.materials_rectangular = true;
  sections.chosen.results_rectangular = sections.chosen.results_linear = true;
  sections.parts = &read_parts;
  sections.sheet_materials = &read_materials;
  sections.boards = &read_boards;
  sections.bars = &read_bars;
  // This load takes a header pointer, unlike the linear read above, and restores its comments.
  sections.header = &read_header;
  ASSERT_TRUE(read_project_xml_2d(path.c_str(), sections));
  EXPECT_EQ(read_parts.count, 1);
  EXPECT_EQ(read_parts.items[0].grain, 1);
  EXPECT_EQ(read_materials.count, 5);
  ASSERT_EQ(read_boards.count, 1);
  EXPECT_EQ(static_cast<t_board*>(read_boards.item_at(0))->quantity, 2);
  EXPECT_EQ(read_bars.count, 0);
  EXPECT_STREQ(read_header.comments.c_str(), "2d");

  t_sheet_list_owner sheets;
  t_true_shape_sheet* sheet = new t_true_shape_sheet;
  sheet->material = "Steel";
  sheet->quantity = 3;
  sheets.append(sheet);
  const std::string shape_path = dir.file("true_shape.xml");
  // The same parts, parameters and boards plus one sheet; the true-shape results sit beside the
  // rectangular ones.
  ASSERT_TRUE(write_project_xml_true_shape(shape_path.c_str(), &parts, true, nullptr, false,
                                           &parameters, true, nullptr, &boards, &bars, &sheets,
                                           true, nullptr, nullptr, nullptr, nullptr));
  pugi::xml_document shape_document;
  ASSERT_TRUE(shape_document.load_file(shape_path.c_str()));
  EXPECT_EQ(child_names(shape_document.child("data").child("results")), "rectangular true_shape");
  // The boards go out with the short piece form.
  EXPECT_FALSE(shape_document.child("data")
                   .child("results")
                   .child("rectangular")
                   .child("sheet")
                   .child("pieces")
                   .child("piece")
                   .child("grain"));
  // The parameters gain a true_shape child in this variant.
  EXPECT_TRUE(shape_document.child("data").child("technical_parameters").child("true_shape"));

  t_sheet_list_owner read_sheets;
  t_board_list_owner boards_again;
  t_project_read shape_sections;
  // Only true-shape results are chosen, so the boards list stays empty although the file holds a
  // board.
  shape_sections.chosen.results_true_shape = true;
  shape_sections.boards = &boards_again;
  shape_sections.sheets = &read_sheets;
  ASSERT_TRUE(read_project_xml_true_shape(shape_path.c_str(), shape_sections));
  EXPECT_EQ(boards_again.count, 0);
  ASSERT_EQ(read_sheets.count, 1);
  EXPECT_EQ(static_cast<t_true_shape_sheet*>(read_sheets.item_at(0))->quantity, 3);
}

TEST(ProjectDocument, PartsDocumentOfAnyKind) {
  t_temp_dir dir;
  t_parts parts;
  t_part door;
  door.length = size_of("700");
  door.width = size_of("300");
  parts.append_item(door);
  parts.append_item(door);
  const std::string path = dir.file("parts.xml");
  ASSERT_TRUE(write_parts_xml_rectangular(path.c_str(), parts));
  t_parts read;
  // Preset to 0 so the assertion below shows the load set it to 1.
  read.clean = 0;
  // A parts document written in the rectangular form is read back by the reader that accepts any
  // kind.
  ASSERT_TRUE(read_parts_xml_any_kind(path.c_str(), read));
  EXPECT_EQ(read.count, 2);
  EXPECT_EQ(read.clean, 1);
  EXPECT_EQ(text_of(read.items[1].width), "300");

  const std::string no_parts = dir.file("no_parts.xml");
  ASSERT_TRUE(write_file_bytes(no_parts, "<data/>"));
  // A document with no parts element still reads and empties the list.
  ASSERT_TRUE(read_parts_xml_any_kind(no_parts.c_str(), read));
  EXPECT_EQ(read.count, 0);
  read.append_item(door);
  // A file that is not XML is refused and the appended part stays.
  EXPECT_FALSE(read_parts_xml_any_kind((kFixtures + "project_not_xml.xml").c_str(), read));
  EXPECT_EQ(read.count, 1);
}
