// Whole-text number tests: a text passes only when the C library's conversion reads it
// to its very end. The grids check typed quantities, prices and priorities with them,
// and the settings dialogs their numeric fields.
#pragma once

// strtol in base 10. The value read is stored through value (when not null) and the
// result is true exactly when the conversion stopped at the terminating zero: leading
// white space and a sign pass, trailing characters do not, the empty text passes as 0.
// A null text returns false and stores nothing.
bool is_integer_text(const char* text, long* value);
// strtod, in the numeric locale in force (exponents accepted); otherwise as above.
bool is_number_text(const char* text, double* value);
