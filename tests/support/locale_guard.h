// Switches the numeric locale for the length of a test and always restores it.
#pragma once
#include <string>

class t_numeric_locale_guard {
 public:
  // Tries the given locale (e.g. "de_DE.UTF-8"); ok() tells whether it took.
  explicit t_numeric_locale_guard(const char* name);
  ~t_numeric_locale_guard();
  t_numeric_locale_guard(const t_numeric_locale_guard&) = delete;
  t_numeric_locale_guard& operator=(const t_numeric_locale_guard&) = delete;
  bool ok() const { return m_ok; }

 private:
  std::string m_old;
  bool m_ok = false;
};

// The decimal-comma locale that CI generates.
constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";
