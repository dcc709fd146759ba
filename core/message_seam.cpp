/*
 * Keeps one message-box function in a file-local pointer; null installs restore the silent
 * default, so calls never go through null.
 */
#include "core/message_seam.h"

namespace {
int silent_message_box(const char*, const char*, long) { return k_message_box_ok; }

t_message_box_function g_message_box = silent_message_box;
}  // namespace

t_message_box_function set_message_box_function(t_message_box_function function) {
  t_message_box_function before = g_message_box;
  g_message_box = function ? function : silent_message_box;
  return before;
}

int show_message_text(const char* text, const char* title, long style) {
  return g_message_box(text ? text : "", title ? title : "", style);
}
