// Any text handed to the fraction parser: no crash, no broken value, and every accepted
// value writes a text that fits and reads back as the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "core/fraction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  t_fraction f;
  bool accepted = f.from_text(text.c_str());
  double value = f.to_double();
  if (!std::isfinite(value) || f.denominator <= 0) std::abort();
  if (!accepted) return 0;

  char written[k_fraction_text_size];
  f.write_text(written);
  if (std::strlen(written) >= k_fraction_text_size) std::abort();
  wchar_t* wide = f.to_wide_text();
  for (size_t i = 0;; ++i) {
    if (static_cast<unsigned char>(written[i]) != static_cast<wchar_t>(wide[i])) std::abort();
    if (!written[i]) break;
  }
  delete[] wide;

  t_fraction back;
  if (!back.from_text(written)) std::abort();
  if (std::fabs(back.to_double() - value) > 2e-6 + std::fabs(value) * 1e-12) std::abort();

  // Arithmetic and rounding on whatever was typed stay finite.
  t_fraction sum = f + back, product = f * back;
  if (!std::isfinite(sum.to_double()) || !std::isfinite(product.to_double())) std::abort();
  if (std::fabs(sum.to_double() - 2 * value) > 3e-6 + std::fabs(value) * 1e-9) std::abort();
  // Sizes are not negative; there rounding up never lowers and rounding down never raises.
  t_fraction up = f, down = f;
  up.round_up_to(16);
  down.round_down_to(16);
  if (value >= 0 && (up.to_double() + 1e-6 < value || down.to_double() - 1e-6 > value))
    std::abort();
  return 0;
}
