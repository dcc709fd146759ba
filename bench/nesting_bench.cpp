// Runs the true-shape nesting engine on free-shape instance files and reports, per
// instance, the sheets used, the parts placed, the utilisation of the used sheets, the
// parts the first sheet took and its utilisation (the search's own result: the later
// sheets take what is left), on a
// single sheet the length used against the best known strip length, the preparation and
// search times, and whether the placement passes an independent overlap check (exact
// polygon tests, not the engine's rasters), with the wall and processor times and a
// checksum of the layouts. The last line sums it up for scripts:
//   summary instances=N all_placed=N valid=N sheets=S best_known=B seconds=T
//           cpu_seconds=C checksum=H
// where sheets and best_known add up over the instances whose best_known is a number,
// and H is the checksum over the layouts of every instance (bench/README.md).
//
// Usage: nesting_bench [--level N] [--resolution R] [--seed N] [--kerf K]
//                      [--layouts FOLDER] [--synthetic N[:LxW]]... [--job-seed N]
//                      [<file or folder>...]
// A folder holds a reference.tsv whose `file` column names its instance files; a file is
// looked up in the reference.tsv beside it, when there is one. --kerf is the cutter
// diameter by which every part is grown. --layouts writes every layout to FOLDER, one
// file per instance. --synthetic N adds a generated job of N parts on a 2000 x 1000 sheet
// (or L x W), made from --job-seed (default 1), so that anyone can rerun it.
#include <time.h>

#include <chrono>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "engines/true_shape/true_shape_component.h"
#include "tests/support/placement_check.h"

namespace {

struct t_bench_part {
  int count = 0;
  std::vector<double> angles;
  std::vector<std::pair<double, double>> outline;
  std::vector<std::vector<std::pair<double, double>>> holes;
};

struct t_instance {
  std::string name;
  std::string path;
  double length = 0, width = 0;
  int sheet_count = 0;  // 0: as many as there are parts
  std::vector<t_bench_part> parts;
  // From reference.tsv; negative when unknown.
  double best_known = -1;
  double best_length = -1;
};

struct t_settings {
  int32_t level = 1;
  double resolution = 1.0;
  int32_t seed = 0;
  double kerf = 0;
  std::string layouts;  // folder for the layout files; none when empty
};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(text);
  while (std::getline(in, field, separator)) out.push_back(field);
  return out;
}

bool read_points(std::istringstream& line, int n, std::vector<std::pair<double, double>>& out) {
  for (int k = 0; k < n; k++) {
    double x = 0, y = 0;
    if (!(line >> x >> y)) return false;
    out.push_back({x, y});
  }
  return n >= 3;
}

// False with a message for a file it cannot read.
bool read_instance(const std::string& path, t_instance& instance) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), input_problem(path));
    return false;
  }
  instance.path = path;
  instance.name = std::filesystem::path(path).stem().string();
  std::string text;
  int line_number = 0;
  bool have_sheet = false;
  while (std::getline(file, text)) {
    line_number++;
    const size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream line(text);
    std::string keyword;
    if (!(line >> keyword)) continue;
    bool ok = true;
    if (keyword == "sheet") {
      ok = static_cast<bool>(line >> instance.length >> instance.width >> instance.sheet_count) &&
           instance.length > 0 && instance.width > 0 && instance.sheet_count >= 0;
      have_sheet = ok;
    } else if (keyword == "part") {
      t_bench_part part;
      std::string rotations;
      int n = 0;
      ok = static_cast<bool>(line >> part.count >> rotations >> n) && part.count > 0;
      for (const std::string& angle : split(rotations, ',')) {
        double value = 0;
        ok = ok && parse_real_number(angle, value);
        part.angles.push_back(value);
      }
      ok = ok && !part.angles.empty() && read_points(line, n, part.outline);
      if (ok) instance.parts.push_back(part);
    } else if (keyword == "hole") {
      int n = 0;
      std::vector<std::pair<double, double>> hole;
      ok = !instance.parts.empty() && static_cast<bool>(line >> n) && read_points(line, n, hole);
      if (ok) instance.parts.back().holes.push_back(hole);
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "%s:%d: cannot read this line\n", path.c_str(), line_number);
      return false;
    }
  }
  if (!have_sheet || instance.parts.empty()) {
    std::fprintf(stderr, "%s: no sheet or no parts\n", path.c_str());
    return false;
  }
  return true;
}

