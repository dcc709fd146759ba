// stock.xml at closing and at Accept, on a real toolkit: a file that another window of the
// program (or another program) wrote since this window read it is replaced only on the
// user's answer, and whatever is not kept in it is kept in the backup folder; a file that
// cannot be written keeps the window open, and a second failed close may give it up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "data/stock.h"
#include "tests/app/stock_file_labels.h"
#include "tests/app/program_fixture.h"
#include "tests/support/file_rights.h"
#include "tests/support/write_limit.h"

namespace {
std::string path_in(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

// The backup copies whose stock holds exactly these labels.
int backups_holding(const std::string& backup, const std::vector<std::string>& labels) {
  int found = 0;
  for (const std::string& name : files_in(backup))
    found += labels_in(path_in(backup, name)) == labels;
  return found;
}

class StockFileAtClose : public ProgramTest {
 protected:
  std::string stock_path, backup;
  int other_writes = 0;

  // A second start in the same HOME: stock.xml is there and read; the window shows the
  // row "mine" typed in it.
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(start());
    window().parts_grid->modified = false;
    ASSERT_TRUE(close_program());
    ASSERT_TRUE(restart());
    stock_path = path_in(root(), "stock.xml");
    backup = path_in(root(), "backup");
    type_stock({{"6000", "2", "Steel", "mine"}});
    t_dialog_answers::get().clear();
  }

  // What the other window writes at its close: its own row "theirs", a new version each
  // time.
  std::string other_window_writes() {
    t_stock stock;
    t_stock_item row;
    row.length = t_fraction(5000);
    row.quantity = ++other_writes;
    row.material = "Steel";
    row.label = "theirs";
    stock.add(row, row.quantity);
    EXPECT_TRUE(stock.save_file(stock_path.c_str()));
    return read_file_bytes(stock_path);
  }

  std::string question(bool with_cancel) const {
    return "Confirmation|The stock file was changed by another window or program after this "
           "window read it:\n" +
           stock_path +
           "\nReplace it with the stock shown in this window? Yes replaces it and keeps the "
           "file's version in the backup folder; No leaves the file as it is and keeps this "
           "window's stock in the backup folder:\n" +
           backup + (with_cancel ? "\nCancel keeps the window open." : "");
  }
};

TEST_F(StockFileAtClose, AFileWrittenByAnotherWindowIsReplacedOnlyOnTheUsersAnswer) {
  enum t_meanwhile { other_window_wrote, this_window_wrote, removed };
  struct t_case {
    const char* name;
    t_meanwhile meanwhile;
    int answer;  // wxID_NONE: nothing is asked
    bool closes;
    std::vector<std::string> file_after;  // labels in stock.xml after the close
  };
  const t_case cases[] = {
      {"Yes replaces it", other_window_wrote, wxID_YES, true, {"mine"}},
      {"No leaves it", other_window_wrote, wxID_NO, true, {"theirs"}},
      {"Cancel keeps the window", other_window_wrote, wxID_CANCEL, false, {"theirs"}},
      // As Accept leaves it: this window's own version, written over without a word.
      {"written by this window", this_window_wrote, wxID_NONE, true, {"mine"}},
      // Writing a file that has gone loses nothing.
      {"removed", removed, wxID_NONE, true, {"mine"}},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!the_main_window) {
      ASSERT_TRUE(restart());
      type_stock({{"6000", "2", "Steel", "mine"}});
    }
    std::string theirs;
    switch (c.meanwhile) {
      case other_window_wrote:
        theirs = other_window_writes();
        break;
      case this_window_wrote:
        type_stock({{"1000", "1", "Steel", "earlier"}});
        ASSERT_TRUE(window().save_stock());
        type_stock({{"6000", "2", "Steel", "mine"}});
        break;
      case removed:
        wxRemoveFile(wxString::FromUTF8(stock_path.c_str()));
        break;
    }
    t_dialog_answers::get().clear();
    if (c.answer != wxID_NONE) t_dialog_answers::get().push_answer(c.answer);
    EXPECT_EQ(close_program(), c.closes);
    const std::vector<std::string> asked = c.answer == wxID_NONE
                                               ? std::vector<std::string>{}
                                               : std::vector<std::string>{question(true)};
    EXPECT_EQ(boxes(), asked);
    EXPECT_EQ(labels_in(stock_path), c.file_after);
    // Neither version is lost: what the file does not hold is in the backup folder.
    if (c.answer == wxID_YES) {
      int kept = 0;
      for (const std::string& name : files_in(backup))
        if (name.rfind("stock_replaced_", 0) == 0)
          kept += read_file_bytes(path_in(backup, name)) == theirs;
      EXPECT_EQ(kept, 1);
    } else if (c.meanwhile == other_window_wrote) {
      EXPECT_EQ(read_file_bytes(stock_path), theirs);
    }
    if (c.answer == wxID_NO) {
      EXPECT_GE(backups_holding(backup, {"mine"}), 1);
    }
    if (!c.closes) {
      ASSERT_NE(the_main_window, nullptr);
      EXPECT_TRUE(window().IsShown());
      // Closing again asks again; a box closed without an answer writes nothing either.
      t_dialog_answers::get().clear();
      t_dialog_answers::get().push_answer(wxID_CANCEL);
      EXPECT_FALSE(close_program());
      EXPECT_EQ(boxes(), std::vector<std::string>{question(true)});
      EXPECT_EQ(read_file_bytes(stock_path), theirs);
      t_dialog_answers::get().push_answer(wxID_YES);
      EXPECT_TRUE(close_program());
      EXPECT_EQ(labels_in(stock_path), std::vector<std::string>{"mine"});
    }
  }

