#include "dialogs/printout_grid.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/grid.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>

namespace {
// A copy of the font whose pixel width and height are multiplied by factor and rounded;
// a height that rounds to 0 takes the factor truncated.
wxFont scaled_font(const wxFont& font, double factor) {
  if (!font.IsOk()) return font;
  wxFont scaled(font);
  const wxSize pixels = font.GetPixelSize();
  int height = static_cast<int>(std::lround(pixels.y * factor));
  if (height == 0) height = static_cast<int>(factor);
  if (height <= 0) return scaled;  // nothing sensible to set; the font stays as it is
  scaled.SetPixelSize(wxSize(static_cast<int>(std::lround(pixels.x * factor)), height));
  return scaled;
}
}  // namespace

t_printout_grid::t_printout_grid(wxGrid* printed_grid, const wxString& title)
    : wxPrintout(title), grid(printed_grid), last_row(-1), page_count(0) {
  if (!grid) return;
  for (int row = grid->GetNumberRows() - 1; row >= 0; row--) {
    if (!is_grid_row_empty(grid, row)) {
      last_row = row;
      break;
    }
  }
}

t_printout_grid::~t_printout_grid() {}

bool t_printout_grid::OnBeginDocument(int start_page, int end_page) {
  return wxPrintout::OnBeginDocument(start_page, end_page);
}

bool t_printout_grid::HasPage(int page) { return page >= 1 && page <= page_count; }

bool t_printout_grid::prepare_frame(t_page_frame* frame) {
  wxDC* dc = GetDC();
  if (!dc || !grid) return false;
  dc->SetFont(grid->GetFont());
  int width = 0;
  int height = 0;
  dc->GetSize(&width, &height);
  if (width <= 0 || height <= 0) return false;
  int screen_x = 0;
  int screen_y = 0;
  GetPPIScreen(&screen_x, &screen_y);
  const int device_y = dc->GetPPI().y;
  // Until the print framework has measured the screen the resolutions may be unknown;
  // drawing one device pixel per screen pixel is then the only sensible choice.
  frame->scale = (screen_y > 0 && device_y > 0) ? static_cast<double>(device_y) / screen_y : 1.0;
  frame->margin = height / 100.0;
  frame->start = static_cast<int>(grid->GetColLabelSize() * frame->scale);
  frame->limit = height - 2 * frame->margin;
  return true;
}

int t_printout_grid::scaled_row_height(int row, double scale) const {
  return static_cast<int>(grid->GetRowSize(row) * scale);
}

void t_printout_grid::stand_in_frame(t_page_frame* frame) {
  int screen_x = 0;
  int screen_y = 0;
  GetPPIScreen(&screen_x, &screen_y);
  if (screen_y <= 0) screen_y = wxGetDisplayPPI().y;
  if (screen_y <= 0) screen_y = 96;
  int width_mm = 0;
  int height_mm = 0;
  GetPageSizeMM(&width_mm, &height_mm);
  if (height_mm <= 0) height_mm = k_stand_in_page_height_mm;
  // Rows and page are both in screen pixels; at the printer both grow by the same factor,
  // so the count differs from the printed one only by rounding.
  const double height = height_mm / 25.4 * screen_y;
  frame->scale = 1.0;
  frame->margin = height / 100.0;
  frame->start = grid->GetColLabelSize();
  frame->limit = height - 2 * frame->margin;
}

int t_printout_grid::count_pages(const t_page_frame& frame, int last) const {
  int breaks = 0;
  int y = frame.start;
  for (int row = 0; row <= last; row++) {
    const int height = scaled_row_height(row, frame.scale);
    if (y != frame.start && y + height > frame.limit) {
      breaks++;
      y = frame.start;
    }
    y += height;
  }
  return breaks + 1;
}

int t_printout_grid::last_printed_row() const {
  if (!grid) return -1;
  return std::min(last_row, grid->GetNumberRows() - 1);
}

void t_printout_grid::GetPageInfo(int* min_page, int* max_page, int* first_selected,
                                  int* last_selected) {
  // The print dialog offers what is set here before any context exists; a number left
  // unset would reach it as whatever the caller's variable held.
  page_count = 0;
  const int last = last_printed_row();
  if (last >= 0) {
    t_page_frame frame;
    if (!prepare_frame(&frame)) stand_in_frame(&frame);
    page_count = count_pages(frame, last);
  }
  *min_page = 1;
  *max_page = std::max(page_count, 1);
  *first_selected = 1;
  *last_selected = *max_page;
}