// file name -> (best_known, best_length) from a reference.tsv.
std::map<std::string, std::pair<double, double>> read_reference(const std::string& path) {
  std::map<std::string, std::pair<double, double>> out;
  std::ifstream file(path);
  std::string text;
  if (!std::getline(file, text)) return out;
  const std::vector<std::string> header = split(text, '\t');
  int file_column = -1, known_column = -1, length_column = -1;
  for (size_t k = 0; k < header.size(); k++) {
    if (header[k] == "file") file_column = static_cast<int>(k);
    if (header[k] == "best_known") known_column = static_cast<int>(k);
    if (header[k] == "best_length") length_column = static_cast<int>(k);
  }
  if (file_column < 0) return out;
  while (std::getline(file, text)) {
    const std::vector<std::string> row = split(text, '\t');
    if (static_cast<int>(row.size()) <= file_column || row[file_column].empty()) continue;
    double known = -1, length = -1;
    if (known_column >= 0 && known_column < static_cast<int>(row.size())) {
      if (!parse_real_number(row[known_column], known)) known = -1;
    }
    if (length_column >= 0 && length_column < static_cast<int>(row.size())) {
      if (!parse_real_number(row[length_column], length)) length = -1;
    }
    out[row[file_column]] = {known, length};
  }
  return out;
}

// Instance files named by the arguments, with their reference figures; `unread` counts
// the files and folders that gave nothing to run, each told on stderr.
std::vector<t_instance> collect(const std::vector<std::string>& paths, int& unread) {
  namespace fs = std::filesystem;
  std::vector<t_instance> out;
  for (const std::string& path : paths) {
    std::vector<std::string> files;
    std::map<std::string, std::pair<double, double>> reference;
    std::error_code folder_error;
    if (fs::is_directory(path, folder_error)) {
      const std::string tsv = (fs::path(path) / "reference.tsv").string();
      reference = read_reference(tsv);
      if (reference.empty()) {
        std::fprintf(stderr, "%s: no reference.tsv with a file column\n", path.c_str());
        unread++;
      }
      for (const auto& entry : reference) files.push_back((fs::path(path) / entry.first).string());
    } else {
      reference = read_reference((fs::path(path).parent_path() / "reference.tsv").string());
      files.push_back(path);
    }
    for (const std::string& file : files) {
      t_instance instance;
      if (!read_instance(file, instance)) {
        unread++;
        continue;
      }
      const auto found = reference.find(fs::path(file).filename().string());
      if (found != reference.end()) {
        instance.best_known = found->second.first;
        instance.best_length = found->second.second;
      }
      out.push_back(instance);
    }
  }
  return out;
}

