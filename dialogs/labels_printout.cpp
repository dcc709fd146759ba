/*
 * Counts the labels that parts give, lays out one page of them as text lines inside the paper
 * margins, and prints those lines through a wxPrintout. The printout fixes its page count when it
 * is made, from the label count and the rows times columns of its settings copy. For each page,
 * OnPrintPage scales the label font from screen to printer resolution, measures one line's height
 * and draws the lines that layout_label_page returns. layout_label_page finds the part that holds
 * the page's first label, then fills the page's cells left to right and top to bottom, one label
 * per piece.
 */
#include "dialogs/labels_printout.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "data/interface_file.h"
#include "dialogs/toolkit_font.h"

namespace {
// A quantity of 0 or below gives no labels, so such parts are stepped over both in counting and in
// layout.
int labels_of(const t_part& part) { return part.quantity > 0 ? part.quantity : 0; }

// Rows or columns below 1 count as 1, so the per-page count and the cell size division never use
// zero.
int at_least_one(int32_t count) { return count < 1 ? 1 : count; }

// Labels on a full page.
int64_t labels_per_page(const t_label_print_settings& settings) {
  // Widened before multiplying, so two large int32 counts cannot overflow.
  return static_cast<int64_t>(at_least_one(settings.num_rows)) * at_least_one(settings.num_cols);
}

// percent of size, truncated toward zero; values no page can hold are held to the int range.
int share_of(double percent, int size) {
  // For example, 5 percent of a 2000-unit page gives 100.
  const double value = percent * size / 100.0;
  if (!std::isfinite(value)) return 0;
  // Casting a double outside the int range to int is undefined, so such values are held at the
  // bounds first.
  if (value >= INT_MAX) return INT_MAX;
  if (value <= -INT_MAX) return -INT_MAX;
  return static_cast<int>(value);
}

// Narrows the 64-bit positions computed in layout to int, holding overflowing values at the
// bounds.
int clamped(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < -INT_MAX) return -INT_MAX;
  return static_cast<int>(value);
}

wxString size_text(const t_fraction& size) {
  char text[k_fraction_text_size];
  size.write_text(text, sizeof(text));
  return wxString(text);
}
}  // namespace

// Sums in 64 bits and stops at INT_MAX, so a large total still fits the int result.
int count_adhesive_labels(const t_parts& parts) {
  int64_t count = 0;
  for (int i = 0; i < parts.count; i++) {
    count += labels_of(parts.items[i]);
    if (count >= INT_MAX) return INT_MAX;
  }
  return static_cast<int>(count);
}

std::vector<t_label_line> layout_label_page(const t_parts& parts,
                                            const t_label_print_settings& settings, int page,
                                            int width, int height, int line_height,
                                            const wxString& date) {
  std::vector<t_label_line> lines;
  const int label_count = count_adhesive_labels(parts);
  const int64_t per_page = labels_per_page(settings);
  // Pages are numbered from 1; a page below 1 gives no lines.
  if (page < 1) return lines;
  // With 3 rows and 4 columns, 12 labels fit a page; for page 2 first is 12, and with 20 labels
  // last is min(24, 20) = 20, so 8 labels are drawn.
  const int64_t first = (static_cast<int64_t>(page) - 1) * per_page;
  // A page past the last label is empty.
  if (first >= label_count) return lines;
  const int64_t last = std::min<int64_t>(first + per_page, label_count);  // one past

  const int cols = at_least_one(settings.num_cols);
  const int rows = at_least_one(settings.num_rows);
  const int top = share_of(settings.paper_top_margin_percent, height);
  const int left = share_of(settings.paper_left_margin_percent, width);
  const int bottom = share_of(settings.paper_bottom_margin_percent, height);
  const int right = share_of(settings.paper_right_margin_percent, width);
  // The label margin is a share of the page width and offsets each label both across and down
  // inside its cell.
  const int margin = share_of(settings.label_margin_percent, width);
  // With width 2000, left and right margins 100 each and 4 columns, each cell is (2000 - 200) / 4
  // = 450 units wide.
  const int64_t cell_width = (static_cast<int64_t>(width) - left - right) / cols;
  const int64_t cell_height = (static_cast<int64_t>(height) - top - bottom) / rows;

  // The part that holds label `first`, and how many of its labels came before.
  int part = 0;
  int64_t before = 0;
  // With quantities 5, 3 and 10 and first = 12, parts 0 and 1 are stepped over (before becomes 8),
  // and part 2 holds the label, with 4 of its labels already used.
  while (part < parts.count && before + labels_of(parts.items[part]) <= first) {
    before += labels_of(parts.items[part]);
    part++;
  }
  int64_t used_of_part = first - before;

  for (int64_t k = 0; k < last - first && part < parts.count; k++) {
    // Moves on once the current part's labels are used up, also stepping over parts that give
    // none.
    while (part < parts.count && used_of_part >= labels_of(parts.items[part])) {
      part++;
      used_of_part = 0;
    }
    if (part >= parts.count) break;
    const t_part& item = parts.items[part];
    used_of_part++;

    // Label k sits in column k % cols and row k / cols; with 4 columns, k = 5 is column 1 of row
    // 1.
    const int64_t x = static_cast<int64_t>(left) + margin + (k % cols) * cell_width;
    int64_t y = static_cast<int64_t>(top) + margin + (k / cols) * cell_height;
    // Each call moves y down one line even when no line is added, so an empty text leaves a blank
    // line and the label's later lines keep their places.
    auto add = [&lines, x, &y, line_height](const wxString& text, bool drawn) {
      if (drawn && !text.empty()) lines.push_back({clamped(x), clamped(y), text});
      y += line_height;
    };
    // The size line always comes first; the optional lines follow in a fixed order.
    add(size_text(item.length), true);
    if (settings.show_label) add(wxString::FromUTF8(item.label.c_str()), true);
    if (settings.show_material) add(wxString::FromUTF8(item.material.c_str()), true);
    if (settings.show_date) add(date, true);
    if (settings.show_custom_text1) add(wxString::FromUTF8(settings.text1.c_str()), true);
  }
  return lines;
}

