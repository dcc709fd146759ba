// The two ways the part and stock rows hand their members over, one member at a time:
// t_assign_member copies it, t_swap_member exchanges it without copying what it owns.
// Each row lists its members once, in a function that gives every pair to either, so
// that a member added to the list is both copied and exchanged.
#pragma once
#include <utility>

#include "core/shape.h"
#include "data/edge_bands.h"

// Gives each listed member of the two records to `hand`, in the order listed.
template <class t_record, class t_other, class t_hand, class... t_members>
void hand_members(t_record& mine, t_other& theirs, const t_hand& hand, t_members... members) {
  (hand(mine.*members, theirs.*members), ...);
}

struct t_assign_member {
  template <class t_value>
  void operator()(t_value& mine, const t_value& theirs) const {
    mine = theirs;
  }
};

struct t_swap_member {
  template <class t_value>
  void operator()(t_value& mine, t_value& theirs) const {
    std::swap(mine, theirs);
  }
  // A copy of bands or grinding starts unturned, so std::swap would lose `rotated`;
  // assignment keeps it.
  void operator()(t_edge_band_sides& mine, t_edge_band_sides& theirs) const {
    t_edge_band_sides kept;
    kept = mine;
    mine = theirs;
    theirs = kept;
  }
  void operator()(t_grinding& mine, t_grinding& theirs) const {
    t_grinding kept;
    kept = mine;
    mine = theirs;
    theirs = kept;
  }
  // The shape changes hands; it is not copied.
  void operator()(t_shape_reference& mine, t_shape_reference& theirs) const {
    std::swap(mine.shape, theirs.shape);
    std::swap(mine.filename, theirs.filename);
  }
};
