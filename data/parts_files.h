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
//   back (t_parts::import_linear_csv), whose columns k_linear_part_columns lists;
// - the sheet layout of t_parts::import_csv: length; width; quantity; material;
//   allow_rotation; label; four band names; four grinding thicknesses; customer.
// The file functions themselves are members of t_parts (data/parts.h).
#pragma once
#include "data/csv_columns.h"
#include "data/csv_line_reader.h"
#include "data/parts.h"

// The linear layout, in file order; a check of a file before it is loaded finds each
// field's position here.
inline constexpr t_csv_column<t_part> k_linear_part_columns[] = {
    csv_column<t_part, &t_part::length>(),  csv_column<t_part, &t_part::quantity>(),
    csv_column<t_part, &t_part::width>(),   csv_column<t_part, &t_part::material>(),
    csv_column<t_part, &t_part::label>(),   csv_column<t_part, &t_part::angle_1>(),
    csv_column<t_part, &t_part::angle_2>(), csv_column<t_part, &t_part::customer>(),
};
