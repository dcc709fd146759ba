// What a parts, stock or project document holds beside the values its lists are read
// from: comments, attributes, elements the rows do not give back, a value or a section
// given twice, text between the elements. Loading keeps none of it, so a document written
// back from the lists would lose it. What carries nothing is not counted: white space,
// the order of elements, how a number or a default is spelled, the declaration and its
// encoding, and CDATA against escaped text.
#pragma once
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

// Which lists of the document are read.
struct t_document_lists {
  bool parts = false;
  bool stock = false;
};

// How much of the document a save from the lists would write again.
enum class t_document_scope {
  // Only the lists' sections: a project is read and written section by section, so
  // what lies outside the sections read is not counted.
  sections_read,
  // The whole file: a parts document is written again from the parts alone, so
  // everything outside the parts counts as well: a project's other sections and header,
  // other sections, a second root element, text after the root, comments anywhere.
  whole_file,
};

// What is found, by the name a user can find it under in the file, each kind once:
// "XML comments", "attributes", "the elements drawing, note", "a second parts section",
// ... A kind that names many elements names a few and tells how many more there are, so
// the text stays short whatever the file holds.
struct t_document_content_left_out {
  std::vector<std::string> file;   // outside the lists' sections (whole_file only)
  std::vector<std::string> parts;  // within the parts section
  std::vector<std::string> stock;  // within the stock section
  bool any() const { return !file.empty() || !parts.empty() || !stock.empty(); }
  // All of it, each name once, the file's first.
  std::vector<std::string> all() const;
};

// What the document at path holds beside what loading the lists takes. Within a bar row an
// element counts as kept when the row a save writes for what was read holds it as the file
// spells it, when its value reached the row as read (whether the grid and the save keep
// that value is told by the values check of app/values_left_out.h), or when it spells just
// what the reader takes without it. An element the reader does not look at, or looks past
// (a value under a key that an older or newer key of the same row overrides), is named.
// Rows that are not bars are not looked into: they are left out whole. Nothing is found
// when the file does not parse. Takes time in proportion to the file's size.
t_document_content_left_out document_content_left_out(const char* path, t_document_lists lists,
                                                      t_document_scope scope);
// The same for a document already loaded whole (load_whole_xml_file, core/xml_values.h).
// Its split texts are joined on the way, so it then reads as the loaders read it.
t_document_content_left_out document_content_left_out(pugi::xml_document& document,
                                                      t_document_lists lists,
                                                      t_document_scope scope);
