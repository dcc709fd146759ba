// Texts the window shows otherwise than the file spells them: bytes read as U+FFFD, UTF-8
// letters of a file read as the Windows code page (core/text_encoding.h), and quotes the
// CSV reader drops from a text that goes on after them. The rows are in the grid as shown,
// but a save from it would write the shown texts over the ones the file held, so such a
// file is named in the box shown at loading and does not become the current file.
#pragma once
#include <string>
#include <vector>

#include <wx/string.h>

struct t_text_decoding;
struct t_values_left_out;

// How a file is read: the parts CSV reader or the XML document loader.
enum class t_file_reading { csv_text, xml_document };

// Adds to values what the file at path, read the way given, shows otherwise than its
// bytes spell it; leaves values as they are otherwise.
void note_texts_shown_otherwise(const wxString& path, t_file_reading reading,
                                t_values_left_out& values);
// The same, for a reading that told its decoding itself.
void note_texts_shown_otherwise(const t_text_decoding& decoding, t_values_left_out& values);
// Adds to values the fields of a CSV that the reader read without the quotes around their
// first part, each as "row 3, Label: "A" frame" (app/parts_csv_check.h).
void note_quotes_dropped(const std::vector<wxString>& fields, t_values_left_out& values);
