// TStrandex: construction, parameters, demand and repository pieces, and the result
// getters with their bar cursor.
#include "engines/linear/linear_component.h"

#include <cstring>
#include <new>

#include "core/tolerance.h"
#include "engines/linear/mitre_geometry.h"

// Implements TStrandex's interface: parameter setters that check the run state and clamp their
// input, getters that answer through out-pointers and skip any null one, and readers of the last
// run's solution. Most setters return at once unless accepts_settings holds, so counts and
// parameters cannot change under a run; set_RandomSeed, SetStockLengthRange, the per-piece setters
// and StopOptimization skip that check. Most result readers answer only while idle, and the
// per-bar ones reach a bar through bar_at, a cursor over the solution's bar list that makes
// reading bars in rising order cost one step each. The bar filler made here may be null, which
// only GetBarPiecePosition checks.
TStrandex::TStrandex() : bar_filler(new (std::nothrow) t_bar_filler) {
  std::strcpy(version, "3.9.7.5");
}

TStrandex::~TStrandex() {
  delete bar_filler;
  delete[] repository_groups;
}

namespace {

// Every getter writes through put, so any out-pointer may be null and is then skipped; the short
// getters pass nullptr for the fields they do not return.
template <typename T>
void put(T* out, T value) {
  if (out) *out = value;
}

// Only the low byte decides: 256 gives 0, while 257 and -1 give 1.
unsigned char low_byte_flag(int v) { return (v & 0xff) != 0 ? 1 : 0; }

}  // namespace

// Parameters ---------------------------------------------------------------------------

void TStrandex::set_OptimizationLevel(int level) {
  if (!accepts_settings()) return;
  // A level of zero or below keeps the previous level instead of clamping; 500 gives 200.
  if (level <= 0) return;
  optimization_level = level > 200 ? 200 : level;
}
void TStrandex::get_OptimizationLevel(int* level) const { put(level, optimization_level); }

void TStrandex::set_Width(int width) {
  if (!accepts_settings()) return;
  cut.width = width < 0 ? 0 : width;
}
void TStrandex::get_Width(int* width) const { put(width, cut.width); }

void TStrandex::set_BladeWidth(int32_t cutter_thickness) {
  if (!accepts_settings()) return;
  cut.blade = cutter_thickness < 0 ? 0 : cutter_thickness;
}
void TStrandex::get_BladeWidth(int32_t* cutter_thickness) const {
  put(cutter_thickness, cut.blade);
}

// Taken at any time, also during a run.
void TStrandex::set_RandomSeed(int seed) { random_seed = seed; }
void TStrandex::get_RandomSeed(int* seed) const { put(seed, random_seed); }

void TStrandex::set_MaxPiecesPerBar(int pieces) {
  if (!accepts_settings()) return;
  cut.max_pieces = pieces < 0 ? 0 : pieces;
}
void TStrandex::get_MaxPiecesPerBar(int* pieces) const { put(pieces, cut.max_pieces); }

void TStrandex::set_OptimizationType(int type) {
  if (!accepts_settings()) return;
  // Any other type, such as 3 or -1, becomes 0 rather than leaving the previous type.
  optimization_type = (type == 0 || type == 1 || type == 2) ? type : 0;
}
void TStrandex::get_OptimizationType(int* type) const { put(type, optimization_type); }

void TStrandex::set_OxRotationAllowed(int allowed) {
  if (!accepts_settings()) return;
  cut.ox_allowed = low_byte_flag(allowed);
}
void TStrandex::get_OxRotationAllowed(int* allowed) const {
  put(allowed, static_cast<int>(cut.ox_allowed));
}
void TStrandex::set_OyRotationAllowed(int allowed) {
  if (!accepts_settings()) return;
  cut.oy_allowed = low_byte_flag(allowed);
}
void TStrandex::get_OyRotationAllowed(int* allowed) const {
  put(allowed, static_cast<int>(cut.oy_allowed));
}
void TStrandex::set_OzRotationAllowed(int allowed) {
  if (!accepts_settings()) return;
  cut.oz_allowed = low_byte_flag(allowed);
}
void TStrandex::get_OzRotationAllowed(int* allowed) const {
  put(allowed, static_cast<int>(cut.oz_allowed));
}

void TStrandex::set_SpaceBetweenCuts(double space) {
  if (!accepts_settings()) return;
  cut.space_between_cuts = space >= 0 ? space : 0;  // also a not-a-number
}
void TStrandex::get_SpaceBetweenCuts(double* space) const { put(space, cut.space_between_cuts); }

