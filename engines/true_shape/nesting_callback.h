// How the nesting engine calls back into its owner: callback slots of a function and
// the owner's user data (an empty slot is skipped), and the two plain functions that a
// run takes besides.
#pragma once

struct t_nesting_callback {
  void (*function)(void* user_data) = nullptr;
  void* user_data = nullptr;

  void call() const {
    if (function) function(user_data);
  }
};

// The preparation-done slot also receives the preparation time in seconds.
struct t_nesting_time_callback {
  void (*function)(void* user_data, double seconds) = nullptr;
  void* user_data = nullptr;

  void call(double seconds) const {
    if (function) function(user_data, seconds);
  }
};

typedef void (*t_nesting_run_function)();

inline void call_run_function(t_nesting_run_function function) {
  if (function) function();
}
