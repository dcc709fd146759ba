/*
 * Removes sheet and free-shape rows from a parts or stock list and counts them by kind, then
 * builds the English box text from those counts. One template serves both list types through their
 * count, items and remove_at.
 */
#include "app/non_linear_rows.h"

#include "data/parts.h"
#include "data/stock.h"

namespace {
template <class t_list_of_rows>
t_rows_left_out take_out(t_list_of_rows& rows) {
  t_rows_left_out left_out;
  // Walks from the last row down, so remove_at only shifts rows already visited; a forward walk
  // would skip the row after each removal.
  for (int i = rows.count - 1; i >= 0; i--) {
    if (rows.items[i].is_linear()) continue;
    // A rectangular non-linear row counts as a sheet, any other as a free shape.
    if (rows.items[i].is_rectangular())
      left_out.sheets++;
    else
      left_out.free_shapes++;
    rows.remove_at(i);
  }
  return left_out;
}

void add_count(wxString& text, int count, const wxString& one, const wxString& many) {
  // A zero count adds nothing, so the text names only the kinds that occur.
  if (count <= 0) return;
  if (!text.empty()) text += wxT(", ");
  // The singular word is used only for exactly 1: parts with 1 sheet and stock with 2 sheets give
  // "1 sheet part, 2 sheet stock items".
  text += wxString::Format(wxT("%d "), count) + (count == 1 ? one : many);
}
}  // namespace

t_rows_left_out take_out_non_linear_rows(t_parts& parts) { return take_out(parts); }

t_rows_left_out take_out_non_linear_rows(t_stock& stock) { return take_out(stock); }

wxString rows_left_out_counts(const t_rows_left_out& parts, const t_rows_left_out& stock) {
  wxString counts;
  add_count(counts, parts.sheets, wxT("sheet part"), wxT("sheet parts"));
  add_count(counts, parts.free_shapes, wxT("free-shape part"), wxT("free-shape parts"));
  add_count(counts, stock.sheets, wxT("sheet stock item"), wxT("sheet stock items"));
  add_count(counts, stock.free_shapes, wxT("free-shape stock item"), wxT("free-shape stock items"));
  return counts;
}

wxString not_shown_not_planned_not_kept() {
  return wxT(
      "They are not in the grids and Start does not plan them; saving from this window "
      "will not keep them.");
}

wxString file_stays_as_it_was() { return wxT("The file stays as it was: Save asks for a name."); }

wxString rows_left_out_message(const t_rows_left_out& parts, const t_rows_left_out& stock) {
  return wxT("This file holds rows that this window does not show: ") +
         rows_left_out_counts(parts, stock) + wxT(".\n") + not_shown_not_planned_not_kept();
}
