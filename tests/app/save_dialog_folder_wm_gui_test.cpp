// The toolkit's own save dialog as a user meets it under a window manager, keys sent
// through the X server: a path typed into another folder than the one the dialog shows,
// under a name whose completed file exists there, is asked about; after any answer but
// Yes the dialog comes back in the folder the user chose, with the name as typed, and a
// save from there writes into that folder, for every save command that asks. The parts of
// a file that did not become the current one are saved beside it: every showing of the
// save-parts dialog opens in its folder, whatever was cancelled before. Results and
// projects are saved where the last ones went, and the open dialogs open where the last
// file was opened, at every showing.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/project_selector_window.h"
#include "core/project_save_load_options.h"
#include "data/project_file.h"
#include "tests/app/program_on_screen_fixture.h"
#include "tests/support/real_windows.h"
#include "tests/support/temp_home.h"

// Last: Xlib's macros (None, Bool) would spoil the names of the headers above.
#include "tests/app/x_keyboard.h"

namespace {
std::string utf8(const wxString& text) { return text.utf8_str().data(); }

// What the native dialog shows, read from the toolkit's chooser itself.
struct t_dialog_view {
  std::string folder;
  std::string name;
};

// The toolkit's chooser functions, found in the toolkit's library that the program has
// loaded: the build needs no headers of the toolkit's own.
typedef char* (*t_chooser_text)(void* chooser);
typedef void (*t_free)(void* text);

std::string chooser_text(const char* function, void* chooser) {
  auto get = reinterpret_cast<t_chooser_text>(dlsym(RTLD_DEFAULT, function));
  auto release = reinterpret_cast<t_free>(dlsym(RTLD_DEFAULT, "g_free"));
  EXPECT_TRUE(get && release) << "no " << function << " in the toolkit";
  if (!get || !release) return std::string();
  char* text = get(chooser);
  if (!text) return std::string();
  const std::string kept = text;
  release(text);
  return kept;
}

t_dialog_view view_of(wxDialog* dialog) {
  // The native dialog's widget is the chooser itself.
  void* chooser = dialog->GetHandle();
  return {chooser_text("gtk_file_chooser_get_current_folder", chooser),
          chooser_text("gtk_file_chooser_get_current_name", chooser)};
}

// The keys of a text typed after the keys before at a user's pace, capitals and '_' with
// Shift, then Return.
std::vector<t_key> typed_keys(std::vector<t_key> keys, const std::string& text,
                              std::mt19937& random) {
  std::piecewise_linear_distribution<double> gap = key_gaps();
  for (char c : text) {
    const bool capital = std::isupper(static_cast<unsigned char>(c)) != 0;
    keys.push_back({c == '_' ? XK_underscore : symbol_of(c), capital || c == '_',
                    static_cast<int>(gap(random))});
  }
  // The field the keys before select or open takes keys once it shows.
  if (!text.empty()) keys[keys.size() - text.size()].delay_ms = 400;
  // The field completes a folder typed into it once the typing pauses, and a Return that
  // meets the completion's list only closes the list: a user waits for it.
  keys.push_back({XK_Return, false, 600});
  return keys;
}

// A name or a path typed over the name a save dialog offers (Home, Shift+End).
std::vector<t_key> save_name_keys(const std::string& text, std::mt19937& random) {
  return typed_keys({{XK_Home, false, 0}, {XK_End, true, 60}}, text, random);
}

// A name or a path typed into an open dialog's location field, which Control+L opens.
std::vector<t_key> open_name_keys(const std::string& text, std::mt19937& random) {
  return typed_keys({{XK_l, false, 0, false, true}}, text, random);
}

class SaveDialogFolder : public ProgramOnScreenTest {
 protected:
  std::vector<std::thread> keyboards;
  // The watches of the dialogs shown, each until its dialog closes or another is shown.
  std::vector<std::unique_ptr<wxTimer>> watches;
  int showings = 0;
  std::mt19937 random{typing_seed()};

  wxString working_folder_before;

  void SetUp() override {
    ProgramOnScreenTest::SetUp();
    // The toolkit's dialog, as the program shows it.
    set_file_dialog_function(nullptr);
    // The toolkit falls back on the working folder: a file saved there stays in HOME.
    working_folder_before = wxGetCwd();
    wxSetWorkingDirectory(wxString::FromUTF8(home.path()));
  }
  void TearDown() override {
    join_keyboards();
    ProgramOnScreenTest::TearDown();
    wxSetWorkingDirectory(working_folder_before);
  }