void TStrandex::set_CutNotMatchedAngles(int cut) {
  if (!accepts_settings()) return;
  // Anything but 0 or 1 becomes 0.
  cut_not_matched_angles = (cut == 0 || cut == 1) ? cut : 0;
}
void TStrandex::get_CutNotMatchedAngles(int* cut) const { put(cut, cut_not_matched_angles); }

void TStrandex::set_MaxGarbageWaste(int waste) {
  if (!accepts_settings()) return;
  cut.max_garbage_waste = waste < 0 ? 0 : waste;
}
void TStrandex::get_MaxGarbageWaste(int* waste) const { put(waste, cut.max_garbage_waste); }

void TStrandex::set_MinReusedWaste(int waste) {
  if (!accepts_settings()) return;
  cut.min_reused_waste = waste < 0 ? 0 : waste;
}
void TStrandex::get_MinReusedWaste(int* waste) const { put(waste, cut.min_reused_waste); }

void TStrandex::set_SpareInt(int passes) {
  if (!accepts_settings()) return;
  pass_limit = passes < 0 ? 0 : passes;
}
void TStrandex::get_SpareInt(int* passes) const { put(passes, pass_limit); }

void TStrandex::set_SpareInt2(int value) {
  if (!accepts_settings()) return;
  // Stored as given, with no clamping.
  spare_int2 = value;
}
void TStrandex::get_SpareInt2(int* value) const { put(value, spare_int2); }

void TStrandex::set_SpareFlag(int flag) {
  if (!accepts_settings()) return;
  // Unlike the rotation flags this keeps the whole low byte: 3 stays 3, 256 gives 0.
  spare_flag = static_cast<unsigned char>(flag & 0xff);
}
void TStrandex::get_SpareFlag(int* flag) const { put(flag, static_cast<int>(spare_flag)); }

void TStrandex::SetStockLengthRange(int minimum, int maximum, int step) {
  // The triple is taken whole or not at all: (100, 50, 10) or a step of 0 leave the old range,
  // while minimum equal to maximum is accepted. No run-state check is made.
  if (minimum < 0 || minimum > maximum || step <= 0) return;
  stock_length_minimum = minimum;
  stock_length_maximum = maximum;
  stock_length_step = step;
}
void TStrandex::GetStockLengthRange(int* minimum, int* maximum, int* step) const {
  put(minimum, stock_length_minimum);
  put(maximum, stock_length_maximum);
  put(step, stock_length_step);
}

// Demand -------------------------------------------------------------------------------

void TStrandex::set_NumberOfDemandPieces(int n) {
  if (!accepts_settings()) return;
  // A failed allocation is not reported; release is called instead, and get_NumberOfDemandPieces
  // shows what remains.
  if (!demand_pieces.allocate(n)) demand_pieces.release();
}
void TStrandex::get_NumberOfDemandPieces(int* n) const { put(n, demand_pieces.count); }

void TStrandex::SetDemandPiece3(int i, int length, double angle1, double angle2, double value,
                                int priority, int64_t user_data) {
  // No run-state check here; only the index is checked, and the length is stored as given.
  if (i < 0 || i >= demand_pieces.count) return;
  t_demand_piece& p = demand_pieces.items[i];
  p.length = length;
  // Both angles are kept or neither: (45, 180) gives (90, 90), dropping the valid 45 as well.
  auto inside = [](double a) { return a > 1e-6 && a < 179.999999; };
  if (inside(angle1) && inside(angle2)) {
    p.angle1 = angle1;
    p.angle2 = angle2;
  } else {
    p.angle1 = 90;
    p.angle2 = 90;
  }
  // A not-a-number value also fails the comparison and becomes 0.
  p.value = value >= 0 ? value : 0;
  p.priority = priority;
  p.user_data = user_data;
  // The piece carries its own slot number, which goes with any copy of it.
  p.index = i;
}

void TStrandex::SetDemandPiece2(int i, int length, double angle1, double angle2, double value,
                                int64_t user_data) {
  // Value defaults to 0 and priority to 0 in the shorter setters.
  SetDemandPiece3(i, length, angle1, angle2, value, 0, user_data);
}

void TStrandex::SetDemandPiece(int i, int length, double angle1, double angle2, int64_t user_data) {
  SetDemandPiece3(i, length, angle1, angle2, 0, 0, user_data);
}

