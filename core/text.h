// t_string: the owned text of every record of the data model. It holds a heap copy of
// a NUL-terminated byte text, is never null while it lives, and compares without regard
// to the case of letters.
#pragma once
#include <cstddef>
#include <cwchar>

class t_string {
 public:
  t_string();
  t_string(const t_string& other);
  // A null text counts as the empty text in every constructor and operator.
  t_string(const char* text);
  // The first n bytes of text (n <= 0 gives the empty text), or all of a shorter text.
  t_string(const char* text, int n);
  t_string(const char* a, const char* b);
  t_string(const char* a, const char* b, const char* c);
  t_string(const char* a, const char* b, const char* c, const char* d);
  // Converted to the multibyte form of the character-type locale in force; characters
  // the locale cannot express become '?'.
  t_string(const wchar_t* text);
  explicit t_string(int value);        // "%d"
  explicit t_string(long value);       // "%ld"
  explicit t_string(long long value);  // "%lld"
  explicit t_string(char c);           // that character; NUL gives the empty text
  explicit t_string(double value);     // "%lf"
  // "%.2lf" for precision 2, "%.3lf" for 3, "%lf" otherwise.
  t_string(int precision, double value);
  ~t_string();

  t_string& operator=(const t_string& other);
  t_string& operator=(const char* text);
  t_string& operator=(const wchar_t* text);
  t_string& operator=(int value);
  t_string& operator=(bool flag);
  t_string& operator=(long long value);
  t_string& operator=(long value);
  t_string& operator=(double value);
  t_string& operator=(char c);
  t_string& assign(const char* text) { return *this = text; }
  void set_number(int precision, double value);

  const char* c_str() const { return m_text; }

  t_string operator+(const char* text) const;
  t_string operator+(const wchar_t* text) const;
  t_string operator+(const t_string& other) const;
  t_string& operator+=(const t_string& other);
  t_string& operator+=(const char* text);
  t_string& operator+=(const wchar_t* text);

  // Byte-wise, ignoring the case of letters (strcasecmp).
  bool operator==(const t_string& other) const;
  bool operator==(const char* text) const;
  bool operator!=(const t_string& other) const { return !(*this == other); }
  bool operator!=(const char* text) const { return !(*this == text); }
  int compare_ignore_case(const t_string& other) const;
  int compare_ignore_case(const char* text) const;

  int length() const;
  bool is_empty() const;
  // The byte at index; the caller keeps index within the text.
  char at(int index) const { return m_text[index]; }
  // 0-based index of the first occurrence, -1 when absent.
  int find(char c) const;
  bool contains(char c) const { return find(c) >= 0; }
  void remove_last(int n);
  void erase(int start, int count);
  void clear();
  t_string upper() const;
  // Removes leading and trailing white space (isspace).
  void trim();

  // 0 for the empty text, else 1 + the number of line feeds.
  int count_lines() const;
  // New array of count_lines() new texts, one per line without its line feed; the
  // caller releases each text and the array with delete[]. Null and 0 for an empty text.
  int split_lines(char**& lines) const;
  // The same texts stored into lines[first_index] onward; the caller sizes the array.
  int split_lines_into(char** lines, int first_index) const;

  // Encloses the text in double quotes, doubling every double quote inside.
  void quote();
  // Quotes only when the text holds a line feed, a carriage return, the separator or a
  // double quote.
  void quote_for_csv(char separator);

 private:
  void take(char* text);  // releases the old array and keeps text
  void set_copy(const char* text, size_t n);
  char* m_text;
};
