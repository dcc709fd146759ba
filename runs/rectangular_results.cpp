// The guillotine engine's answer turned into boards: the engine keeps its solution only
// while its finish callback runs, so every sheet is read there and built in the user's
// units at once, identical layouts counted in one board. Also the two operations that
// count identical boards together and spread them out again.
#include <climits>
#include <cstdint>
#include <vector>

#include "core/tolerance.h"
#include "runs/project.h"

namespace {
constexpr double k_eps = 1e-6;

// The engine's integers back in the user's units: plain decimals, or fractions over the
// scale when some size of the run was typed as a fraction.
struct t_engine_units {
  double scale;
  int digits;
  bool as_fraction;

  t_fraction length(double v) const {
    t_fraction f;
    f = v / scale;
    if (as_fraction) f.decimal_to_fraction(scale);
    return f;
  }
  t_fraction area(double v) const {
    t_fraction f;
    f = v / (scale * scale);
    if (as_fraction) f.decimal_to_fraction(scale * scale);
    return f;
  }
  // An extent taken from two corners: rounded to the scale's digits first, so that the
  // binary remainder of a subtraction does not show.
  t_fraction extent(const t_fraction& from, const t_fraction& to) const {
    t_fraction f;
    f = round_to_decimals(digits, (to - from).to_double());
    if (as_fraction) f.decimal_to_fraction(scale);
    return f;
  }
};

// The engine carries 64-bit user data; a position outside the list names no item.
bool in_list(int64_t user_data, int32_t count) { return user_data >= 0 && user_data < count; }

// Two corners of a rectangle in sheet coordinates: the engine's come from the sheet
// without its top and left trims.
void place_corners(const t_engine_units& units, const t_trim& trim, int32_t x1, int32_t y1,
                   int32_t x2, int32_t y2, t_fraction_point& top, t_fraction_point& bottom) {
  top.x = units.length(x1) + trim.left_thick;
  top.y = units.length(y1) + trim.top_thick;
  bottom.x = units.length(x2) + trim.left_thick;
  bottom.y = units.length(y2) + trim.top_thick;
}

// A price per unit of area, or the price of the whole sheet charged by the share covered;
// a sheet without area holds nothing to pay for.
double board_cost(const t_board& board, double price, int32_t price_per_what) {
  const double covered = board.area_covered.to_double();
  if (price_per_what == 1) return covered * price;
  const double sheet_area = (board.sheet.length * board.sheet.width).to_double();
  if (!(sheet_area > k_eps)) return 0;
  return covered * price / sheet_area;
}

// Identical layouts are counted together only when cut from the same stock row: a board
// stands for its row's sheets, and one counted on another row would charge that row.
bool same_board(const t_board& kept, const t_board& other) {
  return kept.sheet.stock_row_index == other.sheet.stock_row_index &&
         kept.same_layout(other, k_eps);
}

int32_t add_sheets(int32_t quantity, int32_t more) {
  const int64_t sum = static_cast<int64_t>(quantity) + (more > 0 ? more : 0);
  return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

// Takes every board off the list, in order, without deleting them.
std::vector<t_board*> take_boards(t_list& boards) {
  std::vector<t_board*> taken;
  taken.reserve(static_cast<size_t>(boards.count));
  for (t_list_node* node = boards.head; node; node = node->next)
    taken.push_back(static_cast<t_board*>(node->item));
  boards.clear();
  return taken;
}

// The sheet as the engine was given it, back in the user's units with the trims it was
// handed without added again; answers the engine's price of the sheet.
double read_board_sheet(const t_2d_component& engine, const t_engine_units& units,
                        int32_t stock_index, const t_stock_item& item,
                        const t_rectangular_parameters& p, t_board_sheet& sheet) {
  int32_t length = 0, width = 0, top = 0, left = 0, bottom = 0, right = 0, priority = 0;
  uint8_t grain = kRectNoGrain;
  double price = 0;
  int64_t data = 0;
  engine.get_stock(stock_index, length, width, top, left, bottom, right, data, priority, grain,
                   price);
  sheet.priority = priority;
  sheet.grain = static_cast<int8_t>(grain);
  sheet.length = units.length(length);
  sheet.width = units.length(width);
  sheet.trim = item.trim;
  sheet.sheet_price = item.price;
  sheet.label = item.label;
  sheet.width += item.trim.top_thick;
  sheet.length += item.trim.left_thick;
  if (p.trim_everything_from_beginning) {
    sheet.width += item.trim.bottom_thick;
    sheet.length += item.trim.right_thick;
  }
  sheet.top = t_fraction_point();
  sheet.bottom.x = sheet.length;
  sheet.bottom.y = sheet.width;
  return price;
}

// The placed pieces with their parts' marks, and the area they cover. Pieces whose part
// is not in the list are left out, as are sheets whose stock is not.
void read_board_pieces(const t_2d_component& engine, const t_engine_units& units,
                       const t_parts& parts, int32_t sheet_number, t_board& board) {
  int32_t count = 0, stock_index = 0;
  int64_t data = 0;
  engine.get_sheet_num_pieces(sheet_number, count, stock_index, data);
  board.area_covered = t_fraction();
  std::vector<t_piece_2d> pieces;
  pieces.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  for (int32_t k = 0; k < count; ++k) {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, part_index = -1;
    uint8_t rotated = 0;
    int64_t part_data = -1;
    engine.get_sheet_piece(sheet_number, k, x1, y1, x2, y2, rotated, stock_index, part_index, data,
                           part_data);
    if (!in_list(part_data, parts.count)) continue;
    const t_part& part = parts.items[part_data];
    t_piece_2d piece;
    place_corners(units, board.sheet.trim, x1, y1, x2, y2, piece.top, piece.bottom);
    piece.row_index = static_cast<int32_t>(part_data);
    piece.label = part.label;
    piece.customer = part.customer;
    piece.color = part.color;
    piece.grain = part.grain;
    piece.allow_rotation = part.allow_rotation;
    piece.edge_band = part.edge_band;
    piece.grinding = part.grinding;
    piece.rotated = rotated ? 1 : 0;
    piece.edge_band.set_rotated(piece.rotated != 0);
    piece.grinding.set_rotated(piece.rotated != 0);
    piece.length = units.extent(piece.top.x, piece.bottom.x);
    piece.width = units.extent(piece.top.y, piece.bottom.y);
    board.area_covered += piece.length * piece.width;
    pieces.push_back(piece);
  }
  board.resize_pieces(static_cast<int>(pieces.size()));
  for (size_t k = 0; k < pieces.size(); ++k) board.pieces[k] = pieces[k];
}

// The offcuts; one narrower or shorter than the minimal useful size is garbage.
void read_board_wastes(const t_2d_component& engine, const t_engine_units& units,
                       const t_fraction& minimal_useful_size, int32_t sheet_number,
                       t_board& board) {
  int32_t count = 0, stock_index = 0;
  int64_t data = 0;
  engine.get_sheet_num_wastes(sheet_number, count, stock_index, data);
  board.resize_wastes(count);
  const double minimum = minimal_useful_size.to_double();
  for (int32_t k = 0; k < board.num_wastes; ++k) {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    engine.get_sheet_waste(sheet_number, k, x1, y1, x2, y2, stock_index, data);
    t_waste& waste = board.wastes[k];
    place_corners(units, board.sheet.trim, x1, y1, x2, y2, waste.top, waste.bottom);
    waste.width = units.extent(waste.top.y, waste.bottom.y);
    waste.length = units.extent(waste.top.x, waste.bottom.x);
    if (compare_with_tolerance(waste.width.to_double(), minimum, k_eps) < 0 ||
        compare_with_tolerance(waste.length.to_double(), minimum, k_eps) < 0)
      board.garbage_waste += waste.width * waste.length;
  }
}

void read_board_cuts(const t_2d_component& engine, const t_engine_units& units,
                     int32_t sheet_number, t_board& board) {
  int32_t count = 0, stock_index = 0;
  int64_t data = 0;
  engine.get_sheet_num_cuts(sheet_number, count, stock_index, data);
  board.resize_cuts(count);
  for (int32_t k = 0; k < board.num_cuts; ++k) {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, thickness = 0, level = 0;
    engine.get_sheet_cut(sheet_number, k, x1, y1, x2, y2, thickness, level, stock_index, data);
    t_cut& cut = board.cuts[k];
    place_corners(units, board.sheet.trim, x1, y1, x2, y2, cut.top, cut.bottom);
    cut.thickness = units.length(thickness);
    cut.level = level;
  }
}
}  // namespace

void t_project::on_rectangular_finished(void* user_data) {
  t_project* project = static_cast<t_project*>(user_data);
  t_2d_component& engine = *project->rectangular_engine;
  engine.get_number_of_sheets(project->rectangular_sheet_count);
  engine.get_number_of_placed_pieces(project->rectangular_placed_count);
  for (int32_t i = 0; i < project->rectangular_sheet_count; ++i) project->add_rectangular_board(i);
}

void t_project::add_rectangular_board(int32_t sheet_number) {
  const t_2d_component& engine = *rectangular_engine;
  const t_technical_parameters& parameters = *technical_parameters;
  const t_rectangular_parameters& p = parameters.rectangular;
  const t_engine_units units = {rectangular_scale, rectangular_digits,
                                fraction_input_index != k_no_item};

  int32_t stock_index = -1;
  int64_t stock_data = -1;
  engine.get_sheet_stock(sheet_number, stock_index, stock_data);
  // A sheet whose stock is not in the list cannot be shown; the engine only ever hands
  // back the positions it was given.
  if (!in_list(stock_data, stock->count)) return;
  const t_stock_item& item = stock->items[stock_data];

  t_board* board = new t_board();
  board->quantity = 1;
  board->sheet.stock_row_index = static_cast<int32_t>(stock_data);
  board->sheet.id = item.id;
  const double price = read_board_sheet(engine, units, stock_index, item, p, board->sheet);

  int64_t data = 0;
  double value = 0;
  engine.get_sheet_cut_length(sheet_number, value, stock_index, data);
  board->cut_length = units.length(value);
  value = 0;
  engine.get_sheet_waste_surface(sheet_number, value, stock_index, data);
  board->waste_surface = units.area(value);
  read_board_pieces(engine, units, *parts, sheet_number, *board);
  board->solution_cost = board_cost(*board, price, parameters.price_per_what);
  read_board_wastes(engine, units, p.minimal_useful_size, sheet_number, *board);
  read_board_cuts(engine, units, sheet_number, *board);

  for (t_list_node* node = boards->head; node; node = node->next) {
    t_board* kept = static_cast<t_board*>(node->item);
    if (same_board(*kept, *board)) {
      kept->quantity = add_sheets(kept->quantity, 1);
      boards_merged = 1;
      delete board;
      return;
    }
  }
  boards->append(board);
}

bool t_project::merge_identical_boards() {
  boards_merged = 0;
  std::vector<t_board*> kept;
  for (t_board* board : take_boards(*boards)) {
    t_board* twin = nullptr;
    for (t_board* other : kept) {
      if (same_board(*other, *board)) {
        twin = other;
        break;
      }
    }
    if (!twin) {
      kept.push_back(board);
      continue;
    }
    // A board already counting several sheets brings all of them along.
    twin->quantity = add_sheets(twin->quantity, board->quantity);
    boards_merged = 1;
    delete board;
  }
  for (t_board* board : kept) boards->append(board);
  return boards_merged != 0;
}

bool t_project::expand_boards() {
  bool expanded = false;
  for (t_board* board : take_boards(*boards)) {
    const int32_t copies = board->quantity;
    if (copies != 1) expanded = true;
    board->quantity = 1;
    boards->append(board);
    for (int32_t i = 1; i < copies; ++i) boards->append(board->copy_from());
  }
  boards_merged = 0;
  return expanded;
}
