// Integer scaling: the smallest power of ten that makes every size of a group whole, and
// the refusals (with the size that caused them) when the engines' range would be passed.
#include <gtest/gtest.h>

#include <vector>

#include "runs/integer_scaling.h"
#include "tests/runs/project_test_values.h"

namespace {
// One scaling of a project's sizes and what compute_integer_scale reports of it; the
// scale and digits start where no run would leave them.
struct t_scaling {
  // Minus one is a value no call would produce, so a leftover value shows whether compute wrote
  // the field.
  double scale = -1;
  int digits = -1;
  // Read only after a refusal, and compared through text_of, which prints sizes in the project's
  // own form.
  t_fraction failing;
  // Passes the project's parts, stock and technical parameters, plus optional extra sizes, and
  // writes scale, digits and failing in place. One t_scaling may be computed several times, as the
  // stock test does, and the fields then hold the last call's outcome.
  bool compute(const t_project& project, int kind, const t_fraction* extra = nullptr,
               int extra_count = 0) {
    return compute_integer_scale(*project.parts, *project.stock, *project.technical_parameters,
                                 extra, extra_count, kind, scale, digits, failing);
  }
};

// One row of kScales: scale and digits are checked only when ok is true, failing only when it is
// false.
struct ScaleCase {
  const char* name;
  std::vector<const char*> lengths;  // one part per length
  bool ok;
  double scale;
  int digits;
  // Written as text_of prints it, so "1/3" is expected back as "0 1/3" and "0.123456789" as
  // "0.123457".
  const char* failing;
};

// Worked rows: "12.5" needs one digit, so scale 10. "0 1/16" is 0.0625, four digits, so 10000.
// "30000000.5" needs scale 10, and 300000005 passes 214748364. In the last row, 0.5 forces scale
// 10, which turns 21474837 into 214748370, beyond the limit, so that size is named.
const ScaleCase kScales[] = {
    {"integers only", {"620", "3000"}, true, 1, 0, ""},
    {"one decimal digit", {"620", "12.5"}, true, 10, 1, ""},
    {"three decimal digits", {"0.125"}, true, 1000, 3, ""},
    {"a sixteenth", {"0 1/16"}, true, 10000, 4, ""},
    {"nearly whole counts as whole", {"2.0000004"}, true, 1, 0, ""},
    {"the limit itself", {"214748364"}, true, 1, 0, ""},
    {"one above the limit", {"100", "214748365"}, false, 0, 0, "214748365"},
    {"a decimal whose tenfold passes the limit", {"30000000.5"}, false, 0, 0, "30000000.5"},
    {"a third never becomes whole", {"620", "1/3"}, false, 0, 0, "0 1/3"},
    {"nine decimal digits", {"0.123456789"}, false, 0, 0, "0.123457"},
    {"the largest scale counts for every value", {"0.5", "21474837"}, false, 0, 0, "21474837"},
};

TEST(IntegerScaling, FindsTheSmallestPowerOfTenOrTheFailingSize) {
  for (const ScaleCase& c : kScales) {
    SCOPED_TRACE(c.name);
    t_project project;
    std::vector<PartRow> parts;
    // A PartRow built from a length alone keeps its other fields at their defaults.
    for (const char* length : c.lengths) parts.push_back({length});
    set_parts(project, parts);
    t_scaling scaling;
    EXPECT_EQ(scaling.compute(project, k_scale_kind_linear), c.ok);
    if (c.ok) {
      EXPECT_EQ(scaling.scale, c.scale);
      EXPECT_EQ(scaling.digits, c.digits);
    } else {
      // Scale and digits are not compared on refusal; only the size that caused it is.
      EXPECT_EQ(text_of(scaling.failing), c.failing);
    }
  }
}

// A zero quantity or a final 0 flag keeps an item out of the search. Otherwise "0.123456789",
// "0.0000001" or "1/3" would refuse or raise the scale, and 620 with 3000 would not stay at 1.
TEST(IntegerScaling, UnusedItemsTakeNoPart) {
  t_project project;
  set_parts(project, {{"620"}, {"0.123456789", 0}, {"1/3", 1, "pipe", "", 90, 90, 0}});
  set_stock(project, {{"3000"}, {"0.0000001", 0}, {"1/3", 1, "pipe", 0, 0, "", 0}});
  t_scaling scaling;
  EXPECT_TRUE(scaling.compute(project, k_scale_kind_linear));
  EXPECT_EQ(scaling.scale, 1);
}

TEST(IntegerScaling, StockTrimsParametersAndExtrasTakePart) {
  t_project project;
  set_stock(project, {{"3000"}});
  // A bottom trim of 0.25 needs two digits: scale 100.
  project.stock->items[0].trim.bottom_thick = size_of("0.25");
  t_scaling scaling;
  ASSERT_TRUE(scaling.compute(project, k_scale_kind_linear));
  EXPECT_EQ(scaling.scale, 100);

  // The minimal useful size of 0.125 raises it to three digits: 1000.
  project.technical_parameters->linear.minimal_useful_size = size_of("0.125");
  ASSERT_TRUE(scaling.compute(project, k_scale_kind_linear));
  EXPECT_EQ(scaling.scale, 1000);

  // Extra sizes count too: 0.0625 needs four digits, so 10000.
  const t_fraction extra[] = {size_of("0.0625")};
  ASSERT_TRUE(scaling.compute(project, k_scale_kind_linear, extra, 1));
  EXPECT_EQ(scaling.scale, 10000);
  EXPECT_EQ(scaling.digits, 4);
}

TEST(IntegerScaling, GrindingsAndBandsCountOnlyForSheetsUnderTheirFlags) {
  t_project project;
  set_parts(project, {{"620"}});
  project.parts->items[0].grinding.left_thick = size_of("0.5");
  project.parts->items[0].edge_band.top_thick = size_of("0.25");
  t_rectangular_parameters& sheet = project.technical_parameters->rectangular;
  sheet.add_grinding_thickness_to_part_size = 1;
  sheet.subtract_band_thickness_from_part_size = 1;
  t_scaling scaling;
  // The linear kind ignores the 0.5 grinding and the 0.25 band, so 620 stays at scale 1.
  ASSERT_TRUE(scaling.compute(project, k_scale_kind_linear));
  EXPECT_EQ(scaling.scale, 1);
  ASSERT_TRUE(scaling.compute(project, k_scale_kind_rectangular));
  EXPECT_EQ(scaling.scale, 100);
  // With the band flag cleared, only the 0.5 grinding counts: scale 10.
  sheet.subtract_band_thickness_from_part_size = 0;
  ASSERT_TRUE(scaling.compute(project, k_scale_kind_rectangular));
  EXPECT_EQ(scaling.scale, 10);
}

TEST(IntegerScaling, ScaleToIntegerKeepsRaisingFromWhereItStands) {
  double scale = 10;
  int digits = 1;
  t_fraction failing;
  // The scale passed in is the starting point: 0.5 is whole at 10, so nothing changes. 0.125 then
  // needs 1000 and three digits. The scale is raised, never lowered.
  EXPECT_TRUE(scale_to_integer(size_of("0.5"), scale, digits, failing));
  EXPECT_EQ(scale, 10);
  EXPECT_TRUE(scale_to_integer(size_of("0.125"), scale, digits, failing));
  EXPECT_EQ(scale, 1000);
  EXPECT_EQ(digits, 3);
  // At scale 1000, 214748.364 gives 214748364 and is accepted. 214748.365 gives 214748365, is
  // refused, and lands in failing.
  EXPECT_TRUE(check_scaled_value(size_of("214748.364"), failing, 1000));
  EXPECT_FALSE(check_scaled_value(size_of("214748.365"), failing, 1000));
  EXPECT_EQ(text_of(failing), "214748.365");
}

TEST(IntegerScaling, NegativeSizesBeyondTheRangeAreRefusedToo) {
  t_project project;
  set_stock(project, {{"3000"}});
  // Only a trim is out of range here; the range is checked below zero as well as above it.
  project.stock->items[0].trim.left_thick = size_of("-3000000000");
  t_scaling scaling;
  EXPECT_FALSE(scaling.compute(project, k_scale_kind_linear));
  EXPECT_EQ(text_of(scaling.failing), "-3000000000");
}

TEST(IntegerScaling, EngineIntegersNeverWrap) {
  int32_t out = 0;
  // 620.5 at scale 1 rounds up to 621. 0 1/16 times 10000 is 625. Both ±3000000000 exceed int32_t,
  // so the call returns false instead of wrapping.
  EXPECT_TRUE(to_engine_int(size_of("620.5"), 1, out));
  EXPECT_EQ(out, 621);
  EXPECT_TRUE(to_engine_int(size_of("0 1/16"), 10000, out));
  EXPECT_EQ(out, 625);
  EXPECT_FALSE(to_engine_int(size_of("3000000000"), 1, out));
  EXPECT_FALSE(to_engine_int(size_of("-3000000000"), 1, out));
}

TEST(IntegerScaling, LayoutVariantsSearchSheetPiecesAndPart) {
  t_project project;
  t_board board;
  board.sheet.length = size_of("2000");
  board.sheet.width = size_of("1000.5");
  t_part part;
  part.length = size_of("300.25");
  double scale = 0;
  int digits = 0;
  t_fraction failing;
  // The sheet width 1000.5 needs scale 10; the part alone then adds 300.25, which gives 100.
  ASSERT_TRUE(compute_integer_scale_for_layout(board, *project.technical_parameters, scale, digits,
                                               failing));
  EXPECT_EQ(scale, 10);
  ASSERT_TRUE(compute_integer_scale_for_layout_and_part(board, part, *project.technical_parameters,
                                                        scale, digits, failing));
  EXPECT_EQ(scale, 100);
  scale = 10;
  digits = 1;
  part.length = size_of("0 1/16");
  // extend starts from scale 10 and needs 10000 for 1/16.
  ASSERT_TRUE(extend_integer_scale_for_part(board, part, *project.technical_parameters, scale,
                                            digits, failing));
  EXPECT_EQ(scale, 10000);
  board.sheet.length = size_of("30000");
  // At scale 10000 the sheet length 30000 becomes 300000000, past the limit. The sheet sizes are
  // therefore checked again at the raised scale, and 30000 is the size reported.
  EXPECT_FALSE(extend_integer_scale_for_part(board, part, *project.technical_parameters, scale,
                                             digits, failing));
  EXPECT_EQ(text_of(failing), "30000");
}
}  // namespace
