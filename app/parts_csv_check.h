// The check a parts CSV passes before any of it is loaded: every line the reader would
// take must give the parts grid values it accepts, so that a damaged file is refused with
// its line and field named instead of loading zeros that show only at Start.
#pragma once
#include <wx/string.h>

#include <vector>

// True when every line of the file at path (fields separated by separator, in the linear
// layout of data/parts_files.h) reads whole: a length greater than 0 and a quantity of
// whole pieces on every line, a width of 0 or more and angles that are numbers where
// given, no line beyond the reader's line length, no zero byte and no quoted field that
// is never closed. The lines and fields are the reader's own (data/csv_line_reader.h):
// the lines it skips are not checked, and a field it reads as a value is never passed as
// another. Otherwise false, with where telling the line (counted from 1), the field by
// its column name in the current language and its text; for a quote never closed, the
// line the field starts on, its text on that line and that reason. A file that cannot be
// opened passes: the reader reports that itself.
bool check_parts_csv(const wxString& path, char separator, wxString& where);

// The fields of the lines the reader takes that it reads otherwise than the file spells
// them: a text quoted in part ("\"A\" frame", loaded as A frame), each as its line, its
// column name and the field as the file spells it ("row 3, Label: \"A\" frame"), in file
// order. The file loads as a spreadsheet reads it, but a save would write the shorter text.
std::vector<wxString> csv_fields_read_otherwise(const wxString& path, char separator);
