// Sheet parts and stock for the rectangular pass's tests, and a look at what the
// guillotine engine was given: the project's finish callback is wrapped so that the
// engine's input is read while the run's result exists (the engine frees its input after
// the run).
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "runs/project.h"
#include "tests/runs/project_test_values.h"

struct PlateRow {
  const char* length;
  const char* width;
  int quantity = 1;
  const char* material = "wood";
  const char* label = "";
  int allow_rotation = 1;
  int grain = -1;
  int color = 0xffffff;
  int use_it = 1;
};

struct SheetRow {
  const char* length;
  const char* width;
  int quantity = 1;
  const char* material = "wood";
  const char* label = "";
  double price = 0;
  int grain = -1;
  int use_it = 1;
};

inline void set_plates(t_project& project, const std::vector<PlateRow>& rows) {
  t_part* items = items_of_rows<t_part>(rows, 100, [](const PlateRow& s, t_part& part) {
    part.allow_rotation = static_cast<int8_t>(s.allow_rotation);
    part.grain = static_cast<int8_t>(s.grain);
    part.color = s.color;
  });
  project.parts->set_items(items, static_cast<int>(rows.size()));
}

inline void set_sheets(t_project& project, const std::vector<SheetRow>& rows) {
  t_stock_item* items =
      items_of_rows<t_stock_item>(rows, 200, [](const SheetRow& s, t_stock_item& item) {
        item.price = s.price;
        item.grain = static_cast<int8_t>(s.grain);
      });
  project.stock->set_items(items, static_cast<int>(rows.size()));
}

// The quickest search: the tests look at what is read back, not at how good it is.
inline void use_quick_search(t_project& project) {
  project.technical_parameters->rectangular.optimization_level = 1;
}

inline std::vector<t_board*> result_boards(const t_project& project) {
  std::vector<t_board*> out;
  for (t_list_node* node = project.boards->head; node; node = node->next)
    out.push_back(static_cast<t_board*>(node->item));
  return out;
}

// Pieces placed over all boards, each board counted as often as it is cut.
inline long long placed_plates(const t_project& project) {
  long long n = 0;
  for (const t_board* board : result_boards(project))
    n += static_cast<long long>(board->quantity) * board->num_pieces;
  return n;
}

// What the engine held for one part unit or one stock unit.
struct EnginePart {
  int32_t length = 0, width = 0;
  uint8_t allow_rotation = 0, grain = 0;
  int64_t user_id = -1;
};

struct EngineStock {
  int32_t length = 0, width = 0, top = 0, left = 0, bottom = 0, right = 0, priority = 0;
  uint8_t grain = 0;
  double price = 0;
  int64_t user_id = -1;
};

struct EngineInput {
  int runs = 0;
  std::vector<std::vector<EnginePart>> parts;  // per run
  std::vector<std::vector<EngineStock>> stocks;
};

// Records the engine's input in every finish callback, then lets the project read the
// results as usual.
class SheetInputRecorder {
 public:
  explicit SheetInputRecorder(t_project& project) : project_(project) {
    project.rectangular_engine->finished_callback = {&SheetInputRecorder::on_finish, this};
  }
  ~SheetInputRecorder() {
    project_.rectangular_engine->finished_callback = {&t_project::on_rectangular_finished,
                                                      &project_};
  }
  EngineInput input;

 private:
  t_project& project_;

  static void on_finish(void* user_data) {
    SheetInputRecorder* self = static_cast<SheetInputRecorder*>(user_data);
    self->record();
    t_project::on_rectangular_finished(&self->project_);
  }

  void record() {
    const t_2d_component& c = *project_.rectangular_engine;
    ++input.runs;
    input.parts.emplace_back();
    int32_t n = 0;
    c.get_number_of_parts(n);
    for (int32_t k = 0; k < n; ++k) {
      EnginePart part;
      int32_t reserved = 0;
      c.get_part(k, part.length, part.width, part.allow_rotation, part.user_id, reserved);
      c.get_part_with_grain(k, part.length, part.width, part.grain, part.user_id, reserved);
      input.parts.back().push_back(part);
    }
    input.stocks.emplace_back();
    c.get_number_of_stocks(n);
    for (int32_t k = 0; k < n; ++k) {
      EngineStock s;
      c.get_stock(k, s.length, s.width, s.top, s.left, s.bottom, s.right, s.user_id, s.priority,
                  s.grain, s.price);
      input.stocks.back().push_back(s);
    }
  }
};
