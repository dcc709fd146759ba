// A row as a document gives it back: written by the linear row writer and read by the one
// row reader. Fields the writer leaves out come back as the reader's defaults, which are
// not always a new record's (a bar row without "allow_rotation" reads as 1, say); what a
// file holds is kept by a save exactly when it matches what the save reads back as.
#pragma once

class t_part;
class t_stock_item;

t_part linear_row_read_back(const t_part& part);
t_stock_item linear_row_read_back(const t_stock_item& item);
