// The seven statistics tables as plain text, built from the project's linear results and
// summaries: what the statistics dialog puts into its grids and what the statistics CSV
// copies back out of them. Kept apart from the window so the content can be checked
// without a display.
//
// Sizes are written as exact size text, prices and costs with "%g" and counts with "%d",
// in the numeric locale in force when the table is built; texts are UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class t_interface_file;
class t_interface_layout;
class t_parts;
class t_project;
class t_statistics_print_options;
class t_stock;

// The notebook pages of the statistics dialog, in page order. The CSV report writes its
// blocks in this same order.
enum t_statistics_page : int {
  k_statistics_utilized_parts = 0,
  k_statistics_utilized_stock,
  k_statistics_cuts,
  k_statistics_reused_waste,
  k_statistics_garbage_waste,
  k_statistics_materials,
  k_statistics_misc,
  k_statistics_page_count
};

// One table as displayed: column labels and widths, row labels and cell texts.
class t_statistics_table {
 public:
  std::vector<std::string> column_labels;
  // Screen widths; a column of width 0 or less is hidden and left out of the report.
  std::vector<int> column_widths;
  std::vector<std::string> row_labels;
  std::vector<std::string> cells;  // row by row, column_count() per row

  int column_count() const { return static_cast<int>(column_labels.size()); }
  int row_count() const { return static_cast<int>(row_labels.size()); }
  // Empties the table and gives it its columns, every label empty and every width 1.
  void set_column_count(int count);
  // Appends rows of empty cells, labelled with their numbers counted from 1.
  void append_numbered_rows(int count);
  // Writes a cell; positions outside the table (a field the column table does not show,
  // or a column the grid does not have) are ignored.
  void set_cell(int row, int column, const std::string& text);
  void set_column_label(int column, const char* text);
  // The empty text outside the table.
  const std::string& cell(int row, int column) const;
};

// The number of grid columns of a page: one less than its width list in the layout
// attached to file, or the start-up count when no usable layout is attached.
int statistics_column_count(const t_interface_file& file, int page);
// A page's width list in the layout (entry 0 the row-label width, entry i + 1 the width of
// column i) and its count; null for a page outside the range.
int32_t* statistics_layout_widths(t_interface_layout& layout, int page, int32_t& count);
const int32_t* statistics_layout_widths(const t_interface_layout& layout, int page, int32_t& count);
// The page's caption once the catalogue texts are applied ("Utilized bars" for the stock).
const char* statistics_page_caption(int page);
// The title line of the page's block in the CSV report ("Utilized sheets" for the stock).
const char* statistics_report_title(int page);
// Whether the options choose the page's block for the report.
bool statistics_page_chosen(const t_statistics_print_options& options, int page);

// Columns (from the layout), column labels (from the catalogue, at the positions of the
// page's column table) and, for the Misc page, its seven labelled rows; no other rows.
void set_statistics_labels(t_statistics_table& table, int page, const t_interface_file& file);
// Appends the page's rows and writes their cells from the project: the linear summaries,
// the result bars, and on the Misc page the sums over the material totals (sizes added
// exactly) and the running time. Patterns follow the 1D display options of file.
void fill_statistics_rows(t_statistics_table& table, int page, const t_project& project,
                          const t_interface_file& file);
// The rows of the first two pages from a used-stock or cut-parts list.
void fill_utilized_stock_rows(t_statistics_table& table, const t_stock& stock,
                              const t_interface_file& file);
void fill_utilized_parts_rows(t_statistics_table& table, const t_parts& parts,
                              const t_interface_file& file);
// set_statistics_labels, fill_statistics_rows, then the widths of the attached layout.
void build_statistics_table(t_statistics_table& table, int page, const t_project& project,
                            const t_interface_file& file);
