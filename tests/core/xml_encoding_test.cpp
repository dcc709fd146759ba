// XML documents as editors and other programs write them: in an 8-bit code page, declared
// or not, or in UTF-16; the loader hands the parser UTF-8 with every text whole, and
// refuses a document in an encoding it cannot read instead of reading other letters.
#include "core/xml_encoding.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <string>

#include "core/text_encoding.h"
#include "core/xml_values.h"
#include "tests/support/temp_home.h"

namespace {

std::string document_of(const std::string& declaration, const std::string& text) {
  return declaration + "<data><t>" + text + "</t></data>";
}

// The text in UTF-16 code units, each written in the order given, after the mark if any.
std::string utf16_of(const std::u16string& text, bool big_endian, bool mark) {
  std::string bytes;
  for (char16_t unit : (mark ? u"\uFEFF" : u"") + text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}

struct t_xml_case {
  const char* what;
  std::string bytes;
  bool loads;
  const char* text;  // of data > t, when it loads
};

const std::string kDeclared1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n";

const t_xml_case kDocuments[] = {
    {"declared windows-1252",
     document_of(kDeclared1252,
                 "Stahl \xD8"
                 "40 \x93"
                 "B\x94 \x80"),
     true, "Stahl Ø40 “B” €"},
    {"declared in capitals",
     document_of("<?xml version=\"1.0\" encoding=\"WINDOWS-1252\"?>", "T\xFCr"), true, "Tür"},
    {"declared cp1252 in single quotes",
     document_of("<?xml version='1.0' encoding = 'cp1252' standalone='yes'?>", "T\xFCr"), true,
     "Tür"},
    {"declared iso-8859-1: the letters there, the code page's signs where it has controls",
     document_of("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "\xD8 \x80 \x96"), true,
     "Ø € –"},
    {"declared latin1", document_of("<?xml version=\"1.0\" encoding=\"latin1\"?>", "\xE9"), true,
     "é"},
    {"declared iso-8859-15",
     document_of("<?xml version=\"1.0\" encoding=\"iso-8859-15\"?>",
                 "\xA4 \xBC"
                 "uvre \xA6"),
     true, "€ Œuvre Š"},
    {"declared latin9", document_of("<?xml version=\"1.0\" encoding=\"Latin9\"?>", "\xA4"), true,
     "€"},
    {"no declaration, bytes in the code page", document_of("", "T\xFCr \xD8"), true, "Tür Ø"},
    {"declared UTF-8, bytes in the code page",
     document_of("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Ma\xDF"), true, "Maß"},
    {"a declaration without an encoding", document_of("<?xml version=\"1.0\"?>", "Ma\xDF"), true,
     "Maß"},
    {"UTF-8 with one stray byte", document_of("", "\xC3\x98 \xC3\x98 \x96"), true,
     "Ø Ø \xEF\xBF\xBD"},
    {"UTF-8 as the program writes it", document_of("<?xml version=\"1.0\"?>", "Ma\xC3\x9F"), true,
     "Maß"},
    {"the UTF-8 mark outweighs the declaration",
     "\xEF\xBB\xBF" + document_of(kDeclared1252, "\xC3\x98"), true, "Ø"},
    {"declared UTF-16 on 8-bit bytes",
     document_of("<?xml version=\"1.0\" encoding=\"utf-16\"?>", "\xC3\x98"), true, "Ø"},
    {"UTF-16 with its mark, declared so",
     utf16_of(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><data><t>\u00D8 \U0001F529</t></data>",
              false, true),
     true, "Ø 🔩"},
    {"UTF-16 without a mark", utf16_of(u"<data><t>\u00D8 \U0001F529</t></data>", true, false), true,
     "Ø 🔩"},
    {"another code page, letters outside ASCII",
     document_of("<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "\xD1\xF2\xE0\xEB\xFC"),
     false, nullptr},
    {"a code page no one knows",
     document_of("<?xml version=\"1.0\" encoding=\"x-unknown\"?>", "\xE9"), false, nullptr},
    {"another code page, ASCII alone",
     document_of("<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "Steel 40"), true,
     "Steel 40"},
};

TEST(XmlEncoding, DocumentsReadWithTheirTextsWhole) {
  t_temp_dir dir;
  for (const t_xml_case& c : kDocuments) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("document.xml");
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    pugi::xml_document document;
    ASSERT_EQ(load_xml_file(document, path.c_str()), c.loads);
    if (!c.loads) {
      std::string untouched = "kept";
      EXPECT_FALSE(xml_text_as_utf8(c.bytes, untouched));
      EXPECT_EQ(untouched, "kept");
      continue;
    }
    pugi::xml_node data = document.child("data");
    ASSERT_TRUE(data);
    const char* read = data.child_value("t");
    EXPECT_STREQ(read, c.text);
    EXPECT_TRUE(is_utf8(read));
  }
}

// A document read with U+FFFD in place of bytes must not be saved over; a well-formed
// U+FFFD it holds is a character like any other.
struct t_replaced_case {
  const char* what;
  std::string bytes;
  bool replaced;
};

const t_replaced_case kReplaced[] = {
    {"ASCII", document_of("<?xml version=\"1.0\"?>", "Steel 40"), false},
    {"UTF-8 with a euro sign", document_of("", "T\xC3\xBCr \xE2\x82\xAC"), false},
    {"a genuine U+FFFD", document_of("", "a \xEF\xBF\xBD b"), false},
    {"the code page with its u umlaut and euro sign", document_of("", "T\xFCr \x80"), false},
    {"declared windows-1252 with its letters", document_of(kDeclared1252, "T\xFCr \x80"), false},
    {"declared iso-8859-15, every byte a letter",
     document_of("<?xml version=\"1.0\" encoding=\"iso-8859-15\"?>", "\x81\xA4"), false},
    {"UTF-16 with its mark", utf16_of(u"<data><t>\u20AC \uFFFD</t></data>", false, true), false},
    {"a code page the program cannot read: not read at all",
     document_of("<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "\xD1"), false},
    {"a Latin-1 byte among UTF-8 letters",
     document_of("", "T\xC3\xBCr \xE2\x82\xAC M\xFCller \xE2\x82\xAC \xE2\x82\xAC"), true},
    {"a character cut short after the UTF-8 mark",
     "\xEF\xBB\xBF" + document_of("", "\xC3\xBC\xC3\xBC\xE2\x82"), true},
    {"a byte windows-1252 leaves undefined", document_of(kDeclared1252, "T\xFCr \x8D"), true},
    {"a lone surrogate in UTF-16", utf16_of(u"<data><t>\xD83D</t></data>", true, false), true},
    {"an odd last byte in UTF-16",
     utf16_of(u"<data><t>a</t></data>", false, true) + std::string("\0", 1), true},
    {"a UTF-32 unit that is no character",
     std::string("\xFF\xFE\0\0", 4) + std::string("<\0\0\0\0\xD8\0\0", 8), true},
};

TEST(XmlEncoding, TellsBytesReplacedNotReplacementCharactersHeld) {
  t_temp_dir dir;
  for (const t_replaced_case& c : kReplaced) {
    SCOPED_TRACE(c.what);
    std::string text;
    t_text_decoding decoding;
    decoding.replaced = 99;
    if (xml_text_as_utf8(c.bytes, text, &decoding)) {
      EXPECT_EQ(decoding.replaced > 0, c.replaced);
    } else {
      EXPECT_EQ(decoding.replaced, 99u) << "not read, nothing to tell";
    }
    const std::string path = dir.file("document.xml");
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    EXPECT_EQ(xml_file_decoding(path.c_str()).replaced > 0, c.replaced);
  }
  EXPECT_FALSE(xml_file_decoding(dir.path().c_str()).shown_otherwise()) << "a folder";
  EXPECT_FALSE(xml_file_decoding(dir.file("missing.xml").c_str()).shown_otherwise());
  EXPECT_FALSE(xml_file_decoding(nullptr).shown_otherwise());
}

// A document whose encoding is guessed is told when it holds UTF-8 letters beside bytes
// that are not UTF-8, whichever of the two it is read in; one that names its code page is
// read in it, its bytes as letters of that code page alone.
struct t_mixed_document_case {
  const char* what;
  std::string bytes;
  bool read_as_code_page;  // the UTF-8 letters shown as two letters each
  bool replaced;           // the other bytes shown as U+FFFD
};

const t_mixed_document_case kMixedDocuments[] = {
    {"declared UTF-8, one letter and one byte",
     document_of("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "T\xC3\xBCr 1 \x96"), true, false},
    {"no declaration, many of each",
     document_of("", "T\xC3\xBCr \x96 T\xC3\xBCr \x96 T\xC3\xBCr \x96"), true, false},
    {"declared UTF-8, more letters", document_of("", "T\xC3\xBCr \xE2\x82\xAC \x96"), false, true},
    {"a UTF-8 mark, more bytes", "\xEF\xBB\xBF" + document_of("", "\xC3\xBC \x96\x96"), true,
     false},
    {"UTF-8 throughout", document_of("", "T\xC3\xBCr \xE2\x80\x93"), false, false},
    {"the code page throughout", document_of("", "T\xFCr \x96 \x80"), false, false},
    {"declared windows-1252, its bytes its own letters",
     document_of(kDeclared1252, "T\xC3\xBCr \x96"), false, false},
};

TEST(XmlEncoding, TellsADocumentOfTwoEncodingsWhicheverItIsReadIn) {
  t_temp_dir dir;
  for (const t_mixed_document_case& c : kMixedDocuments) {
    SCOPED_TRACE(c.what);
    std::string text;
    t_text_decoding decoding;
    ASSERT_TRUE(xml_text_as_utf8(c.bytes, text, &decoding));
    EXPECT_EQ(decoding.utf8_read_as_code_page > 0, c.read_as_code_page);
    EXPECT_EQ(decoding.replaced > 0, c.replaced);
    const std::string path = dir.file("document.xml");
    ASSERT_TRUE(write_file_bytes(path, c.bytes));
    EXPECT_EQ(xml_file_decoding(path.c_str()).shown_otherwise(), c.read_as_code_page || c.replaced);
  }
}

}  // namespace