void TStrandex::GetDemandPiece(int i, int* length, double* angle1, double* angle2,
                               int64_t* user_data) const {
  GetDemandPiece3(i, length, angle1, angle2, nullptr, nullptr, user_data);
}

void TStrandex::GetDemandPiece2(int i, int* length, double* angle1, double* angle2, double* value,
                                int64_t* user_data) const {
  GetDemandPiece3(i, length, angle1, angle2, value, nullptr, user_data);
}

void TStrandex::GetDemandPiece3(int i, int* length, double* angle1, double* angle2, double* value,
                                int* priority, int64_t* user_data) const {
  // An index out of range writes nothing, so the caller's variables keep their values.
  if (i < 0 || i >= demand_pieces.count) return;
  const t_demand_piece& p = demand_pieces.items[i];
  put(length, p.length);
  put(angle1, p.angle1);
  put(angle2, p.angle2);
  put(value, p.value);
  put(priority, p.priority);
  put(user_data, p.user_data);
}

void TStrandex::GetDemandPieceResult(int i, int* bar_index, int64_t* user_data,
                                     int* repository_index, int64_t* repository_user_data) const {
  // No idle check here, unlike the bar readers.
  if (i < 0 || i >= demand_pieces.count) return;
  put(user_data, demand_pieces.items[i].user_data);
  int repository = -1;
  // The placement array may be absent or shorter than the demand; the piece then counts as
  // unplaced.
  if (solution.repository_index_where_a_demand_piece_is_placed && i < solution.allocated_num_parts)
    repository = solution.repository_index_where_a_demand_piece_is_placed[i];
  // Any repository index outside the repository array gives -1 for all three outputs, so an
  // unplaced piece answers -1 throughout.
  if (repository >= 0 && repository < repository_pieces.count) {
    put(repository_index, repository);
    put(bar_index, solution.utilized_stock(repository));
    put(repository_user_data, repository_pieces.items[repository].user_data);
  } else {
    put(repository_index, -1);
    put(bar_index, -1);
    put(repository_user_data, static_cast<int64_t>(-1));
  }
}

// Repository ---------------------------------------------------------------------------

void TStrandex::set_NumberOfRepositoryPieces(int n) {
  if (!accepts_settings()) return;
  if (!repository_pieces.allocate(n)) repository_pieces.release();
}
void TStrandex::get_NumberOfRepositoryPieces(int* n) const { put(n, repository_pieces.count); }

void TStrandex::SetRepositoryPiece2(int i, int length, double cost, int priority,
                                    int64_t user_data) {
  // A negative length drops the whole call, unlike the demand angles, which are replaced.
  if (i < 0 || i >= repository_pieces.count || length < 0) return;
  t_repository_piece& p = repository_pieces.items[i];
  p.length = length;
  p.cost = cost;
  p.priority = priority;
  p.user_data = user_data;
  p.index = i;
}

void TStrandex::SetRepositoryPiece(int i, int length, int64_t user_data) {
  SetRepositoryPiece2(i, length, 0.0, 0, user_data);
}

void TStrandex::GetRepositoryPiece(int i, int* length, int64_t* user_data) const {
  GetRepositoryPiece2(i, length, nullptr, nullptr, user_data);
}

void TStrandex::GetRepositoryPiece2(int i, int* length, double* cost, int* priority,
                                    int64_t* user_data) const {
  if (i < 0 || i >= repository_pieces.count) return;
  const t_repository_piece& p = repository_pieces.items[i];
  put(length, p.length);
  put(cost, p.cost);
  put(priority, p.priority);
  put(user_data, p.user_data);
}

void TStrandex::GetRepositoryPieceResult(int i, int* bar_index, int64_t* user_data) const {
  // Answers only while idle; an index out of range writes nothing.
  if (!idle || i < 0 || i >= repository_pieces.count) return;
  put(bar_index, solution.utilized_stock(i));
  put(user_data, repository_pieces.items[i].user_data);
}

void TStrandex::StopOptimization() {
  // Setting idle makes stopped() true, which the run's steps check, while running stays set, so
  // accepts_settings still refuses changes until the run ends.
  idle = 1;
  stop_requested = 1;
}

// Results ------------------------------------------------------------------------------

