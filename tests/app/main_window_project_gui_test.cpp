// The project and settings commands of the main window on a real toolkit: a project saved
// with each choice of sections and loaded again with each choice (what is replaced and
// what is kept), the question about changed parts, the interface settings a document
// brings, failed writes, the technical and interface settings dialogs, About and Updates.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/spinctrl.h>
#include <wx/slider.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>

#include "app/about_window.h"
#include "app/project_options_window.h"
#include "app/project_selector_window.h"
#include "app/updates_window.h"
#include "app/web_page_seam.h"
#include "data/project_file.h"
#include "data/results_linear.h"
#include "data/technical_parameters.h"
#include "dialogs/font_button.h"
#include "dialogs/interface_settings_window.h"
#include "dialogs/technical_settings_window.h"
#include "dialogs/toolkit_font.h"
#include "tests/app/local_http_server.h"
#include "tests/app/program_fixture.h"
#include "tests/support/write_limit.h"
#include "texts/ui_texts.h"

namespace {
// Joins with a forward slash on every platform and does no normalising, so path_in("/h",
// "job_P---") gives "/h/job_P---"; the tests then add ".xml" themselves where they need the
// written name.
std::string path_in(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}
// Paths are kept as UTF-8 std::string in the tests and converted here for the toolkit, so a home
// folder with non-ASCII letters still reaches the file dialogs and wxFileExists intact.
wxString wx_path(const std::string& path) { return wxString::FromUTF8(path.c_str()); }
// Back to UTF-8 bytes, so every text check below compares bytes with a plain string literal.
std::string utf8(const wxString& text) { return text.utf8_str().data(); }

// A function-local static, because record_page is handed over as a plain function pointer and
// cannot capture anything; SetUp clears it before each test.
std::vector<std::string>& opened_pages() {
  static std::vector<std::string> pages;
  return pages;
}
// Stands in for the web-page seam: the address is only recorded, no browser is started, and true
// tells the window the page was opened.
bool record_page(const wxString& address) {
  opened_pages().push_back(utf8(address));
  return true;
}

// The grid's filled rows, each the length, quantity, material and label joined by "|".
template <class t_grid>
std::vector<std::string> grid_rows(t_grid* grid) {
  // Columns are taken from the grid's own columns(), so the text does not depend on the order they
  // appear in. Rows with an empty Length are skipped, so blank editing rows are not counted. Each
  // field ends with a bar: Length "2940", Quantity "6", Material "Steel" and Label "A" give
  // "2940|6|Steel|A|".
  const auto& c = grid->columns();
  std::vector<std::string> rows;
  for (int row = 0; row < grid->GetNumberRows(); row++) {
    if (grid->GetCellValue(row, c.Length).empty()) continue;
    std::string text;
    for (int column : {c.Length, c.Quantity, c.Material, c.Label})
      text += utf8(grid->GetCellValue(row, column)) + "|";
    rows.push_back(text);
  }
  return rows;
}

// One flag per project section; the same shape serves as the choice given to the options dialog,
// as what it offered, and as what probe() finds in a file.
struct t_sections {
  bool parts;
  bool stock;
  bool parameters;
  bool results;
};

// Four letters, P, S, T and R, with "-" for a section left out: {true, true, false, false} gives
// "PS--". It names both the scoped trace and the file, e.g. "job_PS--".
std::string describe(const t_sections& s) {
  return std::string(s.parts ? "P" : "-") + (s.stock ? "S" : "-") + (s.parameters ? "T" : "-") +
         (s.results ? "R" : "-");
}

// Answers the options dialog: the sections it offered into *offered, then the choice.
t_dialog_answers::t_answer choose_sections(t_sections chosen, t_sections* offered = nullptr) {
  // Captured by value, so the answer outlives this call; the offered pointer must still be valid
  // when the dialog is actually shown during the later click.
  return [chosen, offered](wxDialog* shown) {
    // If some other dialog arrives, the failed expectation is reported and Cancel is returned, so
    // the command stops instead of running on with a null dialog.
    auto* dialog = dynamic_cast<t_project_save_load_options_window*>(shown);
    EXPECT_NE(dialog, nullptr) << "expected the options dialog";
    if (!dialog) return static_cast<int>(wxID_CANCEL);
    // What was offered is read from last_project_options, the availability the command gave the
    // dialog, not from the boxes' ticks, which the code below changes.
    if (offered)
      *offered = {last_project_options.available_parts != 0,
                  last_project_options.available_stock != 0,
                  last_project_options.available_parameters != 0,
                  last_project_options.available_results != 0};
    // As the user's click would: only a change of Results runs its handler.
    if (dialog->results_box->GetValue() != chosen.results) {
      // SetValue on a wxCheckBox sends no click event, so update_checks is called by hand to get
      // the dialog into the state a real click on Results leaves.
      dialog->results_box->SetValue(chosen.results);
      dialog->update_checks();
    }
    // With Results chosen, the other three boxes stay as update_checks left them; only without
    // Results is each one set here.
    if (!chosen.results) {
      wxCheckBox* const boxes[] = {dialog->parts_box, dialog->stock_box, dialog->parameters_box};
      const bool wanted[] = {chosen.parts, chosen.stock, chosen.parameters};
      // A wanted section whose box is disabled counts as not offered and fails the test; an
      // unwanted box is simply unticked, enabled or not.
      for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(!wanted[i] || boxes[i]->IsEnabled()) << "section " << i << " is not offered";
        boxes[i]->SetValue(wanted[i]);
      }
    }
    // OK lets the command go on to the file dialog, whose answer comes next in the queue.
    return static_cast<int>(wxID_OK);
  };
}

// Asks the project reader only which sections the file holds, without loading anything into the
// program; the comments it also returns are not checked.
t_sections probe(const std::string& path) {
  t_project_sections held;
  t_string comments;
  EXPECT_TRUE(probe_project_xml(path.c_str(), held, comments));
  return {held.parts, held.stock, held.parameters, held.results};
}

// Field by field, because t_sections has no operator==.
bool same(const t_sections& a, const t_sections& b) {
  return a.parts == b.parts && a.stock == b.stock && a.parameters == b.parameters &&
         a.results == b.results;
}

// Two parts and two stock bars in Steel; make_saved_state plans them into 2 bars. The "other" sets
// below have one row each in Oak, so grid_rows shows at once which set a grid holds after a load.
const std::vector<std::vector<const char*>> kSavedParts = {{"2940", "6", "Steel", "A"},
                                                           {"3960", "1", "Steel", "B"}};
const std::vector<std::vector<const char*>> kSavedStock = {{"6000", "5", "Steel", "S"},
                                                           {"4000", "2", "Steel", "T"}};
const std::vector<std::vector<const char*>> kOtherParts = {{"1000", "2", "Oak", "Z"}};
const std::vector<std::vector<const char*>> kOtherStock = {{"3000", "1", "Oak", "Y"}};

