// The sizes of a parts, stock or project document that its rows could not take: a text
// such as "nan", "inf" or "1e300" loads as 0, and the user must be told which rows and
// fields those were, while the rest of the document loads as usual. The same for the
// other numbers of a row that a load would change: a quantity of "4.5" loads as 4, an
// angle of "abc" as 90, a price of "12 EUR" as 12, a flag of "false" as on.
#pragma once
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

struct t_unreadable_size {
  bool stock;         // a row of the stock list, else of the parts list
  int row;            // counted from 1 within its list
  std::string field;  // the element's name: "length", "trim/left_thick", "useit", ...
  std::string text;   // as the file has it
};

// Appends every size under the rows of parent (a `parts` or `stock` element) whose text
// the row reader could not read, and every other number of a row (quantity, priority,
// colour, id, grain, rotation, angle, price) whose text is not one number as the reader
// reads it, and every flag whose text is not the 0 or 1
// the reader reads it as (data/flag_fields.h); empty texts read as 0 (a digit flag's as its
// default) by design and are not listed.
void find_unreadable_sizes(pugi::xml_node parent, bool stock,
                           std::vector<t_unreadable_size>& found);

// The same for the `parts` and `stock` sections of the document at path (a parts, stock or
// project document). False when the file does not parse or has no `data`.
bool find_unreadable_document_sizes(const char* path, std::vector<t_unreadable_size>& found);
