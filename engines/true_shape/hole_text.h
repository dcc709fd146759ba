// The outline and holes of a part or sheet in the engine's texts: the debug dump, each
// hole under its own heading (a format that takes the hole's index), and the export
// document's shape node.
#pragma once

#include <cstdint>
#include <cstdio>

#include <pugixml.hpp>

#include "core/hole.h"

inline void print_holes(FILE* file, const t_hole* holes, int32_t count, const char* heading) {
  if (!holes) return;
  for (int32_t m = 0; m < count; m++) {
    std::fprintf(file, heading, m);
    holes[m].print(file);
  }
}

// <shape> with <main_shape> (the polygon or the circle) and, when there are any, <holes>.
inline void write_shape_xml(pugi::xml_node row, const t_polygon* polygon, const t_circle* circle,
                            const t_hole* holes, int32_t count) {
  pugi::xml_node shape = row.append_child("shape");
  pugi::xml_node main_shape = shape.append_child("main_shape");
  if (polygon) polygon->write_xml(main_shape.append_child("polygon"));
  if (circle) circle->write_xml(main_shape.append_child("circle"));
  if (count > 0 && holes) {
    pugi::xml_node hole_list = shape.append_child("holes");
    for (int32_t m = 0; m < count; m++) holes[m].shape.write_xml(hole_list.append_child("hole"));
  }
}
