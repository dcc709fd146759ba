// The one-bar packer of the linear component: given one stock bar and the pieces still
// to cut, it chooses which to cut from the bar and in what order, reports the pattern
// through a result callback and looks for further identical pieces so that the same
// pattern can be cut again. Straight pieces go through a reachable-length (subset sum)
// search up to a length limit and first fit above it; mitred pieces through the
// randomised order search of the mitre geometry.
#pragma once
#include "core/random_generator.h"
#include "engines/linear/cut_settings.h"
#include "engines/linear/pieces.h"

struct t_fill_order;

// Called as function(user data, context).
typedef void (*t_filler_callback)(void* user_data, void* context);

// The reachable-length tables never grow past this many bar positions (about 38 MB);
// longer bars are filled by first fit whatever limit a method sets.
constexpr int k_max_reachable_table_positions = 1 << 22;

// The filler's own tolerance, which it compares with until the component hands it its
// cut settings with the component's tolerance.
constexpr double k_filler_precision = 1e-6;

class t_bar_filler {
 public:
  t_bar_filler();
  ~t_bar_filler();
  t_bar_filler(const t_bar_filler&) = delete;
  t_bar_filler& operator=(const t_bar_filler&) = delete;

  // Only while idle: n > 0 gives n fresh pieces; n <= 0 frees them. False when storage
  // cannot be had (the filler then holds no pieces).
  bool set_number_of_pieces(int n);
  // Only while idle: room for n > 0 pieces that the caller writes in full before the run.
  // The storage is kept from bar to bar, so they hold whatever was there before. Null
  // while busy, for n <= 0 (nothing changes then) or when storage cannot be had (the
  // filler then holds no pieces).
  t_demand_piece* pieces_to_write(int n);
  // Only while idle: drops the pieces from n on (0 <= n <= the number held), for a caller
  // that asked for room for more than it wrote.
  void keep_first_pieces(int n);
  int get_number_of_pieces() const { return number_of_pieces; }
  const t_demand_piece* given_pieces() const { return pieces; }
  // Ignored for an index out of range or an angle outside [0, 180].
  void set_piece(int i, int length, double angle1, double angle2);
  bool get_piece(int i, int* length, double* angle1, double* angle2) const;
  bool get_piece_mark(int i, int* mark) const;
  t_demand_piece* piece_array() { return pieces; }

  void set_callbacks(void* user_data, t_filler_callback pass, t_filler_callback result,
                     void* context);
  // Fills the bar, then calls the result callback; the pattern and the repetition rows
  // exist only during that call.
  void run();
  // Reports the pattern of the last run once more, through `result` and as a single row
  // (as a run without the repetition search would), for a caller that would otherwise
  // fill the same bar from the same pieces with the same settings again.
  void report_last_fill(t_filler_callback result);

  int get_number_of_placed() const { return idle ? number_of_placed : 0; }
  int get_number_of_repetitions() const { return number_of_repetitions; }
  // Entry k of repetition row j; false (nothing written) outside the rows.
  bool get_repetition_piece(int k, int j, t_bar_piece* piece) const;
  double get_waste() const { return waste; }
  double get_utility() const { return idle ? utility : 0; }
  unsigned char get_improved() const { return improved; }
  void stop() { idle = 1; }
  int get_max_table_length() const { return max_table_length; }
  void set_max_table_length(int n) { max_table_length = n; }
  int get_angled_last_cut() const { return angled_last_cut; }
  void set_angled_last_cut(int v);
  int get_reserved_setting() const { return reserved_setting; }
  void set_reserved_setting(int v);
  // Keeps the pieces of the rows from n on (and the free ones), renumbering the rows.
  void remove_first_repetitions(int n);
  // Mitred pieces (mitre_fill.cpp): fills the bar with `candidates` in the record's order
  // by the rule that the rotation flags choose. Writes one entry per kept piece to
  // `rotations` (the half turns and the position in `candidates`) and their number to
  // `kept`.
  void fill_bar(int count, const t_demand_piece* candidates, t_fill_order& record, int* kept,
                t_bar_piece* rotations) const;
  // The randomised order search over the candidates (angled_fill.cpp); marks every kept
  // candidate (mark 1), sets the waste, waste without blade and utility.
  void fill_angled(t_demand_piece* candidates, int count, t_bar_piece* rotations, int* kept);
  // Start and end of every piece of a finished bar (pieces and their half turns in
  // cutting order). A piece that no longer fits, or lies beyond the maximum of pieces, is
  // skipped and gets 0 and 0. Returns the number of pieces laid out.
  int layout_bar_cuts(int count, const t_demand_piece* candidates, const t_bar_piece* rotations,
                      double* starts, double* ends) const;
  // Both angles 90 within the filler's precision.
  bool straight(const t_demand_piece& piece) const;
  // A rest that is neither garbage nor reusable: max garbage < rest < min reused.
  bool in_forbidden_band(double rest) const;

