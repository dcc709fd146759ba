/*
 * Reads and checks the texts typed into the parts and stock grids. Trailing white space is cut
 * before any check, and "Use it" is on for any text but empty or "0". Counts must be plain decimal
 * integers that fit 32 bits, sizes must parse as fractions no smaller than the minimum, and prices
 * must be finite and not negative. The per-column checks return 1 for empty text or for columns
 * they do not check, 0 for a refusal.
 */
#include "app/grid_cells.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/fraction.h"
#include "data/grid_columns.h"
#include "dialogs/number_text.h"

namespace {
// Lets a size equal to the minimum pass even when its parsed double lands just under it.
const double kSizeTolerance = 1e-6;

// The C library's white space below code 127; anything from 127 up is kept.
bool is_trailing_space(wxUniChar c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// long can be 64 bits wide, so this range check is what keeps values within 32-bit fields.
bool fits_int32(long value) { return value >= INT32_MIN && value <= INT32_MAX; }

int check_size(const char* text, double minimum) {
  t_fraction size;
  if (!size.from_text(text)) return 0;
  return size.to_double() >= minimum - kSizeTolerance;
}

int check_integer(const char* text, long minimum) {
  long value = 0;
  if (!is_integer_text(text, &value)) return 0;
  return value >= minimum && fits_int32(value);
}
}  // namespace

wxString trim_cell_text(const wxString& text) {
  size_t end = text.length();
  while (end > 0 && is_trailing_space(text[end - 1])) end--;
  return text.substr(0, end);
}

bool use_it_is_on(const wxString& text) {
  wxString trimmed = trim_cell_text(text);
  // Empty or blank text is off, "0" is off, and "1" or "2" is on.
  return !trimmed.empty() && trimmed != wxT("0");
}

wxString use_it_cell_text(const wxString& text) {
  return use_it_is_on(text) ? wxString(wxT("1")) : wxString();
}

bool read_count_text(const wxString& text, long minimum, int32_t& value) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  const char* typed = utf8.data() ? utf8.data() : "";
  if (!*typed) return false;
  char* end = nullptr;
  // errno is cleared so that ERANGE reports an overflow of this call only.
  errno = 0;
  long read = std::strtol(typed, &end, 10);
  if (*end != '\0' || errno == ERANGE) return false;
  char written[32];
  // Writing the number back and comparing refuses "+5", "05" and " 5", which strtol alone would
  // accept.
  std::snprintf(written, sizeof written, "%ld", read);
  if (std::strcmp(written, typed) != 0) return false;
  if (read < minimum || !fits_int32(read)) return false;
  value = static_cast<int32_t>(read);
  return true;
}

bool read_price_text(const wxString& text, double& value) {
  double read = 0;
  if (!text.ToDouble(&read)) return false;
  if (!std::isfinite(read) || read < 0) return false;
  value = read;
  return true;
}

int32_t count_from_text(const wxString& text) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  const char* typed = utf8.data() ? utf8.data() : "";
  // Unchecked, unlike read_count_text: text not starting with a number gives 0, and "12abc" gives
  // 12.
  long read = std::strtol(typed, nullptr, 10);
  if (read > INT32_MAX) return INT32_MAX;
  if (read < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(read);
}

int is_valid_parts_cell(const char* text, int column, const t_parts_columns& columns,
                        double minimum) {
  // Empty text and negative columns are accepted here.
  if (!text || !*text || column < 0) return 1;
  if (column == columns.Length || column == columns.Width) return check_size(text, minimum);
  // A quantity must be at least 1.
  if (column == columns.Quantity) return check_integer(text, 1);
  return 1;
}

int is_valid_stock_cell(const char* text, int column, const t_stock_columns& columns,
                        double minimum) {
  if (!text || !*text || column < 0) return 1;
  if (column == columns.Length || column == columns.Width) return check_size(text, minimum);
  if (column == columns.Quantity) return check_integer(text, 1);
  // A priority may be 0, unlike a quantity.
  if (column == columns.Priority) return check_integer(text, 0);
  if (column == columns.Price) {
    double price = 0;
    return is_number_text(text, &price) && std::isfinite(price) && price >= 0;
  }
  return 1;
}
