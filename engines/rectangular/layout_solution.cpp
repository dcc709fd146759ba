/*
 * Owns a pass's sheet layouts and its two index arrays and keeps the totals over them. A pass sets
 * num_parts and num_stocks, calls reset so both arrays exist and read -1, appends sheets, then
 * calls compute_totals. The list does not delete its items, so delete_sheets does it for every
 * path that drops sheets. assign makes a deep copy of a kept pass, append moves another pass's
 * sheets onto this one, and dump writes everything as text.
 */
#include "engines/rectangular/layout_solution.h"

#include <cstdio>
#include <cstdlib>

#include "core/atomic_file.h"

// Both counts start at 0, so a later reset makes no arrays until the counts are set.
t_layout_solution::t_layout_solution()
    : repository_index_where_a_demand_piece_is_placed(nullptr),
      sheet_index_of_a_repository_piece(nullptr),
      num_stocks(0),
      num_parts(0) {
  zero_totals();
}

t_layout_solution::~t_layout_solution() { clear(); }

// Each item is deleted before the list's own nodes are cleared; clearing first would lose the
// pointers.
void t_layout_solution::delete_sheets() {
  for (t_list_node* node = sheets.head; node; node = node->next) {
    delete static_cast<t_sheet_layout*>(node->item);
  }
  sheets.clear();
}

void t_layout_solution::zero_totals() {
  waste = 0;
  surfmax1 = surfmax2 = surfmax3 = 0;
  num_wastes = num_pieces = num_cuts = 0;
  covered_area = 0;
  covered_percent = 0;
  total_sheet_area = 0;
  waste_plus_cuts_coverage = 0;
  last_sheet_last_x = last_sheet_last_y = 0;
  last_sheet_Length = last_sheet_Width = 0;
}

void t_layout_solution::clear() {
  delete_sheets();
  delete[] repository_index_where_a_demand_piece_is_placed;
  delete[] sheet_index_of_a_repository_piece;
  repository_index_where_a_demand_piece_is_placed = nullptr;
  sheet_index_of_a_repository_piece = nullptr;
  num_stocks = 0;
  num_parts = 0;
  zero_totals();
}

// Unlike clear, this keeps num_parts and num_stocks and any arrays already made, so the next pass
// reuses them.
void t_layout_solution::reset() {
  delete_sheets();
  if (!repository_index_where_a_demand_piece_is_placed && num_parts > 0) {
    repository_index_where_a_demand_piece_is_placed = new int32_t[num_parts];
  }
  if (!sheet_index_of_a_repository_piece && num_stocks > 0) {
    sheet_index_of_a_repository_piece = new int32_t[num_stocks];
  }
  if (repository_index_where_a_demand_piece_is_placed) {
    for (int32_t i = 0; i < num_parts; i++) repository_index_where_a_demand_piece_is_placed[i] = -1;
  }
  if (sheet_index_of_a_repository_piece) {
    for (int32_t i = 0; i < num_stocks; i++) sheet_index_of_a_repository_piece[i] = -1;
  }
  zero_totals();
}

void t_layout_solution::assign(const t_layout_solution& other) {
  // Without this guard, clear would delete the very sheets and arrays about to be copied.
  if (this == &other) return;
  clear();
  for (t_list_node* node = other.sheets.head; node; node = node->next) {
    // Each sheet is copied through its own assign, so this pass never shares a sheet with other.
    t_sheet_layout* copy = new t_sheet_layout;
    copy->assign(*static_cast<const t_sheet_layout*>(node->item));
    sheets.append(copy);
  }
  waste = other.waste;
  surfmax1 = other.surfmax1;
  surfmax2 = other.surfmax2;
  surfmax3 = other.surfmax3;
  num_wastes = other.num_wastes;
  num_pieces = other.num_pieces;
  num_cuts = other.num_cuts;
  num_parts = other.num_parts;
  num_stocks = other.num_stocks;
  if (num_parts > 0) {
    repository_index_where_a_demand_piece_is_placed = new int32_t[num_parts];
    for (int32_t i = 0; i < num_parts; i++) {
      // A source without an array still gives this pass an array of the same size, all -1.
      repository_index_where_a_demand_piece_is_placed[i] =
          other.repository_index_where_a_demand_piece_is_placed
              ? other.repository_index_where_a_demand_piece_is_placed[i]
              : -1;
    }
  }
  if (num_stocks > 0) {
    sheet_index_of_a_repository_piece = new int32_t[num_stocks];
    for (int32_t i = 0; i < num_stocks; i++) {
      sheet_index_of_a_repository_piece[i] =
          other.sheet_index_of_a_repository_piece ? other.sheet_index_of_a_repository_piece[i] : -1;
    }
  }
  covered_area = other.covered_area;
  covered_percent = other.covered_percent;
  total_sheet_area = other.total_sheet_area;
  waste_plus_cuts_coverage = other.waste_plus_cuts_coverage;
  last_sheet_last_x = other.last_sheet_last_x;
  last_sheet_last_y = other.last_sheet_last_y;
  last_sheet_Length = other.last_sheet_Length;
  last_sheet_Width = other.last_sheet_Width;
}