  // A close that cannot wait asks nothing: the other version stays, this window's goes to
  // the backup folder.
  ASSERT_TRUE(restart());
  type_stock({{"6000", "2", "Steel", "last"}});
  const std::string theirs = other_window_writes();
  t_dialog_answers::get().clear();
  the_main_window->Close(true);
  pump_events();
  EXPECT_EQ(the_main_window, nullptr);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(read_file_bytes(stock_path), theirs);
  EXPECT_GE(backups_holding(backup, {"last"}), 1);
}

TEST_F(StockFileAtClose, AcceptAsksBeforeReplacingAFileWrittenByAnotherWindow) {
  type_parts({{"1000", "2", "Steel", "A"}});
  click(window().start_button);
  ASSERT_EQ(the_drawing_view.result_state, kResultsAcceptable);
  const std::string theirs = other_window_writes();
  t_dialog_answers::get().clear();

  // No: the file stays, the accepted stock goes to the backup folder, and the close asks
  // again.
  t_dialog_answers::get().push_answer(wxID_NO);
  click(window().accept_button);
  EXPECT_EQ(boxes(), std::vector<std::string>{question(false)});
  EXPECT_EQ(the_drawing_view.result_state, kResultsAccepted);
  EXPECT_EQ(read_file_bytes(stock_path), theirs);
  t_stock accepted;
  window().stock_grid->to_stock_list(accepted);
  std::vector<std::string> accepted_labels;
  for (int i = 0; i < accepted.count; i++)
    accepted_labels.push_back(accepted.items[i].label.c_str());
  EXPECT_GE(backups_holding(backup, accepted_labels), 1);

  // Yes at the close: the accepted stock replaces it.
  t_dialog_answers::get().clear();
  window().parts_grid->modified = false;
  t_dialog_answers::get().push_answer(wxID_YES);
  EXPECT_TRUE(close_program());
  EXPECT_EQ(boxes(), std::vector<std::string>{question(true)});
  EXPECT_EQ(labels_in(stock_path), accepted_labels);

  // Yes at Accept replaces it there and then.
  ASSERT_TRUE(restart());
  type_parts({{"1000", "2", "Steel", "A"}});
  click(window().start_button);
  other_window_writes();
  t_dialog_answers::get().clear();
  t_dialog_answers::get().push_answer(wxID_YES);
  click(window().accept_button);
  EXPECT_EQ(boxes(), std::vector<std::string>{question(false)});
  EXPECT_NE(labels_in(stock_path), std::vector<std::string>{"theirs"});
  t_dialog_answers::get().clear();
  window().parts_grid->modified = false;
  EXPECT_TRUE(close_program());
  EXPECT_TRUE(boxes().empty());
}

