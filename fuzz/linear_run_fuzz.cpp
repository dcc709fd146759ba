// Feeds arbitrary bytes as demand, stock and parameters to a run of the linear engine:
// lengths, blade, wastes, angles, priorities and piece limits may be zero, negative or
// huge. Nothing may crash, hang or read or write out of bounds, the finished callback
// comes exactly once, no demand piece is cut twice and the pieces of a bar fit its stock.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engines/linear/linear_component.h"
#include "fuzz/fuzzed_bytes.h"

namespace {

struct t_check {
  TStrandex* component = nullptr;
  std::vector<int> demand_lengths, stock_lengths;
  int finished = 0;
};

void on_finished(void* data) {
  t_check& c = *static_cast<t_check*>(data);
  c.finished++;
  int bars = 0, placed = 0;
  c.component->get_NumberOfBars(&bars);
  c.component->get_NumberOfPlacedPieces(&placed);
  std::vector<int> cut(c.demand_lengths.size(), 0);
  int pieces_on_bars = 0;
  for (int b = 0; b < bars; b++) {
    int count = 0, stock = -1;
    int64_t stock_data = 0;
    c.component->GetBarNumberOfPieces(b, &count, &stock, &stock_data);
    if (stock < 0 || stock >= static_cast<int>(c.stock_lengths.size())) std::abort();
    int64_t length = 0;
    for (int k = 0; k < count; k++) {
      int demand = -1;
      unsigned char ox, oy, oz;
      int64_t demand_data = 0;
      c.component->GetBarPiece(b, k, &stock, &demand, &ox, &oy, &oz, &stock_data, &demand_data);
      if (demand < 0 || demand >= static_cast<int>(cut.size()) || cut[demand]++) std::abort();
      length += c.demand_lengths[demand];
    }
    if (length > c.stock_lengths[stock]) std::abort();
    pieces_on_bars += count;
  }
  if (pieces_on_bars != placed) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  t_bytes in{data, size};
  TStrandex component;
  t_check check;
  check.component = &component;
  component.finished_callback.function = &on_finished;
  component.finished_callback.user_data = &check;
  component.set_BladeWidth(in.next(-5, 40));
  component.set_MinReusedWaste(in.next(-5, 500));
  component.set_MaxGarbageWaste(in.next(-5, 500));
  component.set_MaxPiecesPerBar(in.next(-1, 8));
  component.set_OptimizationType(in.next(-1, 3));
  component.set_RandomSeed(in.next(0, 1000));
  component.set_OptimizationLevel(in.next(0, 2));
  component.set_OxRotationAllowed(in.next(0, 1));
  component.set_OyRotationAllowed(in.next(0, 1));
  component.set_OzRotationAllowed(in.next(0, 1));
  component.set_CutNotMatchedAngles(in.next(0, 1));

  const int demand = in.next(0, 40);
  component.set_NumberOfDemandPieces(demand);
  for (int i = 0; i < demand; i++) {
    const int length = in.next(-20, 3000);
    // Most pieces square, some mitred, a few with angles outside any sensible range.
    const int kind = in.next(0, 7);
    const double angle_1 = kind < 5 ? 90.0 : kind < 7 ? in.next(30, 150) : in.next(-400, 400);
    const double angle_2 = kind < 5 ? 90.0 : kind < 7 ? in.next(30, 150) : in.next(-400, 400);
    component.SetDemandPiece3(i, length, angle_1, angle_2, in.next(-10, 10), in.next(-2, 3), i);
    check.demand_lengths.push_back(length > 0 ? length : 0);
  }
  const int stocks = in.next(0, 12);
  component.set_NumberOfRepositoryPieces(stocks);
  for (int i = 0; i < stocks; i++) {
    const int length = in.next(-20, 6000);
    component.SetRepositoryPiece2(i, length, in.next(-5, 100) / 4.0, in.next(-2, 3), 100 + i);
    check.stock_lengths.push_back(length);
  }
  component.Optimize();
  if (check.finished != 1) std::abort();
  return 0;
}