  void join_keyboards() {
    for (std::thread& keyboard : keyboards) keyboard.join();
    keyboards.clear();
    watches.clear();
  }

  // The next dialog is really shown; once it is on screen, look sees it and the keys are
  // pressed from a thread of their own while the dialog's modal loop runs. The keys
  // close it: a showing they leave open fails the test and is cancelled, so that the
  // test goes on.
  void press_when_shown(std::vector<t_key> keys, std::function<void(wxDialog*)> look = {}) {
    t_dialog_answers::get().push_answer([this, keys, look](wxDialog* shown) {
      struct t_watch {
        int showing = 0;
        wxLongLong start = 0;
        bool typing = false;
        std::atomic<bool> typed{false};
        wxLongLong typed_at = 0;
      };
      auto watch = std::make_shared<t_watch>();
      watch->showing = ++showings;
      watch->start = wxGetLocalTimeMillis();
      watches.push_back(std::make_unique<wxTimer>());
      wxTimer* timer = watches.back().get();
      const wxWeakRef<wxDialog> dialog(shown);
      timer->Bind(wxEVT_TIMER, [this, timer, dialog, keys, look, watch](wxTimerEvent&) {
        const wxLongLong now = wxGetLocalTimeMillis();
        if (!dialog) {
          timer->Stop();
          return;
        }
        if (!watch->typing) {
          const wxLongLong waited = now - watch->start;
          if (waited < 400 || (waited < 3000 && !dialog_settled(dialog))) return;
          if (look) look(dialog);
          watch->typing = true;
          keyboards.emplace_back([keys, watch] {
            Display* display = XOpenDisplay(nullptr);
            if (display) {
              press_keys(display, keys);
              XCloseDisplay(display);
            }
            watch->typed = true;
          });
          return;
        }
        if (!dialog->IsModal() || showings != watch->showing) {
          timer->Stop();
          return;
        }
        if (!watch->typed) return;
        if (watch->typed_at == 0) watch->typed_at = now;
        if (now - watch->typed_at < 10000) return;
        timer->Stop();
        ADD_FAILURE() << "the keys left the dialog open";
        dialog->EndModal(wxID_CANCEL);
      });
      timer->Start(50);
      return static_cast<int>(wxID_NONE);
    });
  }

