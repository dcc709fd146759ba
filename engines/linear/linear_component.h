// TStrandex, the linear cutting component: it takes demand pieces (one per unit to cut),
// repository pieces (one per stock bar) and parameters, and answers with a solution, a
// list of bars each cut into pieces in order. Every length is a whole number in the
// caller's scaled unit. A run (Optimize) is synchronous; the component reports through
// four callbacks and its results are read inside the finished callback, after which the
// solution is gone. The published interface keeps its historical names and its habit
// of answering through out-pointers.
#pragma once
#include <cstdint>
#include <ctime>

#include "core/list.h"
#include "core/random_generator.h"
#include "core/stop_request.h"
#include "engines/linear/bar_filler.h"
#include "engines/linear/cut_settings.h"
#include "engines/linear/pieces.h"
#include "engines/linear/solution.h"

typedef void (*t_linear_callback)(void* user_data);

// One callback slot; the owner writes both fields directly.
struct t_linear_callback_slot {
  t_linear_callback function = nullptr;
  void* user_data = nullptr;
};

struct t_fill_context;

class TStrandex {
 public:
  TStrandex();
  ~TStrandex();
  TStrandex(const TStrandex&) = delete;
  TStrandex& operator=(const TStrandex&) = delete;

  t_linear_callback_slot method_progress_callback;  // before each bar or stock piece
  t_linear_callback_slot finished_callback;         // once, at the end of Optimize
  t_linear_callback_slot progress_callback;         // before most methods
  t_linear_callback_slot range_step_callback;       // after each stock-length step
  // The owner's stop request, written directly like the slots: the long steps between
  // two callbacks (the pattern pricing, the simplex) look at it and leave at once.
  t_stop_request stop_flag;

  // Parameters. Setters do nothing while a run is in progress, except set_RandomSeed and
  // SetStockLengthRange; out-of-range values are clamped.
  void set_OptimizationLevel(int level);  // <= 0 ignored, above 200 gives 200
  void get_OptimizationLevel(int* level) const;
  void set_Width(int width);
  void get_Width(int* width) const;
  // The kerf of one cut, as the technical parameters' cutter thickness scaled by the run
  // controller to the engine's integer units; negative gives 0.
  void set_BladeWidth(int32_t cutter_thickness);
  void get_BladeWidth(int32_t* cutter_thickness) const;
  void set_RandomSeed(int seed);
  void get_RandomSeed(int* seed) const;
  void set_MaxPiecesPerBar(int pieces);  // 0: any number
  void get_MaxPiecesPerBar(int* pieces) const;
  void set_OptimizationType(int type);  // 0 waste, 1 cost, 2 utility
  void get_OptimizationType(int* type) const;
  void set_OxRotationAllowed(int allowed);
  void get_OxRotationAllowed(int* allowed) const;
  void set_OyRotationAllowed(int allowed);
  void get_OyRotationAllowed(int* allowed) const;
  void set_OzRotationAllowed(int allowed);
  void get_OzRotationAllowed(int* allowed) const;
  void set_SpaceBetweenCuts(double space);
  void get_SpaceBetweenCuts(double* space) const;
  void set_CutNotMatchedAngles(int cut);
  void get_CutNotMatchedAngles(int* cut) const;
  void set_MaxGarbageWaste(int waste);  // 0: no limit
  void get_MaxGarbageWaste(int* waste) const;
  void set_MinReusedWaste(int waste);  // 0: no limit
  void get_MinReusedWaste(int* waste) const;
  void set_SpareInt(int passes);  // passes without improvement that end the angled search
  void get_SpareInt(int* passes) const;
  void set_SpareInt2(int value);
  void get_SpareInt2(int* value) const;
  void set_SpareFlag(int flag);
  void get_SpareFlag(int* flag) const;
  void SetStockLengthRange(int minimum, int maximum, int step);
  void GetStockLengthRange(int* minimum, int* maximum, int* step) const;

  // Demand: one piece per unit. Index outside the array: ignored. The angles are kept
  // only when both lie strictly between 1e-6 and 179.999999 (else both become 90); a
  // negative value becomes 0. Note the order: angles and value before the priority.
  void set_NumberOfDemandPieces(int n);
  void get_NumberOfDemandPieces(int* n) const;
  void SetDemandPiece3(int i, int length, double angle1, double angle2, double value, int priority,
                       int64_t user_data);
  void SetDemandPiece2(int i, int length, double angle1, double angle2, double value,
                       int64_t user_data);
  void SetDemandPiece(int i, int length, double angle1, double angle2, int64_t user_data);
  void GetDemandPiece(int i, int* length, double* angle1, double* angle2, int64_t* user_data) const;
  void GetDemandPiece2(int i, int* length, double* angle1, double* angle2, double* value,
                       int64_t* user_data) const;
  void GetDemandPiece3(int i, int* length, double* angle1, double* angle2, double* value,
                       int* priority, int64_t* user_data) const;
  void GetDemandPieceResult(int i, int* bar_index, int64_t* user_data, int* repository_index,
                            int64_t* repository_user_data) const;

