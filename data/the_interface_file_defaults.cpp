#include "data/the_interface_file.h"

// Apart from the object itself, so that a program that defines the object elsewhere can
// still use them.
void set_default_columns() { set_default_columns(the_interface_file); }

bool set_default_layout() { return set_default_layout(the_interface_file); }