  // The replace question, answered through the X server.
  void answer_question_when_shown(int key, int modifiers) {
    show_next_dialog_for_real(
        [key, modifiers](wxDialog*) {
          wxUIActionSimulator keys;
          keys.Char(key, modifiers);
        },
        wxID_CANCEL, 400, 0);
  }
};

// The commands that save through the dialog, each with the extension it adds to a name
// typed without one.
struct t_command {
  const char* what;
  const char* extension;
  bool parts_file;          // what it writes becomes the current parts file
  std::vector<int> before;  // answers to the boxes before the dialog
  void (*run)(t_main_vorn_window& window);
};
void click_button(wxButton* button) {
  ASSERT_TRUE(button->IsEnabled());
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}
const t_command kCommands[] = {
    {"Save as",
     ".xml",
     true,
     {},
     [](t_main_vorn_window& w) { click_button(w.save_parts_as_button); }},
    // New empties the current parts file name once the parts are saved.
    {"the save question at New",
     ".xml",
     false,
     {wxID_YES},
     [](t_main_vorn_window& w) { click_button(w.new_parts_button); }},
    {"Save results",
     ".csv",
     false,
     {},
     [](t_main_vorn_window& w) { click_button(w.save_results_button); }},
    {"Save everything", ".xml", false, {}, [](t_main_vorn_window& w) { w.save_everything(); }},
};

struct t_refusal {
  const char* what;
  int key;
  int modifiers;
};
const t_refusal kRefusals[] = {{"No", 'n', wxMOD_ALT}, {"Escape", WXK_ESCAPE, wxMOD_NONE}};

TEST_F(SaveDialogFolder, AfterAnyAnswerButYesTheDialogShowsTheChosenFolderAndSavesThere) {
  // The dialog opens in the first folder; the user types a path into the second, a
  // folder inside the first.
  const std::string first = home.path() + "/jobs";
  const std::string second = first + "/steel";
  ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(second), 0777, wxPATH_MKDIR_FULL));
  for (const t_command& command : kCommands) {
    for (const t_refusal& refusal : kRefusals) {
      SCOPED_TRACE(std::string(command.what) + ", " + refusal.what);
      const std::string existing = second + "/job" + command.extension;
      const std::string elsewhere[] = {first + "/job" + command.extension,
                                       home.path() + "/job" + command.extension};
      ASSERT_TRUE(write_file_bytes(existing, "old"));
      for (const std::string& path : elsewhere)
        if (wxFileExists(wxString::FromUTF8(path))) wxRemoveFile(wxString::FromUTF8(path));
      // A run's results, for Save results.
      type_parts({{"2940", "3", "Steel", "A"}});
      type_stock({{"6000", "5", "Steel", "S"}});
      click(window().start_button);
      ASSERT_TRUE(window().save_results_button->IsEnabled()) << "the run gave no results";
      window().parts_grid->modified = true;
      the_file_names.parts_file_name.clear();
      // The folders of the saves before forgotten: the dialogs open where the test puts
      // them.
      window().results_folder.clear();
      window().project_folder.clear();
      for (wxFileDialog* dialog :
           {&window().save_parts_file_dialog(), &window().save_results_file_dialog(),
            &window().save_project_file_dialog()})
        dialog->SetDirectory(wxString::FromUTF8(first));
      t_dialog_answers::get().clear();
      for (int id : command.before) t_dialog_answers::get().push_answer(id);

      t_dialog_view first_view, second_view;
      press_when_shown(save_name_keys("steel/job", random),
                       [&first_view](wxDialog* d) { first_view = view_of(d); });
      answer_question_when_shown(refusal.key, refusal.modifiers);
      // Shown again: Return saves under the name it shows, which is asked about again
      // and replaced with Yes.
      press_when_shown({{XK_Return, false, 0}},
                       [&second_view](wxDialog* d) { second_view = view_of(d); });
      answer_question_when_shown('y', wxMOD_ALT);
      command.run(window());
      pump_events();
      join_keyboards();

      EXPECT_EQ(first_view.folder, first) << "the dialog did not open where the test set it";
      EXPECT_EQ(second_view.folder, second) << "shown again in another folder";
      EXPECT_EQ(second_view.name, "job") << "shown again with another name";
      EXPECT_NE(read_file_bytes(existing), "old") << "not saved in the chosen folder";
      for (const std::string& path : elsewhere)
        EXPECT_FALSE(wxFileExists(wxString::FromUTF8(path))) << "saved as " << path;
      if (command.parts_file) {
        EXPECT_EQ(utf8(the_file_names.parts_file_name), existing);
      }
      EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u) << "a dialog was not shown";
      const std::string question =
          "Confirm|File '" + existing + "' already exists, do you really want to overwrite it?";
      const std::vector<std::string> shown = boxes();
      EXPECT_EQ(std::count(shown.begin(), shown.end(), question), 2)
          << "asked once for each Save" << testing::PrintToString(shown);
      t_dialog_answers::get().clear();
    }
  }
}

// A parts file the window does not hold whole: the angles and the customer are left out.
const char kPartsLeftOut[] = "1200;4;0;alu;frame top;45;45;Hansen;\n800;2;0;alu;post;90;90;;\n";

enum class t_opening { load_button, command_line };

// The commands that show the save-parts dialog for parts of no current file.
struct t_parts_save {
  const char* what;
  std::vector<int> before;  // answers to the boxes before the dialog
  bool load_dialog_after;   // Load shows its own dialog once the parts are saved
  void (*run)(t_main_vorn_window& window);
};
const t_parts_save kPartsSaves[] = {
    {"Save", {}, false, [](t_main_vorn_window& w) { click_button(w.save_parts_button); }},
    {"Save as", {}, false, [](t_main_vorn_window& w) { click_button(w.save_parts_as_button); }},
    {"the closing question", {wxID_YES}, false, [](t_main_vorn_window& w) { w.Close(false); }},
    {"the question at New",
     {wxID_YES},
     false,
     [](t_main_vorn_window& w) { click_button(w.new_parts_button); }},
    {"the question at Load",
     {wxID_YES},
     true,
     [](t_main_vorn_window& w) { click_button(w.load_parts_button); }},
};

