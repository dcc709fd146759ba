// A piece as the sheet run tests read it back from the component, and the checks every
// piece of a finished sheet must pass whatever engine laid it.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engines/rectangular/rect_layout.h"
#include "engines/rectangular/working_layout.h"

struct t_seen_piece {
  int32_t x1, y1, x2, y2, part;
  uint8_t rotated;
  bool operator==(const t_seen_piece& o) const {
    return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && part == o.part &&
           rotated == o.rotated;
  }
};

// A stock sheet's extent and its trims.
struct t_sheet_frame {
  int32_t length, width, top, left, bottom, right;
};

// Piece k lies inside the sheet's trims, measures the part's length and width as it was
// laid (turned or not), and overlaps none of the pieces after it.
inline void expect_piece_in_frame(const std::vector<t_seen_piece>& pieces, size_t k,
                                  const t_sheet_frame& frame, int32_t part_length,
                                  int32_t part_width) {
  const t_seen_piece& p = pieces[k];
  EXPECT_GE(p.x1, frame.left);
  EXPECT_GE(p.y1, frame.top);
  EXPECT_LE(p.x2, frame.length - frame.right);
  EXPECT_LE(p.y2, frame.width - frame.bottom);
  EXPECT_EQ(p.x2 - p.x1, p.rotated ? part_width : part_length);
  EXPECT_EQ(p.y2 - p.y1, p.rotated ? part_length : part_width);
  for (size_t m = k + 1; m < pieces.size(); m++) {
    const t_seen_piece& q = pieces[m];
    const bool apart = p.x2 <= q.x1 || q.x2 <= p.x1 || p.y2 <= q.y1 || q.y2 <= p.y1;
    EXPECT_TRUE(apart) << "pieces " << k << " and " << m;
  }
}

// No part lies more than once, and each one left off reads as on sheet `none`.
inline void expect_parts_placed_at_most_once(const std::vector<int>& times_placed,
                                             const std::vector<int32_t>& part_sheet, int32_t none) {
  for (size_t i = 0; i < times_placed.size(); i++) {
    EXPECT_LE(times_placed[i], 1);
    if (times_placed[i] == 0) {
      EXPECT_EQ(part_sheet[i], none);
    }
  }
}

// Puts the cuts of a finished sheet into a working layout of their own, so that a test
// can ask whether they are in cutting order.
inline void fill_with_cuts(t_working_layout& layout, const std::vector<t_rect_cut>& cuts) {
  layout.num_parts = static_cast<int32_t>(cuts.size());
  layout.allocate();
  layout.num_cuts = layout.num_parts;
  for (size_t k = 0; k < cuts.size(); k++) layout.cuts[k] = cuts[k];
}
