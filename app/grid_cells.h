// Rules for single cells of the parts and stock grids: trimming, the "Use it" rule, the
// whole-number and price tests of validation, and the looser checks that every typed
// edit passes before the grid stores it.
#pragma once
#include <cstdint>

#include <wx/string.h>

class t_parts_columns;
class t_stock_columns;

// The text without trailing white space (blank, tab, line feed, vertical tab, form feed,
// carriage return); leading white space stays.
wxString trim_cell_text(const wxString& text);

// "Use it" is off for a trimmed text that is empty or "0", on for any other text.
bool use_it_is_on(const wxString& text);
// What a "Use it" cell holds for a text by that rule: "1" when on, empty when off. The
// toolkit's check box ticks "1" alone: any other text would show an empty box on a row
// that a run takes as in use.
wxString use_it_cell_text(const wxString& text);

// A count as validation wants it: digits only, no sign, blank or leading zero (the text
// equals its own "%ld" form), at least minimum, and within the signed 32-bit range that
// the data model's quantities and priorities hold.
bool read_count_text(const wxString& text, long minimum, int32_t& value);
// A price as validation wants it: the whole text read by the toolkit's decimal
// conversion (numeric locale in force), finite and not below 0.
bool read_price_text(const wxString& text, double& value);
// atoi-like reading of a validated count: 0 when the text is not a number, held to the
// 32-bit range when it does not fit.
int32_t count_from_text(const wxString& text);

// Checks of a typed edit, given its text trimmed (UTF-8), the edited column, the grid's
// column table and the minimum length; non-zero when the grid may store the text.
// An empty text is always accepted. Sizes must read as a size of at least the minimum;
// quantities as whole numbers above 0, priorities 0 or more, both within 32 bits;
// prices as finite numbers of 0 or more. Other columns take any text.
int is_valid_parts_cell(const char* text, int column, const t_parts_columns& columns,
                        double minimum);
int is_valid_stock_cell(const char* text, int column, const t_stock_columns& columns,
                        double minimum);
