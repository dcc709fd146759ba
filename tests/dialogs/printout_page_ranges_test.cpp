// Whether the pages asked for in the print dialog reach any page of the printout: when
// none does, nothing is printed and the user is told.
#include "dialogs/printout_page_ranges.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct RangesCase {
  const char* what;
  std::vector<t_page_range> ranges;
  int page_count;
  bool reached;
};
const RangesCase kRanges[] = {
    {"one range within", {{2, 3}}, 5, true},
    {"a single page", {{4, 4}}, 5, true},
    {"the last page", {{5, 5}}, 5, true},
    {"a range running past the end", {{4, 9}}, 5, true},
    {"a range wholly past the end", {{6, 8}}, 5, false},
    {"a single page past the end", {{8, 8}}, 5, false},
    {"an open range from the last page", {{5, 0}}, 5, true},
    {"an open range past the end", {{6, 0}}, 5, false},
    {"one of two ranges within", {{7, 7}, {2, 2}}, 5, true},
    {"no range typed", {}, 5, false},
    {"a printout without pages", {{1, 1}}, 0, false},
};

TEST(PrintoutPageRanges, RangesReachAPageOfThePrintout) {
  for (const RangesCase& c : kRanges)
    EXPECT_EQ(page_ranges_reach_a_page(c.ranges, c.page_count), c.reached) << c.what;
}
}  // namespace
