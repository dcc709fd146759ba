// Switches the process-wide numeric locale to "C" for the length of one file, so XML
// numbers always carry a decimal point, and puts back whatever was in force before, on
// every path out of the scope.
#pragma once
#include <string>

class t_c_numeric_locale {
 public:
  t_c_numeric_locale();
  ~t_c_numeric_locale();
  t_c_numeric_locale(const t_c_numeric_locale&) = delete;
  t_c_numeric_locale& operator=(const t_c_numeric_locale&) = delete;

 private:
  std::string m_previous;
};
