/*
 * Implements t_string over one new[]-allocated, NUL-terminated array that each constructor fills
 * and each change replaces whole: a helper builds the new array, then take() releases the old one
 * and keeps it. Numbers pass through snprintf into a fixed buffer, wide texts through wcrtomb in
 * the current locale, comparisons through strcasecmp.
 */
#include "core/text.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <strings.h>

namespace {
// Allocates n + 1 bytes and terminates them, so even n = 0 gives a valid text; text is read only
// when n is positive.
char* copy_of(const char* text, size_t n) {
  char* copy = new char[n + 1];
  if (n) std::memcpy(copy, text, n);
  copy[n] = 0;
  return copy;
}

char* empty_text() { return copy_of("", 0); }

// Multibyte form of a wide text in the character-type locale in force. A character the
// locale cannot express becomes '?', so the result is always a valid, terminated text.
char* narrow_copy(const wchar_t* text) {
  if (!text) return empty_text();
  size_t wide_length = std::wcslen(text);
  // Room for four bytes per wide character plus the terminator; a character whose bytes would not
  // fit ends the conversion, and the test keeps one byte free for the NUL.
  size_t capacity = 4 * wide_length + 1;
  char* buffer = new char[capacity];
  size_t used = 0;
  std::mbstate_t state{};
  char piece[MB_LEN_MAX];
  for (size_t i = 0; i < wide_length; ++i) {
    size_t n = std::wcrtomb(piece, text[i], &state);
    if (n == static_cast<size_t>(-1)) {
      // After a failed conversion the shift state is unspecified, so it is reset before the next
      // character.
      state = std::mbstate_t{};
      piece[0] = '?';
      n = 1;
    }
    if (used + n >= capacity) break;
    std::memcpy(buffer + used, piece, n);
    used += n;
  }
  buffer[used] = 0;
  return buffer;
}

char* formatted_number(int precision, double value) {
  // 400 bytes hold the largest double in fixed notation, 309 digits plus sign and six decimals;
  // snprintf cuts anything longer.
  char buffer[400];
  // Example: 3.14159 gives "3.14" with precision 2, "3.142" with 3, and "3.141590" with any other
  // precision, 1 included.
  const char* format = precision == 2 ? "%.2lf" : precision == 3 ? "%.3lf" : "%lf";
  std::snprintf(buffer, sizeof buffer, format, value);
  return copy_of(buffer, std::strlen(buffer));
}

template <typename T>
char* formatted(const char* format, T value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, value);
  return copy_of(buffer, std::strlen(buffer));
}

char* joined(const char* a, const char* b, const char* c = nullptr, const char* d = nullptr) {
  const char* parts[4] = {a, b, c, d};
  size_t n = 0;
  // Null parts are skipped in both passes, so joined(a, b) with b null is a copy of a.
  for (const char* part : parts)
    if (part) n += std::strlen(part);
  char* text = new char[n + 1];
  size_t used = 0;
  for (const char* part : parts) {
    if (!part) continue;
    size_t k = std::strlen(part);
    std::memcpy(text + used, part, k);
    used += k;
  }
  text[used] = 0;
  return text;
}
}  // namespace

t_string::t_string() : m_text(empty_text()) {}

t_string::t_string(const t_string& other)
    : m_text(copy_of(other.m_text, std::strlen(other.m_text))) {}

t_string::t_string(const char* text)
    : m_text(text ? copy_of(text, std::strlen(text)) : empty_text()) {}

t_string::t_string(const char* text, int n)
    : m_text(text && n > 0 ? copy_of(text, strnlen(text, static_cast<size_t>(n))) : empty_text()) {}

t_string::t_string(const char* a, const char* b) : m_text(joined(a, b)) {}

t_string::t_string(const char* a, const char* b, const char* c) : m_text(joined(a, b, c)) {}

t_string::t_string(const char* a, const char* b, const char* c, const char* d)
    : m_text(joined(a, b, c, d)) {}

t_string::t_string(const wchar_t* text) : m_text(narrow_copy(text)) {}

t_string::t_string(int value) : m_text(formatted("%d", value)) {}

t_string::t_string(long value) : m_text(formatted("%ld", value)) {}

t_string::t_string(long long value) : m_text(formatted("%lld", value)) {}

t_string::t_string(char c) : m_text(copy_of(&c, c ? 1 : 0)) {}

t_string::t_string(double value) : m_text(formatted("%lf", value)) {}

t_string::t_string(int precision, double value) : m_text(formatted_number(precision, value)) {}

t_string::~t_string() {
  delete[] m_text;
  m_text = nullptr;
}

// Every change ends here; the new array must already be built, since the old one, which it may
// have been copied from, is released now.
void t_string::take(char* text) {
  delete[] m_text;
  m_text = text;
}

void t_string::set_copy(const char* text, size_t n) { take(copy_of(text, n)); }

t_string& t_string::operator=(const t_string& other) {
  if (&other != this) set_copy(other.m_text, std::strlen(other.m_text));
  return *this;
}

t_string& t_string::operator=(const char* text) {
  if (!text) {
    take(empty_text());
  } else if (text != m_text) {
    // The text may lie inside our own array: copy before releasing it.
    take(copy_of(text, std::strlen(text)));
  }
  return *this;
}

t_string& t_string::operator=(const wchar_t* text) {
  take(narrow_copy(text));
  return *this;
}

t_string& t_string::operator=(int value) {
  take(formatted("%d", value));
  return *this;
}

t_string& t_string::operator=(bool flag) {
  take(formatted("%d", flag ? 1 : 0));
  return *this;
}

