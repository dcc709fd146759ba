// Runs the rectangular engine on sheet-cutting instance files and reports, per instance,
// the sheets used against the reference values, the utilisation, whether every part was
// placed, whether every layout is sound, the time taken and a checksum of the layout; the
// last line is a summary for scripts.
//   rectangular_bench [--engine 0|1|2] [--level N] [--seed N] [--stages N]
//                     [--first-direction 0|1|2] [--single-piece-strips] [--kerf N]
//                     [--layouts FOLDER] [--generate N[,N...] [--job-seed N]]
//                     [<file or folder>...]
// --generate adds the generated jobs of bench/rectangular_synthetic_job.h with these part
// counts (40 sizes, the job seed 7 unless told otherwise); --layouts writes every layout to
// FOLDER/<instance>.txt in the format bench/README.md describes. The checksum covers every
// sheet's stock and every piece's part, position and turn, so two runs that print the same
// checksums made the same layouts.
// The strip engine (2) cuts in 3 stages with horizontal first cuts unless told otherwise,
// which is how the 3-stage reference values are defined.
// A folder holds a reference.tsv whose "file" column names its instance files.
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/rectangular_synthetic_job.h"
#include "engines/rectangular/rectangular_component.h"

namespace {

// A part line's fourth number becomes rotate as 1 when nonzero and 0 otherwise, so later checks
// can treat it as a plain flag.
struct t_instance_part {
  int32_t length, width, rotate;
};
struct t_instance_stock {
  int32_t length, width;
};
// One benchmark instance, named after reference.tsv's instance column or the file path; the
// reference values stay as text, so "-" means the table gave none.
struct t_instance {
  std::string name;
  std::vector<t_instance_stock> stocks;  // one entry per unit
  std::vector<t_instance_part> parts;    // one entry per part
  // Kept as text so they print exactly as given; best_known is parsed only when main adds up the
  // summary.
  std::string area_lb = "-";
  std::string best_known = "-";
};

// Reads lines of the form "stock L W count" and "part L W count rotate", dropping anything after
// '#'. Any other line, a size that is not positive, or a part count outside 1 to 9999999 stops the
// read and puts the line number in error. Parts are expanded as they are read, but stocks only
// after the whole file, because a stock count of 0 means one unit per part, which needs the final
// part count.
bool read_instance(const std::string& path, t_instance& instance, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": " + input_problem(path);
    return false;
  }
  std::vector<std::pair<t_instance_stock, int64_t>> stock_lines;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    line_number++;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string kind;
    // A blank or comment-only line yields no kind and is skipped.
    if (!(fields >> kind)) continue;
    int64_t a = 0, b = 0, count = 0, rotate = 0;
    if (kind == "stock" && (fields >> a >> b >> count) && a > 0 && b > 0 && count >= 0) {
      stock_lines.push_back(
          {t_instance_stock{static_cast<int32_t>(a), static_cast<int32_t>(b)}, count});
    } else if (kind == "part" && (fields >> a >> b >> count >> rotate) && a > 0 && b > 0 &&
               count > 0 && count < 10000000) {
      for (int64_t i = 0; i < count; i++) {
        instance.parts.push_back(
            t_instance_part{static_cast<int32_t>(a), static_cast<int32_t>(b), rotate != 0 ? 1 : 0});
      }
    } else {
      error = path + ":" + std::to_string(line_number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  for (const auto& s : stock_lines) {
    // Example: "stock 100 50 0" in a file whose part lines have counts 3 and 2 gives 5 units of
    // 100 by 50; "stock 100 50 2" gives 2.
    const int64_t units = s.second > 0 ? s.second : static_cast<int64_t>(instance.parts.size());
    for (int64_t i = 0; i < units; i++) instance.stocks.push_back(s.first);
  }
  // A file with no stock lines, or with no part lines at all, is refused here.
  if (instance.stocks.empty() || instance.parts.empty()) {
    error = path + ": no stock or no part";
    return false;
  }
  return true;
}

// Corners in sheet coordinates, x along the stock length and y along its width, with part indexing
// the instance's parts.
struct t_piece {
  int32_t x1, y1, x2, y2, part;
  uint8_t rotated;
};

struct t_sheet {
  int32_t stock = -1;
  std::vector<t_piece> pieces;
};

// Filled by on_finished: the engine's own counts, sheet_area as the sum of length times width over
// the stocks used, and valid with problem holding only the first failed check.
struct t_outcome {
  int32_t sheets = 0;
  int32_t placed = 0;
  bool valid = true;
  double sheet_area = 0;
  std::string problem;
  std::vector<t_sheet> layout;
};

// FNV-1a over the numbers in the order given; a layout's checksum folds in every sheet's
// stock and piece count and every piece's part, corners and turn.
struct t_checksum {
  // The FNV-1a 64-bit offset basis; the multiplier below is its prime.
  uint64_t value = 14695981039346656037ull;
  void add(int64_t number) {
    // Each number is fed as eight bytes, lowest byte first.
    for (int byte = 0; byte < 8; byte++) {
      value ^= static_cast<uint64_t>(number >> (8 * byte)) & 0xff;
      value *= 1099511628211ull;
    }
  }
};

// Each sheet's count and piece count go in before their contents, so moving a piece to another
// sheet changes the sum even when the flat order of pieces does not.
uint64_t layout_checksum(const std::vector<t_sheet>& layout) {
  t_checksum sum;
  sum.add(static_cast<int64_t>(layout.size()));
  for (const t_sheet& sheet : layout) {
    sum.add(sheet.stock);
    sum.add(static_cast<int64_t>(sheet.pieces.size()));
    for (const t_piece& p : sheet.pieces) {
      for (int64_t n : {int64_t{p.part}, int64_t{p.x1}, int64_t{p.y1}, int64_t{p.x2}, int64_t{p.y2},
                        int64_t{p.rotated}}) {
        sum.add(n);
      }
    }
  }
  return sum.value;
}

// Handed to the component as the callback's user data: on_finished reads component and instance
// and fills outcome, which run returns after the optimize call.
struct t_reader {
  t_2d_component* component;
  const t_instance* instance;
  t_outcome outcome;
};

// Keeps the first reason only; later failures leave problem as it is.
void fail(t_outcome& o, const std::string& why) {
  if (o.valid) o.problem = why;
  o.valid = false;
}

// Reads the finished layout back through the component's getters and checks it against the
// instance. Each sheet must name a stock in range that agrees with get_stock_placement; each piece
// must name a part in range, appear once, lie on the stock, be turned only where allowed, have the
// part's size for its turn and agree with get_part_placement; no two pieces on a sheet may
// overlap. Checks go on after a failure, so the layout is still recorded for the checksum.
void on_finished(void* data) {
  t_reader& r = *static_cast<t_reader*>(data);
  t_2d_component& c = *r.component;
  const t_instance& inst = *r.instance;
  t_outcome& o = r.outcome;
  c.get_number_of_sheets(o.sheets);
  c.get_number_of_placed_pieces(o.placed);
  const int32_t stock_count = static_cast<int32_t>(inst.stocks.size());
  // The sheet each part went to, so a second placement of the same part is caught; -1 means not
  // placed yet.
  std::vector<int32_t> part_sheet(inst.parts.size(), -1);
  for (int32_t s = 0; s < o.sheets; s++) {
    int32_t stock = -1, count = 0, dummy;
    int64_t stock_id;
    c.get_sheet_num_pieces(s, count, stock, stock_id);
    // A sheet with a bad stock index is skipped whole: it adds no area and no layout entry, so the
    // checksum sees fewer sheets.
    if (stock < 0 || stock >= stock_count) {
      fail(o, "sheet without a valid stock");
      continue;
    }
    int32_t stock_sheet = -1;
    c.get_stock_placement(stock, stock_sheet, stock_id);
    if (stock_sheet != s) fail(o, "stock placement disagrees");
    const t_instance_stock& st = inst.stocks[stock];
    o.sheet_area += static_cast<double>(st.length) * st.width;
    // The pieces are sized up front and then filled in place by get_sheet_piece.
    o.layout.push_back(t_sheet{stock, std::vector<t_piece>(count)});
    std::vector<t_piece>& pieces = o.layout.back().pieces;
    for (int32_t k = 0; k < count; k++) {
      t_piece& p = pieces[k];
      int64_t part_id;
      c.get_sheet_piece(s, k, p.x1, p.y1, p.x2, p.y2, p.rotated, dummy, p.part, stock_id, part_id);
      // An out-of-range part skips the remaining checks for that piece, but the piece stays in the
      // layout and in the overlap test.
      if (p.part < 0 || p.part >= static_cast<int32_t>(inst.parts.size())) {
        fail(o, "piece without a valid part");
        continue;
      }
      const t_instance_part& part = inst.parts[p.part];
      if (part_sheet[p.part] != -1) fail(o, "part placed twice");
      part_sheet[p.part] = s;
      if (p.x1 < 0 || p.y1 < 0 || p.x2 > st.length || p.y2 > st.width)
        fail(o, "piece off the sheet");
      if (p.rotated && !part.rotate) fail(o, "piece turned without permission");
      // A turned piece swaps the part's sizes: a 300 by 200 part that is turned must span 200 in x
      // and 300 in y.
      const int32_t along_x = p.rotated ? part.width : part.length;
      const int32_t along_y = p.rotated ? part.length : part.width;
      if (p.x2 - p.x1 != along_x || p.y2 - p.y1 != along_y) fail(o, "piece of the wrong size");
      int32_t placement_sheet, placement_stock;
      int64_t placement_stock_id;
      c.get_part_placement(p.part, placement_sheet, placement_stock, part_id, placement_stock_id);
      if (placement_sheet != s || placement_stock != stock) fail(o, "part placement disagrees");
    }
    for (int32_t a = 0; a < count; a++) {
      for (int32_t b = a + 1; b < count; b++) {
        const t_piece& p = pieces[a];
        const t_piece& q = pieces[b];
        // Strict comparisons treat pieces as half-open, so two pieces that only touch along an
        // edge, one's x2 equal to the other's x1, do not count as overlapping.
        if (p.x1 < q.x2 && q.x1 < p.x2 && p.y1 < q.y2 && q.y1 < p.y2) fail(o, "pieces overlap");
      }
    }
  }
}

struct t_settings {
  int engine = 0;
  int level = 1;
  int seed = 0;
  int stages = 3;
  int first_direction = 0;
  int kerf = 0;
  bool single_piece_strips = false;
};

// Builds a fresh component for each instance, so nothing carries over between instances. The
// callback is set before optimizing, each count is set before the entries it sizes, and parts and
// stocks use their index as id. The outcome stays at its defaults if the callback never runs.
t_outcome run(const t_instance& inst, const t_settings& settings) {
  const int engine = settings.engine;
  t_2d_component component;
  t_reader reader{&component, &inst, t_outcome()};
  component.finished_callback.function = &on_finished;
  component.finished_callback.user_data = &reader;
  component.set_cutter_thickness(settings.kerf);
  component.set_optimization_level(settings.level);
  component.set_random_seed(settings.seed);
  component.set_number_of_stages(settings.stages);
  component.set_first_direction_multi_stages(settings.first_direction);
  component.set_single_piece_strips(settings.single_piece_strips ? 1 : 0);
  component.set_number_of_parts(static_cast<int32_t>(inst.parts.size()));
  for (size_t i = 0; i < inst.parts.size(); i++) {
    component.set_part(static_cast<int32_t>(i), inst.parts[i].length, inst.parts[i].width,
                       inst.parts[i].rotate, static_cast<int64_t>(i));
  }
  component.set_number_of_stocks(static_cast<int32_t>(inst.stocks.size()));
  for (size_t i = 0; i < inst.stocks.size(); i++) {
    component.set_stock(static_cast<int32_t>(i), inst.stocks[i].length, inst.stocks[i].width, 0, 0,
                        0, 0, static_cast<int64_t>(i), 1, 255, 1.0);
  }
  // Any value other than 1 or 2 runs engine 0; main only lets 0 to 2 through.
  if (engine == 1) {
    component.optimize_engine_1();
  } else if (engine == 2) {
    component.optimize_engine_2();
  } else {
    component.optimize_engine_0();
  }
  return reader.outcome;
}

// A trailing tab yields no empty last field, since getline fails once the input is used up; an
// empty line yields no fields.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) out.push_back(field);
  return out;
}

// The instances of a folder with their reference values, or the single file given.
bool collect(const std::string& path, std::vector<t_instance>& instances, std::string& error) {
  // An error from is_directory counts as not a folder, so the path is read as a single instance
  // file and any problem is reported from there.
  std::error_code folder_error;
  if (!std::filesystem::is_directory(path, folder_error)) {
    t_instance inst;
    inst.name = path;
    if (!read_instance(path, inst, error)) return false;
    instances.push_back(inst);
    return true;
  }
  std::ifstream table(path + "/reference.tsv");
  if (!table) {
    error = path + "/reference.tsv: " + input_problem(path + "/reference.tsv");
    return false;
  }
  std::string line;
  // The first line is the header; column maps each name to its position, and a repeated name keeps
  // the last one.
  std::getline(table, line);
  const std::vector<std::string> header = split_tabs(line);
  std::map<std::string, size_t> column;
  for (size_t i = 0; i < header.size(); i++) column[header[i]] = i;
  if (!column.count("file")) {
    error = path + "/reference.tsv has no file column";
    return false;
  }
  while (std::getline(table, line)) {
    const std::vector<std::string> row = split_tabs(line);
    // Rows too short to reach the file column, blank lines among them, are skipped.
    if (row.size() <= column["file"]) continue;
    t_instance inst;
    // The instance column names the row when present; otherwise the file name as written is used.
    inst.name = column.count("instance") && row.size() > column["instance"]
                    ? row[column["instance"]]
                    : row[column["file"]];
    if (column.count("area_lb") && row.size() > column["area_lb"])
      inst.area_lb = row[column["area_lb"]];
    if (column.count("best_known") && row.size() > column["best_known"]) {
      inst.best_known = row[column["best_known"]];
    }
    // The first instance file that fails to read stops the whole folder.
    if (!read_instance(path + "/" + row[column["file"]], inst, error)) return false;
    instances.push_back(inst);
  }
  return true;
}

// Each generated size becomes a turnable part and adds one sheet of the fixed synthetic size, so
// there are as many sheets as parts.
t_instance synthetic_instance(int parts, int32_t seed) {
  t_instance inst;
  inst.name = "synthetic_n" + std::to_string(parts) + "_seed" + std::to_string(seed);
  for (const t_synthetic_size& size : make_synthetic_job(parts, 40, seed)) {
    inst.parts.push_back(t_instance_part{size.length, size.width, 1});
    inst.stocks.push_back(t_instance_stock{synthetic_sheet_length, synthetic_sheet_width});
  }
  return inst;
}

// The part counts of "200,2000"; false after saying why when one is not a whole number
// from 1 to 9999999.
bool read_counts(const std::string& text, std::vector<int>& counts) {
  // An empty text or a trailing comma is refused up front, because getline would yield no empty
  // last field for the count check to see.
  bool read = !text.empty() && text.back() != ',';
  std::istringstream in(text);
  std::string field;
  while (read && std::getline(in, field, ',')) {
    long long count = 0;
    read = parse_whole_number(field, 1, 9999999, count);
    // Counts read before a bad field stay in counts; main returns at once when this fails.
    if (read) counts.push_back(static_cast<int>(count));
  }
  if (!read)
    std::fprintf(stderr,
                 "--generate takes whole numbers from 1 to 9999999 separated by commas, not %s\n",
                 text.c_str());
  return read;
}

// An instance name turned into a file name: every character but letters, digits, '-', '_'
// and '.' becomes '_', so a path given as instance stays inside the folder.
std::string layout_file_name(const std::string& name) {
  // Example: "dir/a b.txt" becomes "dir_a_b.txt.txt".
  std::string out;
  for (char ch : name) {
    const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                       (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.';
    out += plain ? ch : '_';
  }
  return out + ".txt";
}

// Writes a header line with the checksum, then for each sheet its index, stock index, stock size
// and piece count, followed by one line per piece. The error flag is checked before fclose and
// fclose's own result after it, so a failed final flush also counts as a failure.
bool write_layout(const std::string& folder, const t_instance& inst, const t_outcome& o,
                  uint64_t checksum) {
  const std::string path = folder + "/" + layout_file_name(inst.name);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  std::fprintf(file, "# %s: %d sheets, %d pieces placed, checksum %016llx\n", inst.name.c_str(),
               o.sheets, o.placed, static_cast<unsigned long long>(checksum));
  for (size_t s = 0; s < o.layout.size(); s++) {
    const t_sheet& sheet = o.layout[s];
    // In range, because on_finished adds only sheets whose stock index passed its check.
    const t_instance_stock& st = inst.stocks[sheet.stock];
    std::fprintf(file, "sheet %zu %d %d %d %zu\n", s, sheet.stock, st.length, st.width,
                 sheet.pieces.size());
    for (const t_piece& p : sheet.pieces) {
      std::fprintf(file, "piece %d %d %d %d %d %d\n", p.part, p.x1, p.y1, p.x2, p.y2,
                   p.rotated ? 1 : 0);
    }
  }
  const bool written = std::ferror(file) == 0;
  if (std::fclose(file) == 0 && written) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

// Reads all options, then loads every instance before any run, so a bad file ends the program
// before timing starts. Each instance is then run, timed on the wall and processor clocks,
// checksummed, written out when asked and printed as one tab-separated row.
int main(int argc, char** argv) {
  t_settings settings;
  std::vector<std::string> paths;
  std::vector<int> generate;
  int job_seed = 7;
  std::string layouts;
  bool usage = false;
  // An option that needs a value but comes last fails has_value, falls through to the "--" branch
  // and shows usage, as an unknown option does.
  for (int i = 1; i < argc && !usage; i++) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    bool read = true;
    if (arg == "--layouts" && has_value) {
      layouts = argv[++i];
    } else if (arg == "--generate" && has_value) {
      read = read_counts(argv[++i], generate);
    } else if (arg == "--engine" && has_value) {
      read = read_whole_option("--engine", argv[++i], 0, 2, settings.engine);
    } else if (arg == "--level" && has_value) {
      read = read_whole_option("--level", argv[++i], 1, INT_MAX, settings.level);
    } else if (arg == "--seed" && has_value) {
      read = read_whole_option("--seed", argv[++i], INT_MIN, INT_MAX, settings.seed);
    } else if (arg == "--stages" && has_value) {
      read = read_whole_option("--stages", argv[++i], 1, INT_MAX, settings.stages);
    } else if (arg == "--first-direction" && has_value) {
      read = read_whole_option("--first-direction", argv[++i], 0, 2, settings.first_direction);
    } else if (arg == "--kerf" && has_value) {
      read = read_whole_option("--kerf", argv[++i], 0, INT_MAX, settings.kerf);
    } else if (arg == "--job-seed" && has_value) {
      read = read_whole_option("--job-seed", argv[++i], INT_MIN, INT_MAX, job_seed);
    } else if (arg == "--single-piece-strips") {
      settings.single_piece_strips = true;
    } else if (arg.rfind("--", 0) == 0) {
      usage = true;
    } else {
      paths.push_back(arg);
    }
    // A value that cannot be read ends the program with the usage status; read_counts has already
    // said why.
    if (!read) return k_usage_status;
  }
  // With neither a path nor --generate there is nothing to run.
  if (usage || (paths.empty() && generate.empty())) {
    std::fprintf(stderr,
                 "usage: rectangular_bench [--engine 0|1|2] [--level N] [--seed N] "
                 "[--stages N] [--first-direction 0|1|2] [--single-piece-strips] "
                 "[--kerf N] [--layouts FOLDER] [--generate N[,N...] [--job-seed N]] "
                 "[<file or folder>...]\n");
    return k_usage_status;
  }
  if (!layouts.empty()) {
    std::error_code error;
    std::filesystem::create_directories(layouts, error);
    if (error) {
      std::fprintf(stderr, "cannot make %s: %s\n", layouts.c_str(), error.message().c_str());
      return k_usage_status;
    }
  }
  std::vector<t_instance> instances;
  for (const std::string& p : paths) {
    std::string error;
    if (!collect(p, instances, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  // Generated jobs follow the file instances, and all of them use the same job seed.
  for (int parts : generate) instances.push_back(synthetic_instance(parts, job_seed));
  int all_placed = 0, valid = 0;
  long long sheets = 0, best_known = 0;
  double total_seconds = 0, total_cpu_seconds = 0;
  t_checksum combined;
  bool layouts_written = true;
  std::printf(
      "instance\tsheets\tarea_lb\tbest_known\tutilisation\tall_placed\tvalid\tseconds\t"
      "cpu_seconds\tchecksum\n");
  for (const t_instance& inst : instances) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpu_start = std::clock();
    const t_outcome o = run(inst, settings);
    const double cpu_seconds =
        static_cast<double>(std::clock() - cpu_start) / static_cast<double>(CLOCKS_PER_SEC);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total_seconds += seconds;
    total_cpu_seconds += cpu_seconds;
    const uint64_t checksum = layout_checksum(o.layout);
    // The layout checksums are folded in instance order, so the same layouts in a different order
    // give a different combined checksum.
    combined.add(static_cast<int64_t>(checksum));
    if (!layouts.empty() && !write_layout(layouts, inst, o, checksum)) layouts_written = false;
    double part_area = 0;
    for (const t_instance_part& p : inst.parts)
      part_area += static_cast<double>(p.length) * p.width;
    const bool every_part = o.placed == static_cast<int32_t>(inst.parts.size());
    all_placed += every_part;
    valid += o.valid;
    long long known = 0;
    // Sheets and best_known are summed only over instances whose best_known is a number, so the
    // two totals cover the same instances; rows showing "-" are left out of both.
    if (parse_whole_number(inst.best_known, 0, LLONG_MAX, known)) {
      sheets += o.sheets;
      best_known += known;
    }
    // Utilisation is part area over used sheet area: 60,000 of parts on one 100 by 1,000 sheet
    // gives 0.6000, and it is 0 when no sheet was used. An invalid layout adds its first problem
    // as an extra column.
    std::printf("%s\t%d\t%s\t%s\t%.4f\t%d\t%d\t%.3f\t%.3f\t%016llx%s%s\n", inst.name.c_str(),
                o.sheets, inst.area_lb.c_str(), inst.best_known.c_str(),
                o.sheet_area > 0 ? part_area / o.sheet_area : 0.0, every_part ? 1 : 0,
                o.valid ? 1 : 0, seconds, cpu_seconds, static_cast<unsigned long long>(checksum),
                o.valid ? "" : "\t", o.problem.c_str());
    std::fflush(stdout);
  }
  std::printf(
      "summary instances=%zu all_placed=%d valid=%d sheets=%lld best_known=%lld seconds=%.3f "
      "cpu_seconds=%.3f checksum=%016llx\n",
      instances.size(), all_placed, valid, sheets, best_known, total_seconds, total_cpu_seconds,
      static_cast<unsigned long long>(combined.value));
  // The exit status tracks only whether every layout file was written; unplaced parts and invalid
  // layouts show in the output, not in the status.
  return layouts_written ? 0 : 1;
}
