/*
 * Starts from the table order, marks each run of consecutive parts with equal length and width,
 * then exchanges randomly chosen neighbouring runs; start and size follow the runs as they move,
 * so every exchange swaps whole runs.
 */
#include "engines/rectangular/part_block_shuffle.h"

#include <vector>

void shuffle_part_blocks(const t_rect_part* parts, int32_t* order, int32_t n, t_random& random) {
  if (!parts || !order || n <= 0) return;
  for (int32_t i = 0; i < n; i++) order[i] = i;
  if (n < 2) return;

  std::vector<int32_t> start;
  std::vector<int32_t> size;
  for (int32_t i = 0; i < n; i++) {
    if (i == 0 || parts[i].length != parts[i - 1].length || parts[i].width != parts[i - 1].width) {
      start.push_back(i);
      size.push_back(0);
    }
    size.back()++;
  }
  const int32_t l = static_cast<int32_t>(start.size());
  if (l <= 1) return;
  // Two runs give a single exchange, which is skipped, so they keep table order.
  const int64_t exchanges = static_cast<int64_t>(l) * (l - 1) / 2;
  if (exchanges <= 1) return;

  std::vector<int32_t> moved;
  for (int64_t k = 0; k < exchanges; k++) {
    const int32_t i = random.next_int(0, l - 2);
    const int32_t a = size[i];
    const int32_t b = size[i + 1];
    const int32_t s = start[i];
    // Runs of 2 and 3 from position 0: the 3 go to 0..2, the 2 to 3..4.
    moved.assign(order + s, order + s + a + b);
    for (int32_t j = 0; j < b; j++) order[s + j] = moved[a + j];
    for (int32_t j = 0; j < a; j++) order[s + b + j] = moved[j];
    size[i] = b;
    size[i + 1] = a;
    start[i + 1] = s + b;
  }
}
