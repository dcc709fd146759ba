// The built program started as a user starts it, a process of its own under the window
// manager, on the files an earlier installation or the user left in its settings root. A
// first start (interface.xml deleted to reset the window's layout, or holding no settings)
// shows the user's stock.xml in the stock grid, not the sample's; a folder in
// interface.xml's place is reported at start-up and at exit. What the stock grid held at
// the close shows in the stock.xml the close writes from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "data/stock.h"
#include "runs/project.h"
#include "tests/app/stock_file_labels.h"
#include "tests/app/program_process.h"
#include "tests/support/temp_home.h"

namespace {
const char kProgram[] = TARNWELL_PROGRAM;
// Generous for a busy machine; a step that works takes a fraction of it.
const int kWaitMs = 20000;

// A window shown by the program, answered by a key once the manager gave it the keyboard.
struct t_answer {
  const char* title;
  KeySym key;
  bool alt;
};

void answer(const t_answer& step) { answer_window(step.title, {step.key, false, 0, step.alt}); }

const t_answer kLanguage = {"Language", XK_Return, false};
const t_answer kSettingsReset = {"Info", XK_Return, false};
// The question about the sample parts at the close: No.
const t_answer kDoNotSaveParts = {"info", XK_n, true};
const t_answer kCannotSaveSettings = {"Error", XK_Return, false};

// One run of the program: the windows it shows before its main window, each answered, then
// the close through the window manager and what the close and the exit show.
void run_program(const std::string& home, const std::vector<t_answer>& at_start,
                 const std::vector<t_answer>& at_close) {
  t_program_process program(kProgram, home);
  ASSERT_TRUE(program.started()) << "cannot start " << kProgram;
  for (const t_answer& step : at_start) ASSERT_NO_FATAL_FAILURE(answer(step));
  ASSERT_TRUE(wait_until([] { return window_titled("Tarnwell") != 0; }, kWaitMs))
      << "no main window; shown: " << titles_shown();
  // Nothing else on screen: no box the test did not expect, no toolkit assertion.
  EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"});
  ASSERT_TRUE(close_managed_window("Tarnwell"));
  for (const t_answer& step : at_close) ASSERT_NO_FATAL_FAILURE(answer(step));
  ASSERT_TRUE(wait_until([&] { return !program.running(); }, kWaitMs))
      << "the program did not end; shown: " << titles_shown();
  EXPECT_TRUE(program.exited_cleanly());
}

// The lengths of the rows of a stock file, as text.
std::vector<std::string> lengths_in(const t_stock& stock) {
  std::vector<std::string> lengths;
  for (int i = 0; i < stock.count; i++)
    lengths.push_back(stock.items[i].length.to_string().c_str());
  return lengths;
}

struct t_start_case {
  const char* what;
  // What stands in interface.xml's place.
  enum { none, a_document, a_folder } interface_file;
  const char* document;
  bool user_stock;  // a stock.xml with the user's row "mine"
  std::vector<t_answer> at_start, at_close;
};

TEST(BuiltProgramFirstStart, AFirstStartShowsTheUsersStockAndAFolderForTheSettingsIsReported) {
  const t_start_case cases[] = {
      {"interface.xml deleted", t_start_case::none, nullptr, true, {kLanguage}, {kDoNotSaveParts}},
      {"interface.xml without settings",
       t_start_case::a_document,
       "<data></data>",
       true,
       {kLanguage},
       {kDoNotSaveParts}},
      {"a folder in interface.xml's place",
       t_start_case::a_folder,
       nullptr,
       true,
       {kSettingsReset, kLanguage},
       {kDoNotSaveParts, kCannotSaveSettings}},
      {"a new installation", t_start_case::none, nullptr, false, {kLanguage}, {kDoNotSaveParts}},
  };
  for (const t_start_case& c : cases) {
    SCOPED_TRACE(c.what);
    t_temp_dir home;
    const std::string root = home.path() + "/halvorsk/tarnwell";
    for (const std::string& folder : {home.path() + "/halvorsk", root, root + "/settings"})
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string interface_path = root + "/settings/interface.xml";
    if (c.interface_file == t_start_case::a_document) {
      ASSERT_TRUE(write_file_bytes(interface_path, c.document));
    }
    if (c.interface_file == t_start_case::a_folder) {
      ASSERT_EQ(mkdir(interface_path.c_str(), 0755), 0);
    }
    const std::string stock_path = root + "/stock.xml";
    if (c.user_stock) {
      t_stock mine = stock_labelled("mine", 4321, 7, "Alu");
      ASSERT_TRUE(mine.save_file(stock_path.c_str()));
    }

    ASSERT_NO_FATAL_FAILURE(run_program(home.path(), c.at_start, c.at_close));

    if (c.user_stock) {
      EXPECT_EQ(labels_in(stock_path), std::vector<std::string>{"mine"});
    } else {
      t_project sample;
      sample.load_sample_linear_project();
      t_stock written;
      ASSERT_TRUE(written.load_file(stock_path.c_str()));
      EXPECT_EQ(lengths_in(written), lengths_in(*sample.stock));
    }
  }
}
}  // namespace
