// The linear engine's answer turned into result bars: the engine keeps its solution only
// while its finished callback runs, so every bar is read there and built in the user's
// units at once.
#include "runs/linear_results.h"

#include <cmath>

#include "core/tolerance.h"
#include "engines/linear/mitre_geometry.h"
#include "runs/project.h"

namespace {
constexpr double k_eps = 1e-6;

bool same_angle_pair(const t_piece_1d& a, const t_piece_1d& b) {
  return equal_with_tolerance(a.a1, b.a1, k_eps) && equal_with_tolerance(a.a2, b.a2, k_eps);
}

// Pieces of one angle pair come out longest first on the places that pair held, so that
// bars holding the same pieces in another order are recognised as twins.
void order_pieces(t_piece_1d* pieces, int n) {
  for (int u = 0; u < n; ++u) {
    for (int w = u + 1; w < n; ++w) {
      t_piece_1d& a = pieces[u];
      t_piece_1d& b = pieces[w];
      if (!same_angle_pair(a, b)) continue;
      const int order = compare_with_tolerance(a.length.to_double(), b.length.to_double(), k_eps);
      const bool shorter = order < 0;
      const bool equal_but_other =
          order == 0 && !(a.label == b.label) && !(a.customer == b.customer);
      if (shorter || equal_but_other) {
        t_piece_1d swap;
        swap.assign(a);
        a.assign(b);
        b.assign(swap);
      }
    }
  }
}

double solution_cost(const t_bar& bar, int32_t price_per_what) {
  const double used = bar.utilized_length.to_double();
  if (price_per_what == 1) return used * bar.bar_price;
  const double length = bar.length.to_double();
  // A bar without length holds nothing to pay for.
  if (!(length > k_eps)) return 0;
  return used * bar.bar_price / length;
}
uint64_t twin_key(const t_bar& bar) {
  uint64_t key = hash_mix(0, static_cast<uint32_t>(bar.stock_row_index));
  key = hash_mix(key, static_cast<uint32_t>(bar.num_pieces));
  for (int i = 0; i < bar.num_pieces; ++i)
    key = hash_mix(key, static_cast<uint32_t>(bar.pieces[i].part_index));
  return key;
}
}  // namespace

t_bar_twin_index::t_bar_twin_index(const t_list& bars) {
  for (t_list_node* node = bars.head; node; node = node->next) add(static_cast<t_bar*>(node->item));
}

t_bar* t_bar_twin_index::find_twin(const t_bar& bar) const {
  const int32_t twin = m_index.find_first(twin_key(bar), bar.length.to_double(),
                                          [&](int32_t i) { return m_bars[i]->same_layout(bar); });
  return twin >= 0 ? m_bars[twin] : nullptr;
}

void t_bar_twin_index::add(t_bar* bar) {
  m_index.add(twin_key(*bar), bar->length.to_double(), static_cast<int32_t>(m_bars.size()));
  m_bars.push_back(bar);
}

void turn_piece_angles(double original_a1, double original_a2, bool ox, bool oy, bool oz,
                       double& a1, double& a2) {
  a1 = original_a1;
  a2 = original_a2;
  apply_rotations(ox, oy, oz, &a1, &a2);
}

double truncate_waste(double x, int digits) {
  if (digits < 0) digits = 0;
  if (digits > 9) digits = 9;
  if (!std::isfinite(x)) return x;
  const double step = std::pow(10.0, digits);
  const double scaled = x * step;
  if (!(std::fabs(scaled) < 9e15)) return x;
  const double nearest = std::round(scaled);
  // 12.3 may arrive as 12.2999999999: a step that close counts as reached.
  if (std::fabs(scaled - nearest) <= 1e-9 * std::fmax(1.0, std::fabs(scaled)))
    return nearest / step;
  return std::trunc(scaled) / step;
}

