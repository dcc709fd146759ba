// A rectangular part as the engine receives it, and the counted array that holds the
// caller's parts (and the engine's sorted and per-pass copies of them).
#pragma once
#include <cstdint>

namespace pugi {
class xml_node;
}

constexpr uint8_t kRectNoGrain = 255;

class t_rect_part {
 public:
  int32_t length;               // along x when not turned
  int32_t width;                // along y when not turned
  uint8_t allow_rotation;       // nonzero: may be turned by 90 degrees
  uint8_t pre_rotated;          // the entry holds the part turned (sheet part tables only)
  int32_t index;                // position in the caller's part array
  int64_t user_id;              // carried to every piece cut for the part
  int32_t fitting_stock_count;  // stocks that hold the part either way
  uint8_t grain;                // kRectNoGrain: none

  t_rect_part();

  void assign(const t_rect_part& other);
  // Same size, rotation permission and grain; bookkeeping fields are not compared.
  bool operator==(const t_rect_part& other) const;
  bool operator!=(const t_rect_part& other) const { return !(*this == other); }

  bool write_xml(pugi::xml_node row) const;
  // Rows are read back as default parts: nothing is taken from the row.
  bool read_xml(pugi::xml_node row);
};

// Owns its array; copies are deep.
class t_rect_part_list {
 public:
  t_rect_part* items;
  int32_t count;

  t_rect_part_list() : items(nullptr), count(0) {}
  t_rect_part_list(const t_rect_part_list& other);
  t_rect_part_list& operator=(const t_rect_part_list& other);
  ~t_rect_part_list() { clear(); }

  // Frees the array and makes n default parts; n of 0 or less leaves the list empty.
  // False, with the list empty, when the array cannot be made.
  bool resize(int32_t n);
  void clear();
  // Frees the array but keeps the count, which is how a finished run leaves the caller's
  // parts; every reader checks the array, not the count.
  void release_items();
};

bool write_rect_parts_xml(const t_rect_part_list& parts, pugi::xml_node element);
// As many default parts as the element has "row" children.
bool read_rect_parts_xml(t_rect_part_list& parts, pugi::xml_node element);
