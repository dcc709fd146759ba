// The method driver: runs the numbered methods that a decision table picks for the
// sub-problem, keeps the best result and records every method's statistics.
#include <new>

#include "engines/linear/first_fit_methods.h"
#include "engines/linear/linear_component.h"

namespace {

enum t_acceptance {
  accept_taken,        // the result becomes the best without comparison
  accept_flag_better,  // better, and the candidate-usable flag is set
  accept_better,       // better
};

constexpr int k_large_demand = 30000;
constexpr int k_unlimited_table = 1000000000;

}  // namespace

void TStrandex::fire(const t_linear_callback_slot& slot) {
  if (slot.function) slot.function(slot.user_data);
}

void TStrandex::begin_method(t_solution_1d& candidate) {
  candidate.reset();
  method_start = clock();
  random.seed(static_cast<unsigned int>(random_seed));
}

void TStrandex::finish_method(int m, t_solution_1d& candidate, t_solution_1d& best,
                              int acceptance) {
  record_method_statistics(m, method_statistics, candidate, method_start);
  bool take = false;
  switch (acceptance) {
    case accept_taken:
      take = true;
      break;
    case accept_flag_better:
      take =
          candidate_usable && is_better_solution(candidate, best, optimization_type, cut.precision);
      break;
    case accept_better:
      take = is_better_solution(candidate, best, optimization_type, cut.precision);
      break;
  }
  if (take) {
    best.assign(candidate);
    winning_method = m;
  }
}

void TStrandex::collect_bars(t_list& collected, const t_solution_1d& candidate) {
  for (t_list_node* node = candidate.bars.head; node; node = node->next) {
    t_solution_bar* copy = new (std::nothrow) t_solution_bar;
    if (!copy || !copy->assign(*t_solution_1d::bar_of(node))) {
      delete copy;
      return;
    }
    copy->pattern_number += collected.count;
    collected.append(copy);
  }
}

void TStrandex::order_straight_bars(t_solution_1d& s) {
  auto length_of = [this](const t_bar_piece& p) {
    return p.demand_index >= 0 && p.demand_index < demand_pieces.count
               ? demand_pieces.items[p.demand_index].length
               : 0;
  };
  for (t_list_node* node = s.bars.head; node; node = node->next) {
    t_solution_bar& bar = *t_solution_1d::bar_of(node);
    bool straight = true;
    for (int i = 0; i < bar.num_utilized && straight; ++i) {
      const int d = bar.pieces[i].demand_index;
      straight = d >= 0 && d < demand_pieces.count && demand_pieces.items[d].angle1 == 90 &&
                 demand_pieces.items[d].angle2 == 90;
    }
    if (!straight) continue;
    for (int i = 0; i < bar.num_utilized; ++i)
      for (int j = i + 1; j < bar.num_utilized; ++j)
        if (length_of(bar.pieces[j]) > length_of(bar.pieces[i])) {
          const t_bar_piece t = bar.pieces[i];
          bar.pieces[i] = bar.pieces[j];
          bar.pieces[j] = t;
        }
  }
  s.touch();
}

