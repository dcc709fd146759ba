#include "engines/true_shape/nesting_sheet.h"

#include "engines/true_shape/nesting_record_copies.h"

t_nesting_sheet::t_nesting_sheet()
    : type(kNestingNoShape),
      initial_polygon(nullptr),
      second_polygon(nullptr),
      normalized_polygon(nullptr),
      offsetted_polygon(nullptr),
      initial_circle(nullptr),
      second_circle(nullptr),
      normalized_circle(nullptr),
      offsetted_circle(nullptr),
      UserDefinedData(-1),
      initial_holes(nullptr),
      second_holes(nullptr),
      num_holes(0),
      parent_normalized_holes(nullptr),
      index_grid(-1),
      priority(0),
      index(-1),
      TrimMargin(0),
      area(0),
      area_without_holes(0) {}

t_nesting_sheet::t_nesting_sheet(const t_nesting_sheet& other) : t_nesting_sheet() {
  copy_from(other);
}

t_nesting_sheet& t_nesting_sheet::operator=(const t_nesting_sheet& other) {
  if (this != &other) {
    clear();
    copy_from(other);
  }
  return *this;
}

t_nesting_sheet::~t_nesting_sheet() {
  clear();
}

void t_nesting_sheet::clear() {
  delete initial_polygon;
  delete second_polygon;
  delete normalized_polygon;
  delete offsetted_polygon;
  delete initial_circle;
  delete second_circle;
  delete normalized_circle;
  delete offsetted_circle;
  delete[] initial_holes;
  delete[] second_holes;
  delete[] parent_normalized_holes;
  initial_polygon = second_polygon = nullptr;
  normalized_polygon = offsetted_polygon = nullptr;
  initial_circle = second_circle = nullptr;
  normalized_circle = offsetted_circle = nullptr;
  initial_holes = second_holes = parent_normalized_holes = nullptr;
  type = kNestingNoShape;
  UserDefinedData = -1;
  num_holes = 0;
  index_grid = -1;
  priority = 0;
  index = -1;
  TrimMargin = 0;
  area = 0;
  area_without_holes = 0;
}

void t_nesting_sheet::copy_from(const t_nesting_sheet& other) {
  type = other.type;
  initial_polygon = copy_owned(other.initial_polygon);
  second_polygon = copy_owned(other.second_polygon);
  normalized_polygon = copy_owned(other.normalized_polygon);
  offsetted_polygon = copy_owned(other.offsetted_polygon);
  initial_circle = copy_owned(other.initial_circle);
  second_circle = copy_owned(other.second_circle);
  normalized_circle = copy_owned(other.normalized_circle);
  offsetted_circle = copy_owned(other.offsetted_circle);
  UserDefinedData = other.UserDefinedData;
  num_holes = other.num_holes;
  initial_holes = copy_array(other.initial_holes, other.num_holes);
  second_holes = copy_array(other.second_holes, other.num_holes);
  parent_normalized_holes = copy_array(other.parent_normalized_holes, other.num_holes);
  index_grid = other.index_grid;
  priority = other.priority;
  index = other.index;
  TrimMargin = other.TrimMargin;
  area = other.area;
  area_without_holes = other.area_without_holes;
}
