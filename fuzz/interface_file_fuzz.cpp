// Any bytes handed to the reader of interface.xml, with a window layout attached: the
// reader refuses the file or reads it without crashing, and whatever it read can be
// written and read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "data/interface_file.h"
#include "data/interface_layout.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_input::write("interface.xml", data, size);
  if (path.empty()) return 0;
  t_interface_layout layout;
  t_interface_file file;
  file.interface_layout = &layout;
  if (!file.load_file(path.c_str())) return 0;

  const std::string written = fuzz_input::folder() + "written.xml";
  if (file.save_file(written.c_str(), true, true, true)) {
    t_interface_layout layout_again;
    t_interface_file again;
    again.interface_layout = &layout_again;
    if (!again.load_file(written.c_str())) __builtin_trap();
    unlink(written.c_str());
  }
  return 0;
}
