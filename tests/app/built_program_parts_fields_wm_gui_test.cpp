// The built program on a user's desktop, given parts files as other programs and users
// write them: values the parts grid neither shows nor writes back (end angles, customers,
// a document's color or id, fields after the customer), a document's comments,
// attributes, unknown elements, second section and unreadable size, a CSV whose last line
// has no line end or that holds a short line. Started in a process of its own under the
// window manager, the file named on its command line or chosen in the toolkit's own Load
// dialog, and closed with the default answers. What the window leaves out is told at
// loading and such a file is never written over: Save asks for a new name. A file the
// grid holds whole is saved back in place with everything it held. A file the window reads
// otherwise than it is written (a quote never closed, a flag as a word, a byte that is no
// character, letters of two encodings, quotes dropped from a label, an element no save
// gives back, thousands of names) never becomes the current file, and the boxes that tell
// so fit on the screen.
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
const t_key kEscape = {XK_Escape, false, 0};

struct t_parts_file {
  const char* what;
  const char* name;
  std::string bytes;
  // The lengths the grid shows, and so what a save from the window holds.
  std::vector<double> lengths;
  // Whether the window holds everything the file holds, so that Save writes it in place;
  // otherwise loading tells what is left out, and no save may write over the file.
  bool held_whole;
  // What a save in place must still hold of the file.
  std::vector<std::string> kept;
  // The title of the box in which Save refuses the grid, when it holds a size the grid
  // does not take (a 0 where the file's size could not be read); nullptr when it saves.
  const char* save_refused_with = nullptr;
};

std::string xml_parts(const std::string& rows) {
  return "<?xml version=\"1.0\"?>\n<data><parts>" + rows + "</parts></data>\n";
}

const std::string kRow =
    "<row><length>1200</length><width>0</width><quantity>4</quantity><label>frame top</label>"
    "<material>alu</material><use_it>1</use_it></row>";

const t_parts_file kFiles[] = {
    {"a CSV with angles and a customer",
     "parts.csv",
     "1200;4;0;alu;frame top;45.000000;45.000000;Hansen;\n800;2;0;alu;post;90;90;;\n",
     {1200, 800},
     false,
     {}},
    {"a CSV with a field after the customer",
     "parts.csv",
     "1200;4;0;alu;frame top;90;90;;order 17;\n800;2;0;alu;post;90;90;;\n",
     {1200, 800},
     false,
     {}},
    {"a CSV whose last line has no line end",
     "parts.csv",
     "1200;2;0;Steel;Door A\n800;1;0;Alu;Frame B",
     {1200, 800},
     true,
     {";Door A;", ";Frame B;"}},
    {"a CSV with a short line",
     "parts.csv",
     "1200;4;0;alu;frame top;\n6;2\n800;1;0;alu;post;\n",
     {1200, 6, 800},
     true,
     {"\n6;2;", "post"}},
    {"a document with angles and a customer",
     "parts.xml",
     "<?xml version=\"1.0\"?>\n<data><parts><row><length>1200</length><width>0</width>"
     "<quantity>4</quantity><label>frame top</label><material>alu</material>"
     "<customer>Hansen</customer><angle_1>45</angle_1><angle_2>135</angle_2>"
     "<use_it>1</use_it></row></parts></data>\n",
     {1200},
     false,
     {}},
    {"a document with a color and an id",
     "parts.xml",
     "<?xml version=\"1.0\"?>\n<data><parts><row><length>1500</length><width>0</width>"
     "<quantity>2</quantity><label>sill</label><material>alu</material><color>255</color>"
     "<id>7</id><use_it>1</use_it></row></parts></data>\n",
     {1500},
     false,
     {}},
    {"a document with elements its rows do not read",
     "parts.xml",
     xml_parts("<row><length>1200</length><quantity>4</quantity><drawing>D-17 rev B</drawing>"
               "<note>weld both ends</note></row>"),
     {1200},
     false,
     {}},
    {"a document with a comment",
     "parts.xml",
     "<?xml version=\"1.0\"?>\n<!-- Order 17: check lengths with the workshop -->\n<data><parts>" +
         kRow + "</parts></data>\n",
     {1200},
     false,
     {}},
    {"a document with attributes",
     "parts.xml",
     "<?xml version=\"1.0\"?>\n<data version=\"3\"><parts><row status=\"checked\">"
     "<length>1200</length><quantity>4</quantity></row></parts></data>\n",
     {1200},
     false,
     {}},
    {"a document with a second parts section",
     "parts.xml",
     "<?xml version=\"1.0\"?>\n<data><parts>" + kRow +
         "</parts><parts><row><length>800</length><quantity>2</quantity></row></parts>"
         "</data>\n",
     {1200},
     false,
     {}},
    {"a document with a size it cannot read",
     "parts.xml",
     xml_parts("<row><length>1200mm</length><quantity>4</quantity></row>" + kRow),
     {0, 1200},
     false,
     {},
     "Message"},
    // Empty angles are read as 90: nothing is left out.
    {"a CSV the grid holds whole",
     "parts.csv",
     "1200;4;0;alu;frame top;90;90;;\n800;2;0;alu;post;;;;\n",
     {1200, 800},
     true,
     {"1200;4;0;alu;frame top;90.000000;90.000000;;\n800;2;0;alu;post;90.000000;90.000000;;\n"}},
};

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

