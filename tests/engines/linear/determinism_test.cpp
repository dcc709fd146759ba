// Equal input and seed give equal plans: twice in one process (also on one component
// reused, whatever its last run and result queries left behind) and in a second process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engines/linear/linear_component.h"
#include "linear_run.h"
#include "tests/support/temp_home.h"

namespace {

constexpr int kSeed = 12345;
const char* const kResultVariable = "TARNWELL_LINEAR_DETERMINISM_RESULT";

// Mitred and square pieces on two stock lengths of two priorities, every turn allowed.
// Some angles differ by less than the component's precision but more than the filler's
// own, so that a tolerance left over from a previous run would change the plan.
void load_mixed_job(TStrandex& c, int seed) {
  std::vector<t_piece_spec> demand;
  for (int i = 0; i < 12; ++i) demand.push_back({700 + 37 * (i % 5), 45, 135});
  for (int i = 0; i < 8; ++i) demand.push_back({640 + 53 * (i % 3), 45.000005, 135});
  for (int i = 0; i < 9; ++i) demand.push_back({500 + 91 * (i % 4), 60, 90});
  for (int i = 0; i < 14; ++i) demand.push_back({310 + 77 * (i % 6)});
  load_job(c, demand, {{3000, 6, 1.0, 0}, {2500, 20, 1.0, 1}, {4000, 20, 1.0, 1}});
  c.set_RandomSeed(seed);
  c.set_Width(40);
  c.set_BladeWidth(3);
  c.set_SpaceBetweenCuts(1.5);
  c.set_OptimizationLevel(50);
}

std::string run_mixed_job(int seed) {
  TStrandex c;
  load_mixed_job(c, seed);
  return describe(optimize(c));
}

std::string self_path() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  buffer[n] = '\0';
  return buffer;
}

}  // namespace

TEST(Determinism, SameSeedSameResultWithinAProcess) {
  std::cout << "seed " << kSeed << "\n";
  const std::string first = run_mixed_job(kSeed);
  EXPECT_EQ(run_mixed_job(kSeed), first);

  TStrandex reused;
  load_mixed_job(reused, kSeed);
  EXPECT_EQ(describe(optimize(reused)), first);
  EXPECT_EQ(describe(optimize(reused)), first) << "a second run on the same component";

  const t_captured_run run = optimize(reused);
  EXPECT_EQ(run.placed, 43) << describe(run);
}

// Run by the test below in a child process; writes the plan to the file it is given.
TEST(Determinism, DISABLED_WriteResultForParent) {
  const char* path = std::getenv(kResultVariable);
  ASSERT_NE(path, nullptr);
  ASSERT_TRUE(write_file_bytes(path, run_mixed_job(kSeed)));
}

TEST(Determinism, SameSeedSameResultInAnotherProcess) {
  std::cout << "seed " << kSeed << "\n";
  t_temp_dir dir;
  const std::string result = dir.file("child.txt");
  const std::string self = self_path();
  ASSERT_FALSE(self.empty());
  setenv(kResultVariable, result.c_str(), 1);
  const std::string command = "'" + self +
                              "' --gtest_also_run_disabled_tests"
                              " --gtest_filter=Determinism.DISABLED_WriteResultForParent"
                              " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  unsetenv(kResultVariable);
  ASSERT_EQ(status, 0);
  const std::string child = read_file_bytes(result);
  ASSERT_FALSE(child.empty());
  EXPECT_EQ(child, run_mixed_job(kSeed));
}
