// Linear results: the cutting pattern text, the merging test for identical bars, the
// conversions into summary records and the XML forms of bars and placed pieces.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "core/c_numeric_locale.h"
#include "data/parts.h"
#include "data/results_linear.h"
#include "data/stock.h"
#include "tests/data/results_test_values.h"
#include "tests/support/locale_guard.h"

namespace {
// A bar's pieces and the two switches passed to the pattern text: grouping of equal neighbours and
// showing labels.
struct PatternCase {
  const char* name;
  std::vector<PieceRow> pieces;
  int group;
  int labels;
  const char* text;
};

// The cases show the rules. Grouping turns a run of equal neighbours into "N x". A label puts its
// piece in parentheses, and switching labels off drops both. Differing angles break a run. Only
// direct neighbours form a run. No pieces give an empty text. Labels differing in case still
// group, showing the first spelling.
const PatternCase kPatterns[] = {
    {"grouped with labels",
     {{"1500", "", 90, 90}, {"1500", "", 90, 90}, {"800", "A", 90, 90}},
     1,
     1,
     "2 x 1500+(800 A)"},
    {"grouped without labels",
     {{"1500", "", 90, 90}, {"1500", "", 90, 90}, {"800", "A", 90, 90}},
     1,
     0,
     "2 x 1500+800"},
    {"default settings",
     {{"1500", "", 90, 90}, {"1500", "", 90, 90}, {"800", "A", 90, 90}},
     0,
     1,
     "1500+1500+(800 A)"},
    {"ungrouped without labels",
     {{"1500", "", 90, 90}, {"1500", "", 90, 90}, {"800", "A", 90, 90}},
     0,
     0,
     "1500+1500+800"},
    {"three fractional pieces",
     {{"12 3/16", "B", 90, 90}, {"12 3/16", "B", 90, 90}, {"12 3/16", "B", 90, 90}},
     1,
     1,
     "3 x (12 3/16 B)"},
    {"mitred neighbour grouped", {{"1500", "", 90, 90}, {"1500", "", 45, 90}}, 1, 1, "1500+1500"},
    // A mitred piece is cut like any other, so the ungrouped text lists it too.
    {"mitred piece ungrouped", {{"1500", "", 90, 90}, {"1500", "", 45, 90}}, 0, 1, "1500+1500"},
    {"mitred piece ungrouped, no labels",
     {{"1500", "", 90, 90}, {"1500", "", 45, 90}},
     0,
     0,
     "1500+1500"},
    {"only mitred pieces", {{"700", "", 45, 45}, {"650", "M", 30, 90}}, 0, 1, "700+(650 M)"},
    {"runs among neighbours only",
     {{"1500", "", 90, 90}, {"800", "", 90, 90}, {"1500", "", 90, 90}},
     1,
     1,
     "1500+800+1500"},
    {"single piece", {{"1500", "", 90, 90}}, 0, 1, "1500"},
    {"single labelled piece", {{"1500", "A", 90, 90}}, 1, 1, "(1500 A)"},
    {"no pieces", {}, 1, 1, ""},
    {"no pieces ungrouped", {}, 0, 1, ""},
    {"decimal length", {{"812.5", "", 90, 90}}, 0, 1, "812.5"},
    {"labels differing in case",
     {{"800", "Ab", 90, 90}, {"800", "aB", 90, 90}},
     1,
     1,
     "2 x (800 Ab)"},
};

// Turns rows into pieces with make_piece and lays them into one bar through fill_bar.
t_bar bar_of(const std::vector<PieceRow>& rows) {
  std::vector<t_piece_1d> pieces;
  for (const PieceRow& s : rows) pieces.push_back(make_piece(s.length, s.label, s.a1, s.a2));
  t_bar bar;
  fill_bar(bar, pieces);
  return bar;
}
}  // namespace