// Every test starts the program and records web pages instead of opening them. TearDown puts the
// seam back and refills the English texts, because the interface-settings test switches the
// catalogue to German and later tests expect English box texts.
class MainWindowProject : public ProgramTest {
 protected:
  t_web_page_function pages_before = nullptr;

  void SetUp() override {
    ProgramTest::SetUp();
    // An ASSERT in SetUp ends the test here if the program fails to start.
    ASSERT_TRUE(start());
    pages_before = set_web_page_function(record_page);
    opened_pages().clear();
    t_dialog_answers::get().clear();
  }
  void TearDown() override {
    set_web_page_function(pages_before);
    fill_ui_texts_english();
    ProgramTest::TearDown();
  }

  // The value as its fraction text: after set_minimal_useful_size(50) this reads "50", which is
  // what the tests compare against.
  static std::string minimal_useful_size() {
    return the_project->technical_parameters->linear.minimal_useful_size.to_string().c_str();
  }
  static void set_minimal_useful_size(int size) {
    the_project->technical_parameters->linear.minimal_useful_size = t_fraction(size);
  }

  // Parts, stock, a parameter and results of the plan that the saves write.
  void make_saved_state() {
    // These rows, the parameter 50 and the 2 bars of the plan are what a save writes and a later
    // load must bring back.
    type_parts(kSavedParts);
    type_stock(kSavedStock);
    set_minimal_useful_size(50);
    click(window().start_button);
    // Fails at once if the plan does not have the 2 bars that the later counts of results rows and
    // bars depend on.
    ASSERT_EQ(the_project->bars->count, 2);
  }

  // Other parts and stock, another parameter, no results, a current parts file.
  void make_other_state(const std::string& parts_file) {
    // Each value here differs from the saved state (Oak rows, 500, no results), so a load shows
    // which sections were replaced and which were kept.
    type_parts(kOtherParts);
    type_stock(kOtherStock);
    set_minimal_useful_size(500);
    window().reset_results();
    // A current parts file is set and shown, so the loads can check that loaded parts drop it.
    the_file_names.parts_file_name = wx_path(parts_file);
    window().show_parts_file_name(the_file_names.parts_file_name);
    // Unmodified, so a load asks no question about changed parts and the options dialog takes the
    // next queued answer.
    window().parts_grid->modified = false;
  }

  void save_sections(const t_sections& chosen, const std::string& path) {
    // The answers are queued in the order the dialogs appear: the selector's Save, the options,
    // then OK for the file dialog, whose path comes from next_file_paths.
    t_dialog_answers::get().push_answer(kProjectSave);
    t_dialog_answers::get().push_answer(choose_sections(chosen));
    t_dialog_answers::get().push_answer(wxID_OK);
    next_file_paths().push_back(wx_path(path));
    click(window().project_button);
  }

  void save_everything(const std::string& path) {
    // Save everything has no options dialog, so only the selector's choice and the file dialog's
    // OK are queued.
    t_dialog_answers::get().push_answer(kProjectSaveEverything);
    t_dialog_answers::get().push_answer(wxID_OK);
    next_file_paths().push_back(wx_path(path));
    click(window().project_button);
  }

  // The options answer comes after whatever the load asks before it (the question).
  void load_sections(const std::string& path, const t_sections& chosen,
                     t_sections* offered = nullptr,
                     std::function<void()> before_options = nullptr) {
    // Queue order: the selector's Load, OK for the file dialog, then whatever before_options
    // pushes (the question and any dialog after it), then the options. An answer pushed out of
    // order would go to the wrong dialog.
    t_dialog_answers::get().push_answer(kProjectLoad);
    t_dialog_answers::get().push_answer(wxID_OK);
    next_file_paths().push_back(wx_path(path));
    if (before_options) before_options();
    t_dialog_answers::get().push_answer(choose_sections(chosen, offered));
    click(window().project_button);
  }
};

// Five choices, ranging from a single section to all four; each is saved, probed on disk, then
// loaded so the options on loading can be compared with what was chosen.
TEST_F(MainWindowProject, EachChoiceOfSectionsIsWrittenAndOfferedAgain) {
  const t_sections cases[] = {
      {true, false, false, false}, {false, true, false, false}, {false, false, true, false},
      {true, true, false, false},  {true, true, true, true},
  };
  make_saved_state();
  for (const t_sections& c : cases) {
    SCOPED_TRACE(describe(c));
    // The name has no extension, so the check below proves that the save adds ".xml".
    const std::string path = path_in(home.path(), "job_" + describe(c));
    save_sections(c, path);
    EXPECT_EQ(shown_file_dialogs().back(), "Save files");
    const std::string written = path + ".xml";
    ASSERT_TRUE(wxFileExists(wx_path(written))) << "\".xml\" is added to a name without one";
    EXPECT_TRUE(same(probe(written), c)) << describe(probe(written));

    // Loading it offers exactly the sections it holds.
    t_sections offered{};
    // The load's options are answered by hand: the offered sections are recorded and Cancel
    // returned, so nothing is read.
    t_dialog_answers::get().push_answer(kProjectLoad);
    t_dialog_answers::get().push_answer(wxID_OK);
    next_file_paths().push_back(wx_path(written));
    t_dialog_answers::get().push_answer([&offered](wxDialog*) {
      offered = {last_project_options.available_parts != 0,
                 last_project_options.available_stock != 0,
                 last_project_options.available_parameters != 0,
                 last_project_options.available_results != 0};
      return static_cast<int>(wxID_CANCEL);
    });
    // Unmodified parts keep the changed-parts question away; otherwise that question would consume
    // the options answer.
    window().parts_grid->modified = false;
    click(window().project_button);
    EXPECT_TRUE(same(offered, c)) << describe(offered);
    // The state after Cancel in the options is still the saved one with its 2 bars.
    EXPECT_EQ(the_project->bars->count, 2) << "cancelled options change nothing";
  }
}

// With no results, the Results box must be disabled, and the save writes parts, stock and
// parameters only.
TEST_F(MainWindowProject, WithoutResultsTheirSectionIsNotOfferedForSaving) {
  type_parts(kSavedParts);
  window().reset_results();
  t_sections offered{};
  bool results_box_enabled = true;
  t_dialog_answers::get().push_answer(kProjectSave);
  t_dialog_answers::get().push_answer([&](wxDialog* shown) {
    auto* dialog = static_cast<t_project_save_load_options_window*>(shown);
    results_box_enabled = dialog->results_box->IsEnabled();
    // The answer made by choose_sections is called at once on the same dialog, after the Results
    // box has been read.
    return choose_sections({true, true, true, false}, &offered)(shown);
  });
  t_dialog_answers::get().push_answer(wxID_OK);
  const std::string path = path_in(home.path(), "plain.xml");
  next_file_paths().push_back(wx_path(path));
  click(window().project_button);
  EXPECT_FALSE(results_box_enabled);
  EXPECT_TRUE(same(offered, {true, true, true, false}));
  EXPECT_TRUE(same(probe(path), {true, true, true, false}));
}

