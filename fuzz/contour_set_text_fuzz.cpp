// Any bytes handed to the text reader of a contour set, and as a shape's text form to a
// contour set built from that shape: the readers refuse or read without crashing, and
// the editing operations (bounds, orientation, arcs, hit test, selection, moving,
// copying, printing and deleting) work on whatever was read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/c_numeric_locale.h"
#include "core/contour_set.h"
#include "core/shape.h"

namespace {

const double k_eps = 1e-6;

int count_items(const t_contour_set& set) {
  int n = 0;
  for (const t_list_node* node = set.items.head; node; node = node->next) ++n;
  return n;
}

void edit(t_contour_set& set) {
  set.bounding_box();
  set.make_counter_clockwise(k_eps);
  set.update_arcs(k_eps);
  set.hit_test(t_point(0, 0), 1.0, k_eps);
  set.hit_test(set.box.min, 1e9, k_eps);
  int k = 0;
  for (t_list_node* node = set.items.head; node; node = node->next, ++k)
    if (k % 2 == 0) set.toggle_selected(static_cast<t_contour_set_item*>(node->item));
  set.translate_selected(1.5, -2.5);

  char* text = nullptr;
  size_t length = 0;
  if (FILE* out = open_memstream(&text, &length)) {
    set.print(out);
    std::fclose(out);
  }
  std::free(text);

  t_contour_set copy;
  copy = set;
  if (count_items(copy) > count_items(set)) std::abort();
  const int before = count_items(set);
  set.delete_selected();
  if (count_items(set) != before - (before + 1) / 2) std::abort();
}

void read_with(const uint8_t* data, size_t size, bool as_shape) {
  std::vector<char> bytes(data, data + size);
  FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
  if (!file) return;
  t_contour_set set;
  if (as_shape) {
    t_shape shape;
    shape.read_text(file);
    set.from_shape(shape);
  } else {
    set.read_text(file);
  }
  std::fclose(file);
  if (count_items(set) <= 1000) edit(set);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  t_c_numeric_locale c_locale;
  read_with(data, size, false);
  read_with(data, size, true);
  return 0;
}
