// What the bar-by-bar methods hand the bar filler's callbacks: the solution being built,
// the demand and stock they work on. The filler's pieces are copies of demand pieces, so
// a filled bar names its pieces by their own `index`.
#pragma once
#include "engines/linear/pieces.h"
#include "engines/linear/solution.h"

struct t_fill_context {
  t_solution_1d* solution = nullptr;
  const t_demand_piece* demand = nullptr;
  int demand_count = 0;
  const t_repository_piece* repository = nullptr;  // the method's stock order
  int repository_count = 0;
  // Every demand position before this one is placed. A method only ever places pieces,
  // so the cursor only moves on.
  int first_unplaced = 0;
  // Position in `repository` of the stock piece the fill is for; repetition rows take
  // the consecutive pieces from here on.
  int stock_position = 0;
};