// The parts file named on the command line. What the window leaves out is told before the
// main window is shown: a box over an empty screen, not over a window that already shows
// the parts as though they were whole.
void open_from_command_line(const t_parts_file& file, t_program_process& program) {
  if (file.held_whole) {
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
// the box that tells what the window leaves out, when it comes, is answered.
void open_with_load(const t_parts_file& file, const std::string& path) {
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
  if (!file.held_whole) {
    ASSERT_NO_FATAL_FAILURE(answer_window("Info", kReturn));
  }
}

enum class t_opening { command_line, load_button };

// Saves the parts with the parts area's Save, the first button that shows the floppy disk
// (Save as shows it too, to its right). A file the window holds whole is written in place;
// otherwise Save asks for a name, and the name and folder the dialog offers are taken.
void save_with_save_button(const t_parts_file& file) {
  const wxPoint save = find_picture(k_picture_floppy_disk);
  ASSERT_GE(save.x, 0) << "no Save button on the screen";
  ask_to_activate(window_titled("Tarnwell"));
  sleep_ms(300);
  click_at(save.x, save.y);
  if (file.save_refused_with) {
    ASSERT_NO_FATAL_FAILURE(answer_window(file.save_refused_with, kReturn));
  } else if (!file.held_whole) {
    ASSERT_NO_FATAL_FAILURE(answer_window("Save parts", kReturn));
  } else {
    sleep_ms(1000);
    EXPECT_EQ(window_titled("Save parts"), 0u) << "Save asks for a name for the current file";
    if (window_titled("Save parts")) answer_window("Save parts", kEscape);
  }
}

// Opens the file as asked and takes every default answer. Named on the command line, the
// parts are the file's, unchanged: the close asks nothing and writes nothing. Chosen
// with Load, they are saved with Save, and the close then asks nothing. Then checks what
// became of the file and what the save wrote.
void open_and_close_with_defaults(const t_parts_file& file, t_opening opening) {
  t_desk desk;
  ASSERT_FALSE(desk.settings_root.empty());
  ASSERT_TRUE(desk.working.changed());
  const std::string path = desk.jobs.file(file.name);
  ASSERT_TRUE(write_file_bytes(path, file.bytes));
  const bool saved = opening == t_opening::load_button;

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
      ASSERT_NO_FATAL_FAILURE(open_with_load(file, path));
    }
    // No other box: the file was read, and what is left out was told once.
    sleep_ms(500);
    EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"});

    if (saved) {
      ASSERT_NO_FATAL_FAILURE(save_with_save_button(file));
      sleep_ms(500);
      EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"});
    }
    // Unchanged or saved, the parts are not offered for saving: every default answer
    // there would be is Return on a question and Escape on a file dialog.
    ASSERT_TRUE(close_managed_window("Tarnwell"));
    sleep_ms(1000);
    EXPECT_EQ(window_titled("info"), 0u) << "the close asks about unchanged parts";
    if (window_titled("info")) answer_window("info", kReturn);
    if (window_titled("Save parts")) answer_window("Save parts", kEscape);
    ASSERT_TRUE(wait_until([&] { return !program.running(); }, kWaitMs))
        << "the program did not end; shown: " << titles_shown();
    EXPECT_TRUE(program.exited_cleanly()) << "status " << program.status();
  }

  EXPECT_TRUE(files_in(desk.working.path()).empty())
      << "written where the program was started: "
      << testing::PrintToString(files_in(desk.working.path()));
  std::vector<std::string> written = files_in(desk.jobs.path());
  written.erase(std::remove(written.begin(), written.end(), file.name), written.end());
  const std::string now = read_file_bytes(path);
  if (!saved || !file.held_whole) {
    EXPECT_EQ(now, file.bytes) << "the parts file was written over";
  } else {
    for (const std::string& text : file.kept)
      EXPECT_NE(now.find(text), std::string::npos) << "the save lost " << text << ":\n" << now;
  }
  if (!saved || file.held_whole || file.save_refused_with) {
    EXPECT_TRUE(written.empty()) << testing::PrintToString(written);
    return;
  }
  // The save dialog opens beside the file: the parts under the offered name are there.
  ASSERT_EQ(written.size(), 1u) << testing::PrintToString(written);
  EXPECT_TRUE(std::regex_match(written[0], std::regex(R"(PIECES_(VORN_)?\d{4}(_\d\d){5}\.xml)")))
      << written[0];
  EXPECT_EQ(lengths_in(desk.jobs.path() + "/" + written[0]), file.lengths);
}

