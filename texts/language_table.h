// The languages that set_language knows, in the order in which it compares their names,
// each with the filler that writes its texts.
#ifndef TARNWELL_TEXTS_LANGUAGE_TABLE_H
#define TARNWELL_TEXTS_LANGUAGE_TABLE_H

#include <cstddef>

struct t_language_filler {
  const char* name;
  void (*fill)();
};

constexpr std::size_t language_filler_count = 36;
extern const t_language_filler language_fillers[language_filler_count];

// The first entry whose name equals language_name byte for byte, or null when none does
// (a null language_name included).
const t_language_filler* find_language_filler(const char* language_name);

#endif
