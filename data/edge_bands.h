// The three four-sided records of parts, stock items and placed pieces: the edge band of
// each side, the grinding of each side and the trims of each side. The sides are always
// in the order top, left, bottom, right; left and right are the two ends of a bar.
// Edge bands and grinding turn by quarter turns with a piece that the sheet engine turns;
// trims never turn.
#pragma once
#include <cstdint>

#include "core/fraction.h"
#include "core/text.h"

namespace pugi {
class xml_node;
}

class t_edge_band_sides {
 public:
  t_string top_name;
  t_string left_name;
  t_string bottom_name;
  t_string right_name;
  t_fraction top_thick;
  t_fraction left_thick;
  t_fraction bottom_thick;
  t_fraction right_thick;
  uint8_t rotated;  // the sides are turned a quarter from the part's own orientation

  t_edge_band_sides();
  // Four names (a null text gives ""), thicknesses 0, not rotated.
  t_edge_band_sides(const char* top, const char* left, const char* bottom, const char* right);
  // A plain copy with rotated 0; with turn set the copy is turned one quarter and
  // rotated becomes 1.
  t_edge_band_sides(const t_edge_band_sides& other, bool turn = false);
  t_edge_band_sides& operator=(const t_edge_band_sides& other);

  // Nothing when flag equals rotated; setting turns one quarter, clearing turns back.
  void set_rotated(bool flag);
  // Flag clear: only clears rotated. Set: turns the other way and sets rotated.
  void turn_clockwise(bool flag);

  // The four names, ignoring case; thicknesses and rotated are not compared.
  bool operator==(const t_edge_band_sides& other) const;
  bool operator!=(const t_edge_band_sides& other) const { return !(*this == other); }

  // `top_name`, `top_thick`, `left_name`, ... in side order.
  bool save_xml(pugi::xml_node element) const;
  // A missing name keeps the name; a missing thickness gives 0.
  bool load_xml(pugi::xml_node element);

  bool is_empty() const;
  // top, separator, left, separator, bottom, separator, right.
  t_string names_text(char separator) const;

 private:
  void turn_quarter();       // new top = old right, left = old top, ...
  void turn_quarter_back();  // new top = old left, left = old bottom, ...
};

// The four thicknesses that grinding and trims share, in side order, each in an element
// of its own (`top_thick`, `left_thick`, `bottom_thick`, `right_thick`).
class t_side_thicknesses {
 public:
  t_fraction top_thick;
  t_fraction left_thick;
  t_fraction bottom_thick;
  t_fraction right_thick;

  t_side_thicknesses() = default;
  t_side_thicknesses(const t_fraction& top, const t_fraction& left, const t_fraction& bottom,
                     const t_fraction& right);
  // Each text parsed as a size; a text that does not parse gives 0.
  t_side_thicknesses(const char* top, const char* left, const char* bottom, const char* right);

  // The four thicknesses within 1e-6.
  bool same_thicknesses(const t_side_thicknesses& other) const;
  bool save_xml(pugi::xml_node element) const;
  // A missing thickness gives 0.
  bool load_xml(pugi::xml_node element);
  // All four exactly 0, no tolerance.
  bool is_zero() const;
};

class t_grinding : public t_side_thicknesses {
 public:
  uint8_t rotated = 0;

  using t_side_thicknesses::t_side_thicknesses;
  t_grinding() = default;
  // As for edge bands: plain copy (rotated 0), or turned one quarter with rotated 1.
  t_grinding(const t_grinding& other, bool turn = false);
  t_grinding& operator=(const t_grinding& other);

  // Flag set: turns one quarter, whatever rotated holds (twice turns twice). Flag clear:
  // no turn. rotated takes the flag in both cases.
  void set_rotated(bool flag);
  // Flag set: turns the other way. rotated takes the flag in both cases.
  void turn_clockwise(bool flag);

  // rotated is not compared.
  bool operator==(const t_grinding& other) const { return same_thicknesses(other); }
  bool operator!=(const t_grinding& other) const { return !(*this == other); }
};

class t_trim : public t_side_thicknesses {
 public:
  using t_side_thicknesses::t_side_thicknesses;
  t_trim() = default;

  void set_all(const t_fraction& thickness);
  bool operator==(const t_trim& other) const { return same_thicknesses(other); }
  bool operator!=(const t_trim& other) const { return !(*this == other); }
};
