// Arrays of records that a list or result record owns outright: made at once with new[]
// and replaced whole on every change. Copying and appending them, and reading and
// writing them as the children of one XML element, one child per record (each record's
// save_xml and load_xml do the rest).
#pragma once
#include <pugixml.hpp>

// The number of children of node named name; 0 for a null node.
inline int count_child_elements(pugi::xml_node node, const char* name) {
  int n = 0;
  for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name)) ++n;
  return n;
}

// A new array of count copies made by assignment; null for none.
template <typename t_element>
t_element* copy_element_array(const t_element* source, int count) {
  if (count <= 0 || !source) return nullptr;
  t_element* copy = new t_element[count];
  for (int i = 0; i < count; ++i) copy[i] = source[i];
  return copy;
}

// Replaces the array by deep copies (each record's assign) of source's n records.
template <typename t_element>
void assign_element_array(t_element*& array, int& count, const t_element* source, int n) {
  delete[] array;
  array = nullptr;
  count = 0;
  if (n <= 0) return;
  array = new t_element[n];
  for (int i = 0; i < n; ++i) array[i].assign(source[i]);
  count = n;
}

// Replaces the array by one a record longer, ending in a deep copy of element.
template <typename t_element>
void append_element_copy(t_element*& array, int& count, const t_element& element) {
  t_element* grown = new t_element[count + 1];
  for (int i = 0; i < count; ++i) grown[i].assign(array[i]);
  grown[count].assign(element);
  delete[] array;
  array = grown;
  ++count;
}

// Appends one child named child_name per record.
template <typename t_element>
void save_element_array(pugi::xml_node node, const char* child_name, const t_element* array,
                        int count) {
  for (int i = 0; i < count; ++i) array[i].save_xml(node.append_child(child_name));
}

// Replaces the array by one record per child named child_name, whatever each record's
// reader answers; a null node gives an empty array.
template <typename t_element>
void load_element_array(pugi::xml_node node, const char* child_name, t_element*& array,
                        int& count) {
  delete[] array;
  array = nullptr;
  count = 0;
  const int n = count_child_elements(node, child_name);
  if (n == 0) return;
  array = new t_element[n];
  int i = 0;
  for (pugi::xml_node child = node.child(child_name); child; child = child.next_sibling(child_name))
    array[i++].load_xml(child);
  count = n;
}

// All or nothing: replaces the array by one record per child named child_name, or, when
// a record's reader refuses its child, leaves the array as it was and returns false.
template <typename t_element>
bool load_element_array_or_keep(pugi::xml_node node, const char* child_name, t_element*& array,
                                int& count) {
  const int n = count_child_elements(node, child_name);
  t_element* read = n > 0 ? new t_element[n] : nullptr;
  int i = 0;
  for (pugi::xml_node child = node.child(child_name); child;
       child = child.next_sibling(child_name)) {
    if (!read[i++].load_xml(child)) {
      delete[] read;
      return false;
    }
  }
  delete[] array;
  array = read;
  count = n;
  return true;
}