void TStrandex::run_methods(t_solution_1d& best, const t_demand_piece* demand, int n,
                            const t_repository_piece* ascending,
                            const t_repository_piece* descending, const t_repository_piece* by_cost,
                            const t_repository_piece* by_cost_per_length, int m) {
  t_solution_1d k;
  k.num_stock = best.num_stock;
  k.num_parts = best.num_parts;
  k.allocated_num_stock = best.allocated_num_stock;
  k.allocated_num_parts = best.allocated_num_parts;

  const bool waste_limit = cut.max_garbage_waste != 0 || cut.min_reused_waste != 0;
  int lengths = 0;
  const bool single = single_stock_length(ascending, m, &lengths);
  const bool large = n > k_large_demand;
  const bool straight = all_cuts_straight(demand, n);
  t_list collected;
  candidate_usable = 0;
  // 10^9 / (distinct lengths x pieces), in 64 bits: the product passes 2^31 easily.
  int filler_limit = 0;
  if (lengths > 0 && n > 0)
    filler_limit = static_cast<int>(1000000000LL / (static_cast<int64_t>(lengths) * n));

  auto collect = [&]() {
    if (!straight) collect_bars(collected, k);
  };

  if (waste_limit) {
    if (single) {
      fire(progress_callback);
      if (!stopped()) {
        bar_filler->set_max_table_length(k_unlimited_table);
        begin_method(k);
        fill_single_length(k, ascending, m, demand, n);
        finish_method(0, k, best, accept_taken);
        // The result just taken is a fair one to compare the next method against.
        candidate_usable = 1;
      }
    } else {
      fire(progress_callback);
      if (!stopped()) {
        begin_method(k);
        fill_best_stock_per_bar(k, ascending, m, demand, n, k_unlimited_table);
        finish_method(7, k, best, accept_taken);
        candidate_usable = 1;
      }
    }
    if (!stopped()) {
      if (!straight) {
        method_start = clock();
        const int changed = reorder_for_angles(best);
        if (changed >= 0) {
          record_method_statistics(25, method_statistics, best, method_start);
          if (changed > 0) winning_method = 25;
        }
      } else if (cut.max_pieces == 0) {
        fire(progress_callback);
        if (!stopped()) {
          begin_method(k);
          if (column_generation_method(k, demand, n, ascending, m))
            finish_method(16, k, best, large ? accept_better : accept_flag_better);
        }
      }
    }
  } else {
    if (!large) {
      if (single) {
        fire(progress_callback);
        if (!stopped()) {
          bar_filler->set_max_table_length(filler_limit);
          begin_method(k);
          fill_single_length(k, ascending, m, demand, n);
          finish_method(0, k, best, accept_taken);
          collect();
        }
        if (!stopped()) {
          candidate_usable = 1;
          fire(progress_callback);
          if (!stopped()) {
            bar_filler->set_max_table_length(0);
            begin_method(k);
            fill_single_length(k, ascending, m, demand, n);
            finish_method(2, k, best, accept_flag_better);
            collect();
          }
        }
        if (!stopped()) {
          candidate_usable = 1;
          fire(progress_callback);
          if (!stopped()) {
            bar_filler->set_max_table_length(0);
            begin_method(k);
            fill_single_length_quick(k, ascending, m, demand, n);
            finish_method(4, k, best, accept_flag_better);
            collect();
          }
        }
      } else {
        fire(progress_callback);
        if (!stopped()) {
          begin_method(k);
          fill_best_stock_per_bar(k, ascending, m, demand, n, filler_limit);
          finish_method(7, k, best, accept_taken);
          candidate_usable = 1;
          collect();
          if (!stopped()) {
            begin_method(k);
            fill_best_stock_per_bar(k, descending, m, demand, n, filler_limit);
            finish_method(8, k, best, accept_flag_better);
            collect();
          }
        }
        fire(progress_callback);
        if (!stopped()) {
          begin_method(k);
          fill_best_stock_per_bar(k, descending, m, demand, n, 0);
          finish_method(10, k, best, accept_flag_better);
          collect();
        }
        if (!stopped()) {
          candidate_usable = 1;
          fire(progress_callback);
          if (!stopped()) {
            bar_filler->set_max_table_length(filler_limit);
            begin_method(k);
            fill_stock_in_order(k, ascending, m, demand, n);
            finish_method(11, k, best, accept_flag_better);
            collect();
          }
        }
        fire(progress_callback);
        if (!stopped()) {
          bar_filler->set_max_table_length(filler_limit);
          begin_method(k);
          fill_stock_in_order(k, descending, m, demand, n);
          finish_method(12, k, best, accept_flag_better);
          collect();
        }
        if (!stopped() && optimization_type == 1 && !all_costs_equal && by_cost &&
            by_cost_per_length) {
          candidate_usable = 1;
          fire(progress_callback);
          if (!stopped()) {
            bar_filler->set_max_table_length(filler_limit);
            begin_method(k);
            fill_stock_in_order(k, by_cost, m, demand, n);
            finish_method(13, k, best, accept_flag_better);
            collect();
          }
          if (!stopped()) {
            candidate_usable = 1;
            fire(progress_callback);
            if (!stopped()) {
              bar_filler->set_max_table_length(filler_limit);
              begin_method(k);
              fill_stock_in_order(k, by_cost_per_length, m, demand, n);
              finish_method(14, k, best, accept_flag_better);
              collect();
            }
          }
        }
      }
    }

    if (!stopped() && straight) {
      if (cut.max_pieces == 0) {
        fire(progress_callback);
        if (!stopped()) {
          begin_method(k);
          if (column_generation_method(k, demand, n, ascending, m))
            finish_method(16, k, best, large ? accept_better : accept_flag_better);
        }
      }
      if (optimization_type == 2) {
        fire(progress_callback);
        if (!large && !stopped()) {
          begin_method(k);
          if (exact_value_search(k, demand, n, ascending, m))
            finish_method(17, k, best, accept_flag_better);
        }
      }
      fire(progress_callback);
      if (!large && !stopped()) {
        begin_method(k);
        first_fit_all_stock(k, demand, n, ascending, m, cut.max_pieces, cut.blade);
        finish_method(18, k, best, accept_flag_better);
      }
      fire(progress_callback);
      if (!large && !stopped() && m > 0 && descending[0].length != descending[m - 1].length) {
        begin_method(k);
        first_fit_all_stock(k, demand, n, descending, m, cut.max_pieces, cut.blade);
        finish_method(19, k, best, accept_better);
      }
      if (!stopped()) {
        // Nothing before these sets the flag for a large demand; without it their
        // results could never fill an empty best.
        if (large) candidate_usable = 1;
        const int64_t level = optimization_level;
        bool ended = false;
        if (level * 100 >= static_cast<int64_t>(m) + n) {
          fire(progress_callback);
          if (!stopped()) {
            begin_method(k);
            best_fit_lookahead(k, demand, n, ascending, m, cut.max_pieces, cut.blade);
            finish_method(22, k, best, accept_flag_better);
          }
          ended = stopped();
        }
        if (!ended && level * 10 >= m) {
          fire(progress_callback);
          if (!stopped()) {
            begin_method(k);
            first_fit_simple(k, demand, n, ascending, m, cut.max_pieces, cut.blade);
            finish_method(23, k, best, accept_flag_better);
          }
        }
      }
    }

    if (!stopped() && !straight) {
      fire(progress_callback);
      if (!stopped()) {
        begin_method(k);
        // The angled method takes the collected bars over.
        if (angled_patterns_method(k, collected, demand, n, ascending, m) &&
            is_better_solution(k, best, optimization_type, cut.precision))
          best.assign(k);
      }
      if (!stopped()) {
        method_start = clock();
        const int changed = reorder_for_angles(best);
        if (changed >= 0) {
          record_method_statistics(25, method_statistics, best, method_start);
          if (changed > 0) winning_method = 25;
        }
      }
    }
  }

  order_straight_bars(best);
  k.clear();
  for (t_list_node* node = collected.head; node; node = node->next)
    delete t_solution_1d::bar_of(node);
  collected.clear();
}
