// Catalogue items: embedded files in base64url, the XML forms and files of edge bands,
// extra components and sheet materials, the stock rows that read the same files, and the
// refusal of malformed images and of names that would leave the item's folder.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <sys/stat.h>

#include "core/c_numeric_locale.h"
#include "data/catalogue_items.h"
#include "tests/data/results_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"

namespace {
// Fixtures come from the source tree's test folder, which the build supplies as TARNWELL_TEST_DIR.
const std::string kFixtures = std::string(TARNWELL_TEST_DIR) + "/fixtures/";

// Gives the embedded file its own new copy of the bytes. Empty input leaves data null with a
// length of zero, which is the shape the base64 round trip expects to read back.
t_embedded_file embedded(const char* name, const std::string& bytes) {
  t_embedded_file file;
  file.file_name = name;
  file.data_length = bytes.size();
  file.data = bytes.empty() ? nullptr : new uint8_t[bytes.size()];
  for (size_t i = 0; i < bytes.size(); ++i) file.data[i] = static_cast<uint8_t>(bytes[i]);
  return file;
}

std::string bytes_of(const t_embedded_file& file) {
  // A null data pointer yields an empty string whatever data_length holds, so a refused or empty
  // file compares equal to "".
  return std::string(reinterpret_cast<const char*>(file.data), file.data ? file.data_length : 0);
}

// Replaces the band's images with the given files. The old array is deleted first, and num_images
// is kept equal to the new array's length.
void give_images(t_edge_band& band, std::initializer_list<t_embedded_file> files) {
  delete[] band.images;
  band.images = new t_embedded_file[files.size()];
  band.num_images = static_cast<int>(files.size());
  int i = 0;
  for (const t_embedded_file& f : files) band.images[i++] = f;
}

// A folder prefix ending in the separator, as the list operations build it.
std::string prefix_in(const t_temp_dir& dir, const char* item) {
  const std::string folder = dir.file(item);
  // The mkdir result is ignored, so a folder that already exists is fine.
  mkdir(folder.c_str(), 0755);
  // The trailing separator matters because the prefix is joined directly with file names, as in
  // prefix + "edge_band.xml".
  return folder + "/";
}
}  // namespace