// One file holding all four sections is loaded in five different ways; before each load the state
// is set back to the other one, so every case starts the same.
TEST_F(MainWindowProject, LoadingReplacesTheChosenSectionsAndKeepsTheOthers) {
  const t_sections cases[] = {
      {true, false, false, false}, {false, true, false, false}, {false, false, true, false},
      {true, true, false, false},  {true, true, true, true},
  };
  make_saved_state();
  const std::string project = path_in(home.path(), "everything.xml");
  save_everything(project);
  ASSERT_TRUE(same(probe(project), {true, true, true, true}));
  const std::string other_parts_file = path_in(home.path(), "other.xml");

  for (const t_sections& c : cases) {
    SCOPED_TRACE(describe(c));
    make_other_state(other_parts_file);
    // Leftover answers from the previous case are dropped, so this load's queue starts with its
    // own selector answer.
    t_dialog_answers::get().clear();
    load_sections(project, c);
    // Only the selector and the options appear, each with an empty message; no changed-parts
    // question, since the parts were unmodified.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Project|", "Options|"}));

    // The expected rows are built from the constants in grid_rows' format, so each case picks the
    // saved or the other rows by its flag.
    std::vector<std::string> saved_parts, other_parts, saved_stock, other_stock;
    for (const auto& row : kSavedParts)
      saved_parts.push_back(std::string(row[0]) + "|" + row[1] + "|" + row[2] + "|" + row[3] + "|");
    for (const auto& row : kOtherParts)
      other_parts.push_back(std::string(row[0]) + "|" + row[1] + "|" + row[2] + "|" + row[3] + "|");
    for (const auto& row : kSavedStock)
      saved_stock.push_back(std::string(row[0]) + "|" + row[1] + "|" + row[2] + "|" + row[3] + "|");
    for (const auto& row : kOtherStock)
      other_stock.push_back(std::string(row[0]) + "|" + row[1] + "|" + row[2] + "|" + row[3] + "|");
    EXPECT_EQ(grid_rows(window().parts_grid), c.parts ? saved_parts : other_parts);
    EXPECT_EQ(grid_rows(window().stock_grid), c.stock ? saved_stock : other_stock);
    // "50" comes from the file and "500" from make_other_state.
    EXPECT_EQ(minimal_useful_size(), c.parameters ? "50" : "500");

    // Loaded parts have no file of their own and are offered for saving.
    EXPECT_EQ(the_file_names.parts_file_name.empty(), c.parts);
    // Only replaced parts are marked modified; kept parts remain unmodified, as make_other_state
    // left them.
    EXPECT_EQ(window().parts_grid->modified, c.parts);
    // Checked in every case, whether the parts were replaced or kept.
    EXPECT_TRUE(window().parts_file_label->GetLabel().empty());
    EXPECT_TRUE(window().parts_caption->GetToolTipText().empty());

    // Loaded results are shown, saved, printed and summed up, but never accepted.
    EXPECT_EQ(window().results_grid->GetNumberRows(), c.results ? 2 : 0);
    EXPECT_EQ(the_project->bars->count, c.results ? 2 : 0);
    // Loaded results never count as a plan of this session: the drawing state stays none and
    // Accept stays off, while save and statistics follow the results section.
    EXPECT_EQ(the_drawing_view.result_state, kResultsNone);
    EXPECT_FALSE(window().accept_button->IsEnabled());
    EXPECT_EQ(window().save_results_button->IsEnabled(), c.results);
    EXPECT_EQ(window().statistics_button->IsEnabled(), c.results);
    EXPECT_EQ(the_project->linear_material_statistics.count > 0, c.results);
    // Checked to be 1 after each load, whichever sections were chosen.
    EXPECT_EQ(the_project->stopped, 1);
  }
}

// The four ways past the question: Cancel, Yes without a parts file, Yes with a file that cannot
// be written, Yes with a writable file, and then No.
TEST_F(MainWindowProject, ChangedPartsAreAskedAboutBeforeALoad) {
  make_saved_state();
  const std::string project = path_in(home.path(), "everything.xml");
  save_everything(project);
  const char kQuestion[] = "Confirmation|The parts have been changed. Do you want to save them?";

  // Cancel: nothing is read, the options are not even shown.
  make_other_state(path_in(home.path(), "other.xml"));
  // With no parts file and modified parts, the load has to ask before replacing anything.
  the_file_names.parts_file_name.clear();
  window().parts_grid->modified = true;
  t_dialog_answers::get().clear();
  t_dialog_answers::get().push_answer(kProjectLoad);
  t_dialog_answers::get().push_answer(wxID_OK);
  next_file_paths().push_back(wx_path(project));
  // Cancel to the question; no options answer is queued, since the dialog must not appear.
  t_dialog_answers::get().push_answer(wxID_CANCEL);
  click(window().project_button);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"Project|", kQuestion}));
  // Three dialogs were shown, counting the file dialog, which boxes() does not list.
  EXPECT_EQ(dialog_titles().size(), 3u) << "selector, file dialog, question";
  // The single Oak row is still there.
  EXPECT_EQ(grid_rows(window().parts_grid).size(), 1u);

  // Yes without a parts file, and the name cancelled: the load ends.
  t_dialog_answers::get().clear();
  // Yes with no parts file opens a "Save parts" name dialog, and cancelling it ends the whole
  // load, so the options answer is still left in the queue.
  load_sections(project, {true, true, true, true}, nullptr, [] {
    t_dialog_answers::get().push_answer(wxID_YES);
    t_dialog_answers::get().push_answer(wxID_CANCEL);  // "Save parts"
  });
  EXPECT_EQ(grid_rows(window().parts_grid).size(), 1u);
  EXPECT_TRUE(window().parts_grid->modified);
  EXPECT_EQ(t_dialog_answers::get().pending_answers(), 1u) << "the options were not shown";
  t_dialog_answers::get().clear();

  // Yes with a parts file whose write fails: the parts are not replaced.
  const std::string current = path_in(home.path(), "current.xml");
  // With a parts file named, Yes writes straight to it; within the scope of the limit object
  // below, that write fails.
  the_file_names.parts_file_name = wx_path(current);
  {
    t_write_limit limit(16);
    load_sections(project, {true, true, true, true}, nullptr, [] {
      t_dialog_answers::get().push_answer(wxID_YES);
      // The failure's box takes this OK, and the options answer stays in the queue.
      t_dialog_answers::get().push_answer(wxID_OK);  // the failure's box
    });
  }
  // The error names the file on a second line.
  EXPECT_EQ(boxes().back(), "Error|Cannot save the file\n" + current);
  EXPECT_EQ(t_dialog_answers::get().pending_answers(), 1u) << "the options were not shown";
  EXPECT_EQ(grid_rows(window().parts_grid).size(), 1u);
  // The failed write leaves no file behind.
  EXPECT_FALSE(wxFileExists(wx_path(current)));
  t_dialog_answers::get().clear();

  // Yes with a parts file: the parts are saved there, then the project is read.
  load_sections(project, {true, true, true, true}, nullptr,
                [] { t_dialog_answers::get().push_answer(wxID_YES); });
  // The parts saved on Yes are the one Oak row, read back from the file; only after that are they
  // replaced by the project's 2 rows.
  t_parts saved;
  ASSERT_TRUE(saved.load_file(current.c_str()));
  ASSERT_EQ(saved.count, 1);
  EXPECT_EQ(std::string(saved.items[0].material.c_str()), "Oak");
  EXPECT_EQ(grid_rows(window().parts_grid).size(), 2u);

  // No: read without saving.
  make_other_state(path_in(home.path(), "other.xml"));
  // Modified again, so No is the answer to the question this time.
  window().parts_grid->modified = true;
  t_dialog_answers::get().clear();
  load_sections(project, {false, true, false, false}, nullptr,
                [] { t_dialog_answers::get().push_answer(wxID_NO); });
  // Question, then options: with No nothing is saved, and only the stock section is read.
  EXPECT_EQ(boxes(), (std::vector<std::string>{"Project|", kQuestion, "Options|"}));
  EXPECT_EQ(grid_rows(window().stock_grid).size(), 2u);
  EXPECT_EQ(grid_rows(window().parts_grid).size(), 1u) << "only the stock was chosen";
  EXPECT_TRUE(window().parts_grid->modified) << "the parts were not touched";
}