TEST(LinearResults, CuttingPatternText) {
  for (const PatternCase& c : kPatterns) {
    SCOPED_TRACE(c.name);
    const t_bar bar = bar_of(c.pieces);
    EXPECT_STREQ(bar.cutting_pattern_text(c.group, c.labels).c_str(), c.text);
  }
}

// The pattern text looks the same for both pieces, but a differing customer, colour or rotated_oz
// keeps them as two entries even with grouping on.
TEST(LinearResults, PiecesDifferingInCustomerColourOrRotationAreNotGrouped) {
  t_piece_1d a = make_piece("800", "A");
  for (int field = 0; field < 3; ++field) {
    SCOPED_TRACE(field);
    t_piece_1d b = a;
    if (field == 0) b.customer = "Other";
    if (field == 1) b.color = 0x123456;
    if (field == 2) b.rotated_oz = 1;
    t_bar bar;
    fill_bar(bar, {a, b});
    EXPECT_STREQ(bar.cutting_pattern_text(1, 1).c_str(), "(800 A)+(800 A)");
  }
}

// The pattern text uses the numeric locale's decimal separator, so 812.5 becomes "812,5". The test
// is skipped where that locale is not installed.
TEST(LinearResults, CuttingPatternFollowsTheNumericLocale) {
  const t_bar bar = bar_of({{"812.5", "", 90, 90}});
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  if (!locale.ok()) GTEST_SKIP() << "locale missing";
  EXPECT_STREQ(bar.cutting_pattern_text(0, 1).c_str(), "812,5");
}