// A synthetic job: a fifth of the parts are distinct shapes, each given about five
// times, cycling through convex, L, U, star and holed outlines, each turnable in steps
// of 90 degrees. Coordinates are whole numbers, so the job reads the same everywhere.
struct t_job_random {
  uint64_t state;
  uint64_t next() {
    // splitmix64: fixed arithmetic, the same stream on every platform.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number in [lo, hi].
  int between(int lo, int hi) { return lo + static_cast<int>(next() % (hi - lo + 1)); }
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
};

using t_outline = std::vector<std::pair<double, double>>;

t_outline convex_outline(t_job_random& random, int a, int b) {
  const double pi = 3.141592653589793;
  const int n = random.between(5, 8);
  t_outline out;
  for (int k = 0; k < n; k++) {
    const double angle = 2 * pi * (k + 0.8 * random.unit()) / n;
    out.push_back(
        {std::round(a / 2.0 * (1 + std::cos(angle))), std::round(b / 2.0 * (1 + std::sin(angle)))});
  }
  return out;
}

t_outline star_outline(int a, int b) {
  const double pi = 3.141592653589793;
  const double outer = std::min(a, b) / 2.0, inner = 0.45 * outer;
  t_outline out;
  for (int k = 0; k < 10; k++) {
    const double r = k % 2 == 0 ? outer : inner;
    const double angle = pi / 2 + k * pi / 5;
    out.push_back(
        {std::round(outer + r * std::cos(angle)), std::round(outer + r * std::sin(angle))});
  }
  return out;
}

t_bench_part synthetic_part(t_job_random& random, int kind) {
  t_bench_part part;
  part.angles = {0, 90, 180, 270};
  const int a = random.between(40, 160), b = random.between(40, 160);
  const int t = std::max(10, std::min(a, b) / random.between(3, 5));
  switch (kind) {
    case 0:
      part.outline = convex_outline(random, a, b);
      break;
    case 1:  // L
      part.outline = {{0, 0}, {a, 0}, {a, t}, {t, t}, {t, b}, {0, b}};
      break;
    case 2:  // U, open upwards
      part.outline = {{0, 0}, {a, 0}, {a, b}, {a - t, b}, {a - t, t}, {t, t}, {t, b}, {0, b}};
      break;
    case 3:
      part.outline = star_outline(a, b);
      break;
    default:  // a frame with a window
      part.outline = {{0, 0}, {a, 0}, {a, b}, {0, b}};
      part.holes.push_back({{t, t}, {a - t, t}, {a - t, b - t}, {t, b - t}});
      break;
  }
  return part;
}

t_instance synthetic_job(int parts, double length, double width, uint64_t seed) {
  t_instance instance;
  char name[64];
  if (length == 2000 && width == 1000) {
    std::snprintf(name, sizeof name, "synthetic-%d", parts);
  } else {
    std::snprintf(name, sizeof name, "synthetic-%d-%gx%g", parts, length, width);
  }
  instance.name = name;
  instance.path = name;
  instance.length = length;
  instance.width = width;
  t_job_random random{seed * 1000003u + static_cast<uint64_t>(parts)};
  const int distinct = std::max(1, parts / 5);
  for (int d = 0; d < distinct; d++) {
    t_bench_part part = synthetic_part(random, d % 5);
    part.count = parts / distinct + (d < parts % distinct ? 1 : 0);
    instance.parts.push_back(part);
  }
  return instance;
}

// A synthetic job asked for: its parts and its sheet.
struct t_synthetic_size {
  int parts = 0;
  double length = 0, width = 0;
};

// "N" or "N:LxW" from --synthetic; false when it is not that.
bool read_synthetic(const std::string& text, t_synthetic_size& size) {
  size.length = 2000;
  size.width = 1000;
  const size_t colon = text.find(':');
  long long parts = 0;
  if (!parse_whole_number(text.substr(0, colon), 1, 1000000, parts)) return false;
  size.parts = static_cast<int>(parts);
  if (colon == std::string::npos) return true;
  const std::vector<std::string> sides = split(text.substr(colon + 1), 'x');
  return sides.size() == 2 && parse_real_number(sides[0], size.length) &&
         parse_real_number(sides[1], size.width) && size.length > 0 && size.width > 0;
}

struct t_outcome {
  int32_t layouts = 0;
  int32_t placed = 0;
  double used_area = 0;
  double max_x = 0;
  double first_usage = 0;  // of the first sheet
  double preparation_seconds = 0;
  double search_seconds = 0;
  std::vector<std::vector<t_check_region>> pieces;  // per layout
  std::string layout_text;  // every sheet with every piece's position and turn
};

void append_format(std::string& text, const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  text += line;
}

// FNV-1a over the bytes of a text.
uint64_t checksum(const std::string& text, uint64_t hash = 14695981039346656037ull) {
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

t_true_shape_component* g_component = nullptr;
t_outcome* g_outcome = nullptr;

void read_outcome(void*) {
  const t_true_shape_component& c = *g_component;
  t_outcome& o = *g_outcome;
  c.get_number_of_result_sheets(o.layouts);
  c.get_number_of_placed_parts(o.placed);
  c.get_used_area(o.used_area);
  c.get_optimization_time(o.search_seconds);
  append_format(o.layout_text, "sheets %d\n", o.layouts);
  for (int32_t i = 0; i < o.layouts; i++) {
    int32_t count = 0, sheet = 0;
    int64_t sheet_data = 0;
    c.get_result_sheet_pieces(i, count, sheet, sheet_data);
    append_format(o.layout_text, "sheet %d %d %d\n", i, sheet, count);
    if (i == 0) c.get_result_sheet_usage(0, o.first_usage, sheet, sheet_data);
    std::vector<t_check_region> layout;
    for (int32_t j = 0; j < count; j++) {
      uint8_t type = 0, mirrored = 0;
      int32_t vertices = 0, holes = 0, part = 0;
      double cx = 0, cy = 0, r = 0, angle = 0, ox = 0, oy = 0;
      int64_t part_data = 0;
      c.get_result_piece(i, j, type, vertices, cx, cy, r, angle, mirrored, holes, ox, oy, sheet,
                         part, sheet_data, part_data);
      append_format(o.layout_text, "piece %d %.17g %d %.17g %.17g\n", part, angle, mirrored, ox,
                    oy);
      t_check_region region;
      for (int32_t k = 0; k < vertices; k++) {
        t_check_vertex v;
        uint8_t is_arc = 0;
        int64_t vertex_data = 0;
        c.get_result_piece_vertex(i, j, k, is_arc, v.x, v.y, v.cx, v.cy, v.direction, sheet, part,
                                  sheet_data, part_data, vertex_data);
        v.is_arc = is_arc != 0;
        region.outline.vertices.push_back(v);
        if (i == 0) o.max_x = std::max(o.max_x, v.x);
      }
      for (int32_t h = 0; h < holes; h++) {
        uint8_t is_circle = 0;
        int32_t hole_vertices = 0;
        int64_t hole_data = 0;
        double hx = 0, hy = 0, hr = 0;
        c.get_result_piece_hole(i, j, h, is_circle, hole_vertices, hx, hy, hr, sheet, part,
                                sheet_data, part_data, hole_data);
        t_check_contour hole;
        for (int32_t k = 0; k < hole_vertices; k++) {
          t_check_vertex v;
          uint8_t is_arc = 0;
          int64_t vertex_data = 0;
          c.get_result_piece_hole_vertex(i, j, h, k, is_arc, v.x, v.y, v.cx, v.cy, v.direction,
                                         vertex_data, sheet, part, sheet_data, part_data,
                                         hole_data);
          hole.vertices.push_back(v);
        }
        region.holes.push_back(hole);
        region.hole_fillable.push_back(true);  // every hole is given as fillable
      }
      layout.push_back(region);
    }
    o.pieces.push_back(layout);
  }
}

void preparation_done(void*, double seconds) { g_outcome->preparation_seconds = seconds; }

t_outcome run_instance(const t_instance& instance, const t_settings& settings, int& given) {
  t_true_shape_component component;
  t_outcome outcome;
  g_component = &component;
  g_outcome = &outcome;
  component.on_finish = {read_outcome, nullptr};
  component.on_preparation_done = {preparation_done, nullptr};
  component.set_optimization_level(settings.level);
  component.set_resolution(settings.resolution);
  component.set_random_seed(settings.seed);
  component.set_cutter_diameter(settings.kerf);
  given = 0;
  for (const t_bench_part& part : instance.parts) given += part.count;
  component.set_number_of_parts(given);
  int32_t index = 0;
  for (const t_bench_part& part : instance.parts) {
    const int32_t n = static_cast<int32_t>(part.outline.size());
    const int32_t holes = static_cast<int32_t>(part.holes.size());
    for (int q = 0; q < part.count; q++, index++) {
      if (part.angles.size() == 1 && part.angles[0] == 0) {
        component.set_part(index, 0, n, holes, 0, index, 0, 0, 0, 0, 0, 0);
      } else {
        component.set_part_with_rotations(
            index, 0, n, holes, static_cast<int32_t>(part.angles.size()), 0, index, 0, 0, 0, 0, 0);
        for (size_t k = 0; k < part.angles.size(); k++) {
          component.set_part_rotation(index, static_cast<int32_t>(k), part.angles[k]);
        }
      }
      for (int32_t k = 0; k < n; k++) {
        component.set_part_vertex(index, k, k, part.outline[k].first, part.outline[k].second);
      }
      for (int32_t h = 0; h < holes; h++) {
        const auto& hole = part.holes[h];
        // Holes may take other parts, as the run controller asks by default.
        component.set_part_hole(index, h, 0, static_cast<int32_t>(hole.size()), 1, 0, 0, 0, h);
        for (size_t k = 0; k < hole.size(); k++) {
          component.set_part_hole_vertex(index, h, static_cast<int32_t>(k), static_cast<int64_t>(k),
                                         hole[k].first, hole[k].second);
        }
      }
    }
  }
  const int32_t sheets = instance.sheet_count > 0 ? instance.sheet_count : given;
  component.set_number_of_sheets(sheets);
  for (int32_t s = 0; s < sheets; s++) {
    component.set_sheet(s, 0, 4, 0, 0, s, 0, 0, 0, 0);
    component.set_sheet_vertex(s, 0, 0, 0, 0);
    component.set_sheet_vertex(s, 1, 1, instance.length, 0);
    component.set_sheet_vertex(s, 2, 2, instance.length, instance.width);
    component.set_sheet_vertex(s, 3, 3, 0, instance.width);
  }
  component.optimize(nullptr, nullptr);
  return outcome;
}

bool sound(const t_instance& instance, const t_outcome& outcome) {
  t_check_region sheet;
  sheet.outline.vertices.resize(4);
  sheet.outline.vertices[1].x = instance.length;
  sheet.outline.vertices[2].x = instance.length;
  sheet.outline.vertices[2].y = instance.width;
  sheet.outline.vertices[3].y = instance.width;
  t_check_options options;
  // A few raster units: the sheet's longer side spans 1e8 of them.
  options.tolerance = 10 * std::max(instance.length, instance.width) / 1e8;
  bool ok = true;
  for (size_t i = 0; i < outcome.pieces.size(); i++) {
    const std::vector<std::string> faults = check_layout(sheet, outcome.pieces[i], options);
    for (size_t k = 0; k < faults.size() && k < 3; k++) {
      std::printf("  %s: sheet %zu: %s\n", instance.name.c_str(), i, faults[k].c_str());
    }
    ok = ok && faults.empty();
  }
  return ok;
}

double processor_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Writes the layouts of one instance to folder/<name>.txt.
bool write_layouts(const std::string& folder, const t_instance& instance, const std::string& text) {
  const std::string path = (std::filesystem::path(folder) / (instance.name + ".txt")).string();
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

const char kUsage[] =
    "usage: nesting_bench [--level N] [--resolution R] [--seed N] [--kerf K] "
    "[--layouts FOLDER] [--synthetic N[:LxW]]... [--job-seed N] [<file or folder>...]\n";

}  // namespace

int main(int argc, char** argv) {
  t_settings settings;
  std::vector<std::string> paths;
  std::vector<t_synthetic_size> synthetic;
  uint64_t job_seed = 1;
  for (int k = 1; k < argc; k++) {
    const std::string arg = argv[k];
    const bool has_value = k + 1 < argc;
    bool read = true;
    if (arg == "--level" && has_value) {
      read = read_whole_option("--level", argv[++k], 1, INT32_MAX, settings.level);
    } else if (arg == "--resolution" && has_value) {
      read =
          read_real_option("--resolution", argv[++k], 0, t_lowest::excluded, settings.resolution);
    } else if (arg == "--seed" && has_value) {
      read = read_whole_option("--seed", argv[++k], INT32_MIN, INT32_MAX, settings.seed);
    } else if (arg == "--kerf" && has_value) {
      read = read_real_option("--kerf", argv[++k], 0, t_lowest::included, settings.kerf);
    } else if (arg == "--layouts" && has_value) {
      settings.layouts = argv[++k];
    } else if (arg == "--synthetic" && has_value) {
      t_synthetic_size size;
      read = read_synthetic(argv[++k], size);
      if (!read)
        std::fprintf(stderr,
                     "--synthetic takes N or N:LxW (N a whole number from 1 to 1000000, L and "
                     "W numbers above 0), not %s\n",
                     argv[k]);
      synthetic.push_back(size);
    } else if (arg == "--job-seed" && has_value) {
      read = read_whole_option("--job-seed", argv[++k], uint64_t{0}, uint64_t{LLONG_MAX}, job_seed);
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "%s", kUsage);
      return k_usage_status;
    } else {
      paths.push_back(arg);
    }
    if (!read) return k_usage_status;
  }
  if (paths.empty() && synthetic.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return k_usage_status;
  }
  int unread = 0;
  std::vector<t_instance> instances = collect(paths, unread);
  for (const t_synthetic_size& size : synthetic)
    instances.push_back(synthetic_job(size.parts, size.length, size.width, job_seed));
  if (!settings.layouts.empty()) {
    std::error_code error;
    std::filesystem::create_directories(settings.layouts, error);
    if (error) {
      std::fprintf(stderr, "cannot make %s: %s\n", settings.layouts.c_str(),
                   error.message().c_str());
      return k_usage_status;
    }
  }
  std::printf("level %d, resolution %g, seed %d, kerf %g, job seed %" PRIu64 "\n", settings.level,
              settings.resolution, settings.seed, settings.kerf, job_seed);
  std::printf("%-10s %6s %9s %8s %6s %10s %10s %10s %8s %8s %8s %-6s %s\n", "instance", "sheets",
              "placed", "util", "first", "first_util", "length", "best_len", "prep_s", "search_s",
              "cpu_s", "check", "checksum");
  int all_placed = 0, valid = 0;
  long sheets_sum = 0;
  double best_known_sum = 0, seconds = 0, cpu_seconds = 0;
  uint64_t combined = checksum("");
  bool layouts_written = true;
  for (const t_instance& instance : instances) {
    int given = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = processor_seconds();
    const t_outcome outcome = run_instance(instance, settings, given);
    const double cpu = processor_seconds() - cpu_start;
    cpu_seconds += cpu;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool ok = sound(instance, outcome);
    const uint64_t sum = checksum(outcome.layout_text);
    char sum_text[24];
    std::snprintf(sum_text, sizeof sum_text, "%016" PRIx64, sum);
    combined = checksum(sum_text, combined);
    if (!settings.layouts.empty() &&
        !write_layouts(settings.layouts, instance, outcome.layout_text))
      layouts_written = false;
    const double sheet_area = instance.length * instance.width;
    const double utilisation =
        outcome.layouts > 0 ? outcome.used_area / (outcome.layouts * sheet_area) : 0;
    char length[32] = "-", best[32] = "-";
    if (outcome.layouts == 1) std::snprintf(length, sizeof length, "%.3f", outcome.max_x);
    if (instance.best_length > 0) std::snprintf(best, sizeof best, "%.3f", instance.best_length);
    char placed[32];
    std::snprintf(placed, sizeof placed, "%d/%d", outcome.placed, given);
    const size_t first = outcome.pieces.empty() ? 0 : outcome.pieces[0].size();
    std::printf("%-10s %6d %9s %8.4f %6zu %10.4f %10s %10s %8.3f %8.3f %8.3f %-6s %s\n",
                instance.name.c_str(), outcome.layouts, placed, utilisation, first,
                outcome.first_usage, length, best, outcome.preparation_seconds,
                outcome.search_seconds, cpu, ok ? "ok" : "FAULTS", sum_text);
    std::fflush(stdout);
    all_placed += outcome.placed == given;
    valid += ok;
    if (instance.best_known >= 0) {
      sheets_sum += outcome.layouts;
      best_known_sum += instance.best_known;
    }
  }
  std::printf(
      "summary instances=%zu all_placed=%d valid=%d sheets=%ld best_known=%g seconds=%.3f "
      "cpu_seconds=%.3f checksum=%016" PRIx64 "\n",
      instances.size(), all_placed, valid, sheets_sum, best_known_sum, seconds, cpu_seconds,
      combined);
  // A layout with overlapping pieces or pieces off the sheet is a fault of the engine, and
  // the status says so beside the table's FAULTS.
  const bool all_sound = valid == static_cast<int>(instances.size());
  return unread == 0 && layouts_written && all_sound ? 0 : 1;
}
