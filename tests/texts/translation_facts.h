// What is known of each translation, read from tests/texts/translations/*.json when the
// tests are built: the texts quoted byte for byte and the facts its rows must meet.
#ifndef TARNWELL_TESTS_TEXTS_TRANSLATION_FACTS_H
#define TARNWELL_TESTS_TEXTS_TRANSLATION_FACTS_H

#include <cstddef>

struct t_quoted_text {
  const char* buffer;
  const char* text;
};

struct t_buffer_pair {
  const char* first;
  const char* second;
};

struct t_translation_facts {
  const char* language;  // the name set_language knows it by
  const char* const* untouched;
  std::size_t untouched_count;
  const char* const* english_exact;  // rows holding the English text letter for letter
  std::size_t english_exact_count;
  const t_quoted_text* quoted;
  std::size_t quoted_count;
  const char* longest_buffer;
  std::size_t longest_bytes;  // without the NUL
  // The fullest buffer: by the share of its capacity it fills, or else by the fewest
  // bytes it leaves to spare. Other buffers may tie with it.
  bool fullest_by_share;
  const char* fullest_buffer;
  std::size_t fullest_bytes_with_nul;
  std::size_t differing_rows;      // written rows whose text is not the English one
  const char* results_csv_header;  // null when not stated
  const t_buffer_pair* same_text;
  std::size_t same_text_count;
};

extern const t_translation_facts kTranslationFacts[];
extern const std::size_t kTranslationFactsCount;

#endif
