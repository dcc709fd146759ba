// Conversion between the texts of the parts and stock grids and the project's lists.
// Filled rows (rows whose trimmed length is not empty), taken from the top, become the
// list's entries in order, and each entry's row_index is the ordinal of its filled row,
// which is how results find their way back to the rows. The functions work on the
// grid's table of texts, so they run without a window.
#pragma once

class wxGridTableBase;
class t_list;
class t_part;
class t_parts;
class t_parts_columns;
class t_stock;
class t_stock_columns;
class t_stock_item;

// Empties the list, then one part per filled row: length, quantity, label, material,
// "Use it"; every other field as a new part has it (width 0: a linear part). Empty cells
// read as validation fills them in (quantity 1, price and priority 0), so that lists
// built without validation, for the saves and the labels, hold what Start plans. Meant
// for validated texts, but never fails: a text that does not read gives 0.
void parts_list_from_table(wxGridTableBase& table, const t_parts_columns& columns, t_parts& parts);
// The same for stock: length (with the kind of its text), quantity, label, material,
// price, priority, "Use it".
void stock_list_from_table(wxGridTableBase& table, const t_stock_columns& columns, t_stock& stock);

// Writes one entry's texts into a row the table has: "Use it" becomes "1" or empty.
void write_part_row(wxGridTableBase& table, const t_parts_columns& columns, int row,
                    const t_part& part);
void write_stock_row(wxGridTableBase& table, const t_stock_columns& columns, int row,
                     const t_stock_item& item);

// Takes every piece of the result bars (a list of t_bar, each counted quantity times)
// off the quantity of the part at its part_index; pieces whose index is outside the list
// are ignored. Entries left above 0 are the parts whose demand was not fully placed.
void subtract_placed_pieces(const t_list& bars, t_parts& parts);
