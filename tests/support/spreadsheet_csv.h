// A CSV file as a spreadsheet reads it: Python's csv module, not the program's own reader,
// parses it, so a file that only the program's reader takes back shows as wrong here.
#pragma once
#include <string>
#include <vector>

using t_csv_rows = std::vector<std::vector<std::string>>;

// The records of the UTF-8 file at path, fields split at separator and unquoted; false
// when the reader could not run or refused the file (a stray quote, say).
bool read_as_spreadsheet(const std::string& path, t_csv_rows& rows, char separator = ';');
