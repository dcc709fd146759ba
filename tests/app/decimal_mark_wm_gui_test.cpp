// The built program on a user's desktop, whose LANG says how decimals are written: started
// in a process of its own under the window manager, with a spreadsheet's parts CSV on the
// command line, values typed into the grids through the X server, and the files it writes
// at the close read back. The grids and the CSV files follow the desktop's decimal mark;
// stock.xml keeps the point, so it reads back the same on any desktop.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "data/stock.h"
#include "tests/app/program_process.h"
#include "tests/support/temp_home.h"

namespace {
const char kProgram[] = TARNWELL_PROGRAM;
// Generous for a busy machine; a step that works takes a fraction of it.
const int kWaitMs = 20000;
// Every variable that could choose the program's locale; each case sets LANG alone.
const std::vector<std::string> kLocaleVariables = {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"};

// Where the cells the test types into lie on the 1280 x 1024 screen, with the main window
// maximised in the layout of a fresh interface.xml: the Length cells of the parts grid's
// first row and of the stock grid's second.
const int kLengthColumnX = 63;
const int kFirstPartRowY = 200;
const int kSecondStockRowY = 611;

// Saved by a spreadsheet on a German desktop: a byte-order mark, CRLF, a comma in every
// decimal, as in the program's own layout (length; quantity; width; material; label;
// angle 1; angle 2; customer;).
const char kGermanSpreadsheetParts[] =
    "\xEF\xBB\xBF"
    "1234,5;2;0;Stahl;A;90;90;;\r\n2000,25;1;;Stahl;B;90;90;;\r\n";
// As an editor wrote it: a decimal point, as in every XML file.
const char kStockFile[] =
    "<?xml version=\"1.0\"?>\n<data><stock><row><length>6000.5</length><quantity>3</quantity>"
    "<material>Stahl</material><label>mine</label><price>12.75</price><use_it>1</use_it>"
    "</row></stock></data>\n";

// A settings root that is not a first start, with the user's stock.xml.
struct t_settings_root {
  t_temp_dir home;
  std::string root = settings_root_after_first_start(home.path());
  std::string stock = root + "/stock.xml";
  t_settings_root() { write_file_bytes(stock, kStockFile); }
};

// A tab moves on to the next cell.
std::vector<t_key> keys_of(const std::string& text) {
  std::vector<t_key> keys;
  for (char c : text) keys.push_back({c == '\t' ? XK_Tab : symbol_of(c), false, 80});
  return keys;
}

// A click into the cell at x, y, then the text typed into it and Return.
void type_into_cell(int x, int y, const std::string& text) {
  click_at(x, y);
  sleep_ms(400);
  t_display display;
  ASSERT_NE(display.get(), nullptr);
  std::vector<t_key> keys = keys_of(text);
  keys.push_back({XK_Return, false, 80});
  press_keys(display.get(), keys);
  sleep_ms(400);
}

void wait_for_main_window() {
  ASSERT_TRUE(wait_until([] { return window_titled("Tarnwell") != 0; }, kWaitMs))
      << "no main window; shown: " << titles_shown();
  // The cells lie where the test clicks once the window fills the screen's width, and the
  // grids are laid out a moment later.
  const auto fills_the_width = [] {
    t_display display;
    XWindowAttributes attributes;
    return display.get() &&
           XGetWindowAttributes(display.get(), window_titled("Tarnwell"), &attributes) &&
           attributes.width == DisplayWidth(display.get(), DefaultScreen(display.get()));
  };
  ASSERT_TRUE(wait_until(fills_the_width, kWaitMs)) << "the main window was not maximised";
  sleep_ms(1000);
}

void close_and_wait(t_program_process& program) {
  ASSERT_TRUE(wait_until([&] { return !program.running(); }, kWaitMs))
      << "the program did not end; shown: " << titles_shown();
  EXPECT_TRUE(program.exited_cleanly());
}

std::vector<double> stock_lengths(const std::string& path) {
  t_stock stock;
  std::vector<double> lengths;
  if (!stock.load_file(path.c_str())) return {-1};
  for (int i = 0; i < stock.count; i++) lengths.push_back(stock.items[i].length.to_double());
  return lengths;
}

// On each desktop: the spreadsheet's parts on the command line are taken, a length typed
// in the desktop's mark is taken in each grid, and the parts CSV that the close saves
// holds the desktop's mark while stock.xml holds the point. Under C and en_US the files
// are written exactly as before.
TEST(DecimalMark, TheGridsAndTheCsvFilesFollowTheDesktopAndStockXmlKeepsThePoint) {
  struct Case {
    const char* lang;
    const char* parts_csv;
    const char* typed_part;
    const char* typed_stock;
    const char* saved_parts_csv;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", kGermanSpreadsheetParts, "1500,75", "3000,25\t2",
       "1500,75;2;0;Stahl;A;90,000000;90,000000;;\n"
       "2000,25;1;0;Stahl;B;90,000000;90,000000;;\n"},
      {"en_US.UTF-8", "1234.5;2;0;Stahl;A;90;90;;\n2000.25;1;;Stahl;B;90;90;;\n", "1500.75",
       "3000.25\t2",
       "1500.75;2;0;Stahl;A;90.000000;90.000000;;\n"
       "2000.25;1;0;Stahl;B;90.000000;90.000000;;\n"},
      {"C.UTF-8", "1234.5;2;0;Stahl;A;90;90;;\n2000.25;1;;Stahl;B;90;90;;\n", "1500.75",
       "3000.25\t2",
       "1500.75;2;0;Stahl;A;90.000000;90.000000;;\n"
       "2000.25;1;0;Stahl;B;90.000000;90.000000;;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    t_settings_root settings;
    const std::string parts = settings.home.path() + "/parts.csv";
    ASSERT_TRUE(write_file_bytes(parts, c.parts_csv));
    {
      t_program_process program(kProgram, settings.home.path(), {parts}, kLocaleVariables,
                                {std::string("LANG=") + c.lang});
      ASSERT_TRUE(program.started());
      ASSERT_NO_FATAL_FAILURE(wait_for_main_window());
      // The parts file was read: no box says it could not be.
      EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"});

      ASSERT_NO_FATAL_FAILURE(type_into_cell(kLengthColumnX, kFirstPartRowY, c.typed_part));
      ASSERT_NO_FATAL_FAILURE(type_into_cell(kLengthColumnX, kSecondStockRowY, c.typed_stock));
      // A length the grid refused would have left its message on screen.
      EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"});

      ASSERT_TRUE(close_managed_window("Tarnwell"));
      // The changed parts are saved to the file they came from.
      ASSERT_NO_FATAL_FAILURE(answer_window("info", {XK_Return, false, 0}));
      ASSERT_NO_FATAL_FAILURE(close_and_wait(program));
    }
    EXPECT_EQ(read_file_bytes(parts), c.saved_parts_csv);
    const std::string stock = read_file_bytes(settings.stock);
    EXPECT_NE(stock.find("<length>6000.5</length>"), std::string::npos) << stock;
    EXPECT_NE(stock.find("<length>3000.25</length>"), std::string::npos) << stock;
    EXPECT_NE(stock.find("<price>12.750000</price>"), std::string::npos) << stock;
  }
}

// stock.xml written on a German desktop reads back the same on one that writes a point,
// and the reverse; a parts CSV in the other mark is refused with a box, never read as
// another number ("1.234" is neither 1.234 nor 1234 on a German desktop).
TEST(DecimalMark, FilesCrossDesktopsAndTheOtherMarkIsRefused) {
  struct Case {
    const char* lang;
    const char* parts_csv;
    bool refused;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "1.234;1;;;;;;;\n", true},
      {"C.UTF-8", "1,5;1;;;;;;;\n", true},
      {"en_US.UTF-8", "1234,5;2;0;Stahl;A;90;90;;\n", true},
      {"de_DE.UTF-8", "12 3/16;1;;;;;;;\n", false},
      {"C.UTF-8", "12 3/16;1;;;;;;;\n", false},
  };
  t_settings_root settings;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + ": " + c.parts_csv);
    const std::string parts = settings.home.path() + "/parts.csv";
    ASSERT_TRUE(write_file_bytes(parts, c.parts_csv));
    t_program_process program(kProgram, settings.home.path(), {parts}, kLocaleVariables,
                              {std::string("LANG=") + c.lang});
    ASSERT_TRUE(program.started());
    if (c.refused) {
      ASSERT_NO_FATAL_FAILURE(answer_window("Error", {XK_Return, false, 0}));
    }
    ASSERT_NO_FATAL_FAILURE(wait_for_main_window());
    EXPECT_EQ(managed_window_titles(), std::vector<std::string>{"Tarnwell"});
    // Parts read from the command line are unchanged: the close asks nothing.
    ASSERT_TRUE(close_managed_window("Tarnwell"));
    ASSERT_NO_FATAL_FAILURE(close_and_wait(program));
    // Nothing was saved over the file; the stock came back as it was read.
    EXPECT_EQ(read_file_bytes(parts), c.parts_csv);
    EXPECT_EQ(stock_lengths(settings.stock), std::vector<double>{6000.5});
  }
}
}  // namespace
