// Part tables, sheets and a progress counter as the tests of the sheet searches build
// them.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engines/rectangular/rect_callback.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_stock.h"

// Makes entry `index` of a part table; its user id is first_user_id + index, so that a
// test can tell its pieces' parts apart by id.
struct t_part_maker {
  int64_t first_user_id = 0;

  t_rect_part operator()(int32_t length, int32_t width, bool may_turn, int32_t index) const {
    t_rect_part p;
    p.length = length;
    p.width = width;
    p.allow_rotation = may_turn ? 1 : 0;
    p.index = index;
    p.user_id = first_user_id + index;
    return p;
  }
};

// A sheet without trims.
inline t_rect_stock sheet(int32_t length, int32_t width) {
  t_rect_stock s;
  s.length = length;
  s.width = width;
  return s;
}

// A part of each size, every one free to turn, then one of 50 x 150 that may not.
inline std::vector<t_rect_part> mixed_table(const t_part_maker& part,
                                            const std::vector<std::array<int32_t, 2>>& sizes) {
  std::vector<t_rect_part> parts;
  for (const auto& s : sizes) {
    parts.push_back(part(s[0], s[1], true, static_cast<int32_t>(parts.size())));
  }
  parts.push_back(part(50, 150, false, static_cast<int32_t>(parts.size())));
  return parts;
}

// Counts a search's progress calls and stops the search at call stop_at.
template <typename Engine>
struct t_progress_counter {
  int calls = 0;
  int stop_at = -1;
  Engine* engine = nullptr;

  static void on_progress(void* data) {
    t_progress_counter* c = static_cast<t_progress_counter*>(data);
    c->calls++;
    if (c->calls == c->stop_at) c->engine->stop();
  }
  t_rect_callback callback() {
    t_rect_callback cb;
    cb.function = &t_progress_counter::on_progress;
    cb.user_data = this;
    return cb;
  }
};
