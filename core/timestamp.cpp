/*
 * Builds local-time stamps as text, and default names that join a prefix, the stamp and a rand()
 * value.
 */
#include "core/timestamp.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

char* timestamp_text() {
  const size_t size = 100;
  char* text = new char[size];
  text[0] = 0;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // If localtime_r fails, text stays the empty string set above.
  if (localtime_r(&now, &local)) std::strftime(text, size, "%Y_%m_%d_%H_%M_%S", &local);
  return text;
}

t_string unique_time_name(const char* prefix) {
  char* stamp = timestamp_text();
  char number[16];
  std::snprintf(number, sizeof number, "%d", std::rand());
  t_string name(prefix, "_", stamp, "_");
  name += number;
  delete[] stamp;
  return name;
}