namespace {

// A bar of the stock row with the engine's pattern and price, its length in the user's
// units with the row's trims added back.
t_bar* new_result_bar(const t_engine_bar_1d& engine_bar, const t_stock_item& item,
                      double linear_scale) {
  t_bar* bar = new t_bar();
  bar->quantity = 1;
  bar->pattern_number = engine_bar.pattern;
  bar->stock_row_index = static_cast<int32_t>(engine_bar.stock_user_data);
  bar->id = item.id;
  bar->bar_price = engine_bar.cost;
  bar->width = item.width;
  bar->label = item.label;
  bar->priority = item.priority;
  bar->trim.left_thick = item.trim.left_thick;
  bar->trim.right_thick = item.trim.right_thick;
  bar->length = engine_bar.repository_length / linear_scale;
  bar->length = bar->length + (item.trim.right_thick + item.trim.left_thick);
  return bar;
}

// The bar's pieces in the user's units, each with its part's texts; every part cut is
// marked used. Pieces whose part is not in the list cannot be shown; the engine only
// ever hands back the positions it was given.
void add_result_pieces(t_bar& bar, const t_engine_bar_1d& engine_bar, t_parts& parts,
                       double linear_scale) {
  int n = 0;
  for (const t_engine_piece_1d& piece : engine_bar.pieces)
    if (piece.part_user_data >= 0 && piece.part_user_data < parts.count) ++n;
  bar.pieces = n > 0 ? new t_piece_1d[n] : nullptr;
  bar.num_pieces = n;
  int k = 0;
  for (const t_engine_piece_1d& engine_piece : engine_bar.pieces) {
    if (engine_piece.part_user_data < 0 || engine_piece.part_user_data >= parts.count) continue;
    t_part& part = parts.items[engine_piece.part_user_data];
    t_piece_1d& piece = bar.pieces[k++];
    piece.start_x = engine_piece.start / linear_scale;
    piece.original_a1 = engine_piece.angle_1;
    piece.original_a2 = engine_piece.angle_2;
    piece.rotated_ox = engine_piece.rotated_ox ? 1 : 0;
    piece.rotated_oy = engine_piece.rotated_oy ? 1 : 0;
    piece.rotated_oz = engine_piece.rotated_oz ? 1 : 0;
    turn_piece_angles(piece.original_a1, piece.original_a2, piece.rotated_ox, piece.rotated_oy,
                      piece.rotated_oz, piece.a1, piece.a2);
    piece.part_index = static_cast<int32_t>(engine_piece.part_user_data);
    piece.id = part.id;
    piece.length = part.length;
    piece.customer = part.customer;
    piece.label = part.label;
    piece.color = part.color;
    part.utilized_in_optimization = 1;
    bar.utilized_length += piece.length;
  }
  order_pieces(bar.pieces, bar.num_pieces);
}

// The bar's waste in the user's units: an exact fraction when the input has fractions and
// the waste lies on their grid, else cut to the digits shown; a waste shorter than the
// minimal useful size is garbage.
void set_result_waste(t_bar& bar, double engine_waste, double linear_scale, bool fractions,
                      const t_technical_parameters& parameters) {
  bar.waste = engine_waste / linear_scale;
  const int digits = parameters.rectangular.max_digits_after_comma;
  const int steps_per_unit = parameters.fraction_count();
  if (fractions && bar.waste.decimal_fits_fraction(steps_per_unit, linear_scale)) {
    bar.waste.decimal_to_fraction(linear_scale);
  } else {
    bar.waste = truncate_waste(bar.waste.to_double(), digits);
  }
  if (compare_with_tolerance(bar.waste.to_double(),
                             parameters.linear.minimal_useful_size.to_double(), k_eps) < 0)
    bar.garbage_waste += bar.waste;
}

}  // namespace

void t_project::add_linear_result_bar(const t_engine_bar_1d& engine_bar) {
  if (engine_bar.stock_user_data < 0 || engine_bar.stock_user_data >= stock->count) return;
  const t_stock_item& item = stock->items[engine_bar.stock_user_data];
  const t_technical_parameters& parameters = *technical_parameters;

  t_bar* bar = new_result_bar(engine_bar, item, linear_scale);
  add_result_pieces(*bar, engine_bar, *parts, linear_scale);
  bar->solution_cost = solution_cost(*bar, parameters.price_per_what);
  set_result_waste(*bar, engine_bar.waste, linear_scale, fraction_input_index != k_no_item,
                   parameters);

  // A bar that repeats a listed one counts on it instead.
  if (linear_twins) {
    if (t_bar* twin = linear_twins->find_twin(*bar)) {
      ++twin->quantity;
      delete bar;
      return;
    }
    bars->append(bar);
    linear_twins->add(bar);
    return;
  }
  for (t_list_node* node = bars->head; node; node = node->next) {
    t_bar* listed = static_cast<t_bar*>(node->item);
    if (listed->same_layout(*bar)) {
      ++listed->quantity;
      delete bar;
      return;
    }
  }
  bars->append(bar);
}

void t_project::on_linear_finished(void* user_data) {
  t_project* project = static_cast<t_project*>(user_data);
  TStrandex* engine = project->linear_engine;
  int bar_count = 0;
  int placed = 0;
  engine->get_NumberOfBars(&bar_count);
  engine->get_NumberOfPlacedPieces(&placed);
  project->linear_bar_count = bar_count;
  project->linear_placed_count = placed;

  for (int b = 0; b < bar_count; ++b) {
    t_engine_bar_1d engine_bar;
    engine_bar.pattern = engine->GetBarPattern(b);
    int repository_index = -1;
    engine->GetBarStock(b, &repository_index, &engine_bar.stock_user_data);
    int64_t repository_user_data = 0;
    engine->GetRepositoryPiece2(repository_index, &engine_bar.repository_length, &engine_bar.cost,
                                &engine_bar.priority, &repository_user_data);
    int piece_count = 0;
    int64_t stock_user_data = 0;
    engine->GetBarNumberOfPieces(b, &piece_count, &repository_index, &stock_user_data);
    for (int k = 0; k < piece_count; ++k) {
      t_engine_piece_1d piece;
      int demand_index = -1;
      engine->GetBarPiece(b, k, &repository_index, &demand_index, &piece.rotated_ox,
                          &piece.rotated_oy, &piece.rotated_oz, &stock_user_data,
                          &piece.part_user_data);
      double end = 0;
      engine->GetBarPiecePosition(b, k, &piece.start, &end);
      int length = 0;
      int64_t demand_user_data = 0;
      engine->GetDemandPiece(demand_index, &length, &piece.angle_1, &piece.angle_2,
                             &demand_user_data);
      engine_bar.pieces.push_back(piece);
    }
    engine->GetBarWaste(b, &engine_bar.waste, &repository_index, &stock_user_data);
    project->add_linear_result_bar(engine_bar);
  }
}