class SaveBesideThePartsFile : public SaveDialogFolder {
 protected:
  // The program as a new process starts it, past its first start, with the arguments;
  // the box the start shows, if any, is answered with OK.
  void start_again(const std::vector<wxString>& arguments, bool box_expected) {
    if (the_main_window) {
      window().parts_grid->modified = false;
      ASSERT_TRUE(close_program());
    } else if (the_project) {
      end_program();
    }
    t_dialog_answers::get().clear();
    forget_process_state();
    if (box_expected) t_dialog_answers::get().push_answer(wxID_OK);
    wxArrayString words;
    words.Add(wxT("tarnwell"));
    for (const wxString& argument : arguments) words.Add(argument);
    ASSERT_TRUE(start_program(words));
    pump_events();
    ASSERT_NE(the_main_window, nullptr);
    window().Raise();
    run_events_for(500);
  }

  // The file opened as the user opens it. A file the window does not hold whole raises
  // the box that tells what it leaves out, which is answered, and does not become the
  // current one; a file it holds whole does.
  void open(t_opening opening, const std::string& path, bool held_whole = false) {
    if (opening == t_opening::command_line) {
      ASSERT_NO_FATAL_FAILURE(start_again({wxString::FromUTF8(path)}, !held_whole));
    } else {
      ASSERT_NO_FATAL_FAILURE(start_again({}, false));
      window().parts_grid->modified = false;
      press_when_shown(open_name_keys(path, random));
      if (!held_whole) t_dialog_answers::get().push_answer(wxID_OK);
      click(window().load_parts_button);
      join_keyboards();
    }
    const std::vector<std::string> shown = boxes();
    if (held_whole) {
      EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
      EXPECT_EQ(utf8(the_file_names.parts_file_name), path);
      return;
    }
    ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
    EXPECT_EQ(shown[0].rfind("Info|This file holds values", 0), 0u) << shown[0];
    EXPECT_TRUE(the_file_names.parts_file_name.empty()) << "the file became the current one";
  }
};

std::string opening_name(t_opening opening) {
  return opening == t_opening::load_button ? "Load" : "command line";
}

const std::regex kSavedParts(R"(PIECES_(VORN_)?\d{4}(_\d\d){5}\.xml)");

// The files in folder but the one named.
std::vector<std::string> files_beside(const std::string& folder, const std::string& name) {
  std::vector<std::string> files = files_in(folder);
  files.erase(std::remove(files.begin(), files.end(), name), files.end());
  return files;
}

TEST_F(SaveBesideThePartsFile, EveryShowingOfTheSaveDialogOpensInTheFilesFolder) {
  for (t_opening opening : {t_opening::load_button, t_opening::command_line}) {
    for (const t_parts_save& command : kPartsSaves) {
      SCOPED_TRACE(opening_name(opening) + ", " + command.what);
      t_temp_dir jobs;
      const std::string path = jobs.file("parts.csv");
      ASSERT_TRUE(write_file_bytes(path, kPartsLeftOut));
      ASSERT_NO_FATAL_FAILURE(open(opening, path));

      // An edit, then Save, whose dialog the user leaves with Escape.
      window().parts_grid->SetCellValue(0, window().parts_grid->columns().Quantity, wxT("5"));
      window().parts_grid->modified = true;
      t_dialog_answers::get().clear();
      t_dialog_view cancelled, shown;
      press_when_shown({{XK_Escape, false, 0}},
                       [&cancelled](wxDialog* d) { cancelled = view_of(d); });
      click(window().save_parts_button);
      join_keyboards();

      for (int id : command.before) t_dialog_answers::get().push_answer(id);
      press_when_shown({{XK_Return, false, 0}}, [&shown](wxDialog* d) { shown = view_of(d); });
      if (command.load_dialog_after) press_when_shown({{XK_Escape, false, 0}});
      command.run(window());
      pump_events();
      join_keyboards();
      if (!the_main_window && the_project) end_program();

      EXPECT_EQ(cancelled.folder, jobs.path()) << "Save's dialog opened elsewhere";
      EXPECT_EQ(shown.folder, jobs.path()) << "opened elsewhere after a cancel";
      EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u) << "a dialog was not shown";
      const std::vector<std::string> written = files_beside(jobs.path(), "parts.csv");
      EXPECT_EQ(written.size(), 1u) << testing::PrintToString(written);
      for (const std::string& name : written)
        EXPECT_TRUE(std::regex_match(name, kSavedParts)) << name;
      EXPECT_EQ(read_file_bytes(path), kPartsLeftOut) << "the parts file was written over";
      for (const std::string& name : files_in(home.path()))
        EXPECT_FALSE(std::regex_match(name, kSavedParts)) << "saved in the working folder";
      t_dialog_answers::get().clear();
    }
  }
}

