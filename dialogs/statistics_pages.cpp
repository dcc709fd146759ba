/*
 * Builds each statistics page as a t_statistics_table of texts. set_statistics_labels sizes the
 * table from the layout and writes the column labels, fill_statistics_rows appends rows from the
 * project, and build_statistics_table then copies the layout's widths onto the columns. Column
 * positions come from the interface file's per-page column tables, and set_cell ignores a position
 * outside the table, so a field the grid has no column for is dropped. Cells sit in one flat
 * vector, row by row.
 */
#include "dialogs/statistics_pages.h"

#include <cstdio>

#include "core/fraction.h"
#include "data/interface_file.h"
#include "data/result_summaries.h"
#include "data/results_linear.h"
#include "runs/project.h"
#include "texts/ui_texts.h"

namespace {
// Grid columns at start-up: one less than the width lists set_default_layout makes.
const int kDefaultColumnCounts[k_statistics_page_count] = {4, 6, 5, 3, 3, 7, 1};
// One row for each total that fill_misc writes: the four sizes, price, part count and running
// time.
const int kMiscRowCount = 7;

std::string size_text(const t_fraction& size) {
  char buffer[k_fraction_text_size];
  size.write_text(buffer, sizeof buffer);
  return buffer;
}

std::string count_text(int value) {
  char buffer[32];
  // 32 bytes hold any int in decimal, sign included.
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return buffer;
}

// "%g" follows the numeric locale in force, as the grids do.
std::string real_text(double value) {
  char buffer[64];
  // "%g" keeps at most six significant digits, so a cost of 1234567 is written as 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// The width list of a page in the layout; null when no layout is attached.
const int32_t* layout_widths(const t_interface_file& file, int page, int32_t& count) {
  // count is set to 0 first, so a caller sees 0 entries whenever null comes back.
  count = 0;
  if (!file.interface_layout) return nullptr;
  return statistics_layout_widths(*file.interface_layout, page, count);
}

// The waste tables: 3 for the reused waste, 2 for the garbage waste.
const t_waste_columns& waste_columns(const t_interface_file& file, int page) {
  return file.waste_columns[page == k_statistics_reused_waste ? 3 : 2];
}

// The parts, stock, cut and waste pages open with the same three columns.
void set_size_labels(t_statistics_table& table, int length, int quantity, int material) {
  // A position outside the table is ignored by set_column_label, so a page whose column table
  // lacks one of the three simply has no such label.
  table.set_column_label(length, txt_length);
  table.set_column_label(quantity, txt_quantity);
  table.set_column_label(material, txt_material);
}

void set_misc_row_label(t_statistics_table& table, int row, const char* text) {
  // The Misc column table may name a row outside the seven; such a label is skipped.
  if (row >= 0 && row < table.row_count()) table.row_labels[row] = text;
}

void fill_parts(t_statistics_table& table, const t_parts& parts, const t_parts_columns& c) {
  // Rows go after any the table already has; first offsets every written row, so calls on a filled
  // table add to it.
  const int first = table.row_count();
  // The rows exist before the loop, so every set_cell below lands inside the table.
  table.append_numbered_rows(parts.count);
  for (int i = 0; i < parts.count; ++i) {
    const t_part& part = parts.items[i];
    const int row = first + i;
    table.set_cell(row, c.Length, size_text(part.length));
    table.set_cell(row, c.Quantity, count_text(part.quantity));
    table.set_cell(row, c.Material, part.material.c_str());
    table.set_cell(row, c.Label, part.label.c_str());
  }
}

// Like fill_parts, with price written through "%g" and priority as a count.
void fill_stock(t_statistics_table& table, const t_stock& stock, const t_stock_columns& c) {
  const int first = table.row_count();
  table.append_numbered_rows(stock.count);
  for (int i = 0; i < stock.count; ++i) {
    const t_stock_item& item = stock.items[i];
    const int row = first + i;
    table.set_cell(row, c.Length, size_text(item.length));
    table.set_cell(row, c.Quantity, count_text(item.quantity));
    table.set_cell(row, c.Material, item.material.c_str());
    table.set_cell(row, c.Label, item.label.c_str());
    table.set_cell(row, c.Price, real_text(item.price));
    table.set_cell(row, c.Priority, count_text(item.priority));
  }
}

void fill_cuts(t_statistics_table& table, const t_list& bars, const t_cuts_columns& c,
               const t_interface_file& file) {
  const int first = table.row_count();
  table.append_numbered_rows(bars.count);
  const t_display_options_1d& display = file.interface_settings.show_info_1d;
  int row = first;
  // row advances together with node in the loop header, so the i-th node of the list fills row
  // first + i.
  for (const t_list_node* node = bars.head; node; node = node->next, ++row) {
    const t_bar& bar = *static_cast<const t_bar*>(node->item);
    table.set_cell(row, c.Length, size_text(bar.length));
    table.set_cell(row, c.Quantity, count_text(bar.quantity));
    table.set_cell(row, c.Material, bar.material.c_str());
    table.set_cell(row, c.Waste, size_text(bar.waste));
    // How the pattern reads depends on two 1D display options: grouping identical parts and
    // showing part labels.
    const t_string pattern =
        bar.cutting_pattern_text(display.group_identical_parts_1d, display.show_part_label_1d);
    table.set_cell(row, c.Cuts, pattern.c_str());
  }
}

void fill_waste(t_statistics_table& table, const t_waste_summary_list& list,
                const t_waste_columns& c) {
  const int first = table.row_count();
  table.append_numbered_rows(list.count);
  int row = first;
  for (const t_list_node* node = list.head; node; node = node->next, ++row) {
    const t_waste_summary_row& waste = *t_waste_summary_list::item(node);
    // Waste column tables give positions by field through their index array rather than named
    // members.
    table.set_cell(row, c.index[t_waste_columns::length_field], size_text(waste.length));
    table.set_cell(row, c.index[t_waste_columns::quantity_field], count_text(waste.count));
    table.set_cell(row, c.index[t_waste_columns::material_field], waste.material.c_str());
  }
}

void fill_materials(t_statistics_table& table, const t_material_statistics_list& list,
                    const t_material_statistics_columns& c) {
  // Rows are numbered from the table's current end, one per material in list order.
  const int first = table.row_count();
  table.append_numbered_rows(list.count);
  int row = first;
  for (const t_list_node* node = list.head; node; node = node->next, ++row) {
    const t_material_statistics& entry = *t_material_statistics_list::item(node);
    table.set_cell(row, c.Material, entry.material.c_str());
    table.set_cell(row, c.UtilizedSize, size_text(entry.utilized));
    table.set_cell(row, c.ReusedWaste, size_text(entry.reused_waste));
    table.set_cell(row, c.GarbageWaste, size_text(entry.garbage_waste));
    table.set_cell(row, c.SizeOfStock, size_text(entry.stock_used));
    table.set_cell(row, c.Price, real_text(entry.cost));
    table.set_cell(row, c.CountParts, count_text(entry.num_pieces));
  }
}

// The totals over every material, sizes added exactly.
void fill_misc(t_statistics_table& table, const t_project& project,
               const t_misc_statistics_columns& c) {
  t_fraction utilized(0);
  t_fraction reused(0);
  t_fraction garbage(0);
  t_fraction stock_used(0);
  double cost = 0;
  int pieces = 0;
  for (const t_list_node* node = project.linear_material_statistics.head; node; node = node->next) {
    const t_material_statistics& entry = *t_material_statistics_list::item(node);
    utilized += entry.utilized;
    reused += entry.reused_waste;
    garbage += entry.garbage_waste;
    stock_used += entry.stock_used;
    cost += entry.cost;
    pieces += entry.num_pieces;
  }
  // The Misc page is laid out sideways: each total goes into column 0, in the row its column-table
  // entry names.
  table.set_cell(c.UtilizedSize, 0, size_text(utilized));
  table.set_cell(c.ReusedWaste, 0, size_text(reused));
  table.set_cell(c.GarbageWaste, 0, size_text(garbage));
  table.set_cell(c.SizeOfStock, 0, size_text(stock_used));
  table.set_cell(c.Price, 0, real_text(cost));
  table.set_cell(c.CountParts, 0, count_text(pieces));
  // Linear and true-shape seconds are added and marked with "s"; 1.5 and 2 give "3.5s".
  table.set_cell(c.RunningTime, 0,
                 real_text(project.linear_seconds + project.true_shape_seconds) + "s");
}
}  // namespace

// Everything is reset, labels and widths included, so this must run before any label, row or cell
// is written.
void t_statistics_table::set_column_count(int count) {
  if (count < 0) count = 0;
  column_labels.assign(count, std::string());
  column_widths.assign(count, 1);
  row_labels.clear();
  cells.clear();
}

// Each row takes the next number after those present: adding 3 rows to a 2-row table labels them
// 3, 4 and 5. A row gets as many cells as there are columns at the moment it is appended, so
// columns must be set first.
void t_statistics_table::append_numbered_rows(int count) {
  for (int i = 0; i < count; ++i) {
    row_labels.push_back(count_text(row_count() + 1));
    cells.resize(cells.size() + column_labels.size());
  }
}

void t_statistics_table::set_cell(int row, int column, const std::string& text) {
  if (row < 0 || row >= row_count() || column < 0 || column >= column_count()) return;
  // Position is row × columns + column; row 2, column 1 of a 4-column table is cells[9].
  cells[static_cast<size_t>(row) * column_labels.size() + column] = text;
}

void t_statistics_table::set_column_label(int column, const char* text) {
  if (column < 0 || column >= column_count()) return;
  column_labels[column] = text;
}

const std::string& t_statistics_table::cell(int row, int column) const {
  static const std::string empty;
  if (row < 0 || row >= row_count() || column < 0 || column >= column_count()) return empty;
  const size_t index = static_cast<size_t>(row) * column_labels.size() + column;
  // The extra check covers a cells vector shorter than rows × columns, which the public fields
  // allow.
  return index < cells.size() ? cells[index] : empty;
}

// The pointer is into the layout's own width array, so writing through it changes the layout;
// store_column_sizes writes the grid widths back this way.
int32_t* statistics_layout_widths(t_interface_layout& layout, int page, int32_t& count) {
  count = 0;
  switch (page) {
    case k_statistics_utilized_parts:
      count = layout.DemandUtilizationColsWidth1D.count;
      return layout.DemandUtilizationColsWidth1D.widths;
    case k_statistics_utilized_stock:
      count = layout.InventoryUtilizationColsWidth1D.count;
      return layout.InventoryUtilizationColsWidth1D.widths;
    case k_statistics_cuts:
      count = layout.CutsColsWidth1D.count;
      return layout.CutsColsWidth1D.widths;
    case k_statistics_reused_waste:
      count = layout.ReusedWasteColsWidth1D.count;
      return layout.ReusedWasteColsWidth1D.widths;
    case k_statistics_garbage_waste:
      count = layout.GarbageWasteColsWidth1D.count;
      return layout.GarbageWasteColsWidth1D.widths;
    case k_statistics_materials:
      count = layout.MaterialStatisticsColsWidth1D.count;
      return layout.MaterialStatisticsColsWidth1D.widths;
    case k_statistics_misc:
      count = layout.MiscelColsWidth1D.count;
      return layout.MiscelColsWidth1D.widths;
    default:
      return nullptr;
  }
}

const int32_t* statistics_layout_widths(const t_interface_layout& layout, int page,
                                        int32_t& count) {
  // The const overload reuses the mutable one and writes nothing through the result.
  return statistics_layout_widths(const_cast<t_interface_layout&>(layout), page, count);
}

int statistics_column_count(const t_interface_file& file, int page) {
  if (page < 0 || page >= k_statistics_page_count) return 0;
  int32_t count = 0;
  // A width list counts only with at least two entries (row labels plus one column): 6 entries
  // give 5 columns.
  if (layout_widths(file, page, count) && count >= 2) return count - 1;
  return kDefaultColumnCounts[page];
}

const char* statistics_page_caption(int page) {
  switch (page) {
    case k_statistics_utilized_parts:
      return txt_utilized_parts;
    case k_statistics_utilized_stock:
      return txt_utilized_bars;
    case k_statistics_cuts:
      return txt_cuts;
    case k_statistics_reused_waste:
      return txt_reused_waste;
    case k_statistics_garbage_waste:
      return txt_disposed_scrap;
    case k_statistics_materials:
      return txt_statistics_for_each_type_of_material;
    case k_statistics_misc:
      return txt_other_statistics;
    default:
      return "";
  }
}

const char* statistics_report_title(int page) {
  // The stock block is titled as its check box reads, not as its page.
  if (page == k_statistics_utilized_stock) return txt_utilized_sheets;
  return statistics_page_caption(page);
}

// A page outside the range is never chosen.
bool statistics_page_chosen(const t_statistics_print_options& options, int page) {
  switch (page) {
    case k_statistics_utilized_parts:
      return options.utilized_parts;
    case k_statistics_utilized_stock:
      return options.utilized_stock;
    case k_statistics_cuts:
      return options.cuts;
    case k_statistics_reused_waste:
      return options.reused_waste;
    case k_statistics_garbage_waste:
      return options.garbage_waste;
    case k_statistics_materials:
      return options.materials;
    case k_statistics_misc:
      return options.misc;
    default:
      return false;
  }
}

void set_statistics_labels(t_statistics_table& table, int page, const t_interface_file& file) {
  // The reset drops labels and rows from any earlier build of the table.
  table.set_column_count(statistics_column_count(file, page));
  switch (page) {
    case k_statistics_utilized_parts: {
      // Parts and stock read entry 0 of their column-table lists; cuts, materials and misc read
      // entry 1.
      const t_parts_columns& c = file.parts_columns[0];
      set_size_labels(table, c.Length, c.Quantity, c.Material);
      table.set_column_label(c.Label, txt_label);
      break;
    }
    case k_statistics_utilized_stock: {
      const t_stock_columns& c = file.stock_columns[0];
      set_size_labels(table, c.Length, c.Quantity, c.Material);
      table.set_column_label(c.Label, txt_label);
      table.set_column_label(c.Price, txt_price);
      table.set_column_label(c.Priority, txt_priority);
      break;
    }
    case k_statistics_cuts: {
      const t_cuts_columns& c = file.cuts_columns[1];
      set_size_labels(table, c.Length, c.Quantity, c.Material);
      table.set_column_label(c.Waste, txt_waste);
      table.set_column_label(c.Cuts, txt_cuts);
      break;
    }
    case k_statistics_reused_waste:
    case k_statistics_garbage_waste: {
      const t_waste_columns& c = waste_columns(file, page);
      set_size_labels(table, c.index[t_waste_columns::length_field],
                      c.index[t_waste_columns::quantity_field],
                      c.index[t_waste_columns::material_field]);
      break;
    }
    case k_statistics_materials: {
      const t_material_statistics_columns& c = file.material_statistics_columns[1];
      table.set_column_label(c.Material, txt_material);
      // "Total used area", not "Total used length", which the Misc page uses for the sum.
      table.set_column_label(c.UtilizedSize, txt_total_used_area);
      table.set_column_label(c.ReusedWaste, txt_reused_waste);
      table.set_column_label(c.GarbageWaste, txt_disposed_scrap);
      table.set_column_label(c.SizeOfStock, txt_size_of_used_bars);
      table.set_column_label(c.Price, txt_price);
      table.set_column_label(c.CountParts, txt_number_of_utilized_parts);
      break;
    }
    case k_statistics_misc: {
      const t_misc_statistics_columns& c = file.misc_statistics_columns[1];
      // Misc has a single value column; its totals are named by row labels instead.
      table.set_column_label(0, txt_value);
      // The seven rows are made before labelling, because set_misc_row_label ignores rows that do
      // not exist yet.
      table.append_numbered_rows(kMiscRowCount);
      set_misc_row_label(table, c.UtilizedSize, txt_total_used_length);
      set_misc_row_label(table, c.ReusedWaste, txt_all_reused_waste);
      set_misc_row_label(table, c.GarbageWaste, txt_all_discarded_scrap);
      set_misc_row_label(table, c.SizeOfStock, txt_size_of_used_bars);
      set_misc_row_label(table, c.Price, txt_price);
      set_misc_row_label(table, c.CountParts, txt_number_of_utilized_parts);
      set_misc_row_label(table, c.RunningTime, txt_running_time);
      break;
    }
    default:
      break;
  }
}

void fill_statistics_rows(t_statistics_table& table, int page, const t_project& project,
                          const t_interface_file& file) {
  switch (page) {
    case k_statistics_utilized_parts:
      fill_utilized_parts_rows(table, project.linear_cut_parts, file);
      break;
    case k_statistics_utilized_stock:
      fill_utilized_stock_rows(table, project.linear_used_stock, file);
      break;
    case k_statistics_cuts:
      // Without result bars the cuts page keeps no rows.
      if (project.bars) fill_cuts(table, *project.bars, file.cuts_columns[1], file);
      break;
    case k_statistics_reused_waste:
      fill_waste(table, project.linear_reused_waste, waste_columns(file, page));
      break;
    case k_statistics_garbage_waste:
      fill_waste(table, project.linear_garbage_waste, waste_columns(file, page));
      break;
    case k_statistics_materials:
      fill_materials(table, project.linear_material_statistics,
                     file.material_statistics_columns[1]);
      break;
    case k_statistics_misc:
      fill_misc(table, project, file.misc_statistics_columns[1]);
      break;
    default:
      break;
  }
}

void fill_utilized_stock_rows(t_statistics_table& table, const t_stock& stock,
                              const t_interface_file& file) {
  fill_stock(table, stock, file.stock_columns[0]);
}

void fill_utilized_parts_rows(t_statistics_table& table, const t_parts& parts,
                              const t_interface_file& file) {
  fill_parts(table, parts, file.parts_columns[0]);
}

void build_statistics_table(t_statistics_table& table, int page, const t_project& project,
                            const t_interface_file& file) {
  // Labels come first because set_statistics_labels empties the table; rows added before it would
  // be lost.
  set_statistics_labels(table, page, file);
  fill_statistics_rows(table, page, project, file);
  int32_t count = 0;
  const int32_t* widths = layout_widths(file, page, count);
  // Entry 0, the row-label width, is skipped; both bounds stop at the shorter of the width list
  // and the table, and columns past a short list keep width 1.
  for (int i = 0; widths && i + 1 < count && i < table.column_count(); ++i)
    table.column_widths[i] = widths[i + 1];
}