// The window is first set to the opposite of what the document brings, and the label rows to 8
// against the document's 5, so both the change and the kept value can be seen.
TEST_F(MainWindowProject, ADocumentBringsItsInterfaceSettingsButNotItsLabels) {
  t_interface_settings& settings = the_interface_file.interface_settings;
  settings.show_info_1d.show_part_label_1d = false;
  settings.show_info_1d.group_identical_parts_1d = true;
  window().apply_interface_settings(settings);
  the_interface_file.demand_labels.num_rows = 8;

  t_interface_settings brought;
  brought.reset();
  brought.show_info_1d.show_part_label_1d = true;
  brought.show_info_1d.group_identical_parts_1d = false;
  // The grid font starts from the toolkit's normal font; only its size, 17, is checked afterwards.
  store_font(*wxNORMAL_FONT, brought.font_grid);
  brought.font_grid.size = 17;
  t_label_print_settings labels;
  labels.num_rows = 5;
  t_parts parts;
  window().parts_grid->to_parts_list(parts);
  const std::string path = path_in(home.path(), "with_settings.xml");
  // The file holds parts, interface settings and the same label settings in both label arguments;
  // the null arguments leave the other sections out.
  ASSERT_TRUE(write_project_xml(path.c_str(), &parts, nullptr, nullptr, nullptr, nullptr, nullptr,
                                &brought, &labels, &labels));

  // Unmodified, so no question comes before the options.
  window().parts_grid->modified = false;
  load_sections(path, {true, false, false, false});
  EXPECT_TRUE(window().piece_label_check_box->GetValue());
  EXPECT_FALSE(window().group_identical_parts_check_box->GetValue());
  EXPECT_TRUE(settings.show_info_1d.show_part_label_1d);
  EXPECT_EQ(settings.font_grid.size, 17);
  // The font size the document brings reaches both grids.
  EXPECT_EQ(window().parts_grid->GetDefaultCellFont().GetPointSize(), 17);
  EXPECT_EQ(window().stock_grid->GetDefaultCellFont().GetPointSize(), 17);
  EXPECT_EQ(the_interface_file.demand_labels.num_rows, 8);
}

// Three documents the reader must reject: cut off, empty, and not XML. Each load must end in an
// error box and leave the saved state untouched.
TEST_F(MainWindowProject, ADocumentThatCannotBeReadIsReportedAndChangesNothing) {
  struct t_broken {
    const char* name;
    const char* bytes;
  };
  const t_broken cases[] = {
      {"truncated.xml", "<data><parts><row><length>12"},
      {"empty.xml", ""},
      {"not_xml.xml", "Length;Quantity\n1000;2\n"},
  };
  make_saved_state();
  // Captured once; after every failed load the grids must hold exactly these rows again.
  const std::vector<std::string> parts = grid_rows(window().parts_grid);
  const std::vector<std::string> stock = grid_rows(window().stock_grid);
  for (const t_broken& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string broken = path_in(home.path(), c.name);
    // Each case writes its own file, so the box, which names the path, differs from case to case.
    ASSERT_TRUE(write_file_bytes(broken, c.bytes));
    window().parts_grid->modified = false;
    t_dialog_answers::get().clear();
    t_dialog_answers::get().push_answer(kProjectLoad);
    t_dialog_answers::get().push_answer(wxID_OK);
    next_file_paths().push_back(wx_path(broken));
    click(window().project_button);
    // The selector, then the box: a failed load is not taken for an empty one.
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{"Project|", "Error|Error loading file.\n" + broken}));
    // The plan's 2 bars and results rows remain, as do both grids.
    EXPECT_EQ(the_project->bars->count, 2);
    EXPECT_EQ(window().results_grid->GetNumberRows(), 2);
    EXPECT_EQ(grid_rows(window().parts_grid), parts);
    EXPECT_EQ(grid_rows(window().stock_grid), stock);
  }
}

