#include "app/values_left_out.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/non_linear_rows.h"
#include "core/blank_text.h"
#include "data/csv_line_reader.h"
#include "data/parts.h"
#include "data/parts_files.h"
#include "data/stock.h"

namespace {
const char kAngles[] = "end angles other than 90";
const char kCustomers[] = "customers";
const char kExtraCsvFields[] = "fields after the customer";

// Angles are read as written; one written with six decimals is the same angle.
bool differs(double value, double from) { return std::fabs(value - from) > 1e-6; }

// A field the grid does not show, by the name its rows carry it under in a document, and
// whether a row holds something else there than a row saved from the grid reads back as.
template <class t_row>
struct t_field_check {
  const char* name;
  bool (*held)(const t_row& row, const t_row& kept);
};

// Every field of a part but the ones the parts grid shows (length, quantity, material,
// label, use it) and the sizes that make a row a sheet or a free shape.
const t_field_check<t_part> kPartChecks[] = {
    {kAngles,
     [](const t_part& p, const t_part& f) {
       return differs(p.angle_1, f.angle_1) || differs(p.angle_2, f.angle_2);
     }},
    {kCustomers, [](const t_part& p, const t_part& f) { return !(p.customer == f.customer); }},
    {"color", [](const t_part& p, const t_part& f) { return p.color != f.color; }},
    {"id", [](const t_part& p, const t_part& f) { return p.id != f.id; }},
    {"grain", [](const t_part& p, const t_part& f) { return p.grain != f.grain; }},
    {"allow_rotation",
     [](const t_part& p, const t_part& f) { return p.allow_rotation != f.allow_rotation; }},
    {"edge_band", [](const t_part& p, const t_part& f) { return p.edge_band != f.edge_band; }},
    {"grinding", [](const t_part& p, const t_part& f) { return p.grinding != f.grinding; }},
    {"rotation_step",
     [](const t_part& p, const t_part& f) { return differs(p.rotation_step, f.rotation_step); }},
    {"rotation_table",
     [](const t_part& p, const t_part& f) { return p.rotation_count != f.rotation_count; }},
    {"allow_mirror",
     [](const t_part& p, const t_part& f) { return p.allow_mirror != f.allow_mirror; }},
    {"utilized_in_optimization",
     [](const t_part& p, const t_part& f) {
       return p.utilized_in_optimization != f.utilized_in_optimization;
     }},
};

// Every field of a stock item but the ones the stock grid shows (length, quantity,
// material, label, price, priority, use it) and the sizes of sheets and free shapes.
const t_field_check<t_stock_item> kStockChecks[] = {
    {"id", [](const t_stock_item& s, const t_stock_item& f) { return s.id != f.id; }},
    {"grain", [](const t_stock_item& s, const t_stock_item& f) { return s.grain != f.grain; }},
    {"trim", [](const t_stock_item& s, const t_stock_item& f) { return s.trim != f.trim; }},
};

template <class t_list, class t_row, size_t n>
t_values_left_out find_in(const t_list& rows, const t_row& kept,
                          const t_field_check<t_row> (&checks)[n]) {
  t_values_left_out found;
  for (int i = 0; i < rows.count; i++) {
    if (!rows.items[i].is_linear()) continue;
    for (const t_field_check<t_row>& check : checks)
      if (check.held(rows.items[i], kept)) found.count(check.name);
  }
  return found;
}

void add_counts(wxString& text, const t_values_left_out& values, const wxString& one,
                const wxString& many) {
  for (const t_values_left_out::t_count& c : values.counts) {
    if (!text.empty()) text += wxT(", ");
    text += wxString::FromUTF8(c.what.c_str()) + wxString::Format(wxT(" on %d "), c.rows) +
            (c.rows == 1 ? one : many);
  }
}

// The content after every count: it belongs to the file, not to its rows.
void add_content(wxString& text, const std::vector<std::string>& notes) {
  for (const std::string& content : notes) {
    if (!text.empty()) text += wxT(", ");
    text += wxString::FromUTF8(content.c_str());
  }
}
}  // namespace

void t_values_left_out::count(const std::string& what) {
  auto it =
      std::find_if(counts.begin(), counts.end(), [&](const t_count& c) { return c.what == what; });
  if (it == counts.end())
    counts.push_back({what, 1});
  else
    it->rows++;
}

t_values_left_out find_values_left_out(const t_parts& parts, const t_part& kept) {
  return find_in(parts, kept, kPartChecks);
}

t_values_left_out find_values_left_out(const t_stock& stock, const t_stock_item& kept) {
  return find_in(stock, kept, kStockChecks);
}

void count_extra_csv_fields(const wxString& path, char separator, t_values_left_out& values) {
  const size_t read_fields = std::size(k_linear_part_columns);
  t_csv_line_reader reader(path.fn_str().data(), separator);
  if (!reader.is_open()) return;
  std::vector<std::string> fields;
  while (reader.next_record(fields)) {
    for (size_t i = read_fields; i < fields.size(); i++) {
      if (is_blank_text(fields[i])) continue;
      values.count(kExtraCsvFields);
      break;
    }
  }
}

wxString left_out_message(const t_rows_left_out& parts_rows, const t_rows_left_out& stock_rows,
                          const t_values_left_out& parts_values,
                          const t_values_left_out& stock_values) {
  const bool rows = parts_rows.total() + stock_rows.total() > 0;
  const bool not_shown = parts_values.not_shown() || stock_values.not_shown();
  wxString text;
  if (not_shown) {
    wxString values;
    add_counts(values, parts_values, wxT("part"), wxT("parts"));
    add_counts(values, stock_values, wxT("stock item"), wxT("stock items"));
    add_content(values, parts_values.content);
    add_content(values, stock_values.content);
    if (rows)
      text = wxT("This file holds rows that this window does not show: ") +
             rows_left_out_counts(parts_rows, stock_rows) + wxT(".\nIt also holds");
    else
      text = wxT("This file holds");
    text += wxT(" values that this window does not show: ") + values + wxT(".\n") +
            not_shown_not_planned_not_kept();
  } else if (rows) {
    text = rows_left_out_message(parts_rows, stock_rows);
  }
  wxString shown;
  add_content(shown, parts_values.shown_otherwise);
  add_content(shown, stock_values.shown_otherwise);
  if (!shown.empty()) {
    if (!text.empty()) text += wxT("\n");
    text += wxT("This file holds texts that this window shows otherwise than the file spells "
                "them: ") +
            shown + wxT(".\nThey are in the grids as shown.");
  }
  if (text.empty()) return text;
  return text + wxT("\n") + file_stays_as_it_was();
}
