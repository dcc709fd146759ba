// Columns as wide as their header and their widest cell, measured with the grid's own
// fonts, so that no header loses letters and no size is cut, in any language. Columns
// are only ever widened: a width the user gave a column stays when it is enough.
#pragma once

class wxGrid;

// Every shown column of the grid, and the header row as high as its tallest text. The
// cells of wrapped_column (one whose renderer breaks its text over lines, or -1) do not
// widen it; only its header does.
void fit_columns_to_texts(wxGrid& grid, int wrapped_column = -1);

// After one cell was edited: its column widened when the cell's text does not fit. Only
// that text is measured and the grid is left alone when it fits, so an edit costs next
// to nothing and the cell editor the user moves on to is not disturbed.
void widen_column_to_cell(wxGrid& grid, int row, int column);

// The width the grid needs to show every column whole: row labels, columns, a vertical
// scroll bar and the grid's border.
int width_showing_every_column(const wxGrid& grid);