namespace {
// Each value names one field to alter on a fresh copy of the layout bar.
enum class Change {
  none,
  material_case,
  material,
  length,
  length_within_tolerance,
  width,
  utilized,
  label,
  trim,
  stock_row,
  price,
  piece_length,
  piece_label_case,
  piece_angle,
  piece_customer,
  piece_part_index,
  piece_count,
  quantity,
  wastes,
  cost,
  priority,
  id,
  pattern,
  piece_original_angle,
  piece_rotation,
  piece_colour,
  piece_start,
};

struct LayoutCase {
  Change change;
  bool same;
};

// Each change paired with whether the altered bar must still count as the same layout. Material
// case, a length shift of 5e-7 and piece label case do not tell bars apart.
const LayoutCase kLayouts[] = {
    {Change::none, true},
    {Change::material_case, true},
    {Change::material, false},
    {Change::length, false},
    {Change::length_within_tolerance, true},
    {Change::width, false},
    {Change::utilized, false},
    {Change::label, false},
    {Change::trim, false},
    {Change::stock_row, false},
    {Change::price, false},
    {Change::piece_length, false},
    {Change::piece_label_case, true},
    {Change::piece_angle, false},
    {Change::piece_customer, false},
    {Change::piece_part_index, false},
    {Change::piece_count, false},
    // Neither the counts nor the money nor what the engine numbered tells bars apart.
    {Change::quantity, true},
    {Change::wastes, true},
    {Change::cost, true},
    {Change::priority, true},
    {Change::id, true},
    {Change::pattern, true},
    {Change::piece_original_angle, true},
    {Change::piece_rotation, true},
    {Change::piece_colour, true},
    {Change::piece_start, true},
};

// Fixed values that every change in apply moves away from. Piece a has a second angle of 45, a
// customer and part index 2; piece b has part index 5.
t_bar layout_bar() {
  t_piece_1d a = make_piece("1500", "A", 90, 45);
  a.customer = "Ann";
  a.part_index = 2;
  t_piece_1d b = make_piece("800 1/4", "b");
  b.part_index = 5;
  t_bar bar;
  fill_bar(bar, {a, b});
  bar.width = size_of("40");
  bar.material = "Alu";
  bar.label = "Rack";
  bar.trim.left_thick = size_of("5");
  bar.stock_row_index = 1;
  bar.bar_price = 12.5;
  bar.waste = size_of("3699 3/4");
  return bar;
}

void apply(Change change, t_bar& bar) {
  switch (change) {
    case Change::none:
      break;
    case Change::material_case:
      bar.material = "ALU";
      break;
    case Change::material:
      bar.material = "Steel";
      break;
    case Change::length:
      bar.length = size_of("6001");
      break;
    case Change::length_within_tolerance:
      // 5e-7 is below the length tolerance, so this case expects the same layout.
      bar.length = bar.length + 5e-7;
      break;
    case Change::width:
      bar.width = size_of("41");
      break;
    case Change::utilized:
      bar.utilized_length = size_of("2300");
      break;
    case Change::label:
      bar.label = "Other";
      break;
    case Change::trim:
      bar.trim.right_thick = size_of("1");
      break;
    case Change::stock_row:
      bar.stock_row_index = 2;
      break;
    case Change::price:
      bar.bar_price = 12.6;
      break;
    case Change::piece_length:
      bar.pieces[1].length = size_of("800 3/8");
      break;
    case Change::piece_label_case:
      bar.pieces[1].label = "B";
      break;
    case Change::piece_angle:
      bar.pieces[0].a2 = 46;
      break;
    case Change::piece_customer:
      bar.pieces[0].customer = "Bob";
      break;
    case Change::piece_part_index:
      bar.pieces[1].part_index = 6;
      break;
    // Rebuilds the bar with only its first piece and copies over every field that matters for the
    // comparison, so that only the piece count differs.
    case Change::piece_count: {
      t_bar shorter;
      fill_bar(shorter, {bar.pieces[0]});
      shorter.material = bar.material;
      shorter.width = bar.width;
      shorter.label = bar.label;
      shorter.trim = bar.trim;
      shorter.stock_row_index = bar.stock_row_index;
      shorter.bar_price = bar.bar_price;
      shorter.utilized_length = bar.utilized_length;
      bar = shorter;
      break;
    }
    case Change::quantity:
      bar.quantity = 5;
      break;
    case Change::wastes:
      bar.waste = size_of("1");
      bar.garbage_waste = size_of("1");
      break;
    case Change::cost:
      bar.solution_cost = 99;
      break;
    case Change::priority:
      bar.priority = 3;
      break;
    case Change::id:
      bar.id = 77;
      break;
    case Change::pattern:
      bar.pattern_number = 4;
      break;
    case Change::piece_original_angle:
      bar.pieces[0].original_a1 = 30;
      break;
    case Change::piece_rotation:
      bar.pieces[0].rotated_ox = 1;
      break;
    case Change::piece_colour:
      // Colour is ignored here, although it does keep pieces apart in the grouped pattern text.
      bar.pieces[0].color = 0;
      break;
    case Change::piece_start:
      bar.pieces[1].start_x = size_of("1503");
      break;
  }
}
}  // namespace

// Both directions are checked, so the comparison must be symmetric for every change.
TEST(LinearResults, SameLayoutDecidesWhichBarsMerge) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(static_cast<int>(c.change));
    const t_bar listed = layout_bar();
    t_bar fresh = layout_bar();
    apply(c.change, fresh);
    EXPECT_EQ(listed.same_layout(fresh), c.same);
    EXPECT_EQ(fresh.same_layout(listed), c.same);
  }
}

// The third bar holds the same pieces in the other order and is not merged. Piece order is part of
// the layout, so the first bar ends with quantity 3 and the reversed one with 1.
TEST(LinearResults, IdenticalBarsAreCountedNotRepeated) {
  // The run controller's merge: a new twin raises the listed bar's quantity.
  std::vector<t_bar*> listed;
  const std::vector<std::vector<PieceRow>> reported = {
      {{"1500", "", 90, 90}, {"800", "", 90, 90}},
      {{"1500", "", 90, 90}, {"800", "", 90, 90}},
      {{"800", "", 90, 90}, {"1500", "", 90, 90}},
      {{"1500", "", 90, 90}, {"800", "", 90, 90}},
  };
  for (const auto& pieces : reported) {
    t_bar* bar = new t_bar(bar_of(pieces));
    bool merged = false;
    // The first listed bar with the same layout takes the new one; the break stops it from being
    // counted twice.
    for (t_bar* known : listed) {
      if (known->same_layout(*bar)) {
        ++known->quantity;
        merged = true;
        break;
      }
    }
    // A merged bar is deleted here; bars kept in the list are owned by it and freed at the end.
    if (merged)
      delete bar;
    else
      listed.push_back(bar);
  }
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]->quantity, 3);
  EXPECT_EQ(listed[1]->quantity, 1);
  for (t_bar* bar : listed) delete bar;
}

