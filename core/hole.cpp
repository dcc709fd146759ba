/*
 * t_hole carries a shape plus fill flags, user data and a trim, and copying goes through
 * assignment; t_hole_array owns a heap array of holes that it releases with delete[].
 */
#include "core/hole.h"

t_hole::t_hole() : AllowFillHole(0), _AllowFillHole(0), UserDefinedData(-1), trim(0) {}

// Delegates to the default constructor first, so every field is set before the assignment copies
// over it.
t_hole::t_hole(const t_hole& other) : t_hole() { *this = other; }

t_hole& t_hole::operator=(const t_hole& other) {
  if (this == &other) return *this;
  AllowFillHole = other.AllowFillHole;
  _AllowFillHole = other._AllowFillHole;
  UserDefinedData = other.UserDefinedData;
  trim = other.trim;
  shape = other.shape;
  return *this;
}

t_hole::~t_hole() {
  UserDefinedData = -1;
  AllowFillHole = 0;
  _AllowFillHole = 0;
  trim = 0;
  shape.clear();
}

bool t_hole::equals(const t_hole& other, double eps) const {
  // Holes differ when only one of them has a polygon or when their AllowFillHole flags differ;
  // _AllowFillHole, UserDefinedData and trim are not compared.
  if ((shape.polygon != nullptr) != (other.shape.polygon != nullptr)) return false;
  if (AllowFillHole != other.AllowFillHole) return false;
  return shape.equals(other.shape, eps);
}

void t_hole::rotate(const t_point& rotation_center, double degrees) {
  shape.rotate(rotation_center, degrees);
}

void t_hole::mirror_x() { shape.mirror_x(); }

void t_hole::mirror_y() { shape.mirror_y(); }

void t_hole::print(FILE* file) const {
  std::fprintf(file, "AllowFillHole=%d\n_AllowFillHole=%d\n,UserDefinedData=%ld\ntrim=%lf\n",
               AllowFillHole, _AllowFillHole, static_cast<long>(UserDefinedData), trim);
  std::fprintf(file, "SHAPE=\n");
  shape.print_debug(file);
}

t_hole_array::t_hole_array() : holes(nullptr), count(0) {}

t_hole_array::~t_hole_array() {
  count = 0;
  delete[] holes;  // destroys the holes from the last to the first
  holes = nullptr;
}

void t_hole_array::print(FILE* file) const {
  std::fprintf(file, "HOLE COUNT = %d\n", count);
  // Relies on count matching the number of elements in holes.
  for (int i = 0; i < count; ++i) {
    std::fprintf(file, "HOLE #%d\n", i);
    holes[i].print(file);
  }
}
