// Runs the linear component on cutting instances and prints, per file, the pieces, the
// bars used, the lower bound l1 = ceil(total length / bar length) and the CPU seconds,
// then the totals. Reads the plain form (n, bar length, one length per line) and the
// cutting-stock form (number of types, bar length, then "length demand" per line).
// When a reference.tsv lies beside an instance's folder (or in it), its lp_ceil,
// optimum and ffd for the instance are printed too, with totals per set. With --methods
// each line also names the winning method and the bars every method that ran used
// (its stock length over the bar length: the instances have one bar length). Every line
// ends with the checksum of the instance's layouts, and the total line gives the wall and
// processor seconds of all runs and one checksum over all of them.
//
//   linear_bench [--level N] [--kerf K] [--seed S] [--methods] file-or-folder...
#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/linear_layout_checksum.h"
#include "engines/linear/linear_component.h"

namespace {

struct t_instance {
  int capacity = 0;
  std::vector<int> lengths;  // one entry per piece
};

// Lines of whitespace-separated integers; false on anything else.
bool read_rows(std::ifstream& in, std::vector<std::vector<long long>>* rows) {
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<long long> row;
    std::string word;
    while (words >> word) {
      long long v;
      if (!parse_whole_number(word, LLONG_MIN, LLONG_MAX, v)) return false;
      row.push_back(v);
    }
    if (!row.empty()) rows->push_back(row);
  }
  return true;
}

bool read_instance(const std::string& path, t_instance* instance, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = input_problem(path);
    return false;
  }
  std::vector<std::vector<long long>> rows;
  if (!read_rows(in, &rows)) {
    *error = "not a file of integers";
    return false;
  }
  if (rows.size() < 2 || rows[0].size() != 1 || rows[1].size() != 1) {
    *error = "expected a count and a bar length on the first two lines";
    return false;
  }
  const long long count = rows[0][0];
  const long long capacity = rows[1][0];
  if (count < 0 || capacity <= 0 || capacity > 2147483647) {
    *error = "bad count or bar length";
    return false;
  }
  if (static_cast<long long>(rows.size()) - 2 != count) {
    *error = "the count does not match the lines that follow";
    return false;
  }
  instance->capacity = static_cast<int>(capacity);
  const bool cutting_stock = count > 0 && rows[2].size() == 2;
  for (size_t r = 2; r < rows.size(); ++r) {
    const std::vector<long long>& row = rows[r];
    if (row.size() != (cutting_stock ? 2u : 1u) || row[0] <= 0 || row[0] > 2147483647) {
      *error = "bad piece line";
      return false;
    }
    const long long demand = cutting_stock ? row[1] : 1;
    if (demand < 0 || demand > 10000000 || instance->lengths.size() + demand > 100000000) {
      *error = "bad demand";
      return false;
    }
    instance->lengths.insert(instance->lengths.end(), static_cast<size_t>(demand),
                             static_cast<int>(row[0]));
  }
  return true;
}

// One row of reference.tsv: set, instance, n, capacity, l1, lp_ceil, optimum, ffd.
struct t_reference {
  long long lp_ceil = -1, optimum = -1, ffd = -1;
};

// The reference rows of the table that lies in the instance's folder or its parent,
// keyed by "set/instance"; tables are read once.
bool find_reference(const std::filesystem::path& file, t_reference* reference) {
  static std::vector<std::pair<std::string, t_reference>> rows;
  static std::vector<std::string> read_tables;
  const std::filesystem::path folder = file.parent_path();
  for (const std::filesystem::path& table :
       {folder / "reference.tsv", folder.parent_path() / "reference.tsv"}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(table, ec)) continue;
    const std::string key = table.string();
    if (std::find(read_tables.begin(), read_tables.end(), key) == read_tables.end()) {
      read_tables.push_back(key);
      std::ifstream in(table);
      std::string line;
      while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string set, instance, n, capacity, l1, lp, optimum, ffd;
        if (!(fields >> set >> instance >> n >> capacity >> l1 >> lp >> optimum >> ffd)) continue;
        t_reference r;
        if (!parse_whole_number(lp, LLONG_MIN, LLONG_MAX, r.lp_ceil) ||
            !parse_whole_number(optimum, LLONG_MIN, LLONG_MAX, r.optimum) ||
            !parse_whole_number(ffd, LLONG_MIN, LLONG_MAX, r.ffd))
          continue;  // the header line
        rows.emplace_back(set + "/" + instance, r);
      }
    }
  }
  const std::string key = folder.filename().string() + "/" + file.stem().string();
  for (const auto& row : rows)
    if (row.first == key) {
      *reference = row.second;
      return true;
    }
  return false;
}

