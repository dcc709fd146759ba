// Named quantities: copies, comparison by name and the XML form.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/c_numeric_locale.h"
#include "core/named_quantity.h"

namespace {
t_fraction parsed(const char* text) {
  t_fraction f;
  f.from_text(text);
  return f;
}
}  // namespace

TEST(NamedQuantity, CopiesAreValidAndCompareByNameOnly) {
  t_named_quantity a;
  // A default-constructed quantity has valid set to 0. Copy construction and assignment from
  // another object set it to 1.
  EXPECT_EQ(a.valid, 0);
  EXPECT_TRUE(a.name.is_empty());
  EXPECT_EQ(a.quantity.to_double(), 0);
  a.name = "Hinge";
  a.quantity = parsed("2 1/2");
  t_named_quantity b(a);
  EXPECT_EQ(b.valid, 1);
  EXPECT_STREQ(b.name.c_str(), "Hinge");
  EXPECT_TRUE(b.quantity == parsed("2 1/2"));
  t_named_quantity c;
  c.name = "HINGE";
  c.quantity = parsed("7");
  // Equality looks only at the name and ignores case; the quantities 7 and 2 1/2 make no
  // difference.
  EXPECT_TRUE(c == a);
  c.name = "Handle";
  EXPECT_TRUE(c != a);
  // Assigning an object to itself leaves valid at 0.
  c.assign(c);
  EXPECT_EQ(c.valid, 0);
  c = a;
  EXPECT_EQ(c.valid, 1);
  EXPECT_STREQ(c.name.c_str(), "Hinge");
}

TEST(NamedQuantity, RoundsTheQuantityUp) {
  t_named_quantity q;
  q.quantity = parsed("1 1/3");
  // Rounding up to quarters: 1 1/3 is about 1.333, and the next quarter above it is 1 2/4, which
  // is 1.5. The call reports true here and false for the value parsed from "2.3".
  EXPECT_TRUE(q.round_quantity_up(4));
  EXPECT_DOUBLE_EQ(q.quantity.to_double(), 1.5);
  q.quantity = parsed("2.3");
  EXPECT_FALSE(q.round_quantity_up(4));
}

TEST(NamedQuantity, XmlRoundTripAndMissingQuantity) {
  t_c_numeric_locale c_locale;
  pugi::xml_document doc;
  pugi::xml_node row = doc.append_child("row");
  t_named_quantity q;
  q.name = "Screw; 4x40";
  q.quantity = parsed("12 3/16");
  ASSERT_TRUE(q.save_xml(row));
  // The name and quantity are saved as child elements, and the quantity is written in "whole
  // numerator/denominator" text form.
  EXPECT_STREQ(row.child("name").text().get(), "Screw; 4x40");
  EXPECT_STREQ(row.child("quantity").text().get(), "12 3/16");

  t_named_quantity back;
  ASSERT_TRUE(back.load_xml(row));
  EXPECT_EQ(back.valid, 1);
  EXPECT_STREQ(back.name.c_str(), "Screw; 4x40");
  EXPECT_EQ(back.quantity.numerator, 3);
  EXPECT_EQ(back.quantity.denominator, 16);
  EXPECT_EQ(back.quantity.whole, 12);

  pugi::xml_node bare = doc.append_child("row");
  bare.append_child("name").text().set("Glue");
  t_named_quantity glue;
  glue.quantity = parsed("5");
  // When a row has no quantity element, the load still succeeds and resets the quantity to 1,
  // replacing the earlier 5.
  ASSERT_TRUE(glue.load_xml(bare));
  EXPECT_STREQ(glue.name.c_str(), "Glue");
  EXPECT_DOUBLE_EQ(glue.quantity.to_double(), 1);

  pugi::xml_node empty = doc.append_child("row");
  t_named_quantity kept;
  kept.name = "Old";
  // A row with no children loads successfully, keeps the existing name and marks the object valid.
  ASSERT_TRUE(kept.load_xml(empty));
  EXPECT_STREQ(kept.name.c_str(), "Old");
  EXPECT_EQ(kept.valid, 1);
}
