/*
 * Implements the three four-sided records and their XML form. Every side set is handled in the
 * order top, left, bottom, right, and one shared key table keeps the loading and saving of
 * thicknesses in step. Edge-band sides and grinding turn by passing values one place round the
 * sides: a quarter turn moves right to top, bottom to right, left to bottom and top to left, and
 * the back turn undoes it. Edge-band sides track rotated, so set_rotated turns only on a change;
 * grinding turns on every set call.
 */
#include "data/edge_bands.h"

#include <pugixml.hpp>

#include "core/xml_values.h"

namespace {

// A text that does not parse yields the default fraction instead of whatever from_text left
// behind.
t_fraction size_of_text(const char* text) {
  t_fraction value;
  if (!value.from_text(text)) value = t_fraction();
  return value;
}

// Compares the double value exactly, so a thickness of 1e-9 counts as not zero.
bool exactly_zero(const t_fraction& value) { return value.to_double() == 0.0; }

// Edge bands, grinding and trims share the four thickness keys, in side order.
const char* const k_thickness_keys[] = {"top_thick", "left_thick", "bottom_thick", "right_thick"};

// A missing key sets its side to zero, so loading overwrites all four sides whether or not the
// element holds them.
void load_thicknesses(pugi::xml_node element, t_fraction& top, t_fraction& left, t_fraction& bottom,
                      t_fraction& right) {
  t_fraction* sides[] = {&top, &left, &bottom, &right};
  const t_fraction zero;
  for (int side = 0; side < 4; ++side)
    read_fraction_value(element, k_thickness_keys[side], *sides[side], zero);
}

}  // namespace

// ---- t_edge_band_sides ----

t_edge_band_sides::t_edge_band_sides() : rotated(0) {}

t_edge_band_sides::t_edge_band_sides(const char* top, const char* left, const char* bottom,
                                     const char* right)
    : top_name(top), left_name(left), bottom_name(bottom), right_name(right), rotated(0) {}

// rotated starts at 0 whatever other holds, so a copy of a turned record reads as unturned unless
// turn is set. The turn then starts from other's current sides.
t_edge_band_sides::t_edge_band_sides(const t_edge_band_sides& other, bool turn)
    : top_name(other.top_name),
      left_name(other.left_name),
      bottom_name(other.bottom_name),
      right_name(other.right_name),
      top_thick(other.top_thick),
      left_thick(other.left_thick),
      bottom_thick(other.bottom_thick),
      right_thick(other.right_thick),
      rotated(0) {
  if (turn) {
    turn_quarter();
    rotated = 1;
  }
}

// Unlike the copy constructor, assignment carries rotated over.
t_edge_band_sides& t_edge_band_sides::operator=(const t_edge_band_sides& other) {
  if (this == &other) return *this;
  top_name = other.top_name;
  left_name = other.left_name;
  bottom_name = other.bottom_name;
  right_name = other.right_name;
  top_thick = other.top_thick;
  left_thick = other.left_thick;
  bottom_thick = other.bottom_thick;
  right_thick = other.right_thick;
  rotated = other.rotated;
  return *this;
}

namespace {

// Each side takes the value of the one after it; the last takes the first's.
template <typename Value>
void pass_round(Value& first, Value& second, Value& third, Value& fourth) {
  // kept holds the first value so that it can land in fourth after the others have moved.
  Value kept = first;
  first = second;
  second = third;
  third = fourth;
  fourth = kept;
}

}  // namespace

// Example: names T, L, B, R for top, left, bottom, right become R, T, L, B.
void t_edge_band_sides::turn_quarter() {
  pass_round(top_name, right_name, bottom_name, left_name);
  pass_round(top_thick, right_thick, bottom_thick, left_thick);
}

// Inverse of turn_quarter: T, L, B, R become L, B, R, T, so a turn followed by a back turn
// restores the sides.
void t_edge_band_sides::turn_quarter_back() {
  pass_round(top_name, left_name, bottom_name, right_name);
  pass_round(top_thick, left_thick, bottom_thick, right_thick);
}

void t_edge_band_sides::set_rotated(bool flag) {
  // Returning when the flag already matches keeps repeated calls from turning twice.
  if ((rotated != 0) == flag) return;
  if (flag)
    turn_quarter();
  else
    turn_quarter_back();
  rotated = flag ? 1 : 0;
}

// Unlike set_rotated this does not look at rotated: each set call turns back one more quarter, and
// a clear call moves no sides.
void t_edge_band_sides::turn_clockwise(bool flag) {
  if (!flag) {
    rotated = 0;
    return;
  }
  turn_quarter_back();
  rotated = 1;
}

bool t_edge_band_sides::operator==(const t_edge_band_sides& other) const {
  return top_name == other.top_name && left_name == other.left_name &&
         bottom_name == other.bottom_name && right_name == other.right_name;
}

