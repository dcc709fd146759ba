// Parsers for a size typed into a grid cell or a dialog field: the text becomes an exact
// t_fraction, rounded up onto the user's fractional grid and written back in its text
// form. Rounding index n gives the grid 1/2^(n+1) (3: sixteenths).
#pragma once
#include <wx/string.h>

#include "core/fraction.h"

// Results of the parsers.
enum : int {
  k_size_input_accepted = 0,
  k_size_input_not_a_size = 1,
  k_size_input_out_of_range = 2,
};

// Accepts values greater than 0 (beyond the tolerance 1e-6).
int parse_length_input(const wxString& text, int rounding_index, t_fraction& value,
                       wxString& shown);
// Accepts values of 0 or more.
int parse_non_negative_input(const wxString& text, int rounding_index, t_fraction& value,
                             wxString& shown);
// As above, and tell the user "Invalid number: <text>" in a box titled "Message" on
// either rejection.
int parse_non_negative_input_or_warn(const wxString& text, int rounding_index, t_fraction& value,
                                     wxString& shown);
int parse_length_input_or_warn(const wxString& text, int rounding_index, t_fraction& value,
                               wxString& shown);
