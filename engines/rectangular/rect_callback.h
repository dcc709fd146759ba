// How the rectangular engine calls back into its owner: a function that receives the
// owner's user data and nothing else.
#pragma once

struct t_rect_callback {
  void (*function)(void* user_data) = nullptr;
  void* user_data = nullptr;

  // An empty slot is skipped.
  void call() const {
    if (function) function(user_data);
  }
};