  // Repository: one piece per stock bar; a negative length is ignored. Note the order:
  // cost before priority.
  void set_NumberOfRepositoryPieces(int n);
  void get_NumberOfRepositoryPieces(int* n) const;
  void SetRepositoryPiece2(int i, int length, double cost, int priority, int64_t user_data);
  void SetRepositoryPiece(int i, int length, int64_t user_data);
  void GetRepositoryPiece(int i, int* length, int64_t* user_data) const;
  void GetRepositoryPiece2(int i, int* length, double* cost, int* priority,
                           int64_t* user_data) const;
  void GetRepositoryPieceResult(int i, int* bar_index, int64_t* user_data) const;

  // Run control.
  void Optimize();
  void StopOptimization();
  const char* get_ComponentVersion() const { return version; }

  // Results: answered only while idle (as inside the finished callback).
  void get_NumberOfBars(int* n) const;
  void get_NumberOfPlacedPieces(int* n) const;
  void get_Waste(double* waste) const;
  void get_Cost(double* cost) const;
  void get_Utility(double* utility) const;
  void GetBarNumberOfPieces(int b, int* pieces, int* stock_index, int64_t* stock_user_data);
  void GetBarStock(int b, int* stock_index, int64_t* stock_user_data);
  void GetBarWaste(int b, double* waste, int* stock_index, int64_t* stock_user_data);
  void GetBarCost(int b, double* cost, int* stock_index, int64_t* stock_user_data);
  void GetBarUtility(int b, double* utility, int* stock_index, int64_t* stock_user_data);
  void GetBarPiece(int b, int k, int* stock_index, int* demand_index, unsigned char* rotated_ox,
                   unsigned char* rotated_oy, unsigned char* rotated_oz, int64_t* stock_user_data,
                   int64_t* demand_user_data);
  void GetBarPiecePosition(int b, int k, double* start, double* end);
  int GetBarPattern(int b);

  // Per-method statistics of the last run; -1 for a method that did not run. A row
  // outside 0 to 25 writes nothing.
  void GetMethodUtilizedPartLength(int m, int64_t* v) const;
  void GetMethodUtilizedStockLength(int m, int64_t* v) const;
  void GetMethodTime(int m, double* seconds) const;
  void GetMethodWaste(int m, double* v) const;
  void GetMethodCost(int m, double* v) const;
  // Number of the method whose result won the last run, -1 none.
  int get_WinningMethod() const { return winning_method; }

  // A bar's pieces meet at common cuts: the first starts square and each right end
  // matches the next left end, within the precision.
  bool angles_match(const t_bar_piece* pieces, int count) const;

  // Writes source lines that rebuild the input, the parameters and (as comments) the
  // results through this interface. 1 when the file was written, 0 when it could not be
  // (an existing file is then left as it was).
  int SaveExampleCode(const char* path, int save_input, int save_parameters, int save_results);

  // Offered searches that no method of the driver calls: every distinct pair of stock
  // and demand orders solved by first fit when there are fewer than level x 1000 pairs
  // (the best stays in `best`; true when it ran), and the merging of two bars onto one
  // free stock piece (true when anything merged).
  bool exhaustive_order_search(t_solution_1d& best, const t_demand_piece* demand, int demand_count,
                               const t_repository_piece* stock, int stock_count);
  bool merge_bars_pass(t_solution_1d& solution, const t_repository_piece* stock, int stock_count);

 private:
  friend class t_pattern_rounding;
  friend struct t_method_runners;  // the runners of the method driver's table

  // Bar cursor.
  t_solution_bar* bar_at(int b);

  // Optimisation driver.
  void run_normal_mode(t_demand_array& demand);
  void run_stock_length_search(t_demand_array& demand);
  // One length of the search: the methods on the demand as it is and, when some cut is
  // mitred, on its straight-cut copy re-laid with the real angles; the better stays in
  // the solution.
  void solve_at_stock_length(t_demand_array& demand, int length, bool straight,
                             const t_repository_array& ascending,
                             const t_repository_array& descending,
                             const t_repository_array& by_cost,
                             const t_repository_array& by_cost_per_length);
  void solve_with_angled_pass(t_solution_1d& solution, const t_demand_piece* demand,
                              int demand_count, const t_repository_piece* ascending,
                              const t_repository_piece* descending,
                              const t_repository_piece* by_cost,
                              const t_repository_piece* by_cost_per_length, int stock_count);
  void relayout_with_angles(t_solution_1d& solution);

