// The built program on a user's desktop, given a parts file whose linear rows hold values
// the parts grid neither shows nor writes back (end angles other than 90, customers, a
// document's color or id, the fields of a CSV line after the customer): started in a
// process of its own under the window manager, the file named on its command line or
// chosen in the toolkit's own Load dialog, and closed with the default answers, as a user
// who just presses Return closes it. Such a file is told about at loading and is never
// written over: the close offers the parts for saving under a new name. A file the grid
// holds whole stays the current parts file and is saved back in place.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <regex>
#include <string>
#include <vector>

#include "app/main_window_pictures.h"
#include "data/parts.h"
#include "tests/app/program_process.h"
#include "tests/app/screen_pictures.h"
#include "tests/support/real_windows.h"
#include "tests/support/temp_home.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
const char kProgram[] = TARNWELL_PROGRAM;
// Generous for a busy machine; a step that works takes a fraction of it.
const int kWaitMs = 20000;
// Every variable that could choose the program's locale; LANG alone is set, to a desktop
// that writes numbers with a point.
const std::vector<std::string> kLocaleVariables = {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"};
const std::vector<std::string> kPointDesktop = {"LANG=C.UTF-8"};

const t_key kReturn = {XK_Return, false, 0};

struct t_parts_file {
  const char* what;
  const char* name;
  const char* bytes;
  // The lengths the grid shows, and so what a save from the window holds.
  std::vector<double> lengths;
  // What the close writes over the file when the window holds it whole; nullptr for a
  // file with values the window leaves out, which the close must leave as it is.
  const char* saved_in_place;
};

const t_parts_file kFilesWithValuesLeftOut[] = {
    {"a CSV with angles and a customer",
     "parts.csv",
     "1200;4;0;alu;frame top;45.000000;45.000000;Hansen;\n800;2;0;alu;post;90;90;;\n",
     {1200, 800},
     nullptr},
    {"a CSV with a field after the customer",
     "parts.csv",
     "1200;4;0;alu;frame top;90;90;;order 17;\n800;2;0;alu;post;90;90;;\n",
     {1200, 800},
     nullptr},
    {"a document with angles and a customer",
     "parts.xml",
     "<?xml version=\"1.0\"?>\n<data><parts><row><length>1200</length><width>0</width>"
     "<quantity>4</quantity><label>frame top</label><material>alu</material>"
     "<customer>Hansen</customer><angle_1>45</angle_1><angle_2>135</angle_2>"
     "<use_it>1</use_it></row></parts></data>\n",
     {1200},
     nullptr},
    {"a document with a color and an id",
     "parts.xml",
     "<?xml version=\"1.0\"?>\n<data><parts><row><length>1500</length><width>0</width>"
     "<quantity>2</quantity><label>sill</label><material>alu</material><color>255</color>"
     "<id>7</id><use_it>1</use_it></row></parts></data>\n",
     {1500},
     nullptr},
};

// Empty angles are read as 90: nothing is left out.
const t_parts_file kWholeFile = {"a CSV the grid holds whole",
                                 "parts.csv",
                                 "1200;4;0;alu;frame top;90;90;;\n800;2;0;alu;post;;;;\n",
                                 {1200, 800},
                                 "1200;4;0;alu;frame top;90.000000;90.000000;;\n"
                                 "800;2;0;alu;post;90.000000;90.000000;;\n"};

// The folder a test starts the program from, which the toolkit's save dialog opens in
// when the program gives it no folder. Each run gets a fresh one, so a save that went
// there instead of beside the parts file shows.
class t_working_folder {
 public:
  t_working_folder() {
    char before[PATH_MAX];
    if (getcwd(before, sizeof before)) m_before = before;
    m_changed = chdir(m_folder.path().c_str()) == 0;
  }
  ~t_working_folder() {
    if (!m_before.empty() && chdir(m_before.c_str()) != 0) ADD_FAILURE() << "cannot go back";
  }
  t_working_folder(const t_working_folder&) = delete;
  t_working_folder& operator=(const t_working_folder&) = delete;
  bool changed() const { return m_changed; }
  const std::string& path() const { return m_folder.path(); }

 private:
  t_temp_dir m_folder;
  std::string m_before;
  bool m_changed = false;
};

// One run's folders: a HOME whose settings say the first start is over, the folder of
// the parts file, and the working folder.
struct t_desk {
  t_temp_dir home;
  std::string settings_root = settings_root_after_first_start(home.path());
  t_temp_dir jobs;
  t_working_folder working;
};

std::vector<double> lengths_in(const std::string& path) {
  t_parts parts;
  if (!parts.load_file(path.c_str())) return {-1};
  std::vector<double> lengths;
  for (int i = 0; i < parts.count; i++) lengths.push_back(parts.items[i].length.to_double());
  return lengths;
}

void wait_for_main_window() {
  ASSERT_TRUE(wait_until([] { return window_titled("Tarnwell") != 0; }, kWaitMs))
      << "no main window; shown: " << titles_shown();
}

// The keys that type the text as a user types it, capitals and "_" with Shift.
std::vector<t_key> typed(const std::string& text) {
  std::vector<t_key> keys;
  for (char c : text) {
    const bool capital = std::isupper(static_cast<unsigned char>(c)) != 0;
    const KeySym symbol = c == '_' ? XK_underscore : symbol_of(c);
    EXPECT_NE(symbol, static_cast<KeySym>(NoSymbol)) << "no key for '" << c << "'";
    keys.push_back({symbol, capital || c == '_', 60});
  }
  return keys;
}

// The parts file named on the command line. Values left out are told before the main
// window is shown: a box over an empty screen, not over a window that already shows
// the parts as though they were whole.
void open_from_command_line(const t_parts_file& file, t_program_process& program) {
  if (file.saved_in_place) {
    ASSERT_NO_FATAL_FAILURE(wait_for_main_window());
  } else {
    ASSERT_TRUE(wait_until([] { return window_titled("Info") != 0; }, kWaitMs))
        << "no box tells what the window leaves out; shown: " << titles_shown();
    EXPECT_EQ(window_titled("Tarnwell"), 0u) << "the main window came before the box";
    ASSERT_NO_FATAL_FAILURE(answer_window("Info", kReturn));
    ASSERT_NO_FATAL_FAILURE(wait_for_main_window());
  }
  ASSERT_TRUE(program.running());
}

// The parts file chosen with Load, its whole path typed into the dialog's location field;
// the file holds values the window leaves out, and the box that tells it is answered.
void open_with_load(const std::string& path) {
  ASSERT_NO_FATAL_FAILURE(wait_for_main_window());
  const wxPoint open = settled_picture(k_picture_open_folder, kWaitMs);
  ASSERT_GE(open.x, 0) << "no Load button on the screen";
  ask_to_activate(window_titled("Tarnwell"));
  sleep_ms(300);
  click_at(open.x, open.y);
  ASSERT_TRUE(wait_until([] { return window_titled("Load parts") != 0; }, kWaitMs))
      << "no Load dialog; shown: " << titles_shown();
  const Window dialog = window_titled("Load parts");
  ask_to_activate(dialog);
  sleep_ms(600);
  std::vector<t_key> keys = {{XK_l, false, 0, false, true}};
  const std::vector<t_key> path_keys = typed(path);
  keys.insert(keys.end(), path_keys.begin(), path_keys.end());
  // The field completes names as they are typed; the completion waits for a pause.
  keys.push_back({XK_Return, false, 500});
  {
    t_display display;
    ASSERT_NE(display.get(), nullptr);
    // The field opens with the first key and takes the path after it.
    keys[1].delay_ms = 400;
    press_keys(display.get(), keys);
  }
  ASSERT_TRUE(wait_until([&] { return window_titled("Load parts") != dialog; }, kWaitMs))
      << "the Load dialog stays; shown: " << titles_shown();
  ASSERT_NO_FATAL_FAILURE(answer_window("Info", kReturn));
}

enum class t_opening { command_line, load_button };

// Saves the parts with the parts area's Save, the first button that shows the floppy disk
// (Save as shows it too, to its right), taking the name and folder the dialog offers.
void save_with_save_button() {
  const wxPoint save = find_picture(k_picture_floppy_disk);
  ASSERT_GE(save.x, 0) << "no Save button on the screen";
  ask_to_activate(window_titled("Tarnwell"));
  sleep_ms(300);
  click_at(save.x, save.y);
  ASSERT_NO_FATAL_FAILURE(answer_window("Save parts", kReturn));
}

// Opens the file as asked and takes every default answer. Named on the command line, the
// parts are offered for saving when the window closes: Yes, and the name and folder the
// save dialog offers. Chosen with Load, they are saved with Save, which must ask for a
// name, and the close then asks nothing. Then checks what became of the file and what
// the save wrote.
void open_and_close_with_defaults(const t_parts_file& file, t_opening opening) {
  t_desk desk;
  ASSERT_FALSE(desk.settings_root.empty());
  ASSERT_TRUE(desk.working.changed());
  const std::string path = desk.jobs.file(file.name);
  ASSERT_TRUE(write_file_bytes(path, file.bytes));

  {
    const std::vector<std::string> arguments = opening == t_opening::command_line
                                                   ? std::vector<std::string>{path}
                                                   : std::vector<std::string>{};
    t_program_process program(kProgram, desk.home.path(), arguments, kLocaleVariables,
                              kPointDesktop);
    ASSERT_TRUE(program.started()) << "cannot start " << kProgram;
    if (opening == t_opening::command_line) {
      ASSERT_NO_FATAL_FAILURE(open_from_command_line(file, program));
    } else {
      ASSERT_NO_FATAL_FAILURE(open_with_load(path));
    }
    // No other box: the file was read, and what is left out was told once.
    sleep_ms(500);
    EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"});

    if (opening == t_opening::command_line) {
      ASSERT_TRUE(close_managed_window("Tarnwell"));
      ASSERT_NO_FATAL_FAILURE(answer_window("info", kReturn));
      if (!file.saved_in_place) {
        ASSERT_NO_FATAL_FAILURE(answer_window("Save parts", kReturn));
      }
    } else {
      ASSERT_NO_FATAL_FAILURE(save_with_save_button());
      sleep_ms(500);
      EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"});
      // Saved, the parts are not offered for saving again.
      ASSERT_TRUE(close_managed_window("Tarnwell"));
    }
    // A save dialog for a file that should have been saved in place keeps it running.
    ASSERT_TRUE(wait_until([&] { return !program.running(); }, kWaitMs))
        << "the program did not end; shown: " << titles_shown();
    EXPECT_TRUE(program.exited_cleanly()) << "status " << program.status();
  }

  EXPECT_TRUE(files_in(desk.working.path()).empty())
      << "written where the program was started: "
      << testing::PrintToString(files_in(desk.working.path()));
  std::vector<std::string> written = files_in(desk.jobs.path());
  written.erase(std::remove(written.begin(), written.end(), file.name), written.end());
  if (file.saved_in_place) {
    EXPECT_EQ(read_file_bytes(path), file.saved_in_place);
    EXPECT_TRUE(written.empty()) << testing::PrintToString(written);
    return;
  }
  EXPECT_EQ(read_file_bytes(path), file.bytes) << "the parts file was written over";
  // The save dialog opens beside the file: the parts under the offered name are there.
  ASSERT_EQ(written.size(), 1u) << testing::PrintToString(written);
  EXPECT_TRUE(std::regex_match(written[0], std::regex(R"(PIECES_(VORN_)?\d{4}(_\d\d){5}\.xml)")))
      << written[0];
  EXPECT_EQ(lengths_in(desk.jobs.path() + "/" + written[0]), file.lengths);
}

TEST(BuiltProgramPartsFields, AFileNamedOnTheCommandLineIsKeptWhenItHoldsValuesTheGridLeavesOut) {
  ASSERT_TRUE(window_manager_runs());
  for (const t_parts_file& file : kFilesWithValuesLeftOut) {
    SCOPED_TRACE(file.what);
    ASSERT_NO_FATAL_FAILURE(open_and_close_with_defaults(file, t_opening::command_line));
  }
}

TEST(BuiltProgramPartsFields, AFileChosenWithLoadIsKeptWhenItHoldsValuesTheGridLeavesOut) {
  ASSERT_TRUE(window_manager_runs());
  for (const t_parts_file& file : kFilesWithValuesLeftOut) {
    SCOPED_TRACE(file.what);
    ASSERT_NO_FATAL_FAILURE(open_and_close_with_defaults(file, t_opening::load_button));
  }
}

// Parts from the command line are offered for saving at the close, and a file the grid
// holds whole is their file: Yes writes it back where it is, with no dialog.
TEST(BuiltProgramPartsFields, AFileTheGridHoldsWholeIsSavedInPlace) {
  ASSERT_TRUE(window_manager_runs());
  open_and_close_with_defaults(kWholeFile, t_opening::command_line);
}
}  // namespace
