// The indexed tallies against the plain walks they replace: random records whose sizes
// sit on and beside the index's cell edges, within and just beyond the tolerance, and
// whose texts differ only in case, must be counted into the very same lists.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "data/part_tally.h"
#include "data/result_summaries.h"
#include "data/stock_tally.h"
#include "data/tolerant_index.h"

namespace {

class t_draw {
 public:
  explicit t_draw(uint32_t seed) : state(seed) {}
  int below(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state;
};

// Sizes near the cell edges k / 1024, nudged by less and by more than the tolerance.
double near_edge_size(t_draw& draw) {
  static const double nudges[] = {0, 4e-7, -4e-7, 9e-7, -9e-7, 1.2e-6, -1.2e-6, 2.5e-6};
  return 100 + draw.below(6) / 1024.0 + nudges[draw.below(8)];
}

t_fraction size_value(double x) {
  t_fraction value;
  value = x;
  return value;
}

const char* cased_text(t_draw& draw) {
  static const char* const texts[] = {"oak", "OAK", "Oak", "pine", "", "PINE"};
  return texts[draw.below(6)];
}

// For each seed, 300 random records added to one list with add and to another through a
// tally: every add must answer the same index and both lists end with the same entries.
// vary sets what the record type adds to length, material and label; same compares it.
template <class t_list, class t_tally, class t_vary, class t_same>
void expect_tally_counts_as_add(t_vary vary, t_same same) {
  using t_record = std::remove_pointer_t<decltype(t_list::items)>;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    t_draw draw(seed);
    t_list walked, tallied;
    t_tally tally(tallied);
    for (int n = 0; n < 300; ++n) {
      t_record record;
      record.length = size_value(near_edge_size(draw));
      record.material = cased_text(draw);
      record.label = cased_text(draw);
      vary(record, draw);
      const int quantity = 1 + draw.below(4);
      ASSERT_EQ(tally.add(record, quantity), walked.add(record, quantity));
    }
    ASSERT_EQ(tallied.count, walked.count);
    for (int i = 0; i < walked.count; ++i) {
      EXPECT_EQ(tallied.items[i].quantity, walked.items[i].quantity);
      EXPECT_EQ(tallied.items[i].length.to_double(), walked.items[i].length.to_double());
      same(tallied.items[i], walked.items[i]);
    }
  }
}

}  // namespace

TEST(RecordTallies, PartsCountIntoTheSameEntriesAsAdd) {
  expect_tally_counts_as_add<t_parts, t_part_tally>(
      [](t_part& part, t_draw& draw) {
        part.angle_1 = draw.below(3) == 0 ? 45 + (draw.below(2) ? 5e-7 : 0) : 90;
      },
      [](const t_part& a, const t_part& b) { EXPECT_STREQ(a.label.c_str(), b.label.c_str()); });
}

TEST(RecordTallies, ATallyCountsIntoEntriesTheListAlreadyHolds) {
  t_parts list;
  t_part part;
  part.length = 620;
  part.label = "Door";
  list.add(part, 2);
  t_part_tally tally(list);
  part.label = "DOOR";
  part.length = size_value(620.0000005);
  EXPECT_EQ(tally.add(part, 3), 0);
  EXPECT_EQ(list.items[0].quantity, 5);
  part.length = size_value(620.000002);
  EXPECT_EQ(tally.add(part, 1), 1);
  EXPECT_EQ(list.count, 2);
}

TEST(RecordTallies, StockCountsIntoTheSameItemsAsAdd) {
  expect_tally_counts_as_add<t_stock, t_stock_tally>(
      [](t_stock_item& item, t_draw& draw) {
        item.price = draw.below(3) + (draw.below(2) ? 5e-7 : 0);
      },
      [](const t_stock_item& a, const t_stock_item& b) { EXPECT_EQ(a.price, b.price); });
}

TEST(RecordTallies, IndexedWasteRowsMatchTheWalkedOnes) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    t_draw draw(seed);
    t_reused_waste_list walked, indexed;
    t_garbage_waste_list walked_garbage, indexed_garbage;
    indexed.index_lengths(true);
    indexed_garbage.index_lengths(true);
    const t_fraction minimum = size_value(100 + 3 / 1024.0);
    for (int n = 0; n < 300; ++n) {
      const t_fraction length = size_value(near_edge_size(draw));
      const t_string material = cased_text(draw);
      const int count = 1 + draw.below(3);
      walked.add_length(length, minimum, material, count, 0, 2);
      indexed.add_length(length, minimum, material, count, 0, 2);
      walked_garbage.add_length(length, minimum, material, count, 0, 2);
      indexed_garbage.add_length(length, minimum, material, count, 0, 2);
    }
    const t_waste_summary_list* pairs[][2] = {{&walked, &indexed},
                                              {&walked_garbage, &indexed_garbage}};
    for (const auto& pair : pairs) {
      ASSERT_EQ(pair[0]->count, pair[1]->count);
      const t_list_node* a = pair[0]->head;
      const t_list_node* b = pair[1]->head;
      for (; a && b; a = a->next, b = b->next) {
        EXPECT_EQ(t_waste_summary_list::item(a)->length.to_double(),
                  t_waste_summary_list::item(b)->length.to_double());
        EXPECT_EQ(t_waste_summary_list::item(a)->count, t_waste_summary_list::item(b)->count);
        EXPECT_STREQ(t_waste_summary_list::item(a)->material.c_str(),
                     t_waste_summary_list::item(b)->material.c_str());
      }
    }
  }
}

TEST(RecordTallies, VisitsGoInListOrderAcrossCellsAndForgetDroppedPositions) {
  t_tolerant_index index;
  // Positions 0 .. 5 alternate between two neighbouring cells and one far cell.
  const double sizes[] = {10 - 1e-7, 10, 10 + 1e-7, 500, 10 - 2e-7, 10};
  for (int i = 0; i < 6; ++i) index.add(7, sizes[i], i);
  std::vector<int> seen;
  index.visit(7, 10, [&](int32_t i) {
    seen.push_back(i);
    return i == 2 ? t_tolerant_index::k_visit_drop : t_tolerant_index::k_visit_next;
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 4, 5}));
  seen.clear();
  index.visit(7, 10, [&](int32_t i) {
    seen.push_back(i);
    return i == 4 ? t_tolerant_index::k_visit_stop : t_tolerant_index::k_visit_next;
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(index.find_first(7, 10, [](int32_t i) { return i >= 2; }), 4);
  EXPECT_EQ(index.find_first(8, 10, [](int32_t) { return true; }), -1);
}
