/*
 * Builds the statistics CSV in memory as one std::string, block by block in page order, and then
 * passes the bytes to an atomic save. Each block comes from a t_statistics_table as the dialog
 * displays it. Hidden columns are skipped in both the header and the rows, so labels stay above
 * their cells. Only cell texts are quoted; titles and labels are written as they are, with
 * trailing white space trimmed.
 */
#include "dialogs/statistics_csv_report.h"

#include "core/atomic_file.h"
#include "core/text.h"
#include "data/interface_settings.h"

namespace {
const char kByteOrderMark[] = "\xEF\xBB\xBF";

bool is_trailing_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string without_trailing_space(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && is_trailing_space(text[end - 1])) --end;
  return text.substr(0, end);
}

void append_field(std::string& out, const std::string& text) {
  out += text;
  out += ';';
}

void append_cell(std::string& out, const std::string& text, char separator) {
  // Trailing white space is trimmed before quoting, so a quoted cell carries no trailing blanks
  // inside its quotes.
  t_string cell(without_trailing_space(text).c_str());
  cell.quote_for_csv(separator);
  append_field(out, cell.c_str());
}

// A column with no entry in column_widths counts as hidden, so a width list shorter than the
// labels drops the last columns.
bool is_visible(const t_statistics_table& table, int column) {
  return column < static_cast<int>(table.column_widths.size()) && table.column_widths[column] > 0;
}

void append_block(std::string& out, const t_statistics_table& table, const char* title,
                  bool with_title, char separator) {
  if (with_title) {
    append_field(out, title);
    out += '\n';
  }
  // The header opens with "#;" where each row has its row label, so every column label sits above
  // its own cells.
  out += "#;";
  for (int c = 0; c < table.column_count(); ++c)
    if (is_visible(table, c)) append_field(out, without_trailing_space(table.column_labels[c]));
  out += '\n';
  for (int r = 0; r < table.row_count(); ++r) {
    append_field(out, without_trailing_space(table.row_labels[r]));
    for (int c = 0; c < table.column_count(); ++c)
      if (is_visible(table, c)) append_cell(out, table.cell(r, c), separator);
    out += '\n';
  }
  out += '\n';
}
}  // namespace

std::string statistics_csv_text(const t_statistics_table tables[k_statistics_page_count],
                                const t_statistics_print_options& options, char separator) {
  std::string out = kByteOrderMark;
  for (int page = 0; page < k_statistics_page_count; ++page)
    if (statistics_page_chosen(options, page))
      append_block(out, tables[page], statistics_report_title(page), options.title, separator);
  return out;
}

bool save_statistics_tables_csv(const char* path,
                                const t_statistics_table tables[k_statistics_page_count],
                                const t_statistics_print_options& options, char separator) {
  const std::string text = statistics_csv_text(tables, options, separator);
  return save_bytes_atomically(path, text.data(), text.size());
}
