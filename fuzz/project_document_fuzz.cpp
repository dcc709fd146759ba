// Any bytes handed to the project document readers as a file: every reader and the
// probes refuse the file or read it without crashing, the bars they read have as many
// pieces as they say, and what was read can be written again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/list.h"
#include "data/interface_settings.h"
#include "data/label_print_settings.h"
#include "data/materials.h"
#include "data/parts.h"
#include "data/project_file.h"
#include "data/results.h"
#include "data/stock.h"
#include "data/technical_parameters.h"

namespace {
// The lists hold untyped item pointers. The caller names the type, so delete runs that type's
// destructor; the list's nodes are cleared after every item is freed.
template <typename t_item>
void delete_items(t_list& list) {
  for (t_list_node* node = list.head; node; node = node->next)
    delete static_cast<t_item*>(node->item);
  list.clear();
}

// A bar must have a non-negative piece count and a pieces array exactly when that count is above
// zero. Its pattern text is then built with both flag settings to walk those pieces.
void check_bars(const t_list& bars) {
  for (t_list_node* node = bars.head; node; node = node->next) {
    const t_bar* bar = static_cast<const t_bar*>(node->item);
    if (bar->num_pieces < 0 || (bar->num_pieces > 0) != (bar->pieces != nullptr)) abort();
    bar->cutting_pattern_text(1, 1);
    bar->cutting_pattern_text(0, 0);
  }
}

// Scratch files live in memory where the system offers it: every save is flushed to disk.
const std::string& scratch_path(const char* suffix) {
  // Two cached paths: a suffix starting with 'o' uses the second slot, any other suffix the first.
  // Each path is built once, on the first call for its slot, and the process id keeps parallel
  // processes apart.
  static std::string paths[2];
  std::string& path = paths[suffix[0] == 'o' ? 1 : 0];
  if (path.empty()) {
    struct stat info {};
    const char* folder =
        stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) ? "/dev/shm" : "/tmp";
    path = std::string(folder) + "/project_document_fuzz_" + std::to_string(getpid()) + suffix;
  }
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input is rewritten whole for each run. The return of fwrite is not checked.
  const std::string& path = scratch_path("in.xml");
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return 0;
  fwrite(data, 1, size, file);
  fclose(file);

  t_project_sections held;
  t_string comments;
  // The probes run only for not crashing; what they find in held and comments is not used
  // afterwards.
  probe_project_xml(path.c_str(), held, comments);
  probe_project_xml_2d(path.c_str(), held);

  t_parts parts;
  t_stock stock;
  t_technical_parameters parameters;
  t_linear_materials linear_materials;
  t_materials materials;
  t_list bars;
  t_list boards;
  t_list sheets;
  t_interface_settings settings;
  t_label_print_settings demand_labels;
  t_label_print_settings inventory_labels;
  t_project_info header;

  t_project_read sections;
  t_project_sections& chosen = sections.chosen;
  // Every section is chosen, and each one is given its own destination, so one read fills all the
  // objects above.
  chosen.parts = chosen.stock = chosen.parameters = chosen.interface_settings = true;
  chosen.materials_linear = chosen.materials_rectangular = true;
  chosen.results = chosen.results_rectangular = chosen.results_linear = true;
  chosen.results_true_shape = true;
  sections.parts = &parts;
  sections.stock = &stock;
  sections.parameters = &parameters;
  sections.materials = &linear_materials;
  sections.sheet_materials = &materials;
  sections.bars = &bars;
  sections.boards = &boards;
  sections.sheets = &sheets;
  sections.interface_settings = &settings;
  sections.demand_labels = &demand_labels;
  sections.inventory_labels = &inventory_labels;
  // The project is written only after a successful read, and only once its bars have passed the
  // check.
  if (read_project_xml(path.c_str(), sections)) {
    check_bars(bars);
    write_project_xml(scratch_path("out.xml").c_str(), &parts, &stock, &parameters,
                      &linear_materials, &bars, &header, &settings, &demand_labels,
                      &inventory_labels);
  }
  // The header is attached only now. The 2D read then fills the same objects as the first read, so
  // the bars are checked again.
  sections.header = &header;
  read_project_xml_2d(path.c_str(), sections);
  check_bars(bars);
  read_project_xml_true_shape(path.c_str(), sections);
  // This write runs whether or not the reads succeeded, so empty or partly filled objects are
  // written too.
  write_project_xml_true_shape(scratch_path("out.xml").c_str(), &parts, true, &stock, true,
                               &parameters, true, &materials, &boards, &bars, &sheets, true,
                               &header, &settings, &demand_labels, &inventory_labels);
  read_parts_xml_any_kind(path.c_str(), parts);

  // Items are freed before the lists go out of scope, and both scratch files are removed so none
  // is left behind after the run.
  delete_items<t_bar>(bars);
  delete_items<t_board>(boards);
  delete_items<t_true_shape_sheet>(sheets);
  unlink(path.c_str());
  unlink(scratch_path("out.xml").c_str());
  return 0;
}
