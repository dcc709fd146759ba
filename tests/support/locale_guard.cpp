/*
 * Copies the current LC_NUMERIC name before switching, since the next setlocale call may overwrite
 * it, and restores that name on destruction.
 */
#include "tests/support/locale_guard.h"

#include <clocale>

t_numeric_locale_guard::t_numeric_locale_guard(const char* name) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  m_old = old ? old : "C";
  m_ok = std::setlocale(LC_NUMERIC, name) != nullptr;
}

t_numeric_locale_guard::~t_numeric_locale_guard() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