TEST_F(MainWindowProject, SheetAndFreeShapeRowsAreLeftOutOfTheGridsAndNamed) {
  // Copied, so that the check that loading and saving leave it alone reads the bytes a
  // user's file would have.
  const std::string document = path_in(home.path(), "mixed.xml");
  // Read from the fixture and written to a copy in the home folder, so the file the program loads
  // and may save is the copy.
  const std::string original =
      read_file_bytes(TARNWELL_TEST_DIR "/fixtures/project_sheets_and_shapes.xml");
  ASSERT_FALSE(original.empty());
  ASSERT_TRUE(write_file_bytes(document, original));
  window().parts_grid->modified = false;
  t_dialog_answers::get().clear();
  load_sections(document, {true, true, true, true});

  // Only the linear rows reach the grids.
  EXPECT_EQ(grid_rows(window().parts_grid),
            (std::vector<std::string>{"1000|2|Steel|A|", "500|1|Oak|B|"}));
  EXPECT_EQ(grid_rows(window().stock_grid), (std::vector<std::string>{"6000|5|Steel|S|"}));
  // The project's lists hold exactly the grid rows: 2 parts and 1 stock bar.
  EXPECT_EQ(the_project->parts->count, 2) << "the project holds what the grids show";
  EXPECT_EQ(the_project->stock->count, 1);
  // The sheet layout is not shown as a bar; the document's one bar is.
  EXPECT_EQ(window().results_grid->GetNumberRows(), 1);
  EXPECT_EQ(the_project->bars->count, 1);
  // The third box is the notice about the rows left out, shown after the options.
  const std::vector<std::string> shown = boxes();
  ASSERT_EQ(shown.size(), 3u) << testing::PrintToString(shown);  // selector, options, the box
  EXPECT_EQ(shown[2],
            "Info|This file holds rows that this window does not show: 1 sheet part, 1 "
            "free-shape part, 1 sheet stock item.\nThey are not in the grids and Start does not "
            "plan them; saving from this window will not keep them.\nThe file stays as it was: "
            "Save asks for a name.");

  // Start plans only the linear rows: no 600 bar piece from the 600 x 400 panel.
  click(window().start_button);
  // After Start, no part in the project has length 600.
  for (int i = 0; i < the_project->parts->count; i++)
    EXPECT_STRNE(the_project->parts->items[i].length.to_string().c_str(), "600");

  // Saving the grids to another file leaves the document as it was, byte for byte.
  const std::string other = path_in(home.path(), "other.xml");
  // Saving the grids writes the other file, and the document keeps its bytes.
  save_sections({true, true, true, false}, other);
  EXPECT_TRUE(wxFileExists(wx_path(other)));
  EXPECT_EQ(read_file_bytes(document), original);
}

// A project from another program: mitred ends, customers and a drawing number on its
// parts, numbers and a comment on its stock. The grids show the rows without them, and the
// box says so before anything is saved; a project the window saved itself loads again
// without a box.
TEST_F(MainWindowProject, ValuesTheGridsDoNotKeepAreNamedAtLoading) {
  // Written by hand, so the notice can count each kind of extra value: angles on one part, a
  // customer on one part, a drawing element, an id on one stock item, and an XML comment.
  const std::string document = path_in(home.path(), "mitres.xml");
  ASSERT_TRUE(write_file_bytes(
      document,
      "<?xml version=\"1.0\"?>\n<data><parts>"
      "<row><length>1200</length><quantity>4</quantity><material>alu</material>"
      "<label>frame top</label><angle_1>45</angle_1><angle_2>135</angle_2>"
      "<customer>Hansen</customer></row>"
      "<row><length>800</length><quantity>2</quantity><material>alu</material>"
      "<drawing>D-17</drawing></row>"
      "</parts><stock><!-- yard 2 --><row><length>6000</length><quantity>3</quantity>"
      "<material>alu</material><id>17</id></row></stock></data>\n"));
  // Read back as written, for the byte comparison after the save.
  const std::string original = read_file_bytes(document);
  window().parts_grid->modified = false;
  t_dialog_answers::get().clear();
  load_sections(document, {true, true, true, true});
  // The second part has no label element, so its field stays empty between the bars.
  EXPECT_EQ(grid_rows(window().parts_grid),
            (std::vector<std::string>{"1200|4|alu|frame top|", "800|2|alu||"}));
  EXPECT_EQ(grid_rows(window().stock_grid), (std::vector<std::string>{"6000|3|alu||"}));
  const std::vector<std::string> shown = boxes();
  ASSERT_EQ(shown.size(), 3u) << testing::PrintToString(shown);  // selector, options, the box
  EXPECT_EQ(shown[2],
            "Info|This file holds values that this window does not show: end angles other than "
            "90 on 1 part, customers on 1 part, id on 1 stock item, the element drawing, XML "
            "comments.\nThey are not in the grids and Start does not plan them; saving from this "
            "window will not keep them.\nThe file stays as it was: Save asks for a name.");
  // No parts file and modified parts: a Save asks for a name and the close offers to save them, so
  // the document is not overwritten without its extras.
  EXPECT_TRUE(the_file_names.parts_file_name.empty());
  EXPECT_TRUE(window().parts_grid->modified);

  // What the window saves itself is written to another file; loaded again, it shows only the
  // selector and the options.
  const std::string saved = path_in(home.path(), "saved.xml");
  save_sections({true, true, true, false}, saved);
  EXPECT_EQ(read_file_bytes(document), original);
  window().parts_grid->modified = false;
  t_dialog_answers::get().clear();
  load_sections(saved, {true, true, true, false});
  EXPECT_EQ(boxes().size(), 2u) << testing::PrintToString(boxes());  // selector, options
}

// A project whose texts are read otherwise than the file spells them: UTF-8 letters beside
// a dash written in the Windows code page, as many of each, are read as the code page.
// The box says the rows are in the grids as shown and that the file stays as it was.
TEST_F(MainWindowProject, TextsOfTwoEncodingsAreNamedAtLoading) {
  // A declared UTF-8 file holding bytes of two encodings, as the comment above describes.
  const std::string document = path_in(home.path(), "two_encodings.xml");
  ASSERT_TRUE(write_file_bytes(
      document,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data><parts>"
      "<row><length>1200</length><quantity>4</quantity><label>T\xC3\xBCr \x96 1</label></row>"
      "</parts><stock><row><length>6000</length><quantity>3</quantity>"
      "<material>St\xC3\xA4hl \x96 S235</material></row></stock></data>\n"));
  const std::string original = read_file_bytes(document);
  window().parts_grid->modified = false;
  t_dialog_answers::get().clear();
  load_sections(document, {true, true, true, true});
  // Only the label is checked; the row has no material, so that field is empty.
  EXPECT_EQ(grid_rows(window().parts_grid),
            (std::vector<std::string>{"1200|4||T\xC3\x83\xC2\xBCr \xE2\x80\x93 1|"}));
  const std::vector<std::string> shown = boxes();
  ASSERT_EQ(shown.size(), 3u) << testing::PrintToString(shown);  // selector, options, the box
  EXPECT_EQ(shown[2],
            "Info|This file holds texts that this window shows otherwise than the file spells "
            "them: UTF-8 letters in a file that also holds letters of another encoding (read in "
            "that other encoding, such as \xC3\x83\xC2\xBC for \xC3\xBC).\nThey are in the "
            "grids as shown.\nThe file stays as it was: Save asks for a name.");
  // As with the extra values, the parts get no file of their own, and the document keeps its
  // bytes.
  EXPECT_TRUE(the_file_names.parts_file_name.empty());
  EXPECT_EQ(read_file_bytes(document), original);
}

