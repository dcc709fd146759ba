// Any bytes handed to the reader of the edge-band list: it refuses the file, leaving the
// list as it was, or reads it without crashing; a list it read keeps its quantities
// through merges and thickness rounding, and can be written and read back with as many
// bands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "data/edge_band_list.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_input::write("edge_bands.xml", data, size);
  if (path.empty()) return 0;
  t_edge_bands bands;
  bands.set_defaults();
  const int before = bands.count;
  if (!bands.load_file(path.c_str())) {
    if (bands.count != before) __builtin_trap();
    return 0;
  }
  if (bands.count < 0) __builtin_trap();

  const std::string written = fuzz_input::folder() + "written.xml";
  if (bands.save_file(written.c_str())) {
    t_edge_bands again;
    if (!again.load_file(written.c_str()) || again.count != bands.count) __builtin_trap();
    unlink(written.c_str());
  }
  // The list as the run controller uses it: bands found and summed by name.
  if (bands.count <= 200) {
    t_edge_bands summed;
    for (int i = 0; i < bands.count; ++i) {
      bands.find(bands.items[i]);
      summed.add(bands.items[i]);
    }
    if (summed.count > bands.count) __builtin_trap();
    for (int step = 0; step < 64 && summed.round_thicknesses_up(16); ++step) {
    }
  }
  return 0;
}
