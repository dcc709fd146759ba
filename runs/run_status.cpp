/*
 * Resets a run status to k_run_ok with every entry zeroed.
 */
#include "runs/run_status.h"

void t_run_status::reset() {
  code = k_run_ok;
  for (int i = 0; i < k_run_status_entries; ++i) {
    items[i] = 0;
    sizes[i] = t_fraction();
    numbers[i] = 0;
  }
}
