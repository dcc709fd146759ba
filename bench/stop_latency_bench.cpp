// How soon a Stop is honoured: Stop is asked from a second thread at a random moment of
// a big run, and the time from the request to the return of the run is measured. The
// jobs are the generated linear jobs of 20,000 and 40,000 rows (eight materials, lengths
// in sixteenths, as project_bench makes them) and a sheet job of 100,000 parts on
// 100,000 sheets. Each run takes place in a child process of its own, so that the peak
// memory printed is its own.
//
//   stop_latency_bench [trials=N] [seed=S] [latest=SECONDS] [full] [jobs ...]
//                      default: trials=3, seed=1, latest=3, jobs linear20000 linear40000
//                      sheets100000
//
// Every trial asks for Stop at a moment drawn between 0.05 s and `latest` after Start.
// The largest delay of all trials is printed last, with the wall and processor time of
// the whole program; on an idle machine the delay stays below half a second. `full` adds
// one run of each job without Stop, for its time and its peak memory (the 40,000-row job
// stays below 1 GB).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_arguments.h"
#include "tests/support/generated_jobs.h"

namespace {
using t_clock = std::chrono::steady_clock;

// The earliest moment after Start at which a trial asks for Stop, in seconds.
constexpr double k_earliest_stop = 0.05;

double seconds_between(t_clock::time_point from, t_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void no_progress() {}

// Sheet parts of many sizes on sheets of one size, one unit a part row.
void fill_sheet_job(t_project& project, int parts_count, uint32_t seed) {
  t_job_random random(seed);
  t_part* parts = new t_part[parts_count];
  for (int i = 0; i < parts_count; ++i) {
    t_part& part = parts[i];
    part.kind = 2;
    part.length = job_size(std::to_string(100 + random.below(700)));
    part.width = job_size(std::to_string(80 + random.below(500)));
    part.quantity = 1;
    part.material = "birch";
    part.label = ("P" + std::to_string(i)).c_str();
    part.row_index = i;
    part.id = 1000 + i;
  }
  project.parts->set_items(parts, parts_count);
  t_stock_item* sheets = new t_stock_item[1];
  sheets[0].kind = 2;
  sheets[0].length = job_size("2800");
  sheets[0].width = job_size("2070");
  sheets[0].quantity = parts_count;
  sheets[0].material = "birch";
  sheets[0].label = "S0";
  sheets[0].row_index = 0;
  sheets[0].id = 5000;
  project.stock->set_items(sheets, 1);
}

struct t_job {
  std::string name;
  bool sheets;
  int rows;
};

void fill_job(t_project& project, const t_job& job) {
  if (job.sheets) {
    fill_sheet_job(project, job.rows, 2024);
    return;
  }
  t_generated_job generated;
  generated.seed = 2024;
  generated.rows = job.rows;
  fill_generated_job(project, generated);
}

struct t_outcome {
  double asked = -1;  // seconds after Start, -1 when no Stop was asked
  double delay = 0;   // from the request to the return of the run
  double total = 0;   // the whole run
  double peak_mb = 0;
  int status = 0;
};

// Runs the job, asking for Stop after `stop_after` seconds (never when negative).
t_outcome run_job(const t_job& job, double stop_after) {
  t_project project;
  fill_job(project, job);
  t_outcome outcome;
  std::atomic<bool> finished(false);
  t_clock::time_point asked_at;
  std::atomic<bool> asked(false);
  const t_clock::time_point start = t_clock::now();
  std::thread stopper;
  if (stop_after >= 0) {
    stopper = std::thread([&]() {
      const t_clock::time_point moment = start + std::chrono::duration_cast<t_clock::duration>(
                                                     std::chrono::duration<double>(stop_after));
      while (!finished.load() && t_clock::now() < moment)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (finished.load()) return;
      asked_at = t_clock::now();
      asked.store(true);
      project.stop();
    });
  }
  const t_run_status status = project.optimize(no_progress);
  const t_clock::time_point end = t_clock::now();
  finished.store(true);
  if (stopper.joinable()) stopper.join();
  outcome.total = seconds_between(start, end);
  if (asked.load()) {
    outcome.asked = seconds_between(start, asked_at);
    outcome.delay = seconds_between(asked_at, end);
  }
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  outcome.peak_mb = usage.ru_maxrss / 1024.0;
  outcome.status = status.code;
  return outcome;
}

// The run in a child process; false when the child did not end normally.
bool run_in_child(const t_job& job, double stop_after, t_outcome& outcome) {
  int channel[2];
  if (pipe(channel) != 0) return false;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(channel[0]);
    const t_outcome result = run_job(job, stop_after);
    const bool written = write(channel[1], &result, sizeof result) == sizeof result;
    close(channel[1]);
    std::_Exit(written ? 0 : 1);
  }
  close(channel[1]);
  const bool read_all = read(channel[0], &outcome, sizeof outcome) == sizeof outcome;
  close(channel[0]);
  int child_status = 0;
  waitpid(child, &child_status, 0);
  return read_all && WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0;
}

// Processor seconds of this process and of its children that have ended.
double processor_seconds() {
  double seconds = 0;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    struct rusage usage;
    if (getrusage(who, &usage) != 0) continue;
    seconds += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
               usage.ru_stime.tv_usec / 1e6;
  }
  return seconds;
}
}  // namespace