t_string& t_string::operator=(long long value) {
  take(formatted("%lld", value));
  return *this;
}

t_string& t_string::operator=(long value) {
  take(formatted("%ld", value));
  return *this;
}

t_string& t_string::operator=(double value) {
  take(formatted("%lf", value));
  return *this;
}

t_string& t_string::operator=(char c) {
  take(copy_of(&c, c ? 1 : 0));
  return *this;
}

void t_string::set_number(int precision, double value) { take(formatted_number(precision, value)); }

t_string t_string::operator+(const char* text) const { return t_string(m_text, text); }

t_string t_string::operator+(const wchar_t* text) const {
  // The wide text is narrowed first so both halves can be joined as bytes.
  t_string other(text);
  return t_string(m_text, other.m_text);
}

t_string t_string::operator+(const t_string& other) const { return t_string(m_text, other.m_text); }

t_string& t_string::operator+=(const t_string& other) {
  take(joined(m_text, other.m_text));
  return *this;
}

t_string& t_string::operator+=(const char* text) {
  if (text) take(joined(m_text, text));
  return *this;
}

t_string& t_string::operator+=(const wchar_t* text) {
  if (text) {
    t_string other(text);
    take(joined(m_text, other.m_text));
  }
  return *this;
}

bool t_string::operator==(const t_string& other) const {
  return strcasecmp(m_text, other.m_text) == 0;
}

bool t_string::operator==(const char* text) const {
  return strcasecmp(m_text, text ? text : "") == 0;
}

int t_string::compare_ignore_case(const t_string& other) const {
  // The sign orders texts as strcasecmp does; 0 means equal in the sense of operator==.
  return strcasecmp(m_text, other.m_text);
}

int t_string::compare_ignore_case(const char* text) const {
  return strcasecmp(m_text, text ? text : "");
}

int t_string::length() const { return static_cast<int>(std::strlen(m_text)); }

bool t_string::is_empty() const { return !m_text || !m_text[0]; }

int t_string::find(char c) const {
  if (!c) return -1;
  const char* found = std::strchr(m_text, c);
  return found ? static_cast<int>(found - m_text) : -1;
}

void t_string::remove_last(int n) {
  if (n <= 0) return;
  int size = length();
  // set_copy copies from the current array before take frees it. Example: "abcde" with n = 2 keeps
  // 3 bytes, "abc"; n = 9 gives the empty text.
  set_copy(m_text, n >= size ? 0 : static_cast<size_t>(size - n));
}

void t_string::erase(int start, int count) {
  int size = length();
  if (count <= 0 || start < 0 || start >= size) return;
  // Example: "abcdef" with erase(1, 2) joins "a" and "def" into "adef"; erase(2, 10) clips the
  // count to 4 and leaves "ab".
  if (count > size - start) count = size - start;
  size_t kept = static_cast<size_t>(size - count);
  char* text = new char[kept + 1];
  std::memcpy(text, m_text, static_cast<size_t>(start));
  std::memcpy(text + start, m_text + start + count, static_cast<size_t>(size - start - count));
  text[kept] = 0;
  take(text);
}

void t_string::clear() { take(empty_text()); }

t_string t_string::upper() const {
  t_string result(*this);
  for (char* p = result.m_text; *p; ++p)
    *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return result;
}

void t_string::trim() {
  if (is_empty()) return;
  const char* begin = m_text;
  while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  const char* end = m_text + std::strlen(m_text);
  while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
  // A text of only white space ends with begin == end and becomes the empty text.
  take(copy_of(begin, static_cast<size_t>(end - begin)));
}

int t_string::count_lines() const {
  if (is_empty()) return 0;
  int lines = 1;
  // A trailing line feed counts a further, empty line: "a\n" has 2 lines, matching what
  // split_lines_into stores.
  for (const char* p = m_text; *p; ++p)
    if (*p == '\n') ++lines;
  return lines;
}

int t_string::split_lines(char**& lines) const {
  int n = count_lines();
  if (n == 0) {
    lines = nullptr;
    return 0;
  }
  lines = new char*[n];
  return split_lines_into(lines, 0);
}

int t_string::split_lines_into(char** lines, int first_index) const {
  if (is_empty()) return 0;
  int n = 0;
  const char* start = m_text;
  for (;;) {
    const char* end = std::strchr(start, '\n');
    size_t size = end ? static_cast<size_t>(end - start) : std::strlen(start);
    // Each line is a separate copy; "a\nb" gives "a" and "b", "a\n" gives "a" and "", so exactly
    // count_lines() slots are filled.
    lines[first_index + n] = copy_of(start, size);
    ++n;
    if (!end) break;
    start = end + 1;
  }
  return n;
}

void t_string::quote() {
  size_t size = std::strlen(m_text);
  // At worst every byte is a quote and is doubled, plus two enclosing quotes and the NUL: 2 * size
  // + 3. Example: a"b becomes "a""b".
  char* text = new char[2 * size + 3];
  size_t used = 0;
  text[used++] = '"';
  for (const char* p = m_text; *p; ++p) {
    if (*p == '"') text[used++] = '"';
    text[used++] = *p;
  }
  text[used++] = '"';
  text[used] = 0;
  take(text);
}

void t_string::quote_for_csv(char separator) {
  // An empty text is never quoted, so it stays empty rather than becoming a pair of quotes.
  if (is_empty()) return;
  for (const char* p = m_text; *p; ++p) {
    // The first special byte quotes the whole text once and ends the scan.
    if (*p == '\n' || *p == '\r' || *p == separator || *p == '"') {
      quote();
      return;
    }
  }
}
