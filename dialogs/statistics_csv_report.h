// The statistics CSV report: the chosen statistics tables, as displayed, in one UTF-8 file
// with a byte-order mark. Each chosen table is a block: an optional title line, a header
// line "#;" plus the visible column labels, one line per row (row label, then the visible
// cells) and an empty line. Every field is followed by ';', whatever the numeric locale.
#pragma once
#include <string>

#include "dialogs/statistics_pages.h"

class t_statistics_print_options;

// The whole file. separator steers only the quoting of cell texts (a cell holding it, a
// double quote, a line feed or a carriage return is enclosed in double quotes); the
// character written after every field is always ';'. With nothing chosen the text is the
// byte-order mark alone.
std::string statistics_csv_text(const t_statistics_table tables[k_statistics_page_count],
                                const t_statistics_print_options& options, char separator);

// Writes statistics_csv_text to path atomically: false when the file cannot be created or
// fully written, and then any file that was there stays as it was and nothing is left
// under the name.
bool save_statistics_tables_csv(const char* path,
                                const t_statistics_table tables[k_statistics_page_count],
                                const t_statistics_print_options& options, char separator);
