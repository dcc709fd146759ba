// The text of a run stopped because fractions and decimals were mixed: which items it
// names and how it writes their values; and the text of a run stopped by a size no engine
// can plan with.
#include <gtest/gtest.h>

#include <cmath>

#include "app/main_vorn_window.h"
#include "core/fraction.h"
#include "runs/run_status.h"
#include "texts/ui_texts.h"

namespace {
const char kStart[] = "You cannot mix fractional values with real values! ";

struct t_case {
  int decimal_item;
  int fraction_item;
  double decimal;
  const char* fraction;
  const char* text;  // after kStart
};

// One part and two stock items: items 0 (part), 1 and 2 (stock), 3 and above parameters.
const t_case kCases[] = {
    {2, 0, 1.5, "12 3/16", "STOCK row # 2=1.500000 PIECES row # 1=12 3/16 "},
    {0, 1, 2.25, "0 1/2", "PIECES row # 1=2.250000 STOCK row # 1=0 1/2 "},
    {-11, 0, 0.5, "3 1/8", "Cut thickness=0.500000 PIECES row # 1=3 1/8 "},
    {3, 7, 0.5, "1 1/4",
     "An optimization parameter is a real number.=0.500000 An optimization parameter is "
     "fractional number.=1 1/4 "},
    {-12, -13, 0.1, "0 1/4", "Minimal useful size=0.100000 The range for waste=0 1/4 "},
    {-14, -1, 0.1, "0 1/4", "The range for waste=0.100000 Cut thickness=0 1/4 "},
    {-2, -3, 7.5, "0 1/4", "Maximal cut length=7.500000 Minimal break size=0 1/4 "},
    {-4, -5, 7.5, "0 1/4", "Minimal useful size=7.500000 Tolerance for height=0 1/4 "},
    {-6, 0, 7.5, "0 1/4", "Tolerance for edge bands=7.500000 PIECES row # 1=0 1/4 "},
    // Items that name nothing leave their part out.
    {-7, 0, 1.5, "0 1/4", "PIECES row # 1=0 1/4 "},
    {2, -10, 1.5, "0 1/4", "STOCK row # 2=1.500000 "},
    {-15, -100, 1.5, "0 1/4", ""},
};

TEST(MixedValuesMessage, NamesTheDecimalThenTheFraction) {
  fill_ui_texts_english();
  for (const t_case& c : kCases) {
    SCOPED_TRACE(c.text);
    t_fraction fraction;
    ASSERT_TRUE(fraction.from_text(c.fraction));
    const t_string text =
        build_mixed_values_message(c.decimal_item, c.fraction_item, fraction, 1, 2, c.decimal);
    EXPECT_EQ(std::string(text.c_str()), std::string(kStart) + c.text);
  }
}
}  // namespace

// A size no engine can plan with: the row and its column, or the parameter, and the value.
TEST(InvalidSizeMessage, NamesTheRowTheColumnAndTheValue) {
  fill_ui_texts_english();
  struct t_invalid {
    int item;
    int value;
    double number;
    const char* text;
  };
  // One part and two stock items, as above.
  const t_invalid cases[] = {
      {0, k_value_length, -500, "Invalid number: PIECES row # 1, Length=-500"},
      {0, k_value_left, std::nan(""), "Invalid number: PIECES row # 1, Grinding=nan"},
      {2, k_value_right, -500, "Invalid number: STOCK row # 2, Trim=-500"},
      {1, k_value_width, HUGE_VAL, "Invalid number: STOCK row # 1, Width=inf"},
      {-11, 0, -3, "Invalid number: Cut thickness=-3"},
      {k_item_rectangular_minimal_break_length, 0, -1, "Invalid number: Minimal break size=-1"},
      {k_item_true_shape_cutter_diameter, 0, 1e300, "Invalid number: Cut thickness=1e+300"},
  };
  for (const t_invalid& c : cases) {
    SCOPED_TRACE(c.text);
    t_run_status status;
    status.code = k_run_invalid_size;
    status.items[0] = c.item;
    status.items[1] = c.value;
    status.numbers[0] = c.number;
    EXPECT_EQ(invalid_size_message(status, 1, 2).ToStdString(), c.text);
  }
}
