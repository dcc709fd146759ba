// Start to results on generated linear jobs of growing size: eight materials (one name
// also in another case), lengths 200 to 2,800 with half of them in sixteenths,
// quantities 1 to 5, two stock lengths with trims (6,000 and 6,500, or with steel
// 6,000 and 12,000 as steel is sold), kerf 3, the default level. Each job runs in a child
// process of its own so that its peak memory is its own.
//
//   project_bench [stock=N] [steel] [alone] [rows ...]
//                                   default: stock=100000, rows 100 1000 10000 100000
//
// stock=N gives every stock row N units (2147483647 shows that the memory a run takes
// follows the demand, not the stock). alone runs the jobs in this process, one after
// the other, for tools that do not follow a child process (heaptrack, perf); the peak
// memory is then the largest so far.
//
// Per job: the time of the input check and scaling (the checks optimize runs first),
// the engine (the rest of optimize), the results (the engine's finished callbacks that
// build the bars), the summaries (built once more after the run, alone: the same work
// the run did), the whole run's wall and processor time (on a busy machine the
// processor time is the better guide), the peak resident memory of the run (taken
// before the text below is made), and a digest of the text of the whole outcome. The
// summary line at the end adds up the wall and processor time of the runs and gives one
// checksum over the digests of all jobs.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "tests/support/generated_jobs.h"

namespace {
using t_clock = std::chrono::steady_clock;

double seconds_since(t_clock::time_point start) {
  return std::chrono::duration<double>(t_clock::now() - start).count();
}

struct t_finish_timer {
  t_project* project = nullptr;
  double seconds = 0;
};

void timed_finish(void* user_data) {
  t_finish_timer* timer = static_cast<t_finish_timer*>(user_data);
  const t_clock::time_point start = t_clock::now();
  t_project::on_linear_finished(timer->project);
  timer->seconds += seconds_since(start);
}

void no_progress() {}

// What the summary line adds up; a child process hands it to its parent through a pipe.
struct t_job_figures {
  double wall_seconds = 0;
  double cpu_seconds = 0;
  uint64_t digest = 0;
};

struct t_bench_options {
  int stock_quantity = 100000;
  bool steel = false;
};

t_job_figures run_job(int rows, const t_bench_options& options) {
  t_generated_job job;
  job.seed = 2024;
  job.rows = rows;
  job.stock_quantity = options.stock_quantity;
  if (options.steel) job.second_stock_length = "12000";
  t_project project;
  fill_generated_job(project, job);

  t_finish_timer timer;
  timer.project = &project;
  project.linear_engine->finished_callback = {&timed_finish, &timer};

  t_clock::time_point start = t_clock::now();
  double decimal = 0;
  t_fraction fraction;
  project.find_non_integer_input(decimal);
  project.find_fraction_input(fraction);
  const double check = seconds_since(start);

  start = t_clock::now();
  const std::clock_t cpu_start = std::clock();
  const t_run_status status = project.optimize(no_progress);
  const double total = seconds_since(start);
  const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;

  start = t_clock::now();
  project.collect_linear_results();
  const double summaries = seconds_since(start);

  const double engine = total - check - timer.seconds - summaries;
  // The peak of the run itself: the text of the digest below is the benchmark's own.
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  const std::string text = plan_text(project, status, "project_bench_results.xml");

  int64_t pieces = 0;
  for (int i = 0; i < project.parts->count; ++i) pieces += project.parts->items[i].quantity;
  std::printf(
      "%7d rows %7lld pieces  stock %d a row  check+scale %7.3f s  engine %8.3f s  "
      "results %7.3f s  summaries %7.3f s  total %8.3f s (processor %8.3f s)  "
      "peak %7.1f MB  bars %6d  status %d  digest "
      "%016llx\n",
      rows, static_cast<long long>(pieces), options.stock_quantity, check, engine, timer.seconds,
      summaries, total, cpu, usage.ru_maxrss / 1024.0, project.bars->count, status.code,
      static_cast<unsigned long long>(plan_digest(text)));
  std::fflush(stdout);
  return {total, cpu, plan_digest(text)};
}

// FNV-1a over the digests of the jobs in order.
uint64_t combine_digests(uint64_t combined, uint64_t digest) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx\n", static_cast<unsigned long long>(digest));
  for (const char* c = text; *c; ++c) {
    combined ^= static_cast<unsigned char>(*c);
    combined *= 1099511628211ull;
  }
  return combined;
}

// Runs the job in a child process and reads its figures back; false when the child did
// not end normally.
bool run_job_in_child(int rows, const t_bench_options& options, t_job_figures* figures) {
  int channel[2];
  if (pipe(channel) != 0) {
    *figures = run_job(rows, options);
    return true;
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    *figures = run_job(rows, options);
    return true;
  }
  if (child == 0) {
    close(channel[0]);
    const t_job_figures own = run_job(rows, options);
    const bool sent = write(channel[1], &own, sizeof own) == static_cast<ssize_t>(sizeof own);
    std::_Exit(sent ? 0 : 1);
  }
  close(channel[1]);
  const bool received =
      read(channel[0], figures, sizeof *figures) == static_cast<ssize_t>(sizeof *figures);
  close(channel[0]);
  int child_status = 0;
  waitpid(child, &child_status, 0);
  return received && WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  t_bench_options options;
  bool alone = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "alone")
      alone = true;
    else if (argument == "steel")
      options.steel = true;
    else if (argument.rfind("stock=", 0) == 0) {
      if (!read_whole_option("stock=", argument.substr(6), 1, INT_MAX, options.stock_quantity))
        return k_usage_status;
    } else {
      int rows = 0;
      if (!read_whole_option("a row count", argument, 1, INT_MAX, rows)) return k_usage_status;
      sizes.push_back(rows);
    }
  }
  if (sizes.empty()) sizes = {100, 1000, 10000, 100000};
  t_job_figures sum;
  uint64_t checksum = 14695981039346656037ull;
  int failures = 0;
  for (int rows : sizes) {
    t_job_figures figures;
    if (alone) {
      figures = run_job(rows, options);
    } else if (!run_job_in_child(rows, options, &figures)) {
      std::printf("%7d rows: the job did not end normally\n", rows);
      ++failures;
      continue;
    }
    sum.wall_seconds += figures.wall_seconds;
    sum.cpu_seconds += figures.cpu_seconds;
    checksum = combine_digests(checksum, figures.digest);
  }
  std::printf("summary jobs=%zu failed=%d wall_seconds=%.3f cpu_seconds=%.3f checksum=%016llx\n",
              sizes.size(), failures, sum.wall_seconds, sum.cpu_seconds,
              static_cast<unsigned long long>(checksum));
  return failures ? 1 : 0;
}