bool t_printout_grid::OnPrintPage(int page) {
  if (page_count == 0 || page < 1 || page > page_count) return false;
  const int last = last_printed_row();
  if (last < 0) return false;
  t_page_frame frame;
  if (!prepare_frame(&frame)) return false;

  // The same walk as the page count, stopping at the page's first row.
  int first_row = 0;
  int breaks = 0;
  int y = frame.start;
  for (int row = 0; row <= last && breaks < page - 1; row++) {
    const int height = scaled_row_height(row, frame.scale);
    if (y != frame.start && y + height > frame.limit) {
      breaks++;
      y = frame.start;
      if (breaks == page - 1) {
        first_row = row;
        break;
      }
    }
    y += height;
  }
  if (breaks < page - 1) return false;  // the grid changed since the page count

  int last_drawn = first_row;
  y = frame.start;
  for (int row = first_row; row <= last; row++) {
    const int height = scaled_row_height(row, frame.scale);
    if (y != frame.start && y + height > frame.limit) break;
    y += height;
    last_drawn = row;
  }
  draw_page(grid, GetDC(), y, first_row, last_drawn, frame.scale, frame.margin);
  return true;
}

void t_printout_grid::draw_page(wxGrid* printed_grid, wxDC* dc, int bottom, int first_row,
                                int last_drawn, double scale, double margin) {
  if (!printed_grid || !dc) return;
  int width = 0;
  int height = 0;
  dc->GetSize(&width, &height);
  const int columns = printed_grid->GetNumberCols();

  double total_width = printed_grid->GetRowLabelSize();
  for (int col = 0; col < columns; col++) total_width += printed_grid->GetColSize(col);
  const int scaled_width = static_cast<int>(total_width * scale);
  const double usable_width = width - 2 * margin;
  const double usable_height = height - 2 * margin;
  const double fx =
      (usable_width > 0 && scaled_width > usable_width) ? scaled_width / usable_width : 1.0;
  const double fy = (usable_height > 0 && bottom > usable_height) ? bottom / usable_height : 1.0;
  const double t = scale / std::max(fx, fy);

  const wxFont label_font = scaled_font(dc->GetFont(), t);
  const wxColour label_colour = printed_grid->GetLabelTextColour();
  const int left = static_cast<int>(margin);
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc->SetFont(label_font);
  dc->SetTextForeground(label_colour);

  const int cells_left = static_cast<int>(printed_grid->GetRowLabelSize() * t + margin);
  int x = cells_left;
  const int label_top = static_cast<int>(margin);
  for (int col = 0; col < columns; col++) {
    const int col_width = printed_grid->GetColSize(col);
    if (col_width <= 0) continue;
    dc->DrawText(printed_grid->GetColLabelValue(col), x, label_top);
    x = static_cast<int>(x + col_width * t);
  }

  if (first_row > last_drawn) return;
  double y = static_cast<int>(printed_grid->GetColLabelSize() * t + margin);
  const int row_left = static_cast<int>(printed_grid->GetRowLabelSize() * t + left);
  for (int row = first_row; row <= last_drawn; row++) {
    const int row_height = printed_grid->GetRowSize(row);
    const int yi = static_cast<int>(y);
    // A hidden row would otherwise print its label over the next one.
    if (row_height > 0) {
      // The renderers leave their own font and colour on the context.
      dc->SetFont(label_font);
      dc->SetTextForeground(label_colour);
      dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
      dc->DrawText(printed_grid->GetRowLabelValue(row), left, yi);
      x = row_left;
      for (int col = 0; col < columns; col++) {
        const int col_width = printed_grid->GetColSize(col);
        if (col_width <= 0) continue;
        const wxRect rect(x, yi, static_cast<int>(col_width * t), static_cast<int>(row_height * t));
        // The cell is drawn with an attribute of its own, built from the cell's looks, so
        // the grid itself is never touched. It does not overflow into neighbouring cells:
        // the renderer would measure and redraw those at their screen positions.
        int horizontal = wxALIGN_LEFT;
        int vertical = wxALIGN_CENTRE;
        printed_grid->GetCellAlignment(row, col, &horizontal, &vertical);
        auto* attr = new wxGridCellAttr(printed_grid->GetCellTextColour(row, col),
                                        printed_grid->GetCellBackgroundColour(row, col),
                                        scaled_font(printed_grid->GetCellFont(row, col), t),
                                        horizontal, vertical);
        attr->SetOverflow(false);
        wxGridCellRenderer* renderer = printed_grid->GetCellRenderer(row, col);
        if (renderer) {
          renderer->Draw(*printed_grid, *attr, *dc, rect, row, col, false);
          renderer->DecRef();
        }
        attr->DecRef();
        x = static_cast<int>(x + col_width * t);
      }
    }
    y = yi + row_height * t;
  }
}

bool is_grid_row_empty(wxGrid* grid, int row) {
  if (!grid || !grid->GetTable()) return true;
  const int columns = grid->GetNumberCols();
  for (int col = 0; col < columns; col++) {
    wxGridCellRenderer* renderer = grid->GetCellRenderer(row, col);
    const bool check_box = dynamic_cast<wxGridCellBoolRenderer*>(renderer) != nullptr;
    if (renderer) renderer->DecRef();
    if (check_box) continue;
    wxString text = grid->GetCellValue(row, col);
    text.Trim(true);
    if (!text.empty()) return false;
  }
  return true;
}

void log_print_failure(wxPrinterError error) {
  if (error != wxPRINTER_ERROR) return;
  wxLogError("There was a problem printing. Perhaps your current printer is not set correctly?");
}
