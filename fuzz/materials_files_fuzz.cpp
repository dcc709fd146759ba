// Any bytes handed to the readers of both materials files (the linear materials with
// their rotations, and the sheet and bar materials with their embedded files): each
// reader refuses the file, leaving its list as it was, or reads it without crashing, and
// a list it read can be written and read back with as many items.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "data/materials.h"
#include "fuzz/fuzz_input_file.h"

namespace {

template <typename t_list_type>
void read_and_write_back(const std::string& path) {
  t_list_type list;
  list.set_defaults();
  const int before = list.count;
  if (!list.load_file(path.c_str())) {
    if (list.count != before) __builtin_trap();
    return;
  }
  if (list.count < 0) __builtin_trap();
  const std::string written = fuzz_input::folder() + "written.xml";
  if (list.save_file(written.c_str())) {
    t_list_type again;
    if (!again.load_file(written.c_str()) || again.count != list.count) __builtin_trap();
    unlink(written.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_input::write("materials.xml", data, size);
  if (path.empty()) return 0;
  read_and_write_back<t_materials>(path);

  t_linear_materials linear;
  linear.append(t_linear_material());
  if (!linear.load_file(path.c_str())) {
    if (linear.count != 1) __builtin_trap();
    return 0;
  }
  const std::string written = fuzz_input::folder() + "written.xml";
  if (linear.save_file(written.c_str())) {
    t_linear_materials again;
    if (!again.load_file(written.c_str()) || again.count != linear.count) __builtin_trap();
    unlink(written.c_str());
  }
  return 0;
}
