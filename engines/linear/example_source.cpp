// SaveExampleCode: source lines that rebuild the component's input and parameters
// through its own interface, with the results of the current solution as comments, so
// that a run can be reproduced outside the program.
#include <cinttypes>
#include <cstdio>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "engines/linear/linear_component.h"

namespace {

// Runs of equal demand pieces become one loop. The priority is compared too, so that a
// run never hands its first piece's priority to pieces of another.
bool same_demand_run(const t_demand_piece& a, const t_demand_piece& b) {
  return demand_pieces_equal(a, b) && a.priority == b.priority;
}

// Writes one setter call per piece through `print_call(f, indent, piece)`, a run of equal
// pieces as one loop; `k` counts the pieces in the written code.
template <typename Piece, typename Same, typename Print>
void write_piece_runs(FILE* f, const Piece* items, int count, const Same& same,
                      const Print& print_call) {
  for (int i = 0; i < count;) {
    const Piece& p = items[i];
    int run = 1;
    while (i + run < count && same(p, items[i + run])) ++run;
    if (run == 1) {
      print_call(f, "  ", p);
      fprintf(f, "  k++;\n");
    } else {
      fprintf(f, "  for (int i = 0; i < %d; i++, k++)\n", run);
      print_call(f, "    ", p);
    }
    i += run;
  }
}

void write_input(FILE* f, const t_demand_array& demand, const t_repository_array& repository) {
  fprintf(f, "//DEMAND PARTS\n");
  fprintf(f, "  Strandex1->set_NumberOfDemandPieces (%d);\n", demand.count);
  fprintf(f, "  int k = 0;\n");
  write_piece_runs(f, demand.items, demand.count, same_demand_run,
                   [](FILE* out, const char* indent, const t_demand_piece& p) {
                     fprintf(out, "%sStrandex1->SetDemandPiece3(k, %d, %lf, %lf, %lf, %d, k);\n",
                             indent, p.length, p.angle1, p.angle2, p.value, p.priority);
                   });
  fprintf(f, "//REPOSITORY PARTS\n");
  fprintf(f, "  Strandex1->set_NumberOfRepositoryPieces (%d);\n", repository.count);
  fprintf(f, "  k = 0;\n");
  write_piece_runs(f, repository.items, repository.count, repository_pieces_equal,
                   [](FILE* out, const char* indent, const t_repository_piece& p) {
                     fprintf(out, "%sStrandex1->SetRepositoryPiece2(k, %d, %lf, %d, k);\n", indent,
                             p.length, p.cost, p.priority);
                   });
}

// The bars of the solution as comments: each bar's index, stock piece and the stock's
// user data, then each piece's demand index and turns.
void write_results(FILE* f, const t_solution_1d& solution, const t_repository_array& repository) {
  fprintf(f, "//RESULTS\n");
  fprintf(f, "//NumberOfBars %d\n", solution.bars.count);
  int b = 0;
  for (t_list_node* node = solution.bars.head; node; node = node->next, ++b) {
    const t_solution_bar& bar = *t_solution_1d::bar_of(node);
    const int s = bar.stock_index;
    const int64_t user_data = s >= 0 && s < repository.count ? repository.items[s].user_data : -1;
    fprintf(f, "//BarIndex %d %d %" PRId64 "\n", b, s, user_data);
    fprintf(f, "//NumberOfPieces %d\n", bar.num_utilized);
    for (int k = 0; k < bar.num_utilized; ++k) {
      const t_bar_piece& piece = bar.pieces[k];
      fprintf(f, "//%d %d %d %d\n", piece.demand_index, piece.rotated_ox, piece.rotated_oy,
              piece.rotated_oz);
    }
  }
}

}  // namespace

int TStrandex::SaveExampleCode(const char* path, int save_input, int save_parameters,
                               int save_results) {
  if (!path) return 0;
  // Numbers carry a decimal point whatever the locale; the file replaces an old one
  // only once it is complete.
  t_c_numeric_locale c_locale;
  t_atomic_file out(path);
  FILE* f = out.file();
  if (!f) return 0;
  fprintf(f, "//DO NOT EDIT!!!\n");
  fprintf(f, "//FormatVersion 2\n");
  fprintf(f, "//ComponentVersion %s\n", version);
  fprintf(f, "//SaveInputData %d\n", save_input);
  // The function header opens whenever input or parameters are written, and the brace
  // closes exactly what it opened, so the lines always form a function.
  const bool function = save_input != 0 || save_parameters != 0;
  if (function) {
    fprintf(f, "void Example_(TStrandex * Strandex1)\n");
    fprintf(f, "{\n");
  }
  if (save_input) write_input(f, demand_pieces, repository_pieces);
  fprintf(f, "//SaveParameters %d\n", save_parameters);
  if (save_parameters) {
    fprintf(f, "//PARAMETERS\n");
    fprintf(f, "  Strandex1->set_OptimizationLevel(%d);\n", optimization_level);
    fprintf(f, "  Strandex1->set_Width(%d);\n", cut.width);
    fprintf(f, "  Strandex1->set_BladeWidth(%d);\n", cut.blade);
    fprintf(f, "  Strandex1->set_RandomSeed(%d);\n", random_seed);
    fprintf(f, "  Strandex1->set_MaxPiecesPerBar(%d);\n", cut.max_pieces);
    fprintf(f, "  Strandex1->set_OptimizationType(%d);\n", optimization_type);
    fprintf(f, "  Strandex1->set_OxRotationAllowed(%d);\n", cut.ox_allowed);
    fprintf(f, "  Strandex1->set_OyRotationAllowed(%d);\n", cut.oy_allowed);
    fprintf(f, "  Strandex1->set_OzRotationAllowed(%d);\n", cut.oz_allowed);
    fprintf(f, "  Strandex1->set_SpaceBetweenCuts(%lf);\n", cut.space_between_cuts);
    fprintf(f, "  Strandex1->set_CutNotMatchedAngles(%d);\n", cut_not_matched_angles);
    fprintf(f, "  Strandex1->set_MaxGarbageWaste(%d);\n", cut.max_garbage_waste);
    fprintf(f, "  Strandex1->set_MinReusedWaste(%d);\n", cut.min_reused_waste);
  }
  if (function) fprintf(f, "}\n");
  fprintf(f, "//SaveResults %d\n", save_results);
  if (save_results) write_results(f, solution, repository_pieces);
  return out.commit() ? 1 : 0;
}