struct t_set_totals {
  std::string set;
  long long files = 0, bars = 0, lp_ceil = 0, optimum = 0, ffd = 0;
  long long at_lp = 0, above_lp_by_more_than_one = 0, above_ffd = 0;
};

constexpr int k_methods = 26;

struct t_result {
  int bars = 0;
  int placed = 0;
  int winning_method = -1;
  uint64_t checksum = 0;
  int64_t method_stock[k_methods] = {};  // -1: the method did not run
};

struct t_reader {
  TStrandex* component;
  t_result* result;
};

// The solution exists only inside this callback.
void on_finished(void* user_data) {
  t_reader* reader = static_cast<t_reader*>(user_data);
  reader->component->get_NumberOfBars(&reader->result->bars);
  reader->component->get_NumberOfPlacedPieces(&reader->result->placed);
  reader->result->winning_method = reader->component->get_WinningMethod();
  reader->result->checksum = layout_checksum(*reader->component);
  for (int m = 0; m < k_methods; ++m)
    reader->component->GetMethodUtilizedStockLength(m, &reader->result->method_stock[m]);
}

void print_methods(const t_result& result, int capacity) {
  std::printf(" win=%d", result.winning_method);
  for (int m = 0; m < k_methods; ++m)
    if (result.method_stock[m] >= 0)
      std::printf(" m%d=%" PRId64, m, result.method_stock[m] / capacity);
}

t_result solve(const t_instance& instance, int level, int kerf, int seed) {
  TStrandex component;
  t_result result;
  t_reader reader{&component, &result};
  component.finished_callback.function = on_finished;
  component.finished_callback.user_data = &reader;
  component.set_OptimizationLevel(level);
  component.set_BladeWidth(kerf);
  component.set_RandomSeed(seed);
  const int n = static_cast<int>(instance.lengths.size());
  component.set_NumberOfDemandPieces(n);
  for (int i = 0; i < n; ++i) component.SetDemandPiece3(i, instance.lengths[i], 90, 90, 0, 0, i);
  component.set_NumberOfRepositoryPieces(n);
  for (int i = 0; i < n; ++i) component.SetRepositoryPiece2(i, instance.capacity, 1.0, 0, i);
  component.Optimize();
  return result;
}

bool is_option(const char* arg, const char* name) { return std::strcmp(arg, name) == 0; }

void usage() {
  std::fprintf(stderr,
               "usage: linear_bench [--level N] [--kerf K] [--seed S] [--methods] "
               "file-or-folder...\n");
}

}  // namespace

