// Small file-system queries of the core.
#pragma once

// Size in bytes, 0 when the file cannot be opened (or is larger than a 32-bit count).
int file_size(const char* path);
bool is_directory(const char* path);
// Creates one folder (mode 0733); true on success.
bool make_directory(const char* path);
