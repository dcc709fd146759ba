// The text dumps of a polygon and the reader of its text input form.
#include "core/polygon.h"

#include <cstdio>
#include <vector>

bool t_polygon::print(FILE* file) const {
  // ok gathers every write's result; putting the call before && ok keeps the later writes running
  // after a failure.
  bool ok = std::fprintf(file, "num vertices = %d\n", count) >= 0;
  for (int i = 0; i < count; ++i) {
    const t_arc& a = arcs[i];
    ok = std::fprintf(file, "x = %10lf y = %10lf isarc = %d", vertices[i].x, vertices[i].y,
                      a.is_arc) >= 0 &&
         ok;
    if (a.is_arc) {
      ok = std::fprintf(file, " dir = %d cx = %10lf cy = %10lf radius = %10lf\n", a.direction,
                        a.center.x, a.center.y, a.radius) >= 0 &&
           ok;
    } else {
      ok = std::fprintf(file, "\n") >= 0 && ok;
    }
  }
  return ok;
}

bool t_polygon::write_text(FILE* file) const {
  bool ok = std::fprintf(file, "%d\n", count) >= 0;
  for (int i = 0; i < count; ++i) {
    const t_arc& a = arcs[i];
    // Each line carries the index first, then x, y and the arc flag; arc lines add direction,
    // centre, radius and the three angles.
    ok = std::fprintf(file, "%d %10lf %10lf %d", i, vertices[i].x, vertices[i].y, a.is_arc) >= 0 &&
         ok;
    if (a.is_arc) {
      ok = std::fprintf(file, " %d %10lf %10lf %lf %lf %lf %lf\n", a.direction, a.center.x,
                        a.center.y, a.radius, a.start_angle, a.end_angle, a.sweep_angle) >= 0 &&
           ok;
    } else {
      ok = std::fprintf(file, "\n") >= 0 && ok;
    }
  }
  return ok;
}

bool t_polygon::print_from(FILE* file, int start_index) const {
  bool ok = std::fprintf(file, "num vertices = %d\n", count) >= 0;
  if (count <= 0) return ok;
  // Brings any start into [0, count): -1 with count 5 gives (-1 + 5) % 5 = 4.
  int i = ((start_index % count) + count) % count;
  for (int n = 0; n < count; ++n, i = (i + 1) % count) {
    const t_arc& a = arcs[i];
    // The printed index is the position in this dump, not the stored index i.
    ok = std::fprintf(file, "index = %d x = %lf y = %lf isarc = %d", n, vertices[i].x,
                      vertices[i].y, a.is_arc) >= 0 &&
         ok;
    if (a.is_arc) {
      ok = std::fprintf(file,
                        " dir = %d cx = %lf cy = %lf radius = %lf start_angle = %lf "
                        "stop_angle = %lf sweep_angle = %lf\n",
                        a.direction, a.center.x, a.center.y, a.radius, a.start_angle, a.end_angle,
                        a.sweep_angle) >= 0 &&
           ok;
    } else {
      ok = std::fprintf(file, "\n") >= 0 && ok;
    }
  }
  return ok;
}

bool t_polygon::print_stdout() const {
  // Arc lines add centre, radius, direction and sweep; straight edges print coordinates only.
  bool ok = std::printf("num_vertices = %d\n", count) >= 0;
  for (int i = 0; i < count; ++i) {
    const t_arc& a = arcs[i];
    ok = std::printf("[%d] %lf, %lf", i, vertices[i].x, vertices[i].y) >= 0 && ok;
    if (a.is_arc) {
      ok = std::printf(" cx=%lf, cy=%lf, r=%lf, d=%d, sweep=%lf", a.center.x, a.center.y, a.radius,
                       a.direction, a.sweep_angle) >= 0 &&
           ok;
    }
    ok = std::printf("\n") >= 0 && ok;
  }
  return ok;
}

bool t_polygon::read_text(FILE* file) {
  // Emptying first means every false return leaves the polygon empty.
  resize(0);
  int n = 0;
  if (std::fscanf(file, "%d", &n) != 1) return false;
  // A count of 0 is a valid empty outline.
  if (n == 0) return true;
  if (n < 0) return false;
  // The vertices are gathered first, so a count the file does not back never sizes an
  // allocation.
  std::vector<t_vertex> read_vertices;
  std::vector<t_arc> read_arcs;
  for (int i = 0; i < n; ++i) {
    t_vertex v;
    t_arc a;
    int flag = 0;
    if (std::fscanf(file, "%lf%lf%d", &v.x, &v.y, &flag) != 3) return false;
    // Any positive flag marks an arc, and any positive direction becomes 1.
    if (flag > 0) {
      int direction = 0;
      if (std::fscanf(file, "%d%lf%lf%lf", &direction, &a.center.x, &a.center.y, &a.radius) != 4) {
        return false;
      }
      a.is_arc = 1;
      a.direction = direction > 0 ? 1 : 0;
    }
    read_vertices.push_back(v);
    read_arcs.push_back(a);
  }
  // Sized only after all n vertices have been read.
  resize(n);
  for (int i = 0; i < n; ++i) {
    vertices[i] = read_vertices[i];
    arcs[i] = read_arcs[i];
  }
  // End points are set for every edge, straight ones too; the angles are not computed here, so
  // update_arcs is still needed for arcs.
  for (int i = 0; i < n; ++i) {
    arcs[i].start_point = vertices[i].point();
    arcs[i].end_point = vertices[(i + 1) % n].point();
  }
  return true;
}