TEST_F(MainWindowProject, APartsFileWithSheetRowsLoadsItsLengthsAndIsNotTheCurrentFile) {
  const std::string path = path_in(home.path(), "mixed_parts.xml");
  // A width of 0 marks the linear row the grid shows; the row with width 400 is the sheet part
  // named in the box.
  ASSERT_TRUE(write_file_bytes(
      path,
      "<?xml version=\"1.0\"?>\n<data><parts>"
      "<row><length>1000</length><width>0</width><quantity>2</quantity><label>A</label>"
      "<material>Steel</material><use_it>1</use_it></row>"
      "<row><length>600</length><width>400</width><quantity>3</quantity><label>Panel</label>"
      "<material>Steel</material><use_it>1</use_it></row>"
      "</parts></data>\n"));
  const std::string original = read_file_bytes(path);
  the_file_names.parts_file_name.clear();
  t_dialog_answers::get().clear();
  // Loaded through the parts command directly, with no selector or options, so the box is the only
  // one shown.
  ASSERT_TRUE(window().load_parts_file(wx_path(path)));
  EXPECT_EQ(grid_rows(window().parts_grid), (std::vector<std::string>{"1000|2|Steel|A|"}));
  EXPECT_EQ(boxes(), (std::vector<std::string>{
                         "Info|This file holds rows that this window does not show: 1 sheet "
                         "part.\nThey are not in the grids and Start does not plan them; saving "
                         "from this window will not keep them.\nThe file stays as it was: Save "
                         "asks for a name."}));
  // A Save asks for a name instead of writing over the sheet row; unchanged, the parts
  // are not offered for saving at the close, since the file still holds them all.
  EXPECT_TRUE(the_file_names.parts_file_name.empty());
  // Unlike a project load, this leaves the parts unmodified, as the comment above explains.
  EXPECT_FALSE(window().parts_grid->modified);
  EXPECT_EQ(read_file_bytes(path), original);
}

// Both save commands are tried against a file that already holds "old"; the write fails, and the
// old bytes must survive it.
TEST_F(MainWindowProject, AProjectThatCannotBeWrittenIsReported) {
  make_saved_state();
  const std::string path = path_in(home.path(), "job.xml");
  ASSERT_TRUE(write_file_bytes(path, "old"));
  for (bool everything : {false, true}) {
    SCOPED_TRACE(everything);
    t_dialog_answers::get().clear();
    {
      t_write_limit limit(16);
      if (everything)
        save_everything(path);
      else
        save_sections({true, true, true, true}, path);
    }
    // This box has no path, unlike the parts error box above.
    EXPECT_EQ(boxes().back(), "Info|Cannot save the file");
    EXPECT_EQ(read_file_bytes(path), "old");
  }
  // The name asked for, then cancelled: nothing written, nothing said.
  t_dialog_answers::get().clear();
  // Only the selector's answer is queued; the boxes show nothing after it, and the file keeps
  // "old".
  t_dialog_answers::get().push_answer(kProjectSaveEverything);
  click(window().project_button);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Project|"});
  EXPECT_EQ(read_file_bytes(path), "old");
}

// The saved file holds the parts file and the stock file names, the running version, and no
// interface settings.
TEST_F(MainWindowProject, SaveEverythingWritesTheHeader) {
  make_saved_state();
  const std::string parts_file = path_in(home.path(), "parts.xml");
  the_file_names.parts_file_name = wx_path(parts_file);
  const std::string path = path_in(home.path(), "all.xml");
  save_everything(path);
  const std::string bytes = read_file_bytes(path);
  EXPECT_NE(bytes.find("<demand_file_name>" + parts_file + "</demand_file_name>"),
            std::string::npos);
  // Only the start of the element is matched, up to the stock file's path under the program's
  // root.
  EXPECT_NE(bytes.find("<inventory_file_name>" + path_in(root(), "stock.xml")), std::string::npos);
  EXPECT_NE(bytes.find("2021.09.13.0"), std::string::npos);
  EXPECT_EQ(bytes.find("<interface_settings>"), std::string::npos);
  // Writing the parts file's name into the project leaves the current parts file as it was.
  EXPECT_EQ(the_file_names.parts_file_name, wx_path(parts_file)) << "saving changes no parts file";
}

// Both 0 and Cancel close the selector without a choice, and no further dialog is shown.
TEST_F(MainWindowProject, TheSelectorClosedRunsNothing) {
  for (int answer : {0, static_cast<int>(wxID_CANCEL)}) {
    t_dialog_answers::get().clear();
    t_dialog_answers::get().push_answer(answer);
    click(window().project_button);
    EXPECT_EQ(dialog_titles(), std::vector<std::string>{"Project"});
  }
}

// Cancel in the technical settings keeps the plan; OK with a changed value drops it.
TEST_F(MainWindowProject, TechnicalSettingsConfirmedDropTheResults) {
  make_saved_state();
  t_dialog_answers::get().push_answer(wxID_CANCEL);
  click(window().technical_settings_button);
  EXPECT_EQ(window().results_grid->GetNumberRows(), 2);
  EXPECT_EQ(the_drawing_view.result_state, kResultsAcceptable);

  t_dialog_answers::get().push_answer([](wxDialog* shown) {
    auto* dialog = dynamic_cast<t_technical_settings_vorn_window*>(shown);
    EXPECT_NE(dialog, nullptr);
    // The value is typed into the field as text; the stored fraction reads "7" afterwards.
    if (dialog) dialog->minimal_useful_size_field->SetValue(wxT("7"));
    return static_cast<int>(wxID_OK);
  });
  click(window().technical_settings_button);
  EXPECT_EQ(minimal_useful_size(), "7");
  EXPECT_EQ(window().results_grid->GetNumberRows(), 0);
  EXPECT_EQ(the_project->bars->count, 0);
  EXPECT_EQ(the_drawing_view.result_state, kResultsNone);
  EXPECT_FALSE(window().accept_button->IsEnabled());
  EXPECT_FALSE(window().save_results_button->IsEnabled());
}