  // Method driver.
  void run_methods(t_solution_1d& best, const t_demand_piece* demand, int demand_count,
                   const t_repository_piece* ascending, const t_repository_piece* descending,
                   const t_repository_piece* by_cost, const t_repository_piece* by_cost_per_length,
                   int stock_count);
  void begin_method(t_solution_1d& candidate);
  void finish_method(int m, t_solution_1d& candidate, t_solution_1d& best, int acceptance);
  void collect_bars(t_list& collected, const t_solution_1d& candidate);
  void order_straight_bars(t_solution_1d& solution);
  void fire(const t_linear_callback_slot& slot);
  bool stopped() const { return idle != 0 || stop_flag.raised(); }
  // A stop request of a run in progress; the offered searches also run outside a run,
  // where the component is idle but nothing asked them to stop.
  bool stop_pending() const { return running && (idle || stop_flag.raised()); }
  // A run reads its parameters and arrays throughout, also after a stop request has made
  // the component idle; so nothing may change them until the run has finished.
  bool accepts_settings() const { return idle && !running; }

  // Bar-by-bar methods.
  void fill_single_length(t_solution_1d& candidate, const t_repository_piece* order,
                          int order_count, const t_demand_piece* demand, int demand_count);
  void fill_single_length_quick(t_solution_1d& candidate, const t_repository_piece* order,
                                int order_count, const t_demand_piece* demand, int demand_count);
  void fill_best_stock_per_bar(t_solution_1d& candidate, const t_repository_piece* order,
                               int order_count, const t_demand_piece* demand, int demand_count,
                               int filler_limit);
  void fill_stock_in_order(t_solution_1d& candidate, const t_repository_piece* order,
                           int order_count, const t_demand_piece* demand, int demand_count);
  // Loads the filler with the unplaced pieces that fit the stock piece and runs it;
  // false when no piece fits.
  bool fill_one_stock_piece(t_fill_context& context, const t_repository_piece& stock,
                            unsigned char repeat, t_filler_callback pass, t_filler_callback result);
  void finish_bar_method(t_solution_1d& candidate);

  // Callbacks of the bar filler (user data: the component; context: t_fill_context).
  static void on_fill_pass(void* user_data, void* context);
  static void on_fill_pass_stop(void* user_data, void* context);
  static void on_fill_repeated_bars(void* user_data, void* context);
  static void on_fill_repeated_bars_summing(void* user_data, void* context);
  static void on_fill_one_bar(void* user_data, void* context);
  static void on_fill_trial(void* user_data, void* context);
  static void make_bars_from_rows(TStrandex& component, t_fill_context& context, int rows,
                                  bool add_trial_waste);

  // Methods of the pattern and search family. Each answers whether it ran.
  bool column_generation_method(t_solution_1d& candidate, const t_demand_piece* demand,
                                int demand_count, const t_repository_piece* ascending,
                                int stock_count);
  bool exact_value_search(t_solution_1d& candidate, const t_demand_piece* demand, int demand_count,
                          const t_repository_piece* ascending, int stock_count);
  bool angled_patterns_method(t_solution_1d& candidate, t_list& collected_bars,
                              const t_demand_piece* demand, int demand_count,
                              const t_repository_piece* ascending, int stock_count);
  // Method 25: -1 when it did not run, 0 when it changed nothing, 1 when it changed a bar.
  // A changed bar gets the waste of its new layout.
  int reorder_for_angles(t_solution_1d& best);

  // Bar cursor: valid only while the solution is unchanged since it was set.
  int bar_cursor_index = -1;
  t_list_node* bar_cursor_node = nullptr;
  unsigned bar_cursor_generation = 0;

  unsigned char stop_requested = 0;
  int optimization_type = 0;
  char version[16];
  int cut_not_matched_angles = 0;
  t_cut_settings cut;  // its precision is the tolerance of every comparison the component makes
  t_solution_1d solution;
  t_demand_array demand_pieces;
  t_repository_array repository_pieces;
  t_bar_filler* bar_filler;
  int passes_without_improvement = 0;
  int pass_limit = 10;
  int number_of_placed_pieces = 0;
  int optimization_level = 1;
  unsigned char idle = 1;
  // From the start of Optimize until the finished callback: counts and arrays may not
  // change under the run, even after a stop request has made it idle.
  unsigned char running = 0;
  int random_seed = 0;
  unsigned char candidate_usable = 0;
  int spare_int2 = 0;
  unsigned char spare_flag = 1;
  int search_node_counter = 0;
  unsigned char all_costs_equal = 1;
  t_method_statistics method_statistics[k_number_of_methods];
  int winning_method = -1;
  int number_of_repository_groups = 0;
  int* repository_groups = nullptr;
  int stock_length_minimum = 0;
  int stock_length_maximum = 0;
  int stock_length_step = 1;

  // Filled by the filler's trial callback.
  int trial_placed = 0;
  double trial_waste = 0;
  double trial_cost = 0;
  double trial_utility = 0;

  t_linear_random random;
  clock_t method_start = 0;
};