  // Settings and results, set and read directly by the component's methods and the
  // mitre fills.
  unsigned char improved = 0;
  unsigned char idle = 1;
  double waste = 0;
  double utility = 0;
  int angled_last_cut = 0;
  unsigned char repeat_pattern = 1;
  double waste_without_blade = 0;
  double bar_cost = 0;
  t_cut_settings cut = filler_cut_settings();
  int seed = 0;
  int bar_length = 0;
  int last_blade_thick = 0;  // kerf actually taken by the closing cut
  t_linear_random random;

  // The pass callback of the angled search; true when it ran.
  bool call_pass_callback();

  // The component's cut settings for the bars to come, keeping the filler's own
  // tolerance: only the re-layouts of finished bars hand the component's over, and it
  // then stays for later fills.
  void take_cuts_keeping_precision(const t_cut_settings& settings);

 private:
  static t_cut_settings filler_cut_settings() {
    t_cut_settings settings;
    settings.precision = k_filler_precision;
    return settings;
  }
  // What the candidates of a bar have in common.
  struct t_candidate_facts {
    int shortest = 0;      // the least length (0 without candidates)
    bool straight = true;  // every candidate straight
  };
  int select_candidates(t_demand_piece* candidates, int* map, t_candidate_facts* facts) const;
  // False when the tables cannot be had for this bar; the caller then uses first fit.
  bool fill_reachable_lengths(t_demand_piece* candidates, int count, t_bar_piece* pattern,
                              int* placed_count);
  // `shortest`: no candidate is shorter, so a rest below it ends the fill.
  void fill_first_fit(t_demand_piece* candidates, int count, int shortest, t_bar_piece* pattern,
                      int* placed_count);
  bool prepare_tables();
  void free_tables();
  void find_repetitions();
  // The one repetition row of a run that does not look for more: the pattern itself.
  void make_single_row();
  void free_pattern();
  // Room for the working arrays of a run over n pieces; kept from bar to bar.
  bool reserve_scratch(int n);
  void free_scratch();

  unsigned char* reachable = nullptr;
  int* reached_by = nullptr;
  int* reached_positions = nullptr;
  int reached_count = 0;
  int table_length = -1;
  int number_of_repetitions = 0;
  int number_of_placed = 0;
  int max_table_length = 200000;
  t_bar_piece* placed = nullptr;
  t_bar_piece** repetitions = nullptr;
  int repetition_rows = 0;  // rows allocated in `repetitions`
  t_demand_piece* pieces = nullptr;
  int number_of_pieces = 0;
  int piece_capacity = 0;
  // The working arrays of a run: the candidates, their positions among the pieces and
  // the pattern as filled (`placed` then holds it in piece positions).
  t_demand_piece* candidates = nullptr;
  int* candidate_map = nullptr;
  t_bar_piece* pattern = nullptr;
  int scratch_capacity = 0;
  int reserved_setting = 0;
  void* callback_user_data = nullptr;
  void* callback_context = nullptr;
  t_filler_callback pass_callback = nullptr;
  t_filler_callback result_callback = nullptr;
};
