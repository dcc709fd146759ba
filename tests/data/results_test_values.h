// Shared builders of the result-record tests: pieces and bars from a few values, and
// XML parsing of inline element texts.
#pragma once
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "data/results.h"
#include "tests/data/parts_stock_test_values.h"

struct PieceRow {
  const char* length;
  const char* label;
  double a1;
  double a2;
};

inline t_piece_1d make_piece(const char* length, const char* label = "", double a1 = 90,
                             double a2 = 90) {
  t_piece_1d piece;
  piece.length = size_of(length);
  piece.label = label;
  piece.a1 = piece.original_a1 = a1;
  piece.a2 = piece.original_a2 = a2;
  return piece;
}

// A bar of the given pieces, lengths summed into utilized_length.
inline void fill_bar(t_bar& bar, const std::vector<t_piece_1d>& pieces,
                     const char* length = "6000") {
  bar.clear_pieces();
  bar.length = size_of(length);
  bar.num_pieces = static_cast<int32_t>(pieces.size());
  bar.pieces = pieces.empty() ? nullptr : new t_piece_1d[pieces.size()];
  t_fraction used;
  for (size_t i = 0; i < pieces.size(); ++i) {
    bar.pieces[i].assign(pieces[i]);
    used += pieces[i].length;
  }
  bar.utilized_length = used;
  bar.quantity = 1;
}

inline pugi::xml_document parse_xml(const std::string& text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text.c_str())) << text;
  return document;
}

// The names of an element's children, in document order, separated by blanks.
inline std::string child_names(pugi::xml_node node) {
  std::string names;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (!names.empty()) names += ' ';
    names += child.name();
  }
  return names;
}