void TStrandex::get_NumberOfBars(int* n) const { put(n, idle ? solution.bars.count : 0); }
void TStrandex::get_NumberOfPlacedPieces(int* n) const {
  // During a run (not idle) the result getters answer 0 instead of a partial value.
  put(n, idle ? number_of_placed_pieces : 0);
}
void TStrandex::get_Waste(double* waste) const { put(waste, idle ? solution.waste : 0.0); }
void TStrandex::get_Cost(double* cost) const { put(cost, idle ? solution.cost : 0.0); }
void TStrandex::get_Utility(double* utility) const { put(utility, idle ? solution.utility : 0.0); }

// The cursor is used only when it was set and the solution's generation still equals the one
// recorded. A request for the cursor's bar or the next one costs at most one step; any other index
// walks from the head. Reading bars 0, 1, 2 in turn is one step each, but reading bar 5 right
// after bar 2 walks five nodes from the head.
t_solution_bar* TStrandex::bar_at(int b) {
  if (b < 0 || b >= solution.bars.count) return nullptr;
  const bool cursor_valid =
      bar_cursor_index != -1 && bar_cursor_node && bar_cursor_generation == solution.generation();
  t_list_node* node = nullptr;
  if (cursor_valid && b == bar_cursor_index) {
    node = bar_cursor_node;
  } else if (cursor_valid && b == bar_cursor_index + 1) {
    node = bar_cursor_node->next;
  } else {
    node = solution.bars.head;
    for (int i = 0; i < b && node; ++i) node = node->next;
  }
  // A list shorter than its count gives nullptr and leaves the cursor as it was.
  if (!node) return nullptr;
  // Remembered only after a node was found, so the next call in order can start here.
  bar_cursor_index = b;
  bar_cursor_node = node;
  bar_cursor_generation = solution.generation();
  return t_solution_1d::bar_of(node);
}

namespace {

// Gives -1 for a stock index outside the repository, such as -1 itself.
int64_t stock_user_data_of(const t_repository_array& repository, int index) {
  return index >= 0 && index < repository.count ? repository.items[index].user_data : -1;
}

}  // namespace

void TStrandex::GetBarNumberOfPieces(int b, int* pieces, int* stock_index,
                                     int64_t* stock_user_data) {
  // Not const, because bar_at moves the cursor.
  if (!idle) return;
  const t_solution_bar* bar = bar_at(b);
  if (!bar) return;
  put(pieces, bar->num_utilized);
  put(stock_index, bar->stock_index);
  put(stock_user_data, stock_user_data_of(repository_pieces, bar->stock_index));
}

void TStrandex::GetBarStock(int b, int* stock_index, int64_t* stock_user_data) {
  // Passes nullptr for the piece count, which put skips.
  GetBarNumberOfPieces(b, nullptr, stock_index, stock_user_data);
}

void TStrandex::GetBarWaste(int b, double* waste, int* stock_index, int64_t* stock_user_data) {
  if (!idle) return;
  const t_solution_bar* bar = bar_at(b);
  if (!bar) return;
  put(waste, bar->waste);
  put(stock_index, bar->stock_index);
  put(stock_user_data, stock_user_data_of(repository_pieces, bar->stock_index));
}

void TStrandex::GetBarCost(int b, double* cost, int* stock_index, int64_t* stock_user_data) {
  if (!idle) return;
  const t_solution_bar* bar = bar_at(b);
  if (!bar) return;
  put(cost, bar->cost);
  put(stock_index, bar->stock_index);
  put(stock_user_data, stock_user_data_of(repository_pieces, bar->stock_index));
}

void TStrandex::GetBarUtility(int b, double* utility, int* stock_index, int64_t* stock_user_data) {
  if (!idle) return;
  const t_solution_bar* bar = bar_at(b);
  if (!bar) return;
  put(utility, bar->utility);
  put(stock_index, bar->stock_index);
  put(stock_user_data, stock_user_data_of(repository_pieces, bar->stock_index));
}

void TStrandex::GetBarPiece(int b, int k, int* stock_index, int* demand_index,
                            unsigned char* rotated_ox, unsigned char* rotated_oy,
                            unsigned char* rotated_oz, int64_t* stock_user_data,
                            int64_t* demand_user_data) {
  if (!idle || !demand_pieces.items) return;
  const t_solution_bar* bar = bar_at(b);
  // k must lie among the bar's used pieces, 0 to num_utilized - 1.
  if (!bar || k < 0 || k >= bar->num_utilized) return;
  const t_bar_piece& piece = bar->pieces[k];
  put(stock_index, bar->stock_index);
  put(demand_index, piece.demand_index);
  put(rotated_ox, piece.rotated_ox);
  put(rotated_oy, piece.rotated_oy);
  put(rotated_oz, piece.rotated_oz);
  put(stock_user_data, stock_user_data_of(repository_pieces, bar->stock_index));
  const int d = piece.demand_index;
  // A demand index outside the demand array gives -1 as user data.
  put(demand_user_data, d >= 0 && d < demand_pieces.count ? demand_pieces.items[d].user_data
                                                          : static_cast<int64_t>(-1));
}

