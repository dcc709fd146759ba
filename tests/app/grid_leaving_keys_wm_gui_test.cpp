// The keyboard's way out of the main window's grids, typed through the X server as a user
// types: Control Tab and Control Shift Tab go on to the next and the previous control,
// from a cell and from an open editor, whose text is taken as any command takes it; Tab
// and Shift Tab still move between the cells. Walking the window with them reaches every
// command and both check boxes.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/app/program_on_screen_fixture.h"
#include "tests/support/real_windows.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include "tests/app/x_keyboard.h"

namespace {
std::string utf8(const wxString& text) { return text.utf8_str().data(); }

// Keys of a script: characters are typed as they are, names in braces are keys ({Tab},
// {Shift+Tab}, {Ctrl+Tab}, {Ctrl+Shift+Tab}).
std::vector<t_key> keys_of(const std::string& script) {
  std::vector<t_key> keys;
  for (size_t i = 0; i < script.size(); i++) {
    if (script[i] != '{') {
      keys.push_back({symbol_of(script[i]), false, 0});
      continue;
    }
    const size_t end = script.find('}', i);
    const std::string name = script.substr(i + 1, end - i - 1);
    t_key key{XK_Tab, false, 0};
    key.control = name.find("Ctrl+") != std::string::npos;
    key.shift = name.find("Shift+") != std::string::npos;
    EXPECT_EQ(name.substr(name.size() - 3), "Tab") << "no key {" << name << "}";
    keys.push_back(key);
    i = end;
  }
  return keys;
}

// Types the script at a typist's pace; the seed is printed so that a run can be replayed.
void type(const std::string& script) {
  static std::mt19937 random(typing_seed());
  static bool told = false;
  if (!told) std::printf("typed with seed %u (TARNWELL_TYPING_SEED replays it)\n", typing_seed());
  told = true;
  std::vector<t_key> keys = keys_of(script);
  std::piecewise_linear_distribution<double> gap = key_gaps();
  for (size_t i = 1; i < keys.size(); i++) keys[i].delay_ms = static_cast<int>(gap(random));
  type_keys(keys);
}

// The window's controls that take the keyboard, by name.
struct t_control {
  const char* name;
  wxWindow* window;
};

std::vector<t_control> controls() {
  t_main_vorn_window& w = *the_main_window;
  return {{"parts grid", w.parts_grid},
          {"stock grid", w.stock_grid},
          {"results grid", w.results_grid},
          {"Start", w.start_button},
          {"Project", w.project_button},
          {"Technical settings", w.technical_settings_button},
          {"Interface settings", w.interface_settings_button},
          {"About", w.about_button},
          {"Updates", w.updates_button},
          {"New", w.new_parts_button},
          {"Load", w.load_parts_button},
          {"Save", w.save_parts_button},
          {"Save as", w.save_parts_as_button},
          {"Print parts", w.print_parts_button},
          {"Labels", w.labels_button},
          {"Clear stock", w.clear_stock_button},
          {"Print stock", w.print_stock_button},
          {"Accept", w.accept_button},
          {"Save results", w.save_results_button},
          {"Print results", w.print_results_button},
          {"Statistics", w.statistics_button},
          {"piece labels", w.piece_label_check_box},
          {"group identical parts", w.group_identical_parts_check_box}};
}

// The control a window belongs to (a grid's own windows and editors belong to the grid).
std::string control_of(wxWindow* window) {
  if (!window) return "nothing";
  const std::vector<t_control> named = controls();
  for (wxWindow* w = window; w; w = w->GetParent())
    for (const t_control& control : named)
      if (control.window == w) return control.name;
  return "another window";
}

std::string focused() { return control_of(wxWindow::FindFocus()); }

// Every control in the order the keys go forward from the parts grid and back to it.
const std::vector<std::string> kTabOrder = {"Clear stock",
                                            "Print stock",
                                            "stock grid",
                                            "Accept",
                                            "Save results",
                                            "Print results",
                                            "Statistics",
                                            "piece labels",
                                            "group identical parts",
                                            "results grid",
                                            "Start",
                                            "Project",
                                            "Technical settings",
                                            "Interface settings",
                                            "About",
                                            "Updates",
                                            "New",
                                            "Load",
                                            "Save",
                                            "Save as",
                                            "Print parts",
                                            "Labels",
                                            "parts grid"};

class GridLeavingKeys : public ProgramOnScreenTest {
 protected:
  // The controls that got the keyboard, in order, each once in a row.
  std::vector<std::string> focus_record;

  void SetUp() override {
    ProgramOnScreenTest::SetUp();
    type_parts({{"1200", "2"}});
    type_stock({{"6000", "2"}});
    plan();
  }

  // A plan on screen, so that Accept and the other results commands take the keyboard.
  static void plan() {
    if (the_drawing_view.result_state == kResultsAcceptable) return;
    click(window().start_button);
    t_dialog_answers::get().clear();
    ASSERT_EQ(the_drawing_view.result_state, kResultsAcceptable);
  }

  static wxGrid& grid_named(const std::string& name) {
    if (name == "parts grid") return *window().parts_grid;
    if (name == "stock grid") return *window().stock_grid;
    return *window().results_grid;
  }

  static void focus_cell(wxGrid& grid, int row, int column) {
    grid.GoToCell(row, column);
    grid.SetFocus();
    run_events_for(300);
    ASSERT_EQ(focused(), control_of(&grid));
  }

