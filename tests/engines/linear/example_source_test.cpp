// SaveExampleCode: the source it writes, compared with a golden file under a decimal
// comma locale, the sections the flags leave out, and a failed write that keeps the
// old file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/linear/linear_component.h"
#include "linear_run.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"

namespace {

// Runs of equal pieces (5 x 600, then 600, 600 of another priority, one 500), mitred and
// valued pieces, stock of equal length but different cost, and parameters away from
// their defaults.
void load_example(TStrandex& c) {
  std::vector<t_piece_spec> demand(5, t_piece_spec{600});
  demand.push_back(t_piece_spec{600, 90, 90, 1});
  demand.push_back(t_piece_spec{600, 90, 90, 1});
  demand.push_back(t_piece_spec{500});
  demand.push_back(t_piece_spec{450, 45, 135, 0, 2.5});
  load_job(c, demand, {{2000, 3, 10.0}, {2000, 1, 12.5}, {1200, 1, 6.0}});
  c.set_OptimizationLevel(7);
  c.set_Width(40);
  c.set_BladeWidth(3);
  c.set_RandomSeed(11);
  c.set_OptimizationType(1);
  c.set_OyRotationAllowed(0);
  c.set_SpaceBetweenCuts(2.5);
  c.set_CutNotMatchedAngles(1);
  c.set_MaxGarbageWaste(20);
  c.set_MinReusedWaste(300);
}

struct t_save_in_callback {
  TStrandex* c;
  std::string path;
  int result = -1;
};

void save_results(void* user_data) {
  t_save_in_callback* s = static_cast<t_save_in_callback*>(user_data);
  s->result = s->c->SaveExampleCode(s->path.c_str(), 0, 0, 1);
}

}  // namespace

TEST(ExampleSource, MatchesTheGoldenFileWithADecimalPoint) {
  // Outside a run no solution exists: the results section reports no bars.
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  t_temp_dir dir;
  TStrandex c;
  load_example(c);
  const std::string path = dir.file("example.txt");
  ASSERT_EQ(c.SaveExampleCode(path.c_str(), 1, 1, 1), 1);
  const std::string golden =
      read_file_bytes(std::string(TARNWELL_TEST_DIR) + "/fixtures/example_source.txt");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(read_file_bytes(path), golden);
}

TEST(ExampleSource, ResultsInsideTheFinishedCallbackListEveryBar) {
  // One piece that fits only the second stock piece: a plan with one answer.
  t_temp_dir dir;
  TStrandex c;
  load_job(c, {{900, 45, 90}}, {{500, 1}, {1000, 1}});
  c.set_OxRotationAllowed(0);
  c.set_OyRotationAllowed(0);
  c.set_OzRotationAllowed(0);
  t_save_in_callback save{&c, dir.file("results.txt")};
  c.finished_callback.function = save_results;
  c.finished_callback.user_data = &save;
  c.Optimize();
  ASSERT_EQ(save.result, 1);
  EXPECT_EQ(read_file_bytes(save.path),
            "//DO NOT EDIT!!!\n//FormatVersion 2\n//ComponentVersion 3.9.7.5\n"
            "//SaveInputData 0\n//SaveParameters 0\n//SaveResults 1\n//RESULTS\n"
            "//NumberOfBars 1\n//BarIndex 0 1 5001\n//NumberOfPieces 1\n//0 0 0 0\n");
}

TEST(ExampleSource, FlagsLeaveTheirSectionsOut) {
  t_temp_dir dir;
  TStrandex c;
  load_example(c);
  struct t_case {
    int input, parameters, results;
    std::vector<const char*> present, absent;
  } cases[] = {
      {0,
       0,
       0,
       {"//SaveInputData 0\n//SaveParameters 0\n//SaveResults 0\n"},
       {"void Example_", "{", "}", "PARAMETERS", "RESULTS"}},
      {0,
       1,
       0,
       {"//SaveInputData 0\nvoid Example_(TStrandex * Strandex1)\n{\n//SaveParameters 1\n",
        "  Strandex1->set_MinReusedWaste(300);\n}\n//SaveResults 0\n"},
       {"DEMAND PARTS", "RESULTS"}},
      {1,
       0,
       1,
       {"//SaveParameters 0\n}\n//SaveResults 1\n//RESULTS\n//NumberOfBars 0\n"},
       {"PARAMETERS"}},
  };
  for (const t_case& k : cases) {
    SCOPED_TRACE(std::to_string(k.input) + std::to_string(k.parameters) +
                 std::to_string(k.results));
    const std::string path = dir.file("flags.txt");
    ASSERT_EQ(c.SaveExampleCode(path.c_str(), k.input, k.parameters, k.results), 1);
    const std::string text = read_file_bytes(path);
    EXPECT_EQ(text.rfind("//DO NOT EDIT!!!\n//FormatVersion 2\n//ComponentVersion 3.9.7.5\n", 0),
              0u);
    for (const char* p : k.present) EXPECT_NE(text.find(p), std::string::npos) << p;
    for (const char* a : k.absent) EXPECT_EQ(text.find(a), std::string::npos) << a;
  }
}

TEST(ExampleSource, AFailedWriteReportsZeroAndKeepsTheOldFile) {
  t_temp_dir dir;
  TStrandex c;
  load_example(c);
  EXPECT_EQ(c.SaveExampleCode(dir.file("missing/example.txt").c_str(), 1, 1, 1), 0);
  EXPECT_EQ(c.SaveExampleCode(nullptr, 1, 1, 1), 0);
  const std::string path = dir.file("example.txt");
  ASSERT_TRUE(write_file_bytes(path, "old"));
  {
    t_write_limit limit(16);
    EXPECT_EQ(c.SaveExampleCode(path.c_str(), 1, 1, 1), 0);
  }
  EXPECT_EQ(read_file_bytes(path), "old");
}
