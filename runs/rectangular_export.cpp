// The boards as a CSV file: a version line, the number of distinct layouts, then one
// block per board under its sheet number, in the current language's texts.
#include <cstdio>

#include "core/atomic_file.h"
#include "runs/project.h"
#include "texts/ui_texts.h"

bool t_project::export_results_csv(const char* path, int with_pieces, int with_wastes,
                                   int with_cuts) const {
  if (!path) return false;
  // Written beside the old export and renamed over it, so a full disk or a size limit
  // leaves the old file whole.
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  std::fprintf(file, "VERSION;%s;\n", version);
  std::fprintf(file, "%s;%d;\n", txt_number_of_pieces, boards->count);
  int number = 0;
  for (t_list_node* node = boards->head; node; node = node->next) {
    std::fprintf(file, "\n%s;%d;\n", txt_sheet, ++number);
    static_cast<const t_board*>(node->item)->export_csv(file, with_pieces, with_wastes, with_cuts);
  }
  return out.commit();
}