// Of the current parts file only Save as shows the dialog: in the file's folder, after a
// cancel too, and after a save in the folder of the file it wrote.
TEST_F(SaveBesideThePartsFile, SaveAsOpensInTheFolderOfTheCurrentFile) {
  for (t_opening opening : {t_opening::load_button, t_opening::command_line}) {
    SCOPED_TRACE(opening_name(opening));
    t_temp_dir jobs;
    const std::string path = jobs.file("parts.csv");
    const std::string whole = "1200;4;0;alu;frame top;90;90;;\n";
    ASSERT_TRUE(write_file_bytes(path, whole));
    ASSERT_NO_FATAL_FAILURE(open(opening, path, true));
    const std::string other = jobs.path() + "/steel";
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(other), 0777));

    t_dialog_view cancelled, saving, after;
    press_when_shown({{XK_Escape, false, 0}},
                     [&cancelled](wxDialog* d) { cancelled = view_of(d); });
    click(window().save_parts_as_button);
    join_keyboards();
    press_when_shown(save_name_keys(other + "/job", random),
                     [&saving](wxDialog* d) { saving = view_of(d); });
    click(window().save_parts_as_button);
    join_keyboards();
    press_when_shown({{XK_Escape, false, 0}}, [&after](wxDialog* d) { after = view_of(d); });
    click(window().save_parts_as_button);
    join_keyboards();

    EXPECT_EQ(cancelled.folder, jobs.path());
    EXPECT_EQ(saving.folder, jobs.path()) << "opened elsewhere after a cancel";
    EXPECT_EQ(utf8(the_file_names.parts_file_name), other + "/job.xml");
    EXPECT_EQ(after.folder, other) << "not where the parts were saved";
    EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u) << "a dialog was not shown";
    EXPECT_EQ(read_file_bytes(path), whole);
    EXPECT_TRUE(files_beside(jobs.path(), "parts.csv").empty());
    for (const std::string& name : files_in(home.path()))
      EXPECT_FALSE(std::regex_match(name, kSavedParts)) << "saved in the working folder";
    t_dialog_answers::get().clear();
  }
}

const std::vector<std::vector<const char*>> kRunParts = {{"2940", "3", "Steel", "A"}};
const std::vector<std::vector<const char*>> kRunStock = {{"6000", "5", "Steel", "S"}};

void expect_results_csv(const std::string& path) {
  const std::string bytes = read_file_bytes(path);
  EXPECT_EQ(bytes.rfind("Length;Material;Quantity;Waste;Cuts\n", 0), 0u) << bytes;
  EXPECT_NE(bytes.find("\n6000;Steel;"), std::string::npos) << bytes;
}

void expect_sections(const std::string& path, bool lists) {
  t_project_sections held;
  t_string comments;
  ASSERT_TRUE(probe_project_xml(path.c_str(), held, comments)) << path;
  EXPECT_EQ(held.parts, lists);
  EXPECT_EQ(held.stock, lists);
  EXPECT_EQ(held.parameters, lists);
  EXPECT_TRUE(held.results);
}
void expect_results_xml(const std::string& path) { expect_sections(path, false); }
void expect_project(const std::string& path) { expect_sections(path, true); }

// The saves whose dialogs the window opens where their files went.
struct t_kept_save {
  const char* what;
  std::vector<int> before;  // the project selector's choice and the options' answer
  wxButton* t_main_vorn_window::*button;
  const char* first;          // typed after the folder's path at the first showing
  const char* first_written;  // the name that save writes
  const char* again;          // typed at the last showing; empty: Return on the offered name
  const char* offered;        // the name every showing offers
  const char* written_again;  // the name the last save writes
  void (*check)(const std::string& path);
};
const char kResultsName[] = R"(Results(_\d+){6})";
const char kProjectName[] = R"(Project_VORN(_\d+){6})";
const t_kept_save kKeptSaves[] = {
    {"Save results as CSV",
     {},
     &t_main_vorn_window::save_results_button,
     "results",
     "results.csv",
     "",
     kResultsName,
     R"(Results(_\d+){6}\.csv)",
     expect_results_csv},
    {"Save results as XML",
     {},
     &t_main_vorn_window::save_results_button,
     "results.xml",
     "results.xml",
     "again.xml",
     kResultsName,
     R"(again\.xml)",
     expect_results_xml},
    {"Save project",
     {kProjectSave, wxID_OK},
     &t_main_vorn_window::project_button,
     "project.xml",
     "project.xml",
     "",
     kProjectName,
     R"(Project_VORN(_\d+){6}\.xml)",
     expect_project},
    {"Save everything",
     {kProjectSaveEverything},
     &t_main_vorn_window::project_button,
     "everything",
     "everything.xml",
     "",
     kProjectName,
     R"(Project_VORN(_\d+){6}\.xml)",
     expect_project},
};