void t_layout_solution::compute_totals(int32_t minimal_useful_size) {
  // surfmax1..3 are left alone: reset zeroes them before a pass, and only surfmax1 is
  // raised here.
  num_wastes = num_pieces = num_cuts = 0;
  waste = 0;
  covered_area = 0;
  covered_percent = 0;
  total_sheet_area = 0;
  waste_plus_cuts_coverage = 0;
  for (t_list_node* node = sheets.head; node; node = node->next) {
    t_sheet_layout& sheet = *static_cast<t_sheet_layout*>(node->item);
    num_wastes += sheet.num_wastes;
    num_pieces += sheet.num_pieces;
    num_cuts += sheet.num_cuts;
    // The product is taken in doubles so that two large 32-bit sides cannot overflow.
    const double sheet_area = static_cast<double>(sheet.L) * static_cast<double>(sheet.W);
    covered_area += sheet.covered_area_by_parts_full;
    total_sheet_area += sheet_area;
    // The uncovered area is the sheet's area minus what the parts cover: a 100 x 50 sheet with
    // 4200 covered adds 800.
    waste_plus_cuts_coverage += sheet_area - sheet.covered_area_by_parts_full;
    if (sheet.area_max1 > surfmax1) surfmax1 = sheet.area_max1;

    sheet.garbage_waste = 0;
    sheet.waste_surface = 0;
    for (int32_t i = 0; i < sheet.num_wastes; i++) {
      const t_rect_waste& w = sheet.wastes[i];
      const double area = static_cast<double>(w.length) * static_cast<double>(w.width);
      // A waste under the size on either side is still counted in the sheet's total: with a size
      // of 10, a 30 x 5 waste adds 150 to both garbage_waste and waste.
      if (w.width < minimal_useful_size || w.length < minimal_useful_size) {
        sheet.garbage_waste += area;
      }
      waste += area;
      sheet.waste_surface += area;
    }

    // Worked out in 64 bits: a long cut times its kerf leaves the 32-bit range.
    sheet.cut_waste = 0;
    sheet.cut_length = 0;
    for (int32_t i = 0; i < sheet.num_cuts; i++) {
      const t_rect_cut& c = sheet.cuts[i];
      // Both differences are added, so a cut along one axis has length equal to its extent: (0,
      // 10) to (500, 10) with thickness 4 gives length 500 and cut_waste 2000.
      const int64_t d = std::llabs(static_cast<int64_t>(c.x2) - c.x1) +
                        std::llabs(static_cast<int64_t>(c.y2) - c.y1);
      sheet.cut_length += static_cast<double>(d);
      sheet.cut_waste += static_cast<double>(d) * static_cast<double>(c.thickness);
    }
  }
  // The guard keeps a pass with no sheet area from dividing by zero; covered_percent then stays 0.
  if (sheets.count > 0 && total_sheet_area > 0) {
    covered_percent = covered_area / total_sheet_area * 100;
  }
  if (sheets.count > 0) {
    // The ranking reads the last sheet's used extents and sides from these fields.
    const t_sheet_layout& last = *static_cast<const t_sheet_layout*>(sheets.last_item());
    last_sheet_last_x = last.last_x;
    last_sheet_last_y = last.last_y;
    last_sheet_Length = last.L;
    last_sheet_Width = last.W;
  }
}