// Changing the original's piece after the copy must not reach the copy, so the pieces array is
// duplicated. Self-assignment must keep both the count and the labels.
TEST(LinearResults, BarCopiesAreDeep) {
  t_bar original = layout_bar();
  t_bar copy;
  copy = original;
  original.pieces[0].label = "changed";
  EXPECT_STREQ(copy.pieces[0].label.c_str(), "A");
  EXPECT_EQ(copy.num_pieces, 2);
  copy = copy;  // self-assignment keeps everything
  EXPECT_EQ(copy.num_pieces, 2);
  EXPECT_STREQ(copy.pieces[1].label.c_str(), "b");
}

// Clearing the pieces also resets the used length and the label, but the material stays.
TEST(LinearResults, ClearPiecesAlsoResetsUsedLengthAndLabel) {
  t_bar bar = layout_bar();
  bar.clear_pieces();
  EXPECT_EQ(bar.num_pieces, 0);
  EXPECT_EQ(bar.pieces, nullptr);
  EXPECT_EQ(bar.utilized_length, 0.0);
  EXPECT_STREQ(bar.label.c_str(), "");
  EXPECT_STREQ(bar.material.c_str(), "Alu");
}

// The item's grain of 3 is overwritten with 0. row_index comes from stock_row_index and price from
// bar_price. Quantity 1, use_it 1 and kind 2 are fixed, and length_form is left as the caller set
// it.
TEST(LinearResults, ToStockItemFillsTheUsedStockEntry) {
  t_bar bar = layout_bar();
  bar.priority = 4;
  bar.id = 17;
  t_stock_item item;
  item.grain = 3;
  item.length_form = 0;
  bar.to_stock_item(item);
  EXPECT_EQ(item.length, size_of("6000"));
  EXPECT_EQ(item.width, size_of("40"));
  EXPECT_EQ(item.quantity, 1);
  EXPECT_EQ(item.grain, 0);
  EXPECT_STREQ(item.label.c_str(), "Rack");
  EXPECT_EQ(item.row_index, 1);
  EXPECT_EQ(item.id, 17);
  EXPECT_STREQ(item.material.c_str(), "Alu");
  EXPECT_DOUBLE_EQ(item.price, 12.5);
  EXPECT_EQ(item.trim.left_thick, size_of("5"));
  EXPECT_EQ(item.priority, 4);
  EXPECT_EQ(item.use_it, 1);
  EXPECT_EQ(item.kind, 2);
  EXPECT_EQ(item.length_form, 0);  // not the bar's business
}