TEST_F(SaveDialogFolder, ResultsAndProjectsAreSavedWhereTheLastWentAfterACancelToo) {
  type_parts(kRunParts);
  type_stock(kRunStock);
  click(window().start_button);
  ASSERT_TRUE(window().save_results_button->IsEnabled()) << "the run gave no results";
  for (const t_kept_save& save : kKeptSaves) {
    SCOPED_TRACE(save.what);
    // A window that has saved nothing yet: the first showing is where the toolkit puts it.
    window().results_folder.clear();
    window().project_folder.clear();
    t_temp_dir job;
    t_dialog_view cancelled, shown;
    const auto show = [&](std::vector<t_key> keys, t_dialog_view* view) {
      t_dialog_answers::get().clear();
      for (int id : save.before) t_dialog_answers::get().push_answer(id);
      press_when_shown(keys, [view](wxDialog* d) {
        if (view) *view = view_of(d);
      });
      click(window().*save.button);
      pump_events();
      join_keyboards();
      EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u) << "a dialog was not shown";
    };
    show(save_name_keys(job.file(save.first), random), nullptr);
    show({{XK_Escape, false, 0}}, &cancelled);
    show(*save.again ? save_name_keys(save.again, random)
                     : std::vector<t_key>{{XK_Return, false, 0}},
         &shown);

    EXPECT_EQ(cancelled.folder, job.path()) << "not where the last save went";
    EXPECT_EQ(shown.folder, job.path()) << "not where the last save went, after a cancel";
    for (const std::string& name : {cancelled.name, shown.name})
      EXPECT_TRUE(std::regex_match(name, std::regex(save.offered))) << "offered " << name;
    const std::vector<std::string> written = files_beside(job.path(), save.first_written);
    EXPECT_EQ(written.size(), 1u) << testing::PrintToString(files_in(job.path()));
    save.check(job.file(save.first_written));
    for (const std::string& name : written) {
      EXPECT_TRUE(std::regex_match(name, std::regex(save.written_again))) << name;
      save.check(job.file(name));
    }
    for (const std::string& name : files_in(home.path()))
      EXPECT_FALSE(std::regex_match(name, std::regex(save.written_again))) << "saved in HOME";
    // The last save's: no box but the project's own dialogs.
    EXPECT_EQ(boxes().size(), save.before.size()) << testing::PrintToString(boxes());
  }
}