TEST_F(MainWindowProject, TechnicalSettingsShowAndStoreTheLimitsAProjectBrought) {
  // Ten 500 pieces fit on one 6000 bar; the document allows two a bar, minimises cost and
  // asks for level 42.
  window().parts_grid->modified = false;
  // Parts, stock and parameters are loaded; the fixture is loaded straight from the test folder,
  // without being copied.
  load_sections(TARNWELL_TEST_DIR "/fixtures/project_two_pieces_per_bar.xml",
                {true, true, true, false});
  ASSERT_EQ(grid_rows(window().parts_grid), std::vector<std::string>{"500|10|Steel|A|"});
  // Walks the project's bars as a linked list; with no bars it returns 0, which is why the count
  // is asserted first.
  const auto most_pieces_on_a_bar = [] {
    int most = 0;
    for (const t_list_node* node = the_project->bars->head; node; node = node->next)
      most = std::max(most, static_cast<const t_bar*>(node->item)->num_pieces);
    return most;
  };
  click(window().start_button);
  ASSERT_GT(the_project->bars->count, 0);
  EXPECT_EQ(most_pieces_on_a_bar(), 2);

  int shown_limit = -1, shown_item = -1, shown_level = -1;
  t_dialog_answers::get().push_answer([&](wxDialog* shown) {
    auto* dialog = dynamic_cast<t_technical_settings_vorn_window*>(shown);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return static_cast<int>(wxID_CANCEL);
    shown_limit = dialog->max_pieces_spin->GetValue();
    // Selection 1 is the Cost item, as the message below says.
    shown_item = dialog->minimize_radio->GetSelection();
    shown_level = dialog->optimization_slider->GetValue();
    // 0 is stored on OK; the next plan then puts three or more pieces on a bar.
    dialog->max_pieces_spin->SetValue(0);
    return static_cast<int>(wxID_OK);
  });
  click(window().technical_settings_button);
  EXPECT_EQ(shown_limit, 2);
  EXPECT_EQ(shown_item, 1) << "Cost";
  EXPECT_EQ(shown_level, 42);

  click(window().start_button);
  EXPECT_GE(most_pieces_on_a_bar(), 3);

  // What OK stored is what technical.xml keeps and the next start brings.
  window().parts_grid->modified = false;
  ASSERT_TRUE(close_program());
  t_technical_parameters kept;
  // Read straight from the file the close wrote, so the check covers the stored values and not
  // just the ones in memory.
  ASSERT_TRUE(kept.load_file(path_in(root(), "settings/technical.xml").c_str()));
  EXPECT_EQ(kept.linear.max_pieces_per_bar, 0);
  EXPECT_EQ(kept.linear.optimization_type, 1);
  EXPECT_EQ(kept.linear.optimization_level, 42);
  ASSERT_TRUE(restart());
  EXPECT_EQ(the_project->technical_parameters->linear.max_pieces_per_bar, 0);
}

// The plan is accepted first, so the Accept button shows its accepted caption and the relabel must
// keep that state.
TEST_F(MainWindowProject, InterfaceSettingsRelabelTheWindowAtOnce) {
  make_saved_state();
  click(window().accept_button);
  ASSERT_EQ(the_drawing_view.result_state, kResultsAccepted);
  window().piece_label_check_box->SetValue(true);
  window().group_identical_parts_check_box->SetValue(false);
  const int size_before = window().parts_grid->GetDefaultCellFont().GetPointSize();
  // Always a size the grids do not have yet: 15 unless they are at 15 already, then 16.
  const int chosen_size = size_before == 15 ? 16 : 15;

  // The labels are overwritten by hand; after Cancel they must still read "stale", and after OK
  // they are the catalogue's texts again.
  auto make_stale = [] {
    for (wxButton* button :
         {window().about_button, window().project_button, window().accept_button})
      button->SetLabel(wxT("stale"));
    window().parts_caption->SetLabel(wxT("stale"));
    window().results_grid->SetColLabelValue(0, wxT("stale"));
  };
  // The same choices for both answers, German and the new size, so Cancel and OK differ only in
  // the button.
  auto choose = [chosen_size](int answer) {
    return [chosen_size, answer](wxDialog* shown) {
      auto* dialog = dynamic_cast<t_interface_settings_vorn_window*>(shown);
      EXPECT_NE(dialog, nullptr);
      if (!dialog) return static_cast<int>(wxID_CANCEL);
      dialog->language_choice->SetStringSelection(wxT("German"));
      wxFont font = *wxNORMAL_FONT;
      font.SetPointSize(chosen_size);
      dialog->grid_font_button->show_font(font);
      return answer;
    };
  };

  // Cancel changes nothing.
  make_stale();
  t_dialog_answers::get().push_answer(choose(wxID_CANCEL));
  click(window().interface_settings_button);
  EXPECT_EQ(window().about_button->GetLabel(), wxT("stale"));
  EXPECT_EQ(std::string(the_interface_file.interface_settings.language.c_str()), "English");
  EXPECT_EQ(window().parts_grid->GetDefaultCellFont().GetPointSize(), size_before);

  t_dialog_answers::get().push_answer(choose(wxID_OK));
  click(window().interface_settings_button);
  EXPECT_EQ(std::string(the_interface_file.interface_settings.language.c_str()), "German");
  // The captions are the catalogue's again, now in German.
  EXPECT_EQ(window().about_button->GetLabel(), wxString::FromUTF8(txt_about) + wxT("\n"));
  EXPECT_EQ(window().about_button->GetLabel(), wxString::FromUTF8("\xc3\x9c"
                                                                  "ber\n"));
  EXPECT_EQ(window().project_button->GetLabel(), wxT("Projekt\n"));
  EXPECT_EQ(window().parts_caption->GetLabel(), wxString::FromUTF8(txt_pieces_2));
  EXPECT_EQ(window().parts_caption->GetLabel(), wxT("TEILE"));
  EXPECT_EQ(window().results_grid->GetColLabelValue(0), wxString::FromUTF8("L\xc3\xa4nge"));
  EXPECT_EQ(window().accept_button->GetLabel(), wxString::FromUTF8("R\xc3\xbc"
                                                                   "ckg\xc3\xa4ngig Akzeptieren\n"))
      << "the accepted state stays";
  EXPECT_TRUE(window().piece_label_check_box->GetValue());
  EXPECT_FALSE(window().group_identical_parts_check_box->GetValue());
  // Cell and header fonts of all three grids take the chosen size.
  for (wxGrid* grid : {static_cast<wxGrid*>(window().parts_grid),
                       static_cast<wxGrid*>(window().stock_grid), window().results_grid}) {
    EXPECT_EQ(grid->GetDefaultCellFont().GetPointSize(), chosen_size);
    EXPECT_EQ(grid->GetLabelFont().GetPointSize(), chosen_size);
  }
  EXPECT_EQ(the_interface_file.interface_settings.font_grid.size, chosen_size);
}

TEST_F(MainWindowProject, AboutShowsTheRunningVersionAndOpensTheWebSite) {
  t_about_vorn_window* first = nullptr;
  // Two runs of About: the same dialog object must come back, and each click on its web-site
  // button records one page.
  for (int time = 0; time < 2; time++) {
    t_dialog_answers::get().push_answer([&first](wxDialog* shown) {
      auto* about = dynamic_cast<t_about_vorn_window*>(shown);
      EXPECT_NE(about, nullptr);
      if (!about) return static_cast<int>(wxID_OK);
      if (!first) first = about;
      EXPECT_EQ(about, first) << "the box is made once and kept";
      EXPECT_EQ(about->version_text->GetLabel(), wxT("2021.09.13.0"));
      // Clicked inside the answer, while the dialog counts as shown.
      click(about->web_site_button);
      return static_cast<int>(wxID_OK);
    });
    click(window().about_button);
  }
  EXPECT_EQ(opened_pages(), (std::vector<std::string>{kMakerWebSiteAddress, kMakerWebSiteAddress}));
}