void t_layout_solution::append(t_layout_solution& other) {
  // Appending the list to itself would link its tail back to its own head.
  if (this == &other) return;
  const int32_t sheets_before = sheets.count;
  sheets.append_list(other.sheets);
  // other's list is emptied by hand, so its destructor or delete_sheets cannot delete the sheets
  // that now belong to this list.
  other.sheets.head = nullptr;
  other.sheets.tail = nullptr;
  other.sheets.count = 0;
  waste += other.waste;
  num_wastes += other.num_wastes;
  num_cuts += other.num_cuts;
  num_pieces += other.num_pieces;
  if (sheet_index_of_a_repository_piece && other.sheet_index_of_a_repository_piece) {
    const int32_t n = num_stocks < other.num_stocks ? num_stocks : other.num_stocks;
    for (int32_t i = 0; i < n; i++) {
      if (sheet_index_of_a_repository_piece[i] == -1 &&
          other.sheet_index_of_a_repository_piece[i] != -1) {
        // other's sheet numbers count from its own first sheet, so they are moved past this list's
        // earlier sheets: with 3 sheets already here, other's sheet 0 becomes sheet 3. Only
        // entries still at -1 are filled.
        sheet_index_of_a_repository_piece[i] =
            other.sheet_index_of_a_repository_piece[i] + sheets_before;
      }
    }
  }
  if (repository_index_where_a_demand_piece_is_placed &&
      other.repository_index_where_a_demand_piece_is_placed) {
    const int32_t n = num_parts < other.num_parts ? num_parts : other.num_parts;
    for (int32_t i = 0; i < n; i++) {
      if (repository_index_where_a_demand_piece_is_placed[i] == -1 &&
          other.repository_index_where_a_demand_piece_is_placed[i] != -1) {
        // These entries name stocks, not sheets, so they are copied without an offset.
        repository_index_where_a_demand_piece_is_placed[i] =
            other.repository_index_where_a_demand_piece_is_placed[i];
      }
    }
  }
  surfmax1 = other.surfmax1;
  surfmax3 = other.surfmax3;
  covered_area += other.covered_area;
  total_sheet_area += other.total_sheet_area;
  waste_plus_cuts_coverage += other.waste_plus_cuts_coverage;
  // The percent is worked out again from the merged sums: 6 covered of 8 gives 75.
  if (total_sheet_area > 0) covered_percent = covered_area / total_sheet_area * 100;
  // The appended sheets come last, so their last sheet becomes this pass's last sheet.
  last_sheet_last_x = other.last_sheet_last_x;
  last_sheet_last_y = other.last_sheet_last_y;
  last_sheet_Length = other.last_sheet_Length;
  last_sheet_Width = other.last_sheet_Width;
}

bool t_layout_solution::dump(const char* path) const {
  if (!path) return false;
  // Written beside the file and renamed over it, so a failed write never leaves half a
  // dump in place of the last one.
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  int32_t i = 0;
  for (t_list_node* node = sheets.head; node; node = node->next, i++) {
    std::fprintf(file, "SHEET %d --------------\n", i);
    print_layout_statistics(*static_cast<const t_sheet_layout*>(node->item), file);
  }
  std::fprintf(file, "waste = %lf\n", waste);
  std::fprintf(file, "num_wastes = %d\n", num_wastes);
  std::fprintf(file, "num_cuts = %d\n", num_cuts);
  std::fprintf(file, "num_pieces = %d\n", num_pieces);
  std::fprintf(file, "num_parts = %d\n", num_parts);
  std::fprintf(file, "num_stocks = %d\n", num_stocks);
  std::fprintf(file, "repository_index_where_a_demand_piece_is_placed = \n");
  // The null test in the loop condition prints an empty line when the array has not been made.
  for (int32_t p = 0; repository_index_where_a_demand_piece_is_placed && p < num_parts; p++) {
    std::fprintf(file, "(%d, %d),", p, repository_index_where_a_demand_piece_is_placed[p]);
  }
  std::fprintf(file, "\n");
  std::fprintf(file, "sheet_index_of_a_repository_piece = \n");
  for (int32_t s = 0; sheet_index_of_a_repository_piece && s < num_stocks; s++) {
    std::fprintf(file, "(%d, %d),", s, sheet_index_of_a_repository_piece[s]);
  }
  std::fprintf(file, "\n");
  std::fprintf(file, "surfmax1 = %lf\n", surfmax1);
  std::fprintf(file, "surfmax2 = %lf\n", surfmax2);
  std::fprintf(file, "surfmax3 = %lf\n", surfmax3);
  std::fprintf(file, "covered_area = %lf\n", covered_area);
  std::fprintf(file, "waste_plus_cuts_coverage = %lf\n", waste_plus_cuts_coverage);
  std::fprintf(file, "last_sheet_last_x = %d\n", last_sheet_last_x);
  std::fprintf(file, "last_sheet_last_y = %d\n", last_sheet_last_y);
  std::fprintf(file, "last_sheet_Length = %d\n", last_sheet_Length);
  std::fprintf(file, "last_sheet_Width = %d\n", last_sheet_Width);
  // The result of the commit is returned, so a write that fails at the end still reads as false.
  return out.commit();
}
