// Material lists: the linear materials with their rotation flags, the sheet and bar
// material catalogue with its files, CSV export, merging and per-item folders.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <sys/stat.h>

#include "core/c_numeric_locale.h"
#include "data/materials.h"
#include "tests/data/results_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"
#include "texts/ui_texts.h"

namespace {
// Fixture files are found through the TARNWELL_TEST_DIR compile definition.
const std::string kFixtures = std::string(TARNWELL_TEST_DIR) + "/fixtures/";

// Each case holds the rotation flags expected after load_xml reads its XML.
struct FlagCase {
  const char* name;
  const char* xml;
  int ox;
  int oy;
  int oz;
};

// A missing key or an empty element allows rotation (1). Only an explicit 0 forbids it, and
// forbidding one axis leaves the other two allowed.
const FlagCase kFlags[] = {
    {"all missing", "<material><name>Alu</name></material>", 1, 1, 1},
    {"ox forbidden", "<material><ox_rotation_allowed>0</ox_rotation_allowed></material>", 0, 1, 1},
    {"oz forbidden alone", "<material><oz_rotation_allowed>0</oz_rotation_allowed></material>", 1,
     1, 0},
    {"oz forbidden beside ox",
     "<material><ox_rotation_allowed>1</ox_rotation_allowed><oz_rotation_allowed>0</"
     "oz_rotation_allowed></material>",
     1, 1, 0},
    {"empty texts allow",
     "<material><ox_rotation_allowed/><oy_rotation_allowed></oy_rotation_allowed></material>", 1, 1,
     1},
    {"oy forbidden", "<material><oy_rotation_allowed>0</oy_rotation_allowed></material>", 1, 0, 1},
};

// Success of stat alone counts, so a folder also exists here.
bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Returns only the permission bits. The stat result is not checked, so a missing path yields 0
// from the zeroed struct.
mode_t mode_of(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}
}  // namespace

TEST(LinearMaterials, RotationFlagsAndTheirMissingValues) {
  t_c_numeric_locale c_locale;
  for (const FlagCase& c : kFlags) {
    SCOPED_TRACE(c.name);
    const pugi::xml_document document = parse_xml(c.xml);
    t_linear_material material;
    material.name = "kept";
    material.color = 5;
    // All three flags start at 0, so a 1 afterwards proves that load_xml set the flag rather than
    // keeping it.
    material.ox_rotation_allowed = material.oy_rotation_allowed = material.oz_rotation_allowed = 0;
    material.load_xml(document.child("material"));
    EXPECT_EQ(material.ox_rotation_allowed, c.ox);
    EXPECT_EQ(material.oy_rotation_allowed, c.oy);
    EXPECT_EQ(material.oz_rotation_allowed, c.oz);
    // Color 5 was set before the load, yet it reads back as 0: a missing color key resets the
    // field instead of keeping it.
    EXPECT_EQ(material.color, 0);
  }
}

TEST(LinearMaterials, FileRoundTripAndRefusals) {
  t_temp_dir dir;
  t_linear_materials written;
  t_linear_material alu;
  alu.name = "Alu";
  alu.color = 0x00ff00;
  // Each material forbids a different axis, so the round trip shows that the flags are stored per
  // item.
  alu.oy_rotation_allowed = 0;
  written.append(alu);
  t_linear_material steel;
  steel.name = "Steel";
  steel.oz_rotation_allowed = 0;
  written.append(steel);
  ASSERT_TRUE(written.save_file(dir.file("linear.xml").c_str()));

  t_linear_materials read;
  ASSERT_TRUE(read.load_file(dir.file("linear.xml").c_str()));
  ASSERT_EQ(read.count, 2);
  EXPECT_STREQ(read.items[0].name.c_str(), "Alu");
  EXPECT_EQ(read.items[0].color, 0x00ff00);
  EXPECT_EQ(read.items[0].oy_rotation_allowed, 0);
  EXPECT_EQ(read.items[1].oz_rotation_allowed, 0);
  EXPECT_EQ(read.items[1].ox_rotation_allowed, 1);

  // A document with materials but no linear section is refused and changes nothing.
  EXPECT_FALSE(read.load_file((kFixtures + "catalogue_materials_without_linear.xml").c_str()));
  // A file that is not XML is refused, and so is a path that does not exist.
  EXPECT_FALSE(read.load_file((kFixtures + "catalogue_not_xml.xml").c_str()));
  EXPECT_FALSE(read.load_file(dir.file("missing.xml").c_str()));
  // After three refusals, the list still holds the two materials from the round trip.
  EXPECT_EQ(read.count, 2);

  t_linear_materials copy(read);
  // Self-assignment must keep the items: the count stays 2 and item 1 still equals steel.
  copy = copy;
  EXPECT_EQ(copy.count, 2);
  EXPECT_TRUE(copy.items[1] == steel);
}

