// Grid tables of texts for the tests that run without a window: build one from rows of
// texts and read its rows back as "|"-joined lines.
#pragma once
#include <wx/grid.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<wxGridStringTable> make_table(
    int columns, std::initializer_list<std::vector<const char*>> rows) {
  auto table = std::make_unique<wxGridStringTable>(static_cast<int>(rows.size()), columns);
  int row = 0;
  for (const std::vector<const char*>& texts : rows) {
    for (int column = 0; column < static_cast<int>(texts.size()) && column < columns; column++)
      table->SetValue(row, column, wxString::FromUTF8(texts[column]));
    row++;
  }
  return table;
}

// The row's cells joined by "|": {"12 3/8", "1", "", "", "1"} reads "12 3/8|1|||1".
inline std::string row_text(wxGridTableBase& table, int row) {
  std::string text;
  for (int column = 0; column < table.GetNumberCols(); column++) {
    if (column > 0) text += "|";
    text += table.GetValue(row, column).utf8_str().data();
  }
  return text;
}