// to_part takes angle_1 from original_a1 (45), not from the cut angle a1 (135), and row_index from
// part_index. It resets width to 0 and quantity to 1 but leaves the material alone.
TEST(LinearResults, PieceToPartAndMatchesPart) {
  t_piece_1d piece = make_piece("812 1/2", "Leg", 90, 90);
  piece.original_a1 = 45;
  piece.a1 = 135;
  piece.customer = "Ann";
  piece.part_index = 3;
  piece.color = 0x00ff00;

  t_part part;
  part.material = "kept";
  part.width = size_of("10");
  part.quantity = 9;
  piece.to_part(part);
  EXPECT_EQ(part.kind, 1);
  EXPECT_EQ(part.length, size_of("812 1/2"));
  EXPECT_EQ(part.width, 0.0);
  EXPECT_EQ(part.quantity, 1);
  EXPECT_STREQ(part.label.c_str(), "Leg");
  EXPECT_EQ(part.row_index, 3);
  EXPECT_STREQ(part.customer.c_str(), "Ann");
  EXPECT_EQ(part.use_it, 1);
  EXPECT_DOUBLE_EQ(part.angle_1, 45);
  EXPECT_DOUBLE_EQ(part.angle_2, 90);
  EXPECT_STREQ(part.material.c_str(), "kept");

  part.color = 0x00ff00;
  // matches_part ignores label case and compares colour and the angle as entered. Setting angle_1
  // to the cut angle 135 therefore fails.
  EXPECT_TRUE(piece.matches_part(part));  // the angles as entered count, not as cut
  part.label = "LEG";
  EXPECT_TRUE(piece.matches_part(part));
  part.color = 0xffffff;
  EXPECT_FALSE(piece.matches_part(part));
  part.color = 0x00ff00;
  part.angle_1 = 135;
  EXPECT_FALSE(piece.matches_part(part));
}

// "a" and "A" form one run that keeps the first label. The last 1500 is a run of its own because
// it does not follow the first two. The array comes from new[] and the caller frees it.
TEST(LinearResults, GroupPiecesMakesRunsOfNeighbours) {
  const t_piece_1d pieces[] = {make_piece("1500"), make_piece("1500"), make_piece("800", "a"),
                               make_piece("800", "A"), make_piece("1500")};
  int groups = -1;
  t_piece_1d_group* runs = group_pieces(pieces, 5, groups);
  ASSERT_EQ(groups, 3);
  EXPECT_EQ(runs[0].count, 2);
  EXPECT_EQ(runs[1].count, 2);
  EXPECT_STREQ(runs[1].label.c_str(), "a");
  EXPECT_EQ(runs[2].count, 1);
  EXPECT_TRUE(runs[2].matches_piece(pieces[0]));
  EXPECT_TRUE(runs[2].differs_from_piece(pieces[2]));
  delete[] runs;

  // No pieces give zero groups, and the result can still be passed to delete[].
  runs = group_pieces(nullptr, 0, groups);
  EXPECT_EQ(groups, 0);
  delete[] runs;
}

