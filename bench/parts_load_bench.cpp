// Load of a big parts document as the window loads it: the file read into the parts, what
// of it the window leaves out, and the numbers read as other values. The document is the
// program's own, written by the parts saver: 20,000 bar rows with labels, materials and
// sizes in sixteenths, unless a row count is given.
//
//   parts_load_bench [rows] [repeats]        default: 20000 rows, 5 repeats
//
// Each repeat is timed on its own; the summary line gives the best and the total, wall
// and processor seconds.
#include <wx/string.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

#include "app/parts_file_io.h"
#include "bench/bench_arguments.h"
#include "data/parts.h"

namespace {
using t_clock = std::chrono::steady_clock;

double processor_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

bool write_document(const std::string& path, int rows) {
  t_parts parts;
  for (int i = 0; i < rows; i++) {
    t_part part;
    const std::string length = std::to_string(200 + (i * 37) % 2600) +
                               (i % 16 ? " " + std::to_string(i % 16) + "/16" : "");
    part.length.from_text(length.c_str());
    part.quantity = 1 + i % 5;
    part.material = (i % 3 == 0) ? "Stahl" : "Alu";
    part.label = ("Pos " + std::to_string(i)).c_str();
    parts.append_item(part);
  }
  return parts.save_linear_file(path.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  int rows = 20000;
  int repeats = 5;
  if (argc > 1 && !read_whole_option("rows", argv[1], 1, 10000000, rows)) return 2;
  if (argc > 2 && !read_whole_option("repeats", argv[2], 1, 1000, repeats)) return 2;
  char folder[] = "/tmp/parts_load_bench_XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string path = std::string(folder) + "/parts.xml";
  if (!write_document(path, rows)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  double best = 1e300, total = 0;
  const double cpu_before = processor_seconds();
  bool whole = true;
  for (int i = 0; i < repeats; i++) {
    t_parts parts;
    const auto start = t_clock::now();
    const t_parts_file_loading loading =
        load_parts_for_the_grid(wxString::FromUTF8(path.c_str()), parts);
    const double seconds = std::chrono::duration<double>(t_clock::now() - start).count();
    whole = whole && loading.held_whole() && parts.count == rows;
    best = std::min(best, seconds);
    total += seconds;
    std::printf("load %d: %.4f s\n", i + 1, seconds);
  }
  const double cpu = processor_seconds() - cpu_before;
  unlink(path.c_str());
  rmdir(folder);
  std::printf("summary rows=%d repeats=%d best=%.4f wall_seconds=%.4f cpu_seconds=%.4f whole=%s\n",
              rows, repeats, best, total, cpu, whole ? "yes" : "no");
  return whole ? 0 : 1;
}
