// Any bytes handed, as an item's file, to the readers of the catalogue item files (edge
// band, extra component, sheet or bar material, and the two stock rows that read the
// same files): each reader refuses the file or reads it without crashing, and an item it
// read can be written and read back under its own name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "data/catalogue_items.h"
#include "fuzz/fuzz_input_file.h"

namespace {

const char k_expected_name[] = "fuzz";

// Reads the item file under prefix; one the reader took is written again beside it
// and must read back.
template <typename t_item>
void read_and_write_back(const std::string& prefix, const char* file_name) {
  t_item item;
  if (!item.load_file(prefix.c_str(), k_expected_name)) return;
  // The rewrite replaces the input, which the next reader of this run still needs.
  const std::string again_prefix = fuzz_input::folder() + "again_";
  if (item.save_file(again_prefix.c_str())) {
    t_item again;
    if (!again.load_file(again_prefix.c_str(), k_expected_name)) __builtin_trap();
    unlink((again_prefix + file_name).c_str());
  }
}

// Writes the bytes under the item's file name and runs the readers of that file.
template <typename t_item, typename t_stock_row>
void read_item_file(const char* file_name, const uint8_t* data, size_t size) {
  if (fuzz_input::write(file_name, data, size).empty()) return;
  read_and_write_back<t_item>(fuzz_input::folder(), file_name);
  t_stock_row row;
  row.load_file(fuzz_input::folder().c_str(), k_expected_name);
  unlink((fuzz_input::folder() + file_name).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  read_item_file<t_edge_band, t_edge_band_stock_item>(k_edge_band_file_name, data, size);
  read_item_file<t_extra_component, t_extra_component_stock_item>(k_extra_component_file_name, data,
                                                                  size);
  if (fuzz_input::write(k_sheet_bar_file_name, data, size).empty()) return 0;
  read_and_write_back<t_sheet_bar>(fuzz_input::folder(), k_sheet_bar_file_name);
  unlink((fuzz_input::folder() + k_sheet_bar_file_name).c_str());
  return 0;
}
