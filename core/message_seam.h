// The one way headless code shows a message box. The program wires it to the
// toolkit's message box at start-up; tests wire it to a recorder. Until something is
// wired, messages are dropped and the box counts as answered with OK.
#pragma once

// Styles and answers are the toolkit's own numbers, passed through unchanged; the
// wiring checks that this one agrees with the toolkit's OK.
constexpr int k_message_box_ok = 0x00000004;

// Shows UTF-8 text in a box with the given UTF-8 title and style (the toolkit's OK,
// YES_NO, ICON_... flags); returns the toolkit's answer (OK, YES, NO, CANCEL).
typedef int (*t_message_box_function)(const char* text, const char* title, long style);

// Installs the function behind show_message_text; null restores the silent default.
// Returns the function that was installed before.
t_message_box_function set_message_box_function(t_message_box_function function);

int show_message_text(const char* text, const char* title, long style = k_message_box_ok);