// The name and thickness elements are interleaved side by side in the shared key order.
bool t_edge_band_sides::save_xml(pugi::xml_node element) const {
  const char* const name_keys[] = {"top_name", "left_name", "bottom_name", "right_name"};
  const t_string* names[] = {&top_name, &left_name, &bottom_name, &right_name};
  const t_fraction* thicknesses[] = {&top_thick, &left_thick, &bottom_thick, &right_thick};
  for (int side = 0; side < 4; ++side) {
    append_text_value(element, name_keys[side], names[side]->c_str());
    append_fraction_value(element, k_thickness_keys[side], *thicknesses[side]);
  }
  return true;
}

// Always true. A name is read only when its element exists, while load_thicknesses resets all four
// thicknesses.
bool t_edge_band_sides::load_xml(pugi::xml_node element) {
  read_text_if_present(element, "top_name", top_name);
  read_text_if_present(element, "left_name", left_name);
  read_text_if_present(element, "bottom_name", bottom_name);
  read_text_if_present(element, "right_name", right_name);
  load_thicknesses(element, top_thick, left_thick, bottom_thick, right_thick);
  return true;
}

bool t_edge_band_sides::is_empty() const {
  return top_name.is_empty() && left_name.is_empty() && bottom_name.is_empty() &&
         right_name.is_empty();
}

// Empty sides still get their separators. Example: ABS, empty, PVC, empty with ';' gives
// "ABS;;PVC;".
t_string t_edge_band_sides::names_text(char separator) const {
  const char between[2] = {separator, '\0'};
  t_string text = top_name;
  text += between;
  text += left_name;
  text += between;
  text += bottom_name;
  text += between;
  text += right_name;
  return text;
}

// ---- t_side_thicknesses ----

t_side_thicknesses::t_side_thicknesses(const t_fraction& top, const t_fraction& left,
                                       const t_fraction& bottom, const t_fraction& right)
    : top_thick(top), left_thick(left), bottom_thick(bottom), right_thick(right) {}

t_side_thicknesses::t_side_thicknesses(const char* top, const char* left, const char* bottom,
                                       const char* right)
    : top_thick(size_of_text(top)),
      left_thick(size_of_text(left)),
      bottom_thick(size_of_text(bottom)),
      right_thick(size_of_text(right)) {}

bool t_side_thicknesses::same_thicknesses(const t_side_thicknesses& other) const {
  return top_thick == other.top_thick && left_thick == other.left_thick &&
         bottom_thick == other.bottom_thick && right_thick == other.right_thick;
}

// Member pointers pair each side with its key from the shared table, so the save order matches the
// load order.
bool t_side_thicknesses::save_xml(pugi::xml_node element) const {
  const t_fraction t_side_thicknesses::*const sides[] = {
      &t_side_thicknesses::top_thick, &t_side_thicknesses::left_thick,
      &t_side_thicknesses::bottom_thick, &t_side_thicknesses::right_thick};
  for (int side = 0; side < 4; ++side)
    append_fraction_value(element, k_thickness_keys[side], this->*sides[side]);
  return true;
}

bool t_side_thicknesses::load_xml(pugi::xml_node element) {
  load_thicknesses(element, top_thick, left_thick, bottom_thick, right_thick);
  return true;
}

bool t_side_thicknesses::is_zero() const {
  return exactly_zero(top_thick) && exactly_zero(left_thick) && exactly_zero(bottom_thick) &&
         exactly_zero(right_thick);
}

// ---- t_grinding ----

t_grinding::t_grinding(const t_grinding& other, bool turn) : t_side_thicknesses(other) {
  // The base copy leaves rotated at its default of 0; set_rotated then turns once and sets it to
  // 1.
  if (turn) set_rotated(true);
}

// Assigns the thicknesses through the base, then rotated, which the base does not hold.
t_grinding& t_grinding::operator=(const t_grinding& other) {
  t_side_thicknesses::operator=(other);
  rotated = other.rotated;
  return *this;
}

// Turns the same way as the edge-band quarter turn: new top = old right, right = old bottom,
// bottom = old left, left = old top. Two set calls give a half turn.
void t_grinding::set_rotated(bool flag) {
  if (flag) {
    t_fraction thick = top_thick;
    top_thick = right_thick;
    right_thick = bottom_thick;
    bottom_thick = left_thick;
    left_thick = thick;
  }
  rotated = flag ? 1 : 0;
}

// Turns the other way: new top = old left, left = old bottom, bottom = old right, right = old top.
// This undoes one set_rotated(true).
void t_grinding::turn_clockwise(bool flag) {
  if (flag) {
    t_fraction thick = top_thick;
    top_thick = left_thick;
    left_thick = bottom_thick;
    bottom_thick = right_thick;
    right_thick = thick;
  }
  rotated = flag ? 1 : 0;
}

// ---- t_trim ----

void t_trim::set_all(const t_fraction& thickness) {
  top_thick = thickness;
  left_thick = thickness;
  bottom_thick = thickness;
  right_thick = thickness;
}