// Copies are named by the second, and an Accept and a close, or this window and another
// one, write theirs in the same second. The other window's copies of this second and the
// next few are there already; Accept and the close are answered No, which leaves this
// window's rows in the backup folder alone: every copy keeps a name of its own.
TEST_F(StockFileAtClose, CopiesWrittenInOneSecondEachKeepANameOfTheirOwn) {
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> their_copies;
  for (int second = 0; second < 5; second++) {
    const std::time_t when = now + second;
    std::tm local{};
    localtime_r(&when, &local);
    their_copies.push_back(path_in(backup, stock_backup_file_name(local).ToStdString()));
    ASSERT_TRUE(write_file_bytes(their_copies.back(), other_window_writes()));
  }
  type_parts({{"1000", "2", "Steel", "A"}});
  click(window().start_button);
  ASSERT_EQ(the_drawing_view.result_state, kResultsAcceptable);
  t_dialog_answers::get().clear();
  t_dialog_answers::get().push_answer(wxID_NO);
  click(window().accept_button);
  EXPECT_EQ(boxes(), std::vector<std::string>{question(false)});
  t_stock accepted;
  window().stock_grid->to_stock_list(accepted);
  std::vector<std::string> accepted_labels;
  for (int i = 0; i < accepted.count; i++)
    accepted_labels.push_back(accepted.items[i].label.c_str());

  type_stock({{"6000", "2", "Steel", "last"}});
  t_dialog_answers::get().clear();
  t_dialog_answers::get().push_answer(wxID_NO);
  window().parts_grid->modified = false;
  EXPECT_TRUE(close_program());
  EXPECT_EQ(labels_in(stock_path), std::vector<std::string>{"theirs"});

  for (const std::string& copy : their_copies)
    EXPECT_EQ(labels_in(copy), std::vector<std::string>{"theirs"}) << copy;
  EXPECT_EQ(backups_holding(backup, accepted_labels), 1);
  EXPECT_EQ(backups_holding(backup, {"last"}), 1);
}

// A full disk (the file-size limit) or a folder the user may not write: the stock rows
// typed are only in the window.
TEST_F(StockFileAtClose, AStockFileThatCannotBeWrittenKeepsTheWindowOpenUntilGivenUp) {
  struct t_case {
    const char* name;
    bool rights;  // a read-only settings root instead of a full disk
  };
  const t_case cases[] = {{"full disk", false}, {"read-only folder", true}};
  const std::string cannot = "Cannot save the file\n";
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!the_main_window) {
      ASSERT_TRUE(restart());
      type_stock({{"6000", "2", "Steel", "mine"}});
    }
    const std::string before = read_file_bytes(stock_path);
    // Each close under the failure, answered as given; whether the window went.
    const auto close_failing = [&](int answer) {
      t_dialog_answers::get().clear();
      if (answer != wxID_NONE) t_dialog_answers::get().push_answer(answer);
      if (c.rights) {
        chmod(root().c_str(), 0555);
        const t_file_rights_enforced rights;
        if (!rights.holds()) {
          chmod(root().c_str(), 0755);
          return false;
        }
        the_main_window->Close(false);
        pump_events();
        chmod(root().c_str(), 0755);
      } else {
        const t_write_limit limit(16);
        the_main_window->Close(false);
        pump_events();
      }
      return the_main_window == nullptr;
    };

    EXPECT_FALSE(close_failing(wxID_NONE));
    if (c.rights && boxes().empty()) {
      GTEST_SKIP() << "root ignores folder rights here";
    }
    ASSERT_NE(the_main_window, nullptr);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Error|" + cannot + stock_path});
    EXPECT_EQ(read_file_bytes(stock_path), before);

    // Again: the question, No keeps the window.
    EXPECT_FALSE(close_failing(wxID_NO));
    EXPECT_EQ(boxes(), std::vector<std::string>{"Confirmation|" + cannot + stock_path +
                                                "\nClose the window without saving the stock?"});
    EXPECT_EQ(read_file_bytes(stock_path), before);

    if (c.rights) {
      // Room made: the close writes the rows and goes.
      t_dialog_answers::get().clear();
      EXPECT_TRUE(close_program());
      EXPECT_TRUE(boxes().empty());
      EXPECT_EQ(labels_in(stock_path), std::vector<std::string>{"mine"});
    } else {
      // Yes gives the stock up: the window goes, the old file stays.
      EXPECT_TRUE(close_failing(wxID_YES));
      end_program();
      EXPECT_EQ(read_file_bytes(stock_path), before);

      // A close that cannot wait ends after the message, asking nothing.
      ASSERT_TRUE(restart());
      type_stock({{"6000", "2", "Steel", "mine"}});
      t_dialog_answers::get().clear();
      {
        const t_write_limit limit(16);
        the_main_window->Close(true);
        pump_events();
      }
      EXPECT_EQ(the_main_window, nullptr);
      EXPECT_EQ(boxes(), std::vector<std::string>{"Error|" + cannot + stock_path});
      EXPECT_EQ(read_file_bytes(stock_path), before);
    }
  }
}

}  // namespace