TEST(BuiltProgramPartsFields, AFileNamedOnTheCommandLineIsNeverWrittenOverByTheClose) {
  ASSERT_TRUE(window_manager_runs());
  for (const t_parts_file& file : kFiles) {
    SCOPED_TRACE(file.what);
    ASSERT_NO_FATAL_FAILURE(open_and_close_with_defaults(file, t_opening::command_line));
  }
}

TEST(BuiltProgramPartsFields, AFileChosenWithLoadIsSavedWithAllItHeldOrUnderANewName) {
  ASSERT_TRUE(window_manager_runs());
  for (const t_parts_file& file : kFiles) {
    SCOPED_TRACE(file.what);
    ASSERT_NO_FATAL_FAILURE(open_and_close_with_defaults(file, t_opening::load_button));
  }
}

// Files whose reading differs from what they say: the window must not take them as the
// current parts file, or a Save would write the difference over them.
struct t_misread_file {
  const char* what;
  const char* name;
  std::string bytes;
  const char* first_box;  // the title of the first box shown at loading
};

std::string many_names_row() {
  std::string row = "<row><length>1200</length><quantity>4</quantity>";
  for (int i = 0; i < 20000; i++) {
    const std::string name = "field_" + std::to_string(i);
    row += "<" + name + ">" + std::to_string(i) + "</" + name + ">";
  }
  return row + "</row>";
}

const t_misread_file kMisreadFiles[] = {
    {"a CSV label whose quote is never closed", "parts.csv", "6;2;;;\"Door\n7;3;;;Window;90;90;;\n",
     "Error"},
    {"a CSV whose last line opens a quote without a line end", "parts.csv",
     "6;2;;;Frame;90;90;;\n7;3;;;\"Window", "Error"},
    {"a flag written as a word", "parts.xml",
     xml_parts("<row><length>1200</length><quantity>4</quantity><use_it>false</use_it></row>"),
     "Info"},
    {"a UTF-8 CSV with a Latin-1 byte", "parts.csv",
     "1200;1;0;;T\xc3\xbcr \xe2\x82\xac 1;\n800;1;0;;M\xfcller;\n600;1;0;;\xe2\x82\xac 2 "
     "\xe2\x82\xac "
     "3;\n",
     "Info"},
    {"a bar row with a shape's file name", "parts.xml",
     xml_parts("<row><length>1200</length><quantity>4</quantity><filename>door.dxf</filename>"
               "</row>"),
     "Info"},
    {"a row with twenty thousand names of its own", "parts.xml", xml_parts(many_names_row()),
     "Info"},
    // UTF-8 letters beside a dash an editor wrote in the Windows code page, as many of each.
    {"a UTF-8 CSV with as many code-page dashes as letters", "parts.csv",
     "1200;1;0;;T\xc3\xbcr 1 \x96 links;\n800;1;0;;T\xc3\xbcr 2 \x96 rechts;\n", "Info"},
    {"a document declaring UTF-8 with as many code-page dashes as letters", "parts.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data><parts><row><length>1200</length>"
     "<quantity>1</quantity><label>T\xc3\xbcr 1 \x96 links</label></row><row><length>800"
     "</length><quantity>1</quantity><label>T\xc3\xbcr 2 \x96 rechts</label></row></parts>"
     "</data>\n",
     "Info"},
    {"a label typed with quotes at its start", "parts.csv",
     "1100;3;0;pipe;\"A\" frame;\n900;2;0;pipe;post;\n", "Info"},
};

