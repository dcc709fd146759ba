/*
 * Saves the numeric locale name as its own string, since a later setlocale call may overwrite the
 * returned text, then sets "C"; the destructor restores the saved name.
 */
#include "core/c_numeric_locale.h"

#include <clocale>

t_c_numeric_locale::t_c_numeric_locale() {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  m_previous = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "C");
}

t_c_numeric_locale::~t_c_numeric_locale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