TEST(Materials, DefaultsFindAndAdd) {
  t_materials materials;
  EXPECT_EQ(materials.modified, 0);
  materials.set_defaults();
  EXPECT_EQ(materials.modified, 1);
  const char* names[] = {"wood", "MDF", "glass", "pipe", "metal"};
  const char* thicknesses[] = {"3", "2", "1", "20", "1"};
  ASSERT_EQ(materials.count, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(materials.items[i].name.c_str(), names[i]);
    EXPECT_EQ(text_of(materials.items[i].thickness), thicknesses[i]);
  }
  // Names compare without regard to case: "Wood" is a duplicate of "wood", and "mdf" finds index
  // 1.
  EXPECT_FALSE(materials.add_name("Wood"));
  EXPECT_EQ(materials.find_name("mdf"), 1);
  EXPECT_EQ(materials.find_name("oak"), -1);
  // clear resets modified to 0, and the successful add_name that follows sets it to 1.
  materials.clear();
  EXPECT_EQ(materials.modified, 0);
  EXPECT_TRUE(materials.add_name("Oak"));
  EXPECT_EQ(materials.modified, 1);
  // "OAK" matches "Oak", so add does not append it and the count stays 1.
  materials.add(t_sheet_bar("OAK"));
  EXPECT_EQ(materials.count, 1);
}

TEST(Materials, MergeAppendsNewNamesAndWritesTheirImages) {
  t_temp_dir dir;
  t_materials own;
  own.add_name("wood");
  own.modified = 0;
  t_materials empty;
  // Merging an empty list changes nothing, so modified stays 0.
  own.merge(empty, dir.path().c_str());
  EXPECT_EQ(own.modified, 0);

  t_materials other;
  t_sheet_bar glass("glass");
  glass.images = new t_embedded_file[1];
  glass.num_images = 1;
  glass.images[0].file_name = "glass.png";
  other.items = new t_sheet_bar[3];
  other.count = 3;
  // "WOOD" matches the existing "wood", so it is not appended.
  other.items[0].name = "WOOD";
  other.items[1] = glass;
  other.items[2] = glass;
  // The image is written to the folder text joined with its file name, so the folder is given with
  // a trailing slash.
  const std::string folder = dir.path() + "/";
  own.merge(other, folder.c_str());
  // A name twice in the other list and new here is appended twice.
  ASSERT_EQ(own.count, 3);
  EXPECT_STREQ(own.items[0].name.c_str(), "wood");
  EXPECT_STREQ(own.items[1].name.c_str(), "glass");
  EXPECT_STREQ(own.items[2].name.c_str(), "glass");
  EXPECT_EQ(own.modified, 1);
  EXPECT_TRUE(exists(folder + "glass.png"));
}

TEST(Materials, FileRoundTripKeepsTheModifiedFlagRules) {
  t_temp_dir dir;
  t_materials written;
  written.set_defaults();
  written.items[1].label = "raw";
  ASSERT_TRUE(written.save_file(dir.file("materials.xml").c_str()));
  // A successful save clears modified.
  EXPECT_EQ(written.modified, 0);

  t_materials read;
  // A successful load leaves modified at 1; loading does not reset it.
  read.modified = 1;
  ASSERT_TRUE(read.load_file(dir.file("materials.xml").c_str()));
  EXPECT_EQ(read.modified, 1);
  ASSERT_EQ(read.count, 5);
  EXPECT_STREQ(read.items[1].label.c_str(), "raw");
  EXPECT_FALSE(read.load_file(dir.file("missing.xml").c_str()));

  {
    // Inside this scope the save fails. Afterwards modified is 1 again, and the file from before
    // still loads with its five items.
    t_write_limit limit(16);
    EXPECT_FALSE(written.save_file(dir.file("materials.xml").c_str()));
  }
  EXPECT_EQ(written.modified, 1);
  ASSERT_TRUE(read.load_file(dir.file("materials.xml").c_str()));  // the old file is intact
  EXPECT_EQ(read.count, 5);
}