int main(int argc, char** argv) {
  int trials = 3;
  uint32_t seed = 1;
  double latest = 3;
  bool full = false;
  std::vector<t_job> jobs;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    bool read = true;
    if (argument.rfind("trials=", 0) == 0) {
      read = read_whole_option("trials=", argument.substr(7), 0, INT_MAX, trials);
    } else if (argument.rfind("seed=", 0) == 0) {
      read = read_whole_option("seed=", argument.substr(5), uint32_t{0}, UINT32_MAX, seed);
    } else if (argument.rfind("latest=", 0) == 0) {
      // The moments are drawn from the earliest one on: a latest before it would quietly
      // become it.
      read = read_real_option("latest=", argument.substr(7), k_earliest_stop, t_lowest::included,
                              latest);
    } else if (argument == "full") {
      full = true;
    } else if (argument.rfind("linear", 0) == 0 || argument.rfind("sheets", 0) == 0) {
      const bool sheets = argument[0] == 's';
      int rows = 0;
      read = read_whole_option(sheets ? "sheets" : "linear", argument.substr(6), 1, INT_MAX, rows);
      jobs.push_back({argument, sheets, rows});
    } else {
      std::fprintf(stderr, "unknown argument %s\n", argument.c_str());
      return k_usage_status;
    }
    if (!read) return k_usage_status;
  }
  if (jobs.empty())
    jobs = {{"linear20000", false, 20000},
            {"linear40000", false, 40000},
            {"sheets100000", true, 100000}};

  const t_clock::time_point started = t_clock::now();
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(k_earliest_stop, latest);
  double largest = 0;
  bool all_ended = true;
  for (const t_job& job : jobs) {
    if (full) {
      t_outcome outcome;
      if (run_in_child(job, -1, outcome)) {
        std::printf("%-14s without Stop: %8.3f s  peak %7.1f MB  status %d\n", job.name.c_str(),
                    outcome.total, outcome.peak_mb, outcome.status);
      } else {
        std::printf("%-14s without Stop: the run did not end normally\n", job.name.c_str());
        all_ended = false;
      }
    }
    for (int t = 0; t < trials; ++t) {
      t_outcome outcome;
      const double stop_after = moment(random);
      if (!run_in_child(job, stop_after, outcome)) {
        std::printf("%-14s Stop at %6.3f s: the run did not end normally\n", job.name.c_str(),
                    stop_after);
        all_ended = false;
        continue;
      }
      if (outcome.asked < 0) {
        std::printf("%-14s Stop at %6.3f s: the run had ended after %8.3f s  peak %7.1f MB\n",
                    job.name.c_str(), stop_after, outcome.total, outcome.peak_mb);
        continue;
      }
      if (outcome.delay > largest) largest = outcome.delay;
      std::printf("%-14s Stop asked at %6.3f s, honoured after %6.3f s  peak %7.1f MB  status %d\n",
                  job.name.c_str(), outcome.asked, outcome.delay, outcome.peak_mb, outcome.status);
      std::fflush(stdout);
    }
  }
  // The runs take place in children: their processor time is added to this process's own.
  std::printf(
      "largest delay from Stop to the end of the run: %.3f s  wall_seconds=%.3f "
      "cpu_seconds=%.3f\n",
      largest, seconds_between(started, t_clock::now()), processor_seconds());
  return all_ended ? 0 : 1;
}
