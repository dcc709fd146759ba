#include "data/the_interface_file.h"

// Alone in its file: a program that defines the object beside its other program-wide
// objects (to fix their order of construction) never pulls this one in.
t_interface_file the_interface_file;
