// What a print routine writes to a file, read back as text, for tests of debug dumps.
#pragma once
#include <cstdio>
#include <string>

// print(file) writes to a temporary file that is gone afterwards.
template <typename Print>
std::string printed_text(const Print& print) {
  FILE* file = std::tmpfile();
  print(file);
  std::rewind(file);
  std::string text;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}
