// The parts files outside a project. The line reader their CSV importers share with the
// stock's lives in data/csv_line_reader.h.
//
// Parts document: root `data`, its child `parts`, one `row` per part written by one of
// the row writers of t_part (XML, "C" numeric locale, tab indentation).
//
// Parts CSV: one line per part, every field followed by the separator, no header, a text
// in double quotes only when it holds the separator, a quote or a line break (a quote
// inside doubled), numbers in the numeric locale in force. Two field orders:
// - the linear layout that this program writes (t_parts::export_linear_csv) and loads
//   back (t_parts::import_linear_csv): length; quantity; width; material; label;
//   angle_1; angle_2; customer;
// - the sheet layout of t_parts::import_csv: length; width; quantity; material;
//   allow_rotation; label; four band names; four grinding thicknesses; customer.
// The file functions themselves are members of t_parts (data/parts.h).
#pragma once
#include "data/csv_line_reader.h"
