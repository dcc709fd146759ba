// Local-time stamps for default file names: "2021_09_13_14_05_09".
#pragma once
#include "core/text.h"

// New char[100] holding the local time as "%Y_%m_%d_%H_%M_%S"; release with delete[].
char* timestamp_text();
// prefix, "_", the time stamp, "_" and the next value of rand().
t_string unique_time_name(const char* prefix);