TEST(EmbeddedFile, Base64WithoutPadding) {
  t_c_numeric_locale c_locale;
  struct Case {
    std::string bytes;
    const char* text;
  };
  // Lengths 0, 3 and 4 show padding is dropped: four bytes give six characters with no '=', and
  // three bytes give exactly four. The single byte 0xFF encodes as "_w", showing the URL-safe
  // alphabet's underscore.
  const Case cases[] = {
      {"", ""}, {std::string("\0\1\2\3", 4), "AAECAw"}, {"abc", "YWJj"}, {"\xFF", "_w"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pugi::xml_document document;
    embedded("f.bin", c.bytes).save_xml(document.append_child("image"));
    // The saved children must come in exactly this order: length, then name, then payload.
    EXPECT_EQ(child_names(document.child("image")), "data_length file_name data");
    EXPECT_EQ(std::string(document.child("image").child_value("data")), c.text);
    EXPECT_EQ(std::string(document.child("image").child_value("data_length")),
              std::to_string(c.bytes.size()));
    t_embedded_file read;
    // Loading restores both the length and the bytes. An empty payload reads back as a null
    // pointer, not a zero-length array.
    ASSERT_TRUE(read.load_xml(document.child("image")));
    EXPECT_EQ(read.data_length, c.bytes.size());
    EXPECT_EQ(bytes_of(read), c.bytes);
    EXPECT_EQ(read.data == nullptr, c.bytes.empty());
    EXPECT_STREQ(read.file_name.c_str(), "f.bin");
  }
}

struct MalformedImageCase {
  const char* fixture;
};

// Each fixture holds one malformed image entry inside an edge-band file.
const MalformedImageCase kMalformedImages[] = {
    {"catalogue_image_negative_length.xml"}, {"catalogue_image_length_beyond_data.xml"},
    {"catalogue_image_short_data.xml"},      {"catalogue_image_without_data.xml"},
    {"catalogue_image_length_overflow.xml"},
};

TEST(EmbeddedFile, MalformedImagesAreRefusedWithoutAllocating) {
  for (const MalformedImageCase& c : kMalformedImages) {
    SCOPED_TRACE(c.fixture);
    t_temp_dir dir;
    const std::string prefix = prefix_in(dir, "ABS");
    ASSERT_TRUE(write_file_bytes(prefix + "edge_band.xml", read_file_bytes(kFixtures + c.fixture)));
    t_edge_band band("ABS");
    // The label and one old image are set beforehand, so the checks below can show that a refused
    // file leaves the band exactly as it was.
    band.label = "kept";
    give_images(band, {embedded("old.png", "old")});
    EXPECT_FALSE(band.load_file(prefix.c_str(), "ABS"));
    EXPECT_STREQ(band.label.c_str(), "kept");
    ASSERT_EQ(band.num_images, 1);
    EXPECT_EQ(bytes_of(band.images[0]), "old");
  }
}

TEST(EdgeBand, ReadsTheGoldenItemFile) {
  t_temp_dir dir;
  const std::string prefix = prefix_in(dir, "ABS");
  ASSERT_TRUE(write_file_bytes(prefix + "edge_band.xml",
                               read_file_bytes(kFixtures + "catalogue_edge_band.xml")));
  t_edge_band band;
  ASSERT_TRUE(band.load_file(prefix.c_str(), "ABS"));
  EXPECT_EQ(text_of(band.thickness), "2 1/16");
  EXPECT_EQ(text_of(band.quantity), "1000");
  EXPECT_DOUBLE_EQ(band.price, 0.5);
  EXPECT_STREQ(band.label.c_str(), "white");
  EXPECT_STREQ(band.default_image_file_name.c_str(), "logo.png");
  ASSERT_EQ(band.num_images, 1);
  EXPECT_EQ(bytes_of(band.images[0]), std::string("\0\1\2\3", 4));

  // Saving it again gives the same file, byte for byte.
  t_temp_dir again;
  const std::string copy = prefix_in(again, "ABS");
  ASSERT_TRUE(band.save_file(copy.c_str()));
  EXPECT_EQ(read_file_bytes(copy + "edge_band.xml"),
            read_file_bytes(kFixtures + "catalogue_edge_band.xml"));
  EXPECT_EQ(read_file_bytes(copy + "logo.png"), std::string("\0\1\2\3", 4));
}

TEST(EdgeBand, MissingKeysAndTheNameCheck) {
  t_c_numeric_locale c_locale;
  t_edge_band band("Old");
  band.label = "L";
  band.price = 3;
  band.thickness = size_of("2");
  give_images(band, {embedded("a.png", "x")});
  const pugi::xml_document document = parse_xml(
      "<edge_band><default_image_file_name>new.png</default_image_file_name></edge_band>");
  // load_xml keeps the band's name but resets every absent key. Label becomes empty, and price and
  // thickness become zero. Only default_image_file_name takes a new value.
  ASSERT_TRUE(band.load_xml(document.child("edge_band")));
  EXPECT_STREQ(band.name.c_str(), "Old");
  EXPECT_STREQ(band.default_image_file_name.c_str(), "new.png");
  EXPECT_STREQ(band.label.c_str(), "");
  EXPECT_DOUBLE_EQ(band.price, 0);
  EXPECT_EQ(band.thickness, 0.0);
  EXPECT_EQ(band.num_images, 1);  // no `images`: the embedded files stay

  // An images element that is present but empty clears the list. This differs from an absent one,
  // which keeps it.
  const pugi::xml_document empty_images = parse_xml("<edge_band><images/></edge_band>");
  band.load_xml(empty_images.child("edge_band"));
  EXPECT_EQ(band.num_images, 0);

  t_temp_dir dir;
  const std::string prefix = prefix_in(dir, "abs");
  t_edge_band stored("abs");
  stored.thickness = size_of("1 1/2");
  ASSERT_TRUE(stored.save_file(prefix.c_str()));
  t_edge_band loaded;
  EXPECT_FALSE(loaded.load_file(prefix.c_str(), "ABS"));  // the name is compared with case
  EXPECT_EQ(text_of(loaded.thickness), "1 1/2");          // but what was read is kept
  EXPECT_TRUE(loaded.load_file(prefix.c_str(), "abs"));
  // A folder that does not exist fails.
  EXPECT_FALSE(loaded.load_file((dir.path() + "/missing/").c_str(), "abs"));
  ASSERT_TRUE(write_file_bytes(prefix + "edge_band.xml",
                               read_file_bytes(kFixtures + "catalogue_not_xml.xml")));
  // A file that does not parse as XML fails too.
  EXPECT_FALSE(loaded.load_file(prefix.c_str(), "abs"));
}

TEST(EdgeBand, PriceIsWrittenWithSixDecimalsUnderAnyLocale) {
  // The guard switches to a decimal-comma locale and the test is skipped if that locale is not
  // installed. The price must still be written as 0.500000, with a point and six decimals, and
  // read back as 0.5.
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  if (!locale.ok()) GTEST_SKIP() << "locale missing";
  t_temp_dir dir;
  const std::string prefix = prefix_in(dir, "PVC");
  t_edge_band band("PVC");
  band.price = 0.5;
  ASSERT_TRUE(band.save_file(prefix.c_str()));
  EXPECT_NE(read_file_bytes(prefix + "edge_band.xml").find("<price>0.500000</price>"),
            std::string::npos);
  t_edge_band read;
  ASSERT_TRUE(read.load_file(prefix.c_str(), "PVC"));
  EXPECT_DOUBLE_EQ(read.price, 0.5);
}

TEST(EdgeBand, EmbeddedFilesNeverLeaveTheItemFolder) {
  t_temp_dir dir;
  const std::string prefix = prefix_in(dir, "ABS");
  t_edge_band band("ABS");
  give_images(band, {embedded("../outside.png", "x"), embedded("sub/inner.png", "y"),
                     embedded("", "z"), embedded("fine.png", "ok")});
  // The save as a whole succeeds even though three names are refused. "../outside.png" would land
  // in the parent, "sub/inner.png" names a subfolder, and "" has no name, so only fine.png is
  // written.
  EXPECT_TRUE(band.save_file(prefix.c_str()));
  // The path one level up must read as empty, meaning nothing was written outside the item's
  // folder.
  EXPECT_EQ(read_file_bytes(dir.file("outside.png")), "");
  EXPECT_EQ(read_file_bytes(prefix + "fine.png"), "ok");
  EXPECT_FALSE(band.images[0].write_file(prefix.c_str()));
  EXPECT_FALSE(band.images[1].write_file(prefix.c_str()));
  // write_file also refuses a null folder, even for a name it would otherwise accept.
  EXPECT_FALSE(band.images[3].write_file(nullptr));
}

TEST(EdgeBand, FailedSaveKeepsTheOldFile) {
  t_temp_dir dir;
  const std::string prefix = prefix_in(dir, "ABS");
  t_edge_band band("ABS");
  band.label = "first";
  ASSERT_TRUE(band.save_file(prefix.c_str()));
  const std::string before = read_file_bytes(prefix + "edge_band.xml");
  // A 4096-character label makes the file far longer than the 64-byte limit below, so the save
  // must fail.
  band.label = std::string(4096, 'x').c_str();
  {
    t_write_limit limit(64);
    EXPECT_FALSE(band.save_file(prefix.c_str()));
  }
  // The braces end the limit's scope before this read. The old file must still hold its earlier
  // bytes.
  EXPECT_EQ(read_file_bytes(prefix + "edge_band.xml"), before);
}

TEST(EmbeddedFile, ReadFileTakesTheWholeFile) {
  t_temp_dir dir;
  const std::string folder = dir.path() + "/";
  ASSERT_TRUE(write_file_bytes(folder + "pic.png", std::string("\x89PNG\0\1", 6)));
  ASSERT_TRUE(write_file_bytes(folder + "empty.png", ""));
  t_embedded_file file = embedded("old", "old");
  // read_file replaces both the name and the bytes with the file's own.
  EXPECT_TRUE(file.read_file(folder.c_str(), "pic.png"));
  EXPECT_EQ(bytes_of(file), std::string("\x89PNG\0\1", 6));
  EXPECT_STREQ(file.file_name.c_str(), "pic.png");
  // An empty file is refused. The refusal clears the embedded file to length zero and an empty
  // name, rather than keeping "pic.png".
  EXPECT_FALSE(file.read_file(folder.c_str(), "empty.png"));
  EXPECT_EQ(file.data_length, 0u);
  EXPECT_STREQ(file.file_name.c_str(), "");
  EXPECT_FALSE(file.read_file(folder.c_str(), "missing.png"));
}

TEST(ExtraComponent, DefaultsRoundTripAndQuantityRounding) {
  t_extra_component nut;
  nut.label = "kept";
  // The default nut sets name, price, quantity and unit but leaves the label alone.
  nut.set_default_nut();
  EXPECT_STREQ(nut.name.c_str(), "nut m4");
  EXPECT_DOUBLE_EQ(nut.price, 0.5);
  EXPECT_EQ(text_of(nut.quantity), "20");
  EXPECT_STREQ(nut.unit.c_str(), "pcs");
  EXPECT_STREQ(nut.label.c_str(), "kept");
  t_extra_component screw;
  screw.set_default_screw();
  EXPECT_STREQ(screw.name.c_str(), "screw m4");
  EXPECT_EQ(text_of(screw.quantity), "100");

  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  nut.quantity = size_of("7 5/32");
  nut.save_xml(document.append_child("extra_component"));
  EXPECT_EQ(child_names(document.child("extra_component")),
            "name unit price quantity label default_image_file_name images");
  t_extra_component read;
  read.load_xml(document.child("extra_component"));
  EXPECT_TRUE(read == nut);
  EXPECT_EQ(text_of(read.quantity), "7 5/32");
  // Rounding to sixteenths: 5/32 is 2.5/16, which rounds down to 2/16, giving 7 1/8. The call
  // answers true here, where the value changed.
  EXPECT_TRUE(read.round_quantity_down(16));
  EXPECT_EQ(text_of(read.quantity), "7 1/8");
}

TEST(SheetBar, RoundTripAndMissingKeys) {
  t_c_numeric_locale c_locale;
  t_sheet_bar written("MDF");
  written.label = "raw";
  written.thickness = size_of("18");
  pugi::xml_document document;
  written.save_xml(document.append_child("sheet_bar"));
  EXPECT_EQ(child_names(document.child("sheet_bar")),
            "name thickness label default_image_file_name images");
  t_sheet_bar read("other");
  // Unlike an edge band, a sheet bar's load_xml takes the name from the XML. "other" is replaced
  // by "MDF".
  read.load_xml(document.child("sheet_bar"));
  EXPECT_STREQ(read.name.c_str(), "MDF");
  EXPECT_STREQ(read.label.c_str(), "raw");
  EXPECT_EQ(text_of(read.thickness), "18");

  const pugi::xml_document empty = parse_xml("<sheet_bar/>");
  // An empty element clears the name and thickness instead of keeping the previous values.
  read.load_xml(empty.child("sheet_bar"));
  EXPECT_STREQ(read.name.c_str(), "");
  EXPECT_EQ(read.thickness, 0.0);
}

TEST(CatalogueStockRows, ReadTheItemFiles) {
  t_temp_dir dir;
  const std::string band_prefix = prefix_in(dir, "ABS");
  t_edge_band band("ABS");
  band.quantity = size_of("250 1/2");
  band.thickness = size_of("2");
  band.price = 1.5;
  ASSERT_TRUE(band.save_file(band_prefix.c_str()));
  t_edge_band_stock_item row;
  row.saved = 0;
  // A successful load marks the stock row saved.
  ASSERT_TRUE(row.load_file(band_prefix.c_str(), "ABS"));
  EXPECT_EQ(row.saved, 1);
  EXPECT_EQ(text_of(row.quantity), "250 1/2");
  EXPECT_DOUBLE_EQ(row.price, 1.5);
  row.saved = 0;
  // The folder was written as "ABS", so asking for "abs" fails, and saved stays 0.
  EXPECT_FALSE(row.load_file(band_prefix.c_str(), "abs"));
  EXPECT_EQ(row.saved, 0);

  const std::string component_prefix = prefix_in(dir, "nut m4");
  t_extra_component nut;
  nut.set_default_nut();
  ASSERT_TRUE(nut.save_file(component_prefix.c_str()));
  t_extra_component_stock_item item;
  ASSERT_TRUE(item.load_file(component_prefix.c_str(), "nut m4"));
  EXPECT_STREQ(item.unit.c_str(), "pcs");
  EXPECT_EQ(text_of(item.quantity), "20");
  t_extra_component_stock_item same;
  same.name = "NUT M4";
  // A fresh row holding only the name in capitals compares equal to the loaded row, which has a
  // unit and a quantity. So == here goes by the name alone, without regard to case.
  EXPECT_TRUE(same == item);
}

TEST(CatalogueNames, SafeItemNames) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Empty, null, "." and ".." are refused. So is any name with either slash, and any name
  // containing "..", even "x..y". A name with non-ASCII letters is accepted.
  const Case cases[] = {{"ABS", true},    {"nut m4", true}, {"", false},       {nullptr, false},
                        {"..", false},    {".", false},     {"a/b", false},    {"a\\b", false},
                        {"../up", false}, {"x..y", false},  {"Ødegaard", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    EXPECT_EQ(is_safe_item_name(c.name), c.safe);
  }
}