int main(int argc, char** argv) {
  int level = 100, kerf = 0, seed = 0;
  bool methods = false;
  std::vector<std::string> files;
  int inputs = 0;
  int folder_failures = 0;  // folders that give no instance file to run
  for (int i = 1; i < argc; ++i) {
    if (is_option(argv[i], "--methods")) {
      methods = true;
      continue;
    }
    if (is_option(argv[i], "--level") || is_option(argv[i], "--kerf") ||
        is_option(argv[i], "--seed")) {
      if (i + 1 >= argc) {
        usage();
        return k_usage_status;
      }
      const bool read = is_option(argv[i], "--level")
                            ? read_whole_option(argv[i], argv[i + 1], 1, INT_MAX, level)
                        : is_option(argv[i], "--kerf")
                            ? read_whole_option(argv[i], argv[i + 1], 0, INT_MAX, kerf)
                            : read_whole_option(argv[i], argv[i + 1], INT_MIN, INT_MAX, seed);
      if (!read) return k_usage_status;
      ++i;
      continue;
    }
    if (argv[i][0] == '-' && argv[i][1] == '-') {
      usage();
      return k_usage_status;
    }
    ++inputs;
    std::error_code ec;
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path, ec)) {
      std::vector<std::string> inside;
      // Stepped by hand: the range-for form throws on a subfolder it cannot read.
      for (std::filesystem::recursive_directory_iterator entry(path, ec), end; !ec && entry != end;
           entry.increment(ec)) {
        std::error_code kind;
        if (entry->is_regular_file(kind) && entry->path().extension() == ".txt")
          inside.push_back(entry->path().string());
      }
      if (ec) {
        std::fprintf(stderr, "%s: cannot read this folder: %s\n", argv[i], ec.message().c_str());
        ++folder_failures;
      } else if (inside.empty()) {
        std::fprintf(stderr, "%s: no instance file (*.txt) in this folder\n", argv[i]);
        ++folder_failures;
      }
      std::sort(inside.begin(), inside.end());
      files.insert(files.end(), inside.begin(), inside.end());
    } else {
      files.push_back(argv[i]);
    }
  }
  if (inputs == 0) {
    usage();
    return k_usage_status;
  }

  long long total_pieces = 0, total_bars = 0, total_l1 = 0;
  double total_seconds = 0, total_wall_seconds = 0;
  uint64_t combined_checksum = k_checksum_start;
  int failures = 0;
  int incomplete = 0;  // instances whose plan left pieces off every bar
  std::vector<t_set_totals> sets;
  for (const std::string& file : files) {
    t_instance instance;
    std::string error;
    if (!read_instance(file, &instance, &error)) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
      ++failures;
      continue;
    }
    // A kerf k is a piece of l + k on a bar of L + k whose last piece may end flush.
    long long sum = 0;
    for (int l : instance.lengths) sum += l + static_cast<long long>(kerf);
    const long long bar = instance.capacity + static_cast<long long>(kerf);
    const long long l1 = (sum + bar - 1) / bar;
    const clock_t start = clock();
    const std::chrono::steady_clock::time_point wall_start = std::chrono::steady_clock::now();
    const t_result result = solve(instance, level, kerf, seed);
    const double seconds = static_cast<double>(clock() - start) / CLOCKS_PER_SEC;
    const double wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    const int n = static_cast<int>(instance.lengths.size());
    t_reference reference;
    if (find_reference(file, &reference)) {
      std::printf("%s pieces=%d bars=%d l1=%lld lp_ceil=%lld optimum=%lld ffd=%lld seconds=%.3f",
                  file.c_str(), n, result.bars, l1, reference.lp_ceil, reference.optimum,
                  reference.ffd, seconds);
      if (methods) print_methods(result, instance.capacity);
      std::printf(" checksum=%016llx\n", static_cast<unsigned long long>(result.checksum));
      const std::string set = std::filesystem::path(file).parent_path().filename().string();
      if (sets.empty() || sets.back().set != set) {
        sets.emplace_back();
        sets.back().set = set;
      }
      t_set_totals& t = sets.back();
      t.files += 1;
      t.bars += result.bars;
      t.lp_ceil += reference.lp_ceil;
      t.optimum += reference.optimum;
      t.ffd += reference.ffd;
      t.at_lp += result.bars <= reference.lp_ceil;
      t.above_lp_by_more_than_one += result.bars > reference.lp_ceil + 1;
      t.above_ffd += result.bars > reference.ffd;
    } else {
      std::printf("%s pieces=%d bars=%d l1=%lld seconds=%.3f", file.c_str(), n, result.bars, l1,
                  seconds);
      if (methods) print_methods(result, instance.capacity);
      std::printf(" checksum=%016llx\n", static_cast<unsigned long long>(result.checksum));
    }
    // An unplaced piece is a plan the shop cannot use, not a measurement: the run says so
    // in its status as well.
    if (result.placed != n) {
      std::fprintf(stderr, "%s: only %d of %d pieces placed\n", file.c_str(), result.placed, n);
      ++incomplete;
    }
    total_pieces += n;
    total_bars += result.bars;
    total_l1 += l1;
    total_seconds += seconds;
    total_wall_seconds += wall_seconds;
    combined_checksum = combine_checksums(combined_checksum, result.checksum);
  }
  for (const t_set_totals& t : sets)
    std::printf(
        "set %s files=%lld bars=%lld lp_ceil=%lld optimum=%lld ffd=%lld at_lp_ceil=%lld "
        "above_lp_ceil_by_2_or_more=%lld above_ffd=%lld\n",
        t.set.c_str(), t.files, t.bars, t.lp_ceil, t.optimum, t.ffd, t.at_lp,
        t.above_lp_by_more_than_one, t.above_ffd);
  std::printf(
      "total files=%zu pieces=%lld bars=%lld l1=%lld seconds=%.3f wall_seconds=%.3f "
      "cpu_seconds=%.3f checksum=%016llx\n",
      files.size() - failures, total_pieces, total_bars, total_l1, total_seconds,
      total_wall_seconds, total_seconds, static_cast<unsigned long long>(combined_checksum));
  return failures || folder_failures || incomplete ? 1 : 0;
}