TEST_F(SaveDialogFolder, ResultsGoBesideTheProjectUntilResultsAreSaved) {
  type_parts(kRunParts);
  type_stock(kRunStock);
  click(window().start_button);
  t_temp_dir opened, saved;
  ASSERT_TRUE(window().write_project_file(wxString::FromUTF8(opened.file("job.xml")),
                                          t_project_save_load_options(), true));
  window().parts_grid->modified = false;

  // The project opened through its dialog, with every section.
  t_dialog_answers::get().push_answer(kProjectLoad);
  press_when_shown(open_name_keys(opened.file("job.xml"), random));
  t_dialog_answers::get().push_answer(wxID_OK);
  click(window().project_button);
  pump_events();
  join_keyboards();
  ASSERT_TRUE(window().save_results_button->IsEnabled()) << "the project's results not shown";

  struct t_showing {
    const char* what;
    std::vector<int> before;
    wxButton* t_main_vorn_window::*button;
    std::vector<t_key> keys;
    std::string folder;  // where it opens
  };
  const t_showing showings[] = {
      {"results, none saved yet",
       {},
       &t_main_vorn_window::save_results_button,
       {{XK_Return, false, 0}},
       opened.path()},
      {"everything, beside the project opened",
       {kProjectSaveEverything},
       &t_main_vorn_window::project_button,
       save_name_keys(saved.file("moved"), random),
       opened.path()},
      {"results, where results went",
       {},
       &t_main_vorn_window::save_results_button,
       {{XK_Escape, false, 0}},
       opened.path()},
      {"project, where the last was saved",
       {kProjectSave, wxID_OK},
       &t_main_vorn_window::project_button,
       {{XK_Escape, false, 0}},
       saved.path()},
  };
  for (const t_showing& showing : showings) {
    SCOPED_TRACE(showing.what);
    t_dialog_view view;
    t_dialog_answers::get().clear();
    for (int id : showing.before) t_dialog_answers::get().push_answer(id);
    press_when_shown(showing.keys, [&view](wxDialog* d) { view = view_of(d); });
    click(window().*showing.button);
    pump_events();
    join_keyboards();
    EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u) << "a dialog was not shown";
    EXPECT_EQ(view.folder, showing.folder);
  }
  const std::vector<std::string> results = files_beside(opened.path(), "job.xml");
  EXPECT_EQ(results.size(), 1u) << testing::PrintToString(results);
  for (const std::string& name : results) {
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Results(_\d+){6}\.csv)"))) << name;
    expect_results_csv(opened.file(name));
  }
  expect_project(saved.file("moved.xml"));
}

// The open dialogs: a file opened from a folder by its path, then a cancel, then another
// file of that folder opened by its name alone.
struct t_kept_open {
  const char* what;
  std::vector<int> before;  // the project selector's choice
  std::vector<int> after;   // the options' answer
  wxButton* t_main_vorn_window::*button;
  const char* extension;
};
const t_kept_open kKeptOpens[] = {
    {"Load", {}, {}, &t_main_vorn_window::load_parts_button, ".csv"},
    {"Open project", {kProjectLoad}, {wxID_OK}, &t_main_vorn_window::project_button, ".xml"},
};

TEST_F(SaveDialogFolder, OpenDialogsOpenWhereTheLastFileWasOpened) {
  for (const t_kept_open& open : kKeptOpens) {
    SCOPED_TRACE(open.what);
    t_temp_dir job;
    // Two files told apart by their part's length.
    const std::string first = job.file(std::string("first") + open.extension);
    const std::string other = job.file(std::string("other") + open.extension);
    for (const auto& [path, length] : {std::pair{first, "1111"}, std::pair{other, "2222"}}) {
      if (std::string(open.extension) == ".csv") {
        ASSERT_TRUE(write_file_bytes(path, std::string(length) + ";4;0;alu;frame;90;90;;\n"));
      } else {
        type_parts({{length, "4", "alu", "frame"}});
        ASSERT_TRUE(window().write_project_file(wxString::FromUTF8(path),
                                                t_project_save_load_options(), true));
      }
    }
    t_dialog_view cancelled, shown;
    const auto show = [&](std::vector<t_key> keys, t_dialog_view* view, bool opens) {
      window().parts_grid->modified = false;
      t_dialog_answers::get().clear();
      for (int id : open.before) t_dialog_answers::get().push_answer(id);
      press_when_shown(keys, [view](wxDialog* d) {
        if (view) *view = view_of(d);
      });
      if (opens)
        for (int id : open.after) t_dialog_answers::get().push_answer(id);
      click(window().*open.button);
      pump_events();
      join_keyboards();
      EXPECT_EQ(t_dialog_answers::get().pending_answers(), 0u) << "a dialog was not shown";
    };
    const auto length_shown = [this] {
      return utf8(window().parts_grid->GetCellValue(0, window().parts_grid->columns().Length));
    };
    show(open_name_keys(first, random), nullptr, true);
    EXPECT_EQ(length_shown(), "1111");
    show({{XK_Escape, false, 0}}, &cancelled, false);
    show(open_name_keys(std::string("other") + open.extension, random), &shown, true);

    EXPECT_EQ(cancelled.folder, job.path()) << "not where the last file was opened";
    EXPECT_EQ(shown.folder, job.path()) << "not where the last file was opened, after a cancel";
    EXPECT_EQ(length_shown(), "2222") << "the file of that folder not opened";
    // The last opening's: no box but the project's own dialogs.
    EXPECT_EQ(boxes().size(), open.before.size() + open.after.size())
        << testing::PrintToString(boxes());
  }
}
}  // namespace
