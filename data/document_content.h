// What a parts, stock or project document holds beside the values its lists are read
// from: comments, attributes, elements the row readers do not know, a value or a section
// given twice, text between the elements. Loading keeps none of it, so a document written
// back from the lists would lose it. What carries nothing is not counted: white space,
// the order of elements, how a number is spelled, the declaration and its encoding, and
// CDATA against escaped text.
#pragma once
#include <string>
#include <vector>

// Which lists of the document are read.
struct t_document_lists {
  bool parts = false;
  bool stock = false;
};

// What the document at path holds beside what loading the lists takes, each kind once,
// by the name a user can find it under in the file: "comments", "attributes",
// "the elements drawing, note", "a second parts section", ... Rows that are not bars are
// not looked into: they are left out whole. With whole, the document is a file that a
// save would write again from the lists alone, so everything outside the lists' sections
// counts as well: the other sections under the root first ("the sections stock,
// results", as a project chosen as a parts file holds them), then a second root element,
// text after the root, comments anywhere. Otherwise only what lies within the sections.
// Empty when the file does not parse.
std::vector<std::string> document_content_left_out(const char* path, t_document_lists lists,
                                                   bool whole);
