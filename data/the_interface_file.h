// The program's one interface-settings object, built by static initialisation and alive
// until the program ends; start-up attaches the layout, fills the column tables and reads
// interface.xml into it, exit writes it back.
#pragma once
#include "data/interface_file.h"

extern t_interface_file the_interface_file;

// The start-up defaults, applied to the_interface_file.
void set_default_columns();
bool set_default_layout();
