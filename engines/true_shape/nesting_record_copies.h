// Deep copies of the optional shapes and counted arrays that nesting records own.
#pragma once
#include <cstdint>

// A new copy of the object, or null for none.
template <class T>
T* copy_owned(const T* source) {
  return source ? new T(*source) : nullptr;
}

// A new array of n copies, or null for no array or no entries.
template <class T>
T* copy_array(const T* source, int32_t n) {
  if (!source || n <= 0) return nullptr;
  T* copy = new T[n];
  for (int32_t i = 0; i < n; i++) copy[i] = source[i];
  return copy;
}