// The frame of a window the window manager shows, on the root window.
bool window_frame(Window window, int& x, int& y, unsigned& width, unsigned& height) {
  t_display display;
  if (!display.get()) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display.get(), window, &attributes)) return false;
  Window child = 0;
  if (!XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), 0, 0, &x, &y,
                             &child))
    return false;
  width = static_cast<unsigned>(attributes.width);
  height = static_cast<unsigned>(attributes.height);
  return true;
}

// Every box at loading lies whole on a 1600 x 1000 screen and on this one, and its OK is
// reached with Return.
void answer_loading_boxes(const t_misread_file& file) {
  ASSERT_TRUE(wait_until([&] { return window_titled(file.first_box) != 0; }, kWaitMs))
      << "no box at loading; shown: " << titles_shown();
  for (int boxes = 0; boxes < 4 && !window_titled("Tarnwell"); boxes++) {
    Window box = 0;
    ASSERT_TRUE(wait_until(
        [&] {
          box = window_titled("Info") ? window_titled("Info") : window_titled("Error");
          return box != 0 || window_titled("Tarnwell") != 0;
        },
        kWaitMs));
    if (!box) break;
    sleep_ms(300);
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    ASSERT_TRUE(window_frame(box, x, y, width, height));
    t_display display;
    ASSERT_NE(display.get(), nullptr);
    const int screen_width = DisplayWidth(display.get(), DefaultScreen(display.get()));
    const int screen_height = DisplayHeight(display.get(), DefaultScreen(display.get()));
    EXPECT_LE(width, 1600u);
    EXPECT_LE(height, 1000u - 40u) << "the box would not fit on a 1600 x 1000 screen";
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + static_cast<int>(width), screen_width);
    EXPECT_LE(y + static_cast<int>(height), screen_height) << "the box runs off the screen";
    const std::string title = window_titled("Info") == box ? "Info" : "Error";
    ASSERT_NO_FATAL_FAILURE(answer_window(title, kReturn));
    ASSERT_TRUE(wait_until([&] { return window_titled(title) != box; }, kWaitMs));
  }
  ASSERT_NO_FATAL_FAILURE(wait_for_main_window());
}

// Named on the command line, Save pressed once and its dialog cancelled, the window closed
// with every default answer: the file holds what it held, byte for byte.
TEST(BuiltProgramPartsFields, AFileTheWindowReadsOtherwiseIsNeverTheCurrentFile) {
  ASSERT_TRUE(window_manager_runs());
  for (const t_misread_file& file : kMisreadFiles) {
    SCOPED_TRACE(file.what);
    t_desk desk;
    ASSERT_FALSE(desk.settings_root.empty());
    ASSERT_TRUE(desk.working.changed());
    const std::string path = desk.jobs.file(file.name);
    ASSERT_TRUE(write_file_bytes(path, file.bytes));
    {
      t_program_process program(kProgram, desk.home.path(), {path}, kLocaleVariables,
                                kPointDesktop);
      ASSERT_TRUE(program.started()) << "cannot start " << kProgram;
      ASSERT_NO_FATAL_FAILURE(answer_loading_boxes(file));
      sleep_ms(500);
      const wxPoint save = settled_picture(k_picture_floppy_disk, kWaitMs);
      ASSERT_GE(save.x, 0) << "no Save button on the screen";
      ask_to_activate(window_titled("Tarnwell"));
      sleep_ms(300);
      click_at(save.x, save.y);
      // Not the current file: Save asks for a name, and the dialog is cancelled.
      ASSERT_TRUE(wait_until([] { return window_titled("Save parts") != 0; }, kWaitMs))
          << "Save asked for no name; shown: " << titles_shown();
      ASSERT_NO_FATAL_FAILURE(answer_window("Save parts", kEscape));
      ASSERT_TRUE(wait_until([] { return window_titled("Save parts") == 0; }, kWaitMs));
      ASSERT_TRUE(close_managed_window("Tarnwell"));
      sleep_ms(1000);
      if (window_titled("info")) answer_window("info", kReturn);
      if (window_titled("Save parts")) answer_window("Save parts", kEscape);
      ASSERT_TRUE(wait_until([&] { return !program.running(); }, kWaitMs))
          << "the program did not end; shown: " << titles_shown();
      EXPECT_TRUE(program.exited_cleanly()) << "status " << program.status();
    }
    EXPECT_EQ(read_file_bytes(path), file.bytes) << "the parts file was written over";
    EXPECT_EQ(files_in(desk.jobs.path()), std::vector<std::string>{file.name});
    EXPECT_TRUE(files_in(desk.working.path()).empty());
  }
}
}  // namespace