TEST(Materials, CsvExportMatchesTheGoldenFile) {
  fill_ui_texts_english();
  t_temp_dir dir;
  t_materials materials;
  materials.set_defaults();
  // The export is compared byte for byte with the golden file, so the UI texts are filled with the
  // English set first.
  ASSERT_TRUE(materials.export_csv(dir.file("m.csv").c_str(), ';'));
  EXPECT_EQ(read_file_bytes(dir.file("m.csv")),
            read_file_bytes(kFixtures + "catalogue_materials_golden.csv"));
  // Writing into a folder that does not exist fails.
  EXPECT_FALSE(materials.export_csv((dir.path() + "/missing/m.csv").c_str(), ';'));
}

TEST(Materials, CsvNumbersFollowTheLocaleInForce) {
  fill_ui_texts_english();
  t_temp_dir dir;
  t_materials materials;
  materials.add_name("foil");
  materials.items[0].thickness = 0.5;
  // When the system lacks the decimal-comma locale, the test is skipped rather than failed.
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  if (!locale.ok()) GTEST_SKIP() << "locale missing";
  ASSERT_TRUE(materials.export_csv(dir.file("m.csv").c_str(), ';'));
  // The thickness 0.5 is written as "0,5" between ';' separators.
  EXPECT_NE(read_file_bytes(dir.file("m.csv")).find("foil;0,5;"), std::string::npos);
}

TEST(Materials, SaveFolderMakesOneFolderPerItem) {
  t_temp_dir dir;
  const std::string folder = dir.path() + "/";
  // This folder exists before the save, so save_folder skips it but still returns true.
  mkdir((folder + "glass").c_str(), 0755);
  t_materials materials;
  materials.set_defaults();
  materials.add(t_sheet_bar(""));
  ASSERT_TRUE(materials.save_folder(folder.c_str()));
  EXPECT_TRUE(exists(folder + "wood/sheet_bar.xml"));
  EXPECT_TRUE(exists(folder + "metal/sheet_bar.xml"));
  EXPECT_FALSE(exists(folder + "glass/sheet_bar.xml"));  // an existing folder is skipped
  // The umask can only be read by setting it, so it is set to 0 and then restored. New folders get
  // 0755 less the umask.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(mode_of(folder + "wood"), 0755u & ~mask);

  t_sheet_bar read;
  EXPECT_TRUE(read.load_file((folder + "pipe/").c_str(), "pipe"));
  EXPECT_EQ(text_of(read.thickness), "20");

  // save_into_folder writes into existing folders only.
  materials.items[0].label = "again";
  // save_into_folder also writes into glass, the folder that save_folder skipped.
  EXPECT_TRUE(materials.save_into_folder(folder.c_str()));
  EXPECT_TRUE(read.load_file((folder + "wood/").c_str(), "wood"));
  EXPECT_STREQ(read.label.c_str(), "again");
  EXPECT_TRUE(exists(folder + "glass/sheet_bar.xml"));
}

TEST(Materials, NamesThatWouldLeaveTheFolderAreRefused) {
  t_temp_dir dir;
  const std::string root = dir.path() + "/list";
  mkdir(root.c_str(), 0755);
  const std::string folder = root + "/";
  // Each name holds ".." or "/", and save_folder refuses each one. save_into_folder creates no
  // folders, so it writes nothing for these names and still returns true.
  const char* bad_names[] = {"..", "../escape", "a/b", "x..y"};
  for (const char* name : bad_names) {
    SCOPED_TRACE(name);
    t_materials materials;
    materials.add_name(name);
    EXPECT_FALSE(materials.save_folder(folder.c_str()));
    EXPECT_TRUE(materials.save_into_folder(folder.c_str()));
  }
  // Nothing was written above the list folder or into a sub-folder named after a bad name.
  EXPECT_FALSE(exists(dir.path() + "/sheet_bar.xml"));
  EXPECT_FALSE(exists(dir.path() + "/escape"));
  EXPECT_FALSE(exists(folder + "a"));
  EXPECT_FALSE(exists(folder + "x..y"));
}
