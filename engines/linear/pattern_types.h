// The part types and stock types that the pattern methods count in: runs of equal
// neighbouring demand pieces and of equal neighbouring stock pieces, each with its
// length (the blade added), how many remain and where the first unused one lies.
#pragma once
#include "engines/linear/pattern.h"
#include "engines/linear/pieces.h"

struct t_part_types {
  t_part_type* items = nullptr;
  int count = 0;
  int* map = nullptr;  // demand piece index -> type position, -1 none
  int map_size = 0;

  t_part_types() = default;
  ~t_part_types() { release(); }
  t_part_types(const t_part_types&) = delete;
  t_part_types& operator=(const t_part_types&) = delete;
  void release();
};

struct t_stock_types {
  t_stock_type* items = nullptr;
  int count = 0;
  int* map = nullptr;  // repository piece index -> type position, -1 none
  int map_size = 0;

  t_stock_types() = default;
  ~t_stock_types() { release(); }
  t_stock_types(const t_stock_types&) = delete;
  t_stock_types& operator=(const t_stock_types&) = delete;
  void release();
};

// Walks the demand in order: a piece equal to its predecessor (demand_pieces_equal)
// joins its type, any other opens a new one. The blade is added to every type's length.
// False when storage cannot be had.
bool build_part_types(const t_demand_piece* demand, int n, int blade, t_part_types& types);
// The same over the stock with repository_pieces_equal.
bool build_stock_types(const t_repository_piece* stock, int n, int blade, t_stock_types& types);
