// Runs generated jobs and compares everything each run leaves behind (status, used marks,
// results document, summaries) byte for byte with the texts recorded from earlier runs:
// a faster build of the same program must give the very same plans. Setting
// TARNWELL_RECORD_PLANS=1 writes the texts anew instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/generated_jobs.h"

namespace {

struct t_recorded_job {
  const char* name;
  t_generated_job job;
};

t_generated_job make_job(uint32_t seed, int rows, int materials) {
  t_generated_job job;
  job.seed = seed;
  job.rows = rows;
  job.materials = materials;
  return job;
}

std::vector<t_recorded_job> recorded_jobs() {
  std::vector<t_recorded_job> jobs;

  jobs.push_back({"eight_materials", make_job(11, 120, 8)});

  t_generated_job mitres = make_job(12, 80, 3);
  mitres.mitre_percent = 40;
  mitres.stock_lengths = 3;
  jobs.push_back({"mitres", mitres});

  t_generated_job priorities = make_job(13, 70, 2);
  priorities.stock_priorities = true;
  priorities.stock_lengths = 4;
  priorities.price_per_what = 1;
  jobs.push_back({"priorities_and_price_per_length", priorities});

  t_generated_job short_stock = make_job(14, 60, 2);
  short_stock.stock_quantity = 6;
  jobs.push_back({"too_little_stock", short_stock});

  t_generated_job decimals = make_job(15, 90, 4);
  decimals.fraction_percent = 0;
  decimals.kerf = "0";
  decimals.minimal_useful_size = "300";
  jobs.push_back({"whole_numbers_with_reusable_waste", decimals});

  t_generated_job repeated = make_job(16, 100, 2);
  repeated.label_kinds = 3;
  repeated.max_quantity = 9;
  repeated.minimal_useful_size = "150 1/2";
  jobs.push_back({"repeated_labels", repeated});

  t_generated_job disabled = make_job(17, 60, 5);
  disabled.disabled_rows = true;
  disabled.kerf = "2 1/8";
  jobs.push_back({"disabled_rows", disabled});

  // One stock length that runs short, and the same in plenty.
  t_generated_job tight = make_job(18, 40, 1);
  tight.stock_quantity = 24;
  tight.stock_lengths = 1;
  jobs.push_back({"tight_stock", tight});
  t_generated_job plenty = tight;
  plenty.stock_quantity = 100000;
  jobs.push_back({"stock_in_plenty", plenty});

  jobs.push_back({"one_row", make_job(19, 1, 1)});
  return jobs;
}

void no_progress() {}

std::string fixture_path(const std::string& name) {
  return std::string(TARNWELL_TEST_DIR) + "/fixtures/plans/" + name + ".txt";
}

// Writes the text as the recording when asked to, else compares it with the recording.
void record_or_compare(const std::string& name, const std::string& text) {
  const std::string path = fixture_path(name);
  if (std::getenv("TARNWELL_RECORD_PLANS")) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    ASSERT_TRUE(out.good()) << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path;
  std::ostringstream expected;
  expected << in.rdbuf();
  // A short report first; the whole texts only when they differ.
  EXPECT_EQ(plan_digest(expected.str()), plan_digest(text)) << path;
  if (expected.str() != text) {
    ADD_FAILURE() << "differs from " << path;
    EXPECT_EQ(expected.str(), text);
  }
}

}  // namespace

class RecordedPlans : public testing::TestWithParam<t_recorded_job> {};

TEST_P(RecordedPlans, GivesTheRecordedPlanByteForByte) {
  const t_recorded_job& recorded = GetParam();
  const std::string scratch = testing::TempDir() + "recorded_plans_" + recorded.name + ".xml";
  t_project project;
  fill_generated_job(project, recorded.job);
  const t_run_status status = project.optimize(no_progress);
  record_or_compare(recorded.name, plan_text(project, status, scratch));
}

// Accept takes the plan's stock and parts off the lists and adds its leftovers; undo
// gives back exactly the lists the run found.
TEST_P(RecordedPlans, AcceptGivesTheRecordedListsAndUndoTheFormerOnes) {
  const t_recorded_job& recorded = GetParam();
  t_project project;
  fill_generated_job(project, recorded.job);
  project.optimize(no_progress);
  const std::string before = lists_text(project);
  project.apply_layouts();
  record_or_compare(std::string(recorded.name) + "_accepted", lists_text(project));
  project.undo_apply_layouts();
  EXPECT_EQ(lists_text(project), before);
}

INSTANTIATE_TEST_SUITE_P(Jobs, RecordedPlans, testing::ValuesIn(recorded_jobs()),
                         [](const testing::TestParamInfo<t_recorded_job>& info) {
                           return std::string(info.param.name);
                         });