// Writes under the C numeric locale. The test checks the child order of bar and piece, that angles
// are written with six decimals, and that every saved field reads back.
TEST(LinearResults, BarXmlRoundTripKeepsEverySavedField) {
  t_c_numeric_locale c_locale;
  t_bar written = layout_bar();
  written.pieces[0].rotated_ox = 1;
  written.pieces[0].rotated_oz = 1;
  written.pieces[0].original_a1 = 12.25;
  written.pieces[0].priority = 7;
  written.pieces[0].id = 11;
  written.pieces[0].color = 0x102030;
  written.pieces[1].start_x = size_of("1503 1/8");
  written.garbage_waste = size_of("3 1/2");
  written.quantity = 4;
  written.priority = 2;
  written.solution_cost = 1.25;
  written.id = 8;
  // The second trim argument is the left thickness, as the "2 1/2" read back below shows.
  written.trim = t_trim(size_of("1"), size_of("2 1/2"), size_of("3"), size_of("4.75"));
  written.applied = 1;
  written.pattern_number = 6;

  pugi::xml_document document;
  ASSERT_TRUE(written.save_xml(document.append_child("bar")));
  EXPECT_EQ(child_names(document.child("bar")),
            "length width num_pieces pieces utilized_length quantity material label priority "
            "waste garbage_waste bar_price solution_cost id trim");
  EXPECT_EQ(child_names(document.child("bar").child("pieces").child("piece")),
            "length a1 original_a1 a2 original_a2 rotated_ox rotated_oy rotated_oz priority "
            "label customer color id start_x");
  EXPECT_STREQ(document.child("bar").child("pieces").child("piece").child_value("a2"), "45.000000");

  t_bar read;
  ASSERT_TRUE(read.load_xml(document.child("bar")));
  EXPECT_EQ(text_of(read.length), "6000");
  EXPECT_EQ(text_of(read.width), "40");
  EXPECT_EQ(text_of(read.utilized_length), "2300 1/4");
  EXPECT_EQ(read.quantity, 4);
  EXPECT_STREQ(read.material.c_str(), "Alu");
  EXPECT_STREQ(read.label.c_str(), "Rack");
  EXPECT_EQ(read.priority, 2);
  EXPECT_EQ(text_of(read.waste), "3699 3/4");
  EXPECT_EQ(text_of(read.garbage_waste), "3 1/2");
  EXPECT_DOUBLE_EQ(read.bar_price, 12.5);
  EXPECT_DOUBLE_EQ(read.solution_cost, 1.25);
  EXPECT_EQ(read.id, 8);
  EXPECT_TRUE(read.trim == written.trim);
  EXPECT_EQ(text_of(read.trim.left_thick), "2 1/2");
  // Memory-only fields come back as constructed.
  EXPECT_EQ(read.stock_row_index, -1);
  EXPECT_EQ(read.pattern_number, -1);
  EXPECT_EQ(read.applied, 0);

  ASSERT_EQ(read.num_pieces, 2);
  const t_piece_1d& p = read.pieces[0];
  EXPECT_EQ(text_of(p.length), "1500");
  EXPECT_STREQ(p.label.c_str(), "A");
  EXPECT_STREQ(p.customer.c_str(), "Ann");
  EXPECT_DOUBLE_EQ(p.a1, 90);
  EXPECT_DOUBLE_EQ(p.original_a1, 12.25);
  EXPECT_DOUBLE_EQ(p.a2, 45);
  EXPECT_DOUBLE_EQ(p.original_a2, 45);
  EXPECT_EQ(p.rotated_ox, 1);
  EXPECT_EQ(p.rotated_oy, 0);
  EXPECT_EQ(p.rotated_oz, 1);
  EXPECT_EQ(p.priority, 7);
  EXPECT_EQ(p.id, 11);
  EXPECT_EQ(p.color, 0x102030);
  // part_index is not written, so it comes back as constructed.
  EXPECT_EQ(p.part_index, -1);
  EXPECT_EQ(text_of(read.pieces[1].start_x), "1503 1/8");
  EXPECT_EQ(text_of(read.pieces[1].length), "800 1/4");
  EXPECT_STREQ(read.pieces[1].label.c_str(), "b");
}

// Even an empty bar writes a pieces element, and reading it back gives no pieces and a null array.
TEST(LinearResults, BarWithoutPiecesStillWritesThePiecesElement) {
  t_c_numeric_locale c_locale;
  t_bar bar;
  pugi::xml_document document;
  bar.save_xml(document.append_child("bar"));
  EXPECT_TRUE(document.child("bar").child("pieces"));
  t_bar read;
  read.load_xml(document.child("bar"));
  EXPECT_EQ(read.num_pieces, 0);
  EXPECT_EQ(read.pieces, nullptr);
}