TEST_F(MainWindowProject, UpdatesAsksTheVersionFileOfTheWindowsAddress) {
  {
    // The local server serves the running version; one connection is made and the box says it is
    // the latest.
    t_local_http_server server(http_reply("2021.09.13.0"));
    ASSERT_TRUE(server.ok());
    window().version_file_address = wx_path(server.address());
    click(window().updates_button);
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(boxes(),
              std::vector<std::string>{"Message|You already have the latest version installed!"});
  }
  {
    // A newer version with a trailing newline: the updates window shows it as served, including
    // the newline, and its download button opens the product page.
    t_local_http_server server(http_reply("2021.09.13.1\n"));
    ASSERT_TRUE(server.ok());
    window().version_file_address = wx_path(server.address());
    t_dialog_answers::get().clear();
    t_dialog_answers::get().push_answer([](wxDialog* shown) {
      auto* updates = dynamic_cast<t_updates_window*>(shown);
      EXPECT_NE(updates, nullptr);
      if (!updates) return static_cast<int>(wxID_CANCEL);
      EXPECT_EQ(updates->current_version_text->GetLabel(), wxT("Current version: 2021.09.13.0"));
      EXPECT_EQ(updates->new_version_text->GetLabel(), wxT("New version: 2021.09.13.1\n"));
      click(updates->download_button);
      return static_cast<int>(wxID_CANCEL);
    });
    click(window().updates_button);
    // The updates window is kept after it closes.
    EXPECT_NE(window().updates_window, nullptr);
    EXPECT_EQ(opened_pages(), std::vector<std::string>{kMakerProductPageAddress});
  }
  t_dialog_answers::get().clear();
  // A port nothing listens on, so the version file cannot be read and the third box says so.
  window().version_file_address =
      wx_path("http://127.0.0.1:" + std::to_string(unused_local_port()) + "/v.txt");
  click(window().updates_button);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Message|Cannot read version file!"});
}
}  // namespace

namespace {
// A length cell that does not read as a number stops only a save that writes its section: with
// parts chosen a bad stock item is still saved, and Save everything stops on either grid.
TEST_F(MainWindowProject, AProjectSaveWritesNoCellThatDoesNotRead) {
  struct t_case {
    const char* what;
    bool everything;
    t_sections chosen;
    bool bad_part;    // else a bad stock item
    const char* box;  // null: the save goes on and writes
  };
  // The box names the grid's caption, the column and the cell's text.
  const char* const kPartBox = "Message|Invalid number: PIECES| Length: 1x0";
  const char* const kStockBox = "Message|Invalid number: STOCK| Length: 1x0";
  const t_case cases[] = {
      {"parts chosen, a part", false, {true, false, false, false}, true, kPartBox},
      {"parts chosen, a stock item", false, {true, false, false, false}, false, nullptr},
      {"stock chosen, a stock item", false, {false, true, false, false}, false, kStockBox},
      {"stock chosen, a part", false, {false, true, false, false}, true, nullptr},
      {"everything, a part", true, {}, true, kPartBox},
      {"everything, a stock item", true, {}, false, kStockBox},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder per case, so a file left by an earlier case cannot pass the existence check.
    t_temp_dir dir;
    const std::string path = path_in(dir.path(), "job.xml");
    type_parts(kSavedParts);
    type_stock(kSavedStock);
    wxGrid* grid = c.bad_part ? static_cast<wxGrid*>(window().parts_grid)
                              : static_cast<wxGrid*>(window().stock_grid);
    const int length =
        c.bad_part ? window().parts_grid->columns().Length : window().stock_grid->columns().Length;
    // Row 1 is the second row, so the first row stays valid.
    grid->SetCellValue(1, length, wxT("1x0"));
    // Cleared, so the selection checked below can only come from the save pointing at the bad
    // cell.
    grid->ClearSelection();
    t_dialog_answers::get().clear();
    // A case that stops before the file dialog leaves its path unused; clearing keeps it from
    // going to the next case.
    shown_file_dialogs().clear();
    next_file_paths().clear();
    if (c.everything)
      save_everything(path);
    else
      save_sections(c.chosen, path);
    if (c.box) {
      EXPECT_EQ(boxes().back(), c.box);
      // The cell is checked before any name is asked for, so no file dialog appears, no file is
      // written, the bad cell is selected and its text kept.
      EXPECT_TRUE(shown_file_dialogs().empty()) << "a name was asked for a save that cannot be";
      EXPECT_FALSE(wxFileExists(wx_path(path)));
      EXPECT_TRUE(grid->IsInSelection(1, length));
      EXPECT_EQ(grid->GetCellValue(1, length), wxT("1x0"));
    } else {
      EXPECT_TRUE(wxFileExists(wx_path(path)));
    }
  }
}

// The name is typed without ".xml" and the program adds it; the question must still come when the
// full name already exists.
TEST_F(MainWindowProject, ANameTypedWithoutItsExtensionAsksBeforeAProjectIsReplaced) {
  struct t_answer {
    const char* what;
    int id;
    bool replaced;
  };
  // Escape and the close button answer the question as wxID_CANCEL.
  const t_answer answers[] = {
      {"No", wxID_NO, false}, {"Escape", wxID_CANCEL, false}, {"Yes", wxID_YES, true}};
  // Both save commands meet each of the three answers to the overwrite question.
  type_parts(kSavedParts);
  type_stock(kSavedStock);
  const std::string typed = path_in(home.path(), "job");
  const std::string existing = typed + ".xml";
  const std::string question =
      "Confirm|File '" + existing + "' already exists, do you really want to overwrite it?";
  for (bool everything : {false, true}) {
    for (const t_answer& answer : answers) {
      SCOPED_TRACE(std::string(everything ? "Save everything, " : "Save, ") + answer.what);
      // "old" is written again before every case, so a replace by an earlier case does not hide a
      // refusal in this one.
      ASSERT_TRUE(write_file_bytes(existing, "old"));
      t_dialog_answers::get().clear();
      shown_file_dialogs().clear();
      next_file_paths().clear();
      t_dialog_answers::get().push_answer(everything ? kProjectSaveEverything : kProjectSave);
      if (!everything)
        t_dialog_answers::get().push_answer(choose_sections({true, true, true, false}));
      t_dialog_answers::get().push_answer(wxID_OK);
      next_file_paths().push_back(wx_path(typed));
      // The answer to the overwrite question; after No or Cancel the file dialog opens again, and
      // with no path queued it ends there.
      t_dialog_answers::get().push_answer(answer.id);
      // Asked again after anything but Yes, and cancelled then.
      click(window().project_button);
      EXPECT_NE(std::find(boxes().begin(), boxes().end(), question), boxes().end())
          << testing::PrintToString(boxes());
      // One file dialog when Yes replaces the file, two otherwise.
      EXPECT_EQ(shown_file_dialogs().size(), answer.replaced ? 1u : 2u);
      if (answer.replaced) {
        // A replaced file holds the parts section; a refused one keeps "old".
        EXPECT_TRUE(probe(existing).parts);
      } else {
        EXPECT_EQ(read_file_bytes(existing), "old");
      }
    }
  }
}
}  // namespace