  // Records every control that gets the keyboard from now on (the windows there are now:
  // an editor made later goes unrecorded).
  void record_focus(wxWindow* window) {
    window->Bind(wxEVT_SET_FOCUS, [this, window](wxFocusEvent& event) {
      const std::string control = control_of(window);
      if (focus_record.empty() || focus_record.back() != control) focus_record.push_back(control);
      event.Skip();
    });
    for (wxWindow* child : window->GetChildren()) record_focus(child);
  }
};

// From a cell of each grid, and from an editor open in one, Control Tab goes to the next
// control and Control Shift Tab to the one before. The open edit is taken first: a valid
// text is stored, a refused one named in its box, and the keyboard then stays in its grid.
TEST_F(GridLeavingKeys, ControlTabLeavesEachGridForTheNextOrPreviousControl) {
  struct t_case {
    const char* grid;
    const char* typed;  // into the Quantity cell (the results grid's second column)
    const char* next;
    const char* previous;
  };
  const t_case cases[] = {
      {"parts grid", "", "Clear stock", "Labels"},
      {"parts grid", "7", "Clear stock", "Labels"},
      {"stock grid", "", "Accept", "Print stock"},
      // The edit drops the plan, and with it the results commands' turn.
      {"stock grid", "5", "piece labels", "Print stock"},
      {"results grid", "", "Start", "group identical parts"},
  };
  for (const t_case& c : cases) {
    for (bool forward : {true, false}) {
      SCOPED_TRACE(std::string(c.grid) + ", typed [" + c.typed + "], " +
                   (forward ? "Ctrl+Tab" : "Ctrl+Shift+Tab"));
      plan();
      wxGrid& grid = grid_named(c.grid);
      focus_cell(grid, 0, 1);
      const bool edit = *c.typed != '\0';
      if (edit) {
        grid.SetCellValue(0, 1, "2");
        type(c.typed);
        ASSERT_TRUE(grid.IsCellEditControlShown()) << "the typed text is not in an open editor";
      }
      type(forward ? "{Ctrl+Tab}" : "{Ctrl+Shift+Tab}");
      EXPECT_EQ(focused(), forward ? c.next : c.previous);
      EXPECT_FALSE(grid.IsCellEditControlEnabled());
      if (edit) {
        EXPECT_EQ(utf8(grid.GetCellValue(0, 1)), c.typed);
      }
      EXPECT_TRUE(boxes().empty());
    }
  }

  // A refused text: its box, the cell's old text, and the keyboard still in the grid.
  for (const char* grid_name : {"parts grid", "stock grid"}) {
    SCOPED_TRACE(grid_name);
    wxGrid& grid = grid_named(grid_name);
    focus_cell(grid, 0, 1);
    grid.SetCellValue(0, 1, "2");
    t_dialog_answers::get().clear();
    type("4x");
    ASSERT_TRUE(grid.IsCellEditControlShown());
    type("{Ctrl+Tab}");
    EXPECT_EQ(boxes(), std::vector<std::string>{"Message|Invalid number:4x"});
    EXPECT_EQ(utf8(grid.GetCellValue(0, 1)), "2");
    EXPECT_EQ(focused(), grid_name);
  }
}

// Tab and Shift Tab stay in the grid and move between its cells, stopping at its first and
// last column.
TEST_F(GridLeavingKeys, TabStillMovesBetweenTheCells) {
  for (const char* grid_name : {"parts grid", "stock grid", "results grid"}) {
    SCOPED_TRACE(grid_name);
    wxGrid& grid = grid_named(grid_name);
    const int last = grid.GetNumberCols() - 1;
    focus_cell(grid, 0, 0);
    type("{Tab}{Tab}");
    EXPECT_EQ(grid.GetGridCursorCol(), 2);
    EXPECT_EQ(focused(), grid_name);
    type("{Shift+Tab}{Shift+Tab}{Shift+Tab}");
    EXPECT_EQ(grid.GetGridCursorCol(), 0);
    EXPECT_EQ(focused(), grid_name);
    grid.GoToCell(0, last);
    type("{Tab}");
    EXPECT_EQ(grid.GetGridCursorCol(), last);
    EXPECT_EQ(grid.GetGridCursorRow(), 0);
    EXPECT_EQ(focused(), grid_name);
  }
}

// From a cell of the parts grid, Control Tab in the grids and Tab elsewhere reach every
// command and both check boxes, and come back to the parts grid; Shift walks the same
// way back, and Control Tab pressed everywhere, as in other GTK programs, walks it too.
TEST_F(GridLeavingKeys, WalkingTheWindowReachesEveryControl) {
  struct t_walk {
    const char* what;
    bool forward;
    bool control_everywhere;
  };
  const t_walk walks[] = {{"Ctrl+Tab in the grids, Tab elsewhere", true, false},
                          {"Ctrl+Shift+Tab in the grids, Shift+Tab elsewhere", false, false},
                          {"Ctrl+Tab everywhere", true, true}};
  std::vector<std::string> back(kTabOrder.rbegin() + 1, kTabOrder.rend());
  back.push_back("parts grid");
  record_focus(&window());
  for (const t_walk& walk : walks) {
    SCOPED_TRACE(walk.what);
    const std::vector<std::string>& order = walk.forward ? kTabOrder : back;
    focus_cell(*window().parts_grid, 0, 0);
    focus_record = {"parts grid"};
    std::string script;
    std::string at = "parts grid";
    for (const std::string& next : order) {
      const bool grid = at.size() > 5 && at.substr(at.size() - 5) == " grid";
      script += std::string("{") + (grid || walk.control_everywhere ? "Ctrl+" : "") +
                (walk.forward ? "" : "Shift+") + "Tab}";
      at = next;
    }
    type(script);
    const std::vector<std::string> walked(focus_record.begin() + 1, focus_record.end());
    EXPECT_EQ(walked, order);
  }
}
}  // namespace
