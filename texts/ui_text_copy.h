// Copying a constant text into a catalogue buffer. The buffer's capacity and the text's
// length are both known to the compiler, so a text that would not fit (terminating NUL
// included) stops the build instead of overrunning the buffer at run time.
#ifndef TARNWELL_TEXTS_UI_TEXT_COPY_H
#define TARNWELL_TEXTS_UI_TEXT_COPY_H

#include <cstddef>
#include <cstring>

// Whether a literal of literal_size bytes (its NUL included) fits a buffer of capacity bytes.
constexpr bool ui_text_fits(std::size_t capacity, std::size_t literal_size)
{
  return literal_size <= capacity;
}

template <std::size_t capacity, std::size_t literal_size>
inline void copy_ui_text(char (&buffer)[capacity], const char (&text)[literal_size])
{
  static_assert(ui_text_fits(capacity, literal_size), "text does not fit its catalogue buffer");
  std::memcpy(buffer, text, literal_size);
}

#endif