// A piece's position depends on every piece before it, so each call lays out the whole bar again.
// Reading all n pieces of a bar therefore lays it out n times, and every call overwrites the
// shared filler's bar length and cut settings.
void TStrandex::GetBarPiecePosition(int b, int k, double* start, double* end) {
  if (!idle || !demand_pieces.items || !bar_filler) return;
  const t_solution_bar* bar = bar_at(b);
  if (!bar || k < 0 || k >= bar->num_utilized) return;
  // Zeros are written first, so a failed allocation answers 0 for both ends.
  put(start, 0.0);
  put(end, 0.0);
  const int n = bar->num_utilized;
  t_demand_piece* pieces = new (std::nothrow) t_demand_piece[n];
  double* starts = new (std::nothrow) double[n];
  double* ends = new (std::nothrow) double[n];
  if (pieces && starts && ends) {
    for (int i = 0; i < n; ++i) {
      const int d = bar->pieces[i].demand_index;
      // A piece whose demand index is out of range is left as new[] made it.
      if (d >= 0 && d < demand_pieces.count) pieces[i] = demand_pieces.items[d];
    }
    t_bar_filler& f = *bar_filler;
    f.bar_length = bar->length;
    f.cut = cut;
    f.layout_bar_cuts(n, pieces, bar->pieces, starts, ends);
    put(start, starts[k]);
    put(end, ends[k]);
  }
  // Any of the three may be null after a failed nothrow new; delete[] on null does nothing.
  delete[] pieces;
  delete[] starts;
  delete[] ends;
}

// No idle check; a bar outside the list gives -1.
int TStrandex::GetBarPattern(int b) {
  const t_solution_bar* bar = bar_at(b);
  return bar ? bar->pattern_number : -1;
}

void TStrandex::GetMethodUtilizedPartLength(int m, int64_t* v) const {
  // A method number outside 0 to k_number_of_methods - 1 writes nothing.
  if (m >= 0 && m < k_number_of_methods) put(v, method_statistics[m].utilized_part_length);
}
void TStrandex::GetMethodUtilizedStockLength(int m, int64_t* v) const {
  if (m >= 0 && m < k_number_of_methods) put(v, method_statistics[m].utilized_stock_length);
}
void TStrandex::GetMethodTime(int m, double* seconds) const {
  if (m >= 0 && m < k_number_of_methods) put(seconds, method_statistics[m].seconds);
}
void TStrandex::GetMethodWaste(int m, double* v) const {
  if (m >= 0 && m < k_number_of_methods) put(v, method_statistics[m].waste);
}
void TStrandex::GetMethodCost(int m, double* v) const {
  if (m >= 0 && m < k_number_of_methods) put(v, method_statistics[m].cost);
}

// One piece or none matches without any lookup. Otherwise the first piece's left angle after its
// rotations must be 90 within the precision, and each later left angle must equal the previous
// piece's right angle: a piece with right angle 45 followed by one with left angle 45 passes,
// while a following left angle of 135 fails. Any demand index outside the demand array gives
// false.
bool TStrandex::angles_match(const t_bar_piece* pieces, int count) const {
  if (count <= 1) return true;
  double previous_right = 0;
  for (int i = 0; i < count; ++i) {
    const int d = pieces[i].demand_index;
    if (d < 0 || d >= demand_pieces.count) return false;
    const t_demand_piece& piece = demand_pieces.items[d];
    const t_bar_piece& r = pieces[i];
    const double left = left_angle_after(r.rotated_ox, r.rotated_oy, r.rotated_oz, piece);
    if (i == 0 ? !equal_with_tolerance(left, 90, cut.precision)
               : !equal_with_tolerance(previous_right, left, cut.precision))
      return false;
    previous_right = right_angle_after_rotations(r.rotated_ox, r.rotated_oy, r.rotated_oz, piece);
  }
  return true;
}
