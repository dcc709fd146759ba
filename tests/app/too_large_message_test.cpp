// The text of a run refused because a group had more units than an engine can hold: it
// names the part or stock row with the most units and that row's quantity.
#include <gtest/gtest.h>

#include <string>

#include "app/main_vorn_window.h"
#include "texts/ui_texts.h"

namespace {
struct t_case {
  int item;
  int quantity;
  const char* text;
};

// Two parts and three stock items: items 0 and 1 are parts, 2 to 4 stock items.
const t_case kCases[] = {
    {1, 2147483647, "The number is too big!\nPIECES row # 2, Quantity: 2147483647"},
    {2, 20000000, "The number is too big!\nSTOCK row # 1, Quantity: 20000000"},
    {4, 16777217, "The number is too big!\nSTOCK row # 3, Quantity: 16777217"},
    // An item that is no row leaves the second line out.
    {5, 1, "The number is too big!"},
    {-100, 1, "The number is too big!"},
};

TEST(TooLargeMessage, NamesTheRowAndItsQuantity) {
  fill_ui_texts_english();
  for (const t_case& c : kCases) {
    SCOPED_TRACE(c.text);
    const t_string text = build_too_large_message(c.item, c.quantity, 2, 3);
    EXPECT_EQ(std::string(text.c_str()), c.text);
  }
}
}  // namespace
