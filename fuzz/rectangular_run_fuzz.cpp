// Feeds arbitrary bytes as parts, stocks and parameters to a block or profile engine run
// at level 1: sizes, trims, kerf and breaks may be zero, negative or huge. Nothing may
// crash, hang or read or write out of bounds, the finished callback comes exactly once,
// and every piece lies on its sheet without overlapping another.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engines/rectangular/rectangular_component.h"
#include "fuzz/fuzzed_bytes.h"

namespace {

struct t_check {
  t_2d_component* component = nullptr;
  std::vector<int32_t> lengths, widths;
  int finished = 0;
};

void on_finished(void* data) {
  t_check& c = *static_cast<t_check*>(data);
  c.finished++;
  int32_t sheets = 0;
  c.component->get_number_of_sheets(sheets);
  for (int32_t s = 0; s < sheets; s++) {
    int32_t count = 0, stock = -1;
    int64_t stock_id;
    c.component->get_sheet_num_pieces(s, count, stock, stock_id);
    if (stock < 0 || stock >= static_cast<int32_t>(c.lengths.size())) std::abort();
    struct t_box {
      int32_t x1, y1, x2, y2;
    };
    std::vector<t_box> boxes;
    for (int32_t k = 0; k < count; k++) {
      t_box b;
      uint8_t rotated;
      int32_t part, stock_index;
      int64_t part_id;
      c.component->get_sheet_piece(s, k, b.x1, b.y1, b.x2, b.y2, rotated, stock_index, part,
                                   stock_id, part_id);
      if (b.x1 < 0 || b.y1 < 0 || b.x2 > c.lengths[stock] || b.y2 > c.widths[stock]) std::abort();
      for (const t_box& o : boxes) {
        if (b.x1 < o.x2 && o.x1 < b.x2 && b.y1 < o.y2 && o.y1 < b.y2) std::abort();
      }
      boxes.push_back(b);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  t_bytes in{data, size};
  t_2d_component component;
  t_check check;
  check.component = &component;
  component.finished_callback.function = &on_finished;
  component.finished_callback.user_data = &check;
  component.set_cutter_thickness(in.next(-5, 40));
  component.set_minimal_break_width(in.next(-2, 40));
  component.set_minimal_break_length(in.next(-2, 40));
  component.set_maximal_cut_length(in.next(-10, 3000));
  component.set_waste_type(in.next(0, 1));
  component.set_random_seed(in.next(0, 1000));
  component.set_optimization_level(1);
  const int32_t parts = in.next(1, 30);
  component.set_number_of_parts(parts);
  for (int32_t i = 0; i < parts; i++) {
    const int32_t length = in.next(-20, 1500);
    const int32_t width = in.next(-20, 1500);
    if (in.next(0, 1)) {
      component.set_part_with_grain(i, length, width, in.next(0, 3) == 3 ? 255 : in.next(0, 2), i);
    } else {
      component.set_part(i, length, width, in.next(0, 1), i);
    }
  }
  const int32_t stocks = in.next(1, 5);
  component.set_number_of_stocks(stocks);
  for (int32_t i = 0; i < stocks; i++) {
    const int32_t length = in.next(-20, 3000);
    const int32_t width = in.next(-20, 3000);
    check.lengths.push_back(length);
    check.widths.push_back(width);
    component.set_stock(i, length, width, in.next(-5, 60), in.next(-5, 60), in.next(-5, 60),
                        in.next(-5, 60), i, in.next(0, 2), in.next(0, 3) == 3 ? 255 : in.next(0, 2),
                        1.0);
  }
  // Taken last, so that inputs made for the block engine alone still read as before.
  if (in.next(0, 1) == 1) {
    component.optimize_engine_1();
  } else {
    component.optimize_engine_0();
  }
  if (check.finished != 1) std::abort();
  return 0;
}