t_printout_adhesive_labels::t_printout_adhesive_labels(const t_parts& printed_parts,
                                                       t_interface_file* file,
                                                       const wxString& title,
                                                       int screen_resolution_x)
    : wxPrintout(title),
      interface_file(file),
      parts(printed_parts),
      page_count(0),
      label_count(count_adhesive_labels(printed_parts)),
      screen_ppi_x(screen_resolution_x) {
  // Without a file the settings keep their default-constructed values.
  if (interface_file) settings = interface_file->demand_labels;
  const int64_t per_page = labels_per_page(settings);
  // Rounds up: 20 labels at 12 per page give 2 pages; no labels give 0 pages.
  page_count = static_cast<int>((label_count + per_page - 1) / per_page);
}

t_printout_adhesive_labels::~t_printout_adhesive_labels() {}

bool t_printout_adhesive_labels::OnBeginDocument(int start_page, int end_page) {
  return wxPrintout::OnBeginDocument(start_page, end_page);
}

bool t_printout_adhesive_labels::HasPage(int page) { return page >= 1 && page <= page_count; }

// The whole document is offered and selected.
void t_printout_adhesive_labels::GetPageInfo(int* min_page, int* max_page, int* first_selected,
                                             int* last_selected) {
  *min_page = 1;
  *max_page = page_count;
  *first_selected = 1;
  *last_selected = page_count;
}

bool t_printout_adhesive_labels::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc) return false;
  int width = 0;
  int height = 0;
  dc->GetSize(&width, &height);

  // Point sizes are chosen on screen; the printer draws them at its own resolution.
  const double factor = screen_ppi_x > 0 && dc->GetPPI().x > 0
                            ? static_cast<double>(dc->GetPPI().x) / screen_ppi_x
                            : 1.0;
  // factor is the printer's horizontal resolution over the screen's; for example, 600 over 96
  // gives 6.25.
  wxFont font = *wxNORMAL_FONT;
  apply_font_scaled(font, settings.font, factor);
  // If the scaled font is not usable, the default font is scaled by the same factor instead, to at
  // least 1 point.
  if (!font.IsOk()) {
    font = *wxNORMAL_FONT;
    font.SetPointSize(std::max(1, static_cast<int>(font.GetPointSize() * factor)));
  }
  dc->SetFont(font);

  // Every line is as high as a label's size text; the extent's height is the font's
  // line height, the same for every size.
  const int line_height = dc->GetTextExtent(wxT("0123456789")).y;
  // Read once per page, so every label on the page carries the same date.
  const wxString date = format_date(wxDateTime::Now());
  for (const t_label_line& line :
       layout_label_page(parts, settings, page, width, height, line_height, date)) {
    dc->DrawText(line.text, line.x, line.y);
  }
  return true;
}

// "%x" is the locale's date form, so the text follows the user's locale.
wxString t_printout_adhesive_labels::format_date(const wxDateTime& date) {
  return date.Format("%x", wxDateTime::Local);
}