// Missing numeric keys reset sizes, prices, quantity and priority to 0 and the id to -1,
// overwriting what the bar held before.
TEST(LinearResults, MissingBarKeysTakeTheirFileValues) {
  t_c_numeric_locale c_locale;
  const pugi::xml_document document = parse_xml("<bar/>");
  t_bar bar = layout_bar();
  bar.quantity = 3;
  bar.priority = 2;
  bar.id = 5;
  bar.solution_cost = 7;
  bar.trim = t_trim(size_of("1"), size_of("2"), size_of("3"), size_of("4"));
  bar.load_xml(document.child("bar"));
  EXPECT_EQ(bar.length, 0.0);
  EXPECT_EQ(bar.width, 0.0);
  EXPECT_EQ(bar.utilized_length, 0.0);
  EXPECT_EQ(bar.waste, 0.0);
  EXPECT_EQ(bar.garbage_waste, 0.0);
  EXPECT_DOUBLE_EQ(bar.bar_price, 0);
  EXPECT_DOUBLE_EQ(bar.solution_cost, 0);
  EXPECT_EQ(bar.quantity, 0);
  EXPECT_EQ(bar.priority, 0);
  EXPECT_EQ(bar.id, -1);
  EXPECT_STREQ(bar.label.c_str(), "Rack");  // texts keep what they had
  EXPECT_STREQ(bar.material.c_str(), "Alu");
  EXPECT_EQ(bar.num_pieces, 0);
  // Without `trim` the old keys give left and right; top and bottom are kept.
  EXPECT_EQ(bar.trim.top_thick, size_of("1"));
  EXPECT_EQ(bar.trim.left_thick, 0.0);
  EXPECT_EQ(bar.trim.bottom_thick, size_of("3"));
  EXPECT_EQ(bar.trim.right_thick, 0.0);
}

// The older trim_left and trim_right keys still fill the left and right thickness.
TEST(LinearResults, OlderTrimKeysAndMissingPieceKeys) {
  t_c_numeric_locale c_locale;
  const pugi::xml_document document = parse_xml(
      "<bar><num_pieces>99</num_pieces><trim_left>2 1/2</trim_left><trim_right>3</trim_right>"
      "<pieces><piece/><piece><start_x>250</start_x><rotated_oy>1</rotated_oy></piece></pieces></"
      "bar>");
  t_bar bar;
  bar.load_xml(document.child("bar"));
  EXPECT_EQ(text_of(bar.trim.left_thick), "2 1/2");
  EXPECT_EQ(text_of(bar.trim.right_thick), "3");
  // The stored count is not trusted: the pieces present are.
  ASSERT_EQ(bar.num_pieces, 2);
  // A piece with no keys gets 90 for every angle, colour 0xffffff, id -1 and zeros elsewhere.
  const t_piece_1d& empty = bar.pieces[0];
  EXPECT_EQ(empty.length, 0.0);
  EXPECT_DOUBLE_EQ(empty.a1, 90);
  EXPECT_DOUBLE_EQ(empty.original_a1, 90);
  EXPECT_DOUBLE_EQ(empty.a2, 90);
  EXPECT_DOUBLE_EQ(empty.original_a2, 90);
  EXPECT_EQ(empty.color, 0xffffff);
  EXPECT_EQ(empty.id, -1);
  EXPECT_EQ(empty.priority, 0);
  EXPECT_EQ(empty.rotated_ox, 0);
  EXPECT_EQ(empty.start_x, 0.0);
  EXPECT_EQ(text_of(bar.pieces[1].start_x), "250");
  EXPECT_EQ(bar.pieces[1].rotated_oy, 1);
}

// The surrounding locale uses a decimal comma, but writing and reading happen inside a C numeric
// scope. bar_price is written as "12.500000" and the fraction waste as "12.5", and both read back
// as 12.5.
TEST(LinearResults, XmlNumbersKeepTheirPointUnderADecimalCommaLocale) {
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  if (!locale.ok()) GTEST_SKIP() << "locale missing";
  t_bar written = layout_bar();
  written.waste = size_of("0");
  written.waste = 12.5;
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    written.save_xml(document.append_child("bar"));
  }
  EXPECT_STREQ(document.child("bar").child_value("bar_price"), "12.500000");
  EXPECT_STREQ(document.child("bar").child_value("waste"), "12.5");
  t_bar read;
  {
    t_c_numeric_locale c_locale;
    read.load_xml(document.child("bar"));
  }
  EXPECT_DOUBLE_EQ(read.bar_price, 12.5);
  EXPECT_DOUBLE_EQ(read.waste.to_double(), 12.5);
}
