// Start-up and shut-down of the program on a real toolkit in a fresh HOME: the first start
// with its language question and sample project, the settings and stock written at close
// and read by the next start, the parts file of the command line, and the stock.xml of an
// earlier installation that must survive.
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

#include <sys/stat.h>

#include <memory>

#include <pugixml.hpp>

#include "tests/app/program_fixture.h"
#include "data/interface_layout.h"
#include "data/parts.h"
#include "data/stock.h"
#include "data/technical_parameters.h"
#include "tests/app/stock_file_labels.h"
#include "tests/support/failed_save_matrix.h"
#include "tests/support/file_rights.h"
#include "tests/support/write_limit.h"

namespace {
const char kContactTail[] = "Please contact us at ";

std::string path_in(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

bool exists(const std::string& path) { return wxFileExists(wxString::FromUTF8(path.c_str())); }

wxString cell(wxGrid* grid, int row, int column) { return grid->GetCellValue(row, column); }

// The sample data set as the program makes it.
struct t_sample {
  t_project project;
  t_sample() { project.load_sample_linear_project(); }
};

void expect_grid_shows_parts(t_parts_grid* grid, const t_parts& parts) {
  t_parts shown;
  grid->to_parts_list(shown);
  ASSERT_EQ(shown.count, parts.count);
  for (int i = 0; i < parts.count; i++) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(shown.items[i].length == parts.items[i].length);
    EXPECT_EQ(shown.items[i].quantity, parts.items[i].quantity);
    EXPECT_STREQ(shown.items[i].material.c_str(), parts.items[i].material.c_str());
  }
}

void expect_grid_shows_stock(t_stock_grid* grid, const t_stock& stock) {
  t_stock shown;
  grid->to_stock_list(shown);
  ASSERT_EQ(shown.count, stock.count);
  for (int i = 0; i < stock.count; i++) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(shown.items[i].length == stock.items[i].length);
    EXPECT_EQ(shown.items[i].quantity, stock.items[i].quantity);
  }
}

class ProgramStart : public ProgramTest {
 protected:
  std::string documents() const {
    return wxStandardPaths::Get().GetDocumentsDir().utf8_str().data();
  }
  // The settings root before the program has run, for files a test puts there first.
  std::string make_root() const {
    t_file_names names;
    build_settings_folders(wxStandardPaths::Get().GetDocumentsDir(), names);
    return wxFileName(names.stock_file_name).GetPath().utf8_str().data();
  }
  // Starts again in the same HOME, where a box is expected before anything else: the box
  // is answered with OK (restart would give it the language dialog's answer).
  static bool restart_past_a_box() {
    t_dialog_answers::get().clear();
    forget_process_state();
    t_dialog_answers::get().push_answer(wxID_OK);
    wxArrayString arguments;
    arguments.Add(wxT("tarnwell"));
    const bool started = start_program(arguments);
    pump_events();
    return started;
  }
};

TEST_F(ProgramStart, FirstStartAsksTheLanguageAndShowsTheSampleProject) {
  ASSERT_TRUE(start({}, "German"));

  ASSERT_FALSE(dialog_titles().empty());
  EXPECT_EQ(dialog_titles()[0], "Language");
  EXPECT_STREQ(the_interface_file.interface_settings.language.c_str(), "German");
  EXPECT_FALSE(the_interface_file.first_start);
  EXPECT_STREQ(the_interface_file.program_version.c_str(), "2021.09.13.0");

  // The toolkit's documents folder is the home folder here; the root follows it.
  EXPECT_EQ(documents(), home.path());
  EXPECT_EQ(root(), home.path() + "/halvorsk/tarnwell");
  EXPECT_TRUE(wxDirExists(wxString::FromUTF8(path_in(root(), "settings").c_str())));
  EXPECT_TRUE(wxDirExists(wxString::FromUTF8(path_in(root(), "backup").c_str())));

  ASSERT_NE(the_main_window, nullptr);
  EXPECT_TRUE(window().IsShown());
  EXPECT_EQ(window().GetTitle(), "Tarnwell");
  t_sample sample;
  expect_grid_shows_parts(window().parts_grid, *sample.project.parts);
  expect_grid_shows_stock(window().stock_grid, *sample.project.stock);
  // The sample is offered for saving at close.
  EXPECT_TRUE(window().parts_grid->modified);

  // German texts, but German leaves txt_start untouched: English after start-up.
  EXPECT_EQ(window().start_button->GetLabel(), "Start\n");
  EXPECT_EQ(window().parts_caption->GetLabel(), "TEILE");
  EXPECT_EQ(window().accept_button->GetLabel(), "Akzeptieren\n");
  EXPECT_FALSE(window().accept_button->IsEnabled());
  EXPECT_FALSE(window().save_results_button->IsEnabled());
  EXPECT_FALSE(window().print_results_button->IsEnabled());
  EXPECT_FALSE(window().statistics_button->IsEnabled());
  EXPECT_EQ(window().results_grid->GetNumberCols(), 5);
  EXPECT_EQ(window().results_grid->GetNumberRows(), 0);
  EXPECT_EQ(window().results_grid->GetColLabelValue(4), "Schnitte");
}

TEST_F(ProgramStart, CloseWritesTheSettingsAndTheNextStartReadsThem) {
  ASSERT_TRUE(start({}, "German"));
  window().results_grid->SetColSize(0, 123);
  the_project->technical_parameters->linear.cutter_thickness = t_fraction(4);
  t_dialog_answers::get().clear();

  // The sample parts are changed: Yes, then a file name.
  const std::string parts_path = path_in(home.path(), "job.xml");
  t_dialog_answers::get().push_answer(wxID_YES);
  t_dialog_answers::get().push_answer(wxID_OK);
  next_file_paths().push_back(wxString::FromUTF8(parts_path.c_str()));
  ASSERT_TRUE(close_program());

  EXPECT_EQ(boxes(), std::vector<std::string>{"info|Wollen Sie die Teile speichern?"});
  EXPECT_EQ(shown_file_dialogs(), std::vector<std::string>{"Save parts"});
  EXPECT_TRUE(exists(parts_path));
  EXPECT_TRUE(exists(path_in(root(), "stock.xml")));
  EXPECT_TRUE(exists(path_in(root(), "settings/interface.xml")));
  EXPECT_TRUE(exists(path_in(root(), "settings/technical.xml")));
  const std::vector<std::string> backups = files_in(path_in(root(), "backup"));
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].rfind("stock_", 0), 0u);
  EXPECT_EQ(read_file_bytes(path_in(path_in(root(), "backup"), backups[0])),
            read_file_bytes(path_in(root(), "stock.xml")));
  // Nothing is written past the exit step.
  EXPECT_EQ(the_project, nullptr);
  EXPECT_EQ(the_interface_file.interface_layout, nullptr);

  t_dialog_answers::get().clear();
  the_interface_file.interface_settings.language = "English";
  ASSERT_TRUE(restart());
  EXPECT_TRUE(dialog_titles().empty()) << "a second start asks nothing";
  EXPECT_STREQ(the_interface_file.interface_settings.language.c_str(), "German");
  EXPECT_EQ(window().results_grid->GetColSize(0), 123);
  EXPECT_TRUE(the_project->technical_parameters->linear.cutter_thickness == t_fraction(4));
  t_sample sample;
  expect_grid_shows_stock(window().stock_grid, *sample.project.stock);
  // The parts were not kept in the settings: the grid starts empty and unchanged.
  t_parts shown;
  window().parts_grid->to_parts_list(shown);
  EXPECT_EQ(shown.count, 0);
  EXPECT_FALSE(window().parts_grid->modified);
}

TEST_F(ProgramStart, ATooNarrowResultsColumnOpensAtAUsableWidthAndIsSavedSo) {
  ASSERT_TRUE(start());
  window().parts_grid->modified = false;
  ASSERT_TRUE(close_program());
  const std::string interface_path = path_in(root(), "settings/interface.xml");
  {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(interface_path.c_str()));
    pugi::xml_node width =
        document.child("data").child("interface_layout").child("GraphicColsWidth1D").child("w2");
    ASSERT_TRUE(width);
    width.text().set(10);
    ASSERT_TRUE(document.save_file(interface_path.c_str()));
  }

  // The record is held to 25, and the column opens wide enough for its header; dragging
  // still stops at 30.
  ASSERT_TRUE(restart());
  EXPECT_EQ(the_interface_file.interface_layout->GraphicColsWidth1D.widths[2], 25);
  wxGrid* results = window().results_grid;
  const int opened = results->GetColSize(1);
  EXPECT_GE(opened, 25);
  const wxFont label_font = results->GetLabelFont();
  int label_width = 0;
  results->GetTextExtent(results->GetColLabelValue(1), &label_width, nullptr, nullptr, nullptr,
                         &label_font);
  EXPECT_GE(opened, label_width);
  EXPECT_EQ(results->GetColMinimalAcceptableWidth(), 30);
  ASSERT_TRUE(close_program());
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(interface_path.c_str()));
  EXPECT_EQ(document.child("data")
                .child("interface_layout")
                .child("GraphicColsWidth1D")
                .child("w2")
                .text()
                .as_int(),
            opened);
}

TEST_F(ProgramStart, ClosingKeepsTheWindowWhenTheSaveDialogIsCancelled) {
  ASSERT_TRUE(start());
  t_dialog_answers::get().clear();
  t_dialog_answers::get().push_answer(wxID_YES);
  t_dialog_answers::get().push_answer(wxID_CANCEL);
  EXPECT_FALSE(close_program());
  ASSERT_NE(the_main_window, nullptr);
  EXPECT_TRUE(window().IsShown());
  EXPECT_FALSE(exists(path_in(root(), "stock.xml")));

  // No: nothing of the parts is saved, the stock is.
  t_dialog_answers::get().push_answer(wxID_NO);
  EXPECT_TRUE(close_program());
  EXPECT_TRUE(exists(path_in(root(), "stock.xml")));
}

struct t_argument_case {
  const char* file;  // written into HOME unless contents is null
  const char* contents;
  bool loads;
};

// The CSV is in the field order the program writes: length; quantity; width; material;
// label; angle 1; angle 2; customer.
const char kPartsCsv[] = "2940;3;0;Steel;A;90;90;;\n1500;2;0;Oak;B;90;90;;\n";

const t_argument_case kArguments[] = {
    {"parts.csv", kPartsCsv, true},  {"PARTS.CSV", kPartsCsv, true},
    {"parts.xml", nullptr, true},  // written as a parts document by the test
    {"parts.txt", kPartsCsv, false}, {"parts", kPartsCsv, false},
};

TEST_F(ProgramStart, ThePartsFileOfTheCommandLineLoadsByItsExtension) {
  for (const t_argument_case& c : kArguments) {
    SCOPED_TRACE(c.file);
    const std::string path = path_in(home.path(), c.file);
    if (c.contents) {
      ASSERT_TRUE(write_file_bytes(path, c.contents));
    } else {
      t_parts parts;
      ASSERT_TRUE(parts.import_linear_csv(path_in(home.path(), "parts.csv").c_str(), ';'));
      ASSERT_TRUE(parts.save_linear_file(path.c_str()));
    }
    forget_process_state();
    ASSERT_TRUE(start({wxString::FromUTF8(path.c_str()), wxT("ignored.csv")}));

    t_parts_grid* grid = window().parts_grid;
    const t_parts_columns& columns = grid->columns();
    if (c.loads) {
      EXPECT_EQ(the_file_names.parts_file_name, wxString::FromUTF8(path.c_str()));
      t_parts shown;
      grid->to_parts_list(shown);
      ASSERT_EQ(shown.count, 2);
      EXPECT_EQ(cell(grid, 0, columns.Length), "2940");
      EXPECT_EQ(cell(grid, 0, columns.Quantity), "3");
      EXPECT_EQ(cell(grid, 0, columns.Material), "Steel");
      EXPECT_EQ(cell(grid, 0, columns.Label), "A");
      EXPECT_EQ(cell(grid, 1, columns.Quantity), "2");
      // The file's parts, as after Load: closing asks nothing until they change.
      EXPECT_FALSE(grid->modified);
      EXPECT_EQ(window().parts_file_label->GetLabelText(), wxString::FromUTF8(path.c_str()));
      EXPECT_EQ(window().parts_caption->GetToolTipText(), wxString::FromUTF8(path.c_str()));
    } else {
      EXPECT_TRUE(the_file_names.parts_file_name.empty());
      EXPECT_TRUE(window().parts_file_label->GetLabelText().Strip(wxString::both).empty());
      t_sample sample;
      expect_grid_shows_parts(grid, *sample.project.parts);
    }
    // The sample stock stays whatever the argument.
    t_sample sample;
    expect_grid_shows_stock(window().stock_grid, *sample.project.stock);

    window().parts_grid->modified = false;
    ASSERT_TRUE(close_program());
    // Each case is a first start again.
    wxRemoveFile(wxString::FromUTF8(path_in(root(), "settings/interface.xml").c_str()));
  }
}

// Parts lists exported from spreadsheets: a byte-order mark and Windows line ends, the
// Windows code page 1252, a carriage return alone ending each line, UTF-16, a stray byte
// in UTF-8, rows of separators alone; a parts document in the code page. Every text
// reaches the grid whole.
TEST_F(ProgramStart, ASpreadsheetExportOnTheCommandLineLoadsWhole) {
  struct t_export {
    const char* name;
    bool two_parts;  // else the one part of the document
    bool replaced;   // a customer holds a byte that is no character, shown as U+FFFD
  };
  const t_export exports[] = {
      {"parts_byte_order_mark_crlf.csv", true, false},
      {"parts_windows_1252_crlf.csv", true, true},
      {"parts_carriage_returns.csv", true, false},
      {"parts_utf16le_byte_order_mark.csv", true, false},
      {"parts_utf8_one_stray_byte.csv", true, true},
      {"parts_rows_of_separators.csv", true, false},
      {"parts_declared_windows_1252.xml", false, false},
  };
  for (const t_export& file : exports) {
    const char* name = file.name;
    SCOPED_TRACE(name);
    const std::string path = path_in(home.path(), name);
    ASSERT_TRUE(write_file_bytes(
        path, read_file_bytes(std::string(TARNWELL_SOURCE_DIR) + "/tests/data/fixtures/" + name)));
    forget_process_state();
    t_dialog_answers::get().clear();
    ASSERT_TRUE(start({wxString::FromUTF8(path.c_str())}));

    // The language question, then what the grid leaves out of the file: the mitred end
    // and the customers. So the file does not become the current one, and no Save writes
    // it over without them.
    const std::string customers =
        std::string(file.two_parts ? "customers on 2 parts" : "customers on 1 part");
    const std::string replaced =
        file.replaced ? "\nThis file holds texts that this window shows otherwise than the file "
                        "spells them: bytes that are not characters in the file's encoding "
                        "(shown as \xEF\xBF\xBD).\nThey are in the grids as shown."
                      : "";
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1],
              "Info|This file holds values that this window does not show: end angles other "
              "than 90 on 1 part, " +
                  customers +
                  ".\nThey are not in the grids and Start does not plan them; saving from this "
                  "window will not keep them." +
                  replaced + "\nThe file stays as it was: Save asks for a name.");
    EXPECT_TRUE(the_file_names.parts_file_name.empty());
    // Named above the grid is only the file a Save writes.
    EXPECT_TRUE(window().parts_file_label->GetLabelText().Strip(wxString::both).empty());
    t_parts_grid* grid = window().parts_grid;
    const t_parts_columns& columns = grid->columns();
    EXPECT_EQ(grid->GetCellValue(0, columns.Length), "2500 3/16");
    EXPECT_EQ(grid->GetCellValue(0, columns.Quantity), "2");
    EXPECT_EQ(cell(grid, 0, columns.Material).utf8_str().data(), std::string("Stahl Ø40"));
    EXPECT_EQ(cell(grid, 0, columns.Label).utf8_str().data(), std::string("Türrahmen"));
    if (file.two_parts) {
      EXPECT_EQ(cell(grid, 1, columns.Label).utf8_str().data(), std::string("“B” – € 5"));
    }

    window().parts_grid->modified = false;
    ASSERT_TRUE(close_program());
    // Each case is a first start again.
    wxRemoveFile(wxString::FromUTF8(path_in(root(), "settings/interface.xml").c_str()));
  }
}

// The command line may name the file from the working folder; above the parts grid and
// on the caption's tip it is named as Load names it, by its whole path, shown whole.
TEST_F(ProgramStart, TheCurrentFileOfTheCommandLineIsNamedAsAfterLoad) {
  struct t_name_case {
    const char* argument;  // from HOME, the working folder, unless it starts with '/'
    const char* file;      // in HOME
  };
  const std::string absolute = path_in(home.path(), "parts & more.csv");
  const t_name_case cases[] = {
      {"parts.csv", "parts.csv"},
      {"./jobs/../parts.csv", "parts.csv"},
      {absolute.c_str(), "parts & more.csv"},
  };
  const wxString working_folder_before = wxGetCwd();
  ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(home.path().c_str())));
  ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(path_in(home.path(), "jobs").c_str())));
  for (const t_name_case& c : cases) {
    SCOPED_TRACE(c.argument);
    const wxString path = wxString::FromUTF8(path_in(home.path(), c.file).c_str());
    ASSERT_TRUE(write_file_bytes(path_in(home.path(), c.file), kPartsCsv));
    forget_process_state();
    ASSERT_TRUE(start({wxString::FromUTF8(c.argument)}));

    wxStaticText* label = window().parts_file_label;
    EXPECT_EQ(the_file_names.parts_file_name, path);
    EXPECT_EQ(label->GetLabelText(), path);
    EXPECT_EQ(window().parts_caption->GetToolTipText(), path);
    EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << "the name is cut short";
    const wxString named = label->GetLabel();
    ASSERT_TRUE(window().load_parts_file(path));
    EXPECT_EQ(label->GetLabel(), named) << "Load names the file otherwise";

    ASSERT_TRUE(close_program());
    // Each case is a first start again.
    wxRemoveFile(wxString::FromUTF8(path_in(root(), "settings/interface.xml").c_str()));
  }
  wxSetWorkingDirectory(working_folder_before);
}

TEST_F(ProgramStart, AnUnreadableCommandLineFileIsNotTheCurrentFile) {
  const std::string path = path_in(home.path(), "broken.xml");
  ASSERT_TRUE(write_file_bytes(path, "<data><parts><row>"));
  ASSERT_TRUE(start({wxString::FromUTF8(path.c_str())}));

  EXPECT_TRUE(the_file_names.parts_file_name.empty());
  const std::vector<std::string> shown = boxes();
  ASSERT_EQ(shown.size(), 2u);  // the language, then the failure
  EXPECT_EQ(shown[1], "Error|Error loading file.\n" + path);
  t_sample sample;
  expect_grid_shows_parts(window().parts_grid, *sample.project.parts);
  EXPECT_EQ(read_file_bytes(path), "<data><parts><row>");
}

// A first start on a stock.xml left by an earlier installation, or by the user who deleted
// the settings to reset the window's layout: the sample fills the parts grid, but the stock
// grid shows the file's rows, and the close writes them back, not the sample's.
TEST_F(ProgramStart, AFirstStartShowsTheStockOfAnEarlierInstallation) {
  const std::string stock_path = path_in(make_root(), "stock.xml");
  t_stock earlier = stock_labelled("earlier", 1234, 3);
  ASSERT_TRUE(earlier.save_file(stock_path.c_str()));

  ASSERT_TRUE(start());
  EXPECT_EQ(boxes().size(), 1u);  // the language question alone
  t_sample sample;
  expect_grid_shows_parts(window().parts_grid, *sample.project.parts);
  expect_grid_shows_stock(window().stock_grid, earlier);

  window().parts_grid->modified = false;
  t_dialog_answers::get().clear();
  ASSERT_TRUE(close_program());
  EXPECT_TRUE(boxes().empty());
  t_stock written;
  ASSERT_TRUE(written.load_file(stock_path.c_str()));
  ASSERT_EQ(written.count, 1);
  EXPECT_STREQ(written.items[0].label.c_str(), "earlier");
  EXPECT_TRUE(written.items[0].length == t_fraction(1234));
}

// What stands in the place of interface.xml and cannot be read as a file (a folder, a file
// the user may not read) is reported with its path at every start, as a damaged file is,
// and the stock is still read from stock.xml; the exit cannot write the settings there and
// says so.
TEST_F(ProgramStart, SettingsThatAreNotAReadableFileAreReportedAndKeepTheStock) {
  struct t_case {
    const char* name;
    bool folder;  // else a file without read rights
  };
  const t_case cases[] = {{"a folder", true}, {"a file that may not be read", false}};
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string settings = path_in(make_root(), "settings");
    const std::string interface_path = path_in(settings, "interface.xml");
    const std::string stock_path = path_in(make_root(), "stock.xml");
    t_stock mine = stock_labelled("mine", 4321, 7);
    ASSERT_TRUE(mine.save_file(stock_path.c_str()));
    bool rights_hold = true;
    std::unique_ptr<t_file_rights_enforced> rights;
    if (c.folder) {
      ASSERT_TRUE(wxMkdir(wxString::FromUTF8(interface_path.c_str())));
    } else {
      ASSERT_TRUE(write_file_bytes(
          interface_path, "<?xml version=\"1.0\"?>\n<data><first_start>0</first_start></data>\n"));
      ASSERT_EQ(chmod(interface_path.c_str(), 0), 0);
      rights.reset(new t_file_rights_enforced);
      rights_hold = rights->holds();
    }
    if (!rights_hold) continue;

    for (int run = 0; run < 2; run++) {
      SCOPED_TRACE(run == 0 ? "first run" : "next run");
      forget_process_state();
      t_dialog_answers::get().clear();
      t_dialog_answers::get().push_answer(wxID_OK);
      t_dialog_answers::get().push_answer(choose_language("English"));
      wxArrayString arguments;
      arguments.Add(wxT("tarnwell"));
      ASSERT_TRUE(start_program(arguments));
      pump_events();
      ASSERT_FALSE(boxes().empty());
      EXPECT_EQ(boxes()[0],
                "Info|The interface settings could not be read and were reset:\n" + interface_path);
      expect_grid_shows_stock(window().stock_grid, mine);

      window().parts_grid->modified = false;
      t_dialog_answers::get().clear();
      ASSERT_TRUE(close_program());
      // The exit names the file it could not write.
      EXPECT_EQ(boxes(), std::vector<std::string>{std::string("Error|Cannot save interface "
                                                              "settings! ") +
                                                  kContactTail + "support@halvorsk.example\n" +
                                                  interface_path});
      EXPECT_EQ(labels_in(stock_path), std::vector<std::string>{"mine"});
    }
    rights.reset();
    if (c.folder)
      wxRmdir(wxString::FromUTF8(interface_path.c_str()));
    else
      wxRemoveFile(wxString::FromUTF8(interface_path.c_str()));
  }
}

// A stock.xml that cannot be read (cut short, not XML, in a code page the program does
// not read) is neither shown in part nor written over behind the user's back: the box
// says so and where a copy is kept, the grid starts empty, and closing asks first.
TEST_F(ProgramStart, AnUnreadableStockFileIsReportedAndReplacedOnlyOnTheUsersAnswer) {
  ASSERT_TRUE(start());
  window().parts_grid->modified = false;
  ASSERT_TRUE(close_program());
  const std::string stock_path = path_in(root(), "stock.xml");
  const std::string backup = path_in(root(), "backup");

  struct t_case {
    const char* name;
    std::string damaged;
    int answer;  // to the question at closing
  };
  const t_case cases[] = {
      {"cut short, kept", "<data><stock><row><length>12", wxID_NO},
      {"not XML, kept", "6000;2;Steel;\n", wxID_NO},
      {"unknown code page, kept",
       "<?xml version=\"1.0\" encoding=\"koi8-r\"?>\n<data><stock><row><length>6000</length>"
       "<material>\xf3\xd4\xc1\xcc\xd8</material></row></stock></data>\n",
       wxID_NO},
      {"cut short, replaced", "<data><stock><row><length>12", wxID_YES},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write_file_bytes(stock_path, c.damaged));
    for (const std::string& name : files_in(backup))
      wxRemoveFile(wxString::FromUTF8(path_in(backup, name).c_str()));

    ASSERT_TRUE(restart_past_a_box());
    std::vector<std::string> copies;
    for (const std::string& name : files_in(backup))
      if (name.rfind("stock_unreadable_", 0) == 0) copies.push_back(name);
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = path_in(backup, copies[0]);
    EXPECT_EQ(read_file_bytes(copy), c.damaged);
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Error|The stock file could not be read:\n" + stock_path +
                           "\nA copy of the file is kept in the backup folder:\n" + copy});
    expect_grid_shows_stock(window().stock_grid, t_stock());

    window().parts_grid->modified = false;
    t_dialog_answers::get().clear();
    t_dialog_answers::get().push_answer(c.answer);
    ASSERT_TRUE(close_program());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].rfind("Confirmation|The stock file could not be read when the "
                               "program started:\n" +
                                   stock_path + "\n",
                               0),
              0u)
        << boxes()[0];
    if (c.answer == wxID_NO)
      EXPECT_EQ(read_file_bytes(stock_path), c.damaged);
    else
      EXPECT_NE(read_file_bytes(stock_path), c.damaged);
  }

  // Once the window has written the file, the next start reads it without a word.
  ASSERT_TRUE(restart());
  EXPECT_TRUE(boxes().empty());
  window().parts_grid->modified = false;
  ASSERT_TRUE(close_program());
}

// technical.xml that cannot be read resets the technical parameters with a box, and a
// copy of it is kept before the exit writes the defaults over it.
TEST_F(ProgramStart, AnUnreadableTechnicalFileIsReportedAndKept) {
  ASSERT_TRUE(start());
  window().parts_grid->modified = false;
  ASSERT_TRUE(close_program());
  const std::string technical_path = path_in(root(), "settings/technical.xml");
  const std::string backup = path_in(root(), "backup");
  const std::string damaged = "<data><technical_parameters><linear><cutter_thick";
  ASSERT_TRUE(write_file_bytes(technical_path, damaged));

  ASSERT_TRUE(restart_past_a_box());
  std::vector<std::string> copies;
  for (const std::string& name : files_in(backup))
    if (name.rfind("technical_unreadable_", 0) == 0) copies.push_back(name);
  ASSERT_EQ(copies.size(), 1u);
  const std::string copy = path_in(backup, copies[0]);
  EXPECT_EQ(read_file_bytes(copy), damaged);
  EXPECT_EQ(boxes(),
            std::vector<std::string>{
                "Info|The technical settings could not be read and were reset:\n" + technical_path +
                "\nA copy of the file is kept in the backup folder:\n" + copy});
  window().parts_grid->modified = false;
  ASSERT_TRUE(close_program());
  ASSERT_TRUE(restart());
  EXPECT_TRUE(boxes().empty());
  window().parts_grid->modified = false;
  ASSERT_TRUE(close_program());
}

// interface.xml damaged as a crash or a full disk leaves it, beside a stock.xml with the
// user's rows: the settings start afresh (the language is asked, the sample fills the
// parts grid), the user's stock stays in the grid and in stock.xml, and the box says so and
// where the damaged file was kept.
TEST_F(ProgramStart, AnUnreadableInterfaceFileResetsTheSettingsAndKeepsTheStock) {
  ASSERT_TRUE(start());
  window().parts_grid->modified = false;
  ASSERT_TRUE(close_program());
  const std::string interface_path = path_in(root(), "settings/interface.xml");
  const std::string stock_path = path_in(root(), "stock.xml");
  const std::string written = read_file_bytes(interface_path);
  ASSERT_GT(written.size(), 100u);

  struct t_damage {
    const char* name;
    std::string contents;
  };
  const t_damage damages[] = {
      {"cut short", written.substr(0, written.size() / 2)},
      {"emptied", ""},
      {"not XML", "language = English\n"},
      {"another document", "<?xml version=\"1.0\"?>\n<stock/>\n"},
  };
  for (const t_damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    t_stock user_stock;
    t_stock_item row;
    row.length = t_fraction(4321);
    row.quantity = 7;
    row.material = "Alu";
    user_stock.add(row, 7);
    ASSERT_TRUE(user_stock.save_file(stock_path.c_str()));
    const std::string user_stock_bytes = read_file_bytes(stock_path);
    ASSERT_TRUE(write_file_bytes(interface_path, damage.contents));
    const std::string backup = path_in(root(), "backup");
    for (const std::string& name : files_in(backup))
      wxRemoveFile(wxString::FromUTF8(path_in(backup, name).c_str()));

    forget_process_state();
    t_dialog_answers::get().clear();
    t_dialog_answers::get().push_answer(wxID_OK);  // the box comes before the language
    t_dialog_answers::get().push_answer(choose_language("English"));
    wxArrayString arguments;
    arguments.Add(wxT("tarnwell"));
    ASSERT_TRUE(start_program(arguments));
    pump_events();
    std::vector<std::string> copies;
    for (const std::string& name : files_in(backup))
      if (name.rfind("interface_unreadable_", 0) == 0) copies.push_back(name);
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = path_in(backup, copies[0]);
    EXPECT_EQ(read_file_bytes(copy), damage.contents);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0], "Info|The interface settings could not be read and were reset:\n" +
                              interface_path +
                              "\nA copy of the file is kept in the backup folder:\n" + copy);
    EXPECT_EQ(dialog_titles()[1], "Language");

    expect_grid_shows_stock(window().stock_grid, user_stock);
    t_sample sample;
    expect_grid_shows_parts(window().parts_grid, *sample.project.parts);

    window().parts_grid->modified = false;
    t_dialog_answers::get().clear();
    ASSERT_TRUE(close_program());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(read_file_bytes(stock_path), user_stock_bytes);
    // The settings written at exit read again: the next start asks nothing.
    ASSERT_TRUE(restart());
    EXPECT_TRUE(boxes().empty());
    expect_grid_shows_stock(window().stock_grid, user_stock);
    ASSERT_TRUE(close_program());
  }
}

TEST_F(ProgramStart, WithoutAnApplicationDataFolderNothingStarts) {
  wxArrayString args;
  args.Add(wxT("tarnwell"));
  EXPECT_FALSE(start_program_in(wxString(), wxString::FromUTF8(home.path().c_str()), args));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0], std::string("Error|Cannot write config file. ") + kContactTail +
                            "support@halvorsk.example");
  EXPECT_EQ(the_project, nullptr);
  EXPECT_EQ(the_main_window, nullptr);
  EXPECT_FALSE(wxDirExists(wxString::FromUTF8(path_in(home.path(), "halvorsk").c_str())));
}

TEST_F(ProgramStart, FailedSettingsWritesAtExitAreReported) {
  ASSERT_TRUE(start());
  window().parts_grid->modified = false;
  window().Close(false);
  pump_events();
  ASSERT_EQ(the_main_window, nullptr);
  t_dialog_answers::get().clear();
  {
    t_write_limit limit(16);
    end_program();
  }
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0], std::string("Error|Cannot save interface settings! ") + kContactTail +
                            "support@halvorsk.example\n" +
                            the_file_names.interface_file_name.utf8_str().data());
  EXPECT_EQ(boxes()[1], std::string("Error|Cannot save technical settings! ") + kContactTail +
                            "support@halvorsk.example\n" +
                            the_file_names.technical_file_name.utf8_str().data());
  EXPECT_EQ(the_project, nullptr);
}

// Each save is a whole run of the program that ends writing its settings to the path
// given; a save counts as failed when the exit reports it.
TEST_F(ProgramStart, TheSettingsWrittenAtExitPassTheFailedSaveMatrix) {
  const auto exit_writing = [this](wxString t_file_names::*kept, wxString t_file_names::*left_out) {
    return [this, kept, left_out](const char* p) {
      if (!start()) return false;
      window().parts_grid->modified = false;
      window().Close(false);
      pump_events();
      if (the_main_window) return false;
      the_file_names.*kept = wxString::FromUTF8(p);
      (the_file_names.*left_out).clear();
      t_dialog_answers::get().clear();
      end_program();
      return boxes().empty();
    };
  };
  const t_matrix_writer writers[] = {
      {"interface settings at exit",
       exit_writing(&t_file_names::interface_file_name, &t_file_names::technical_file_name)},
      {"technical settings at exit",
       exit_writing(&t_file_names::technical_file_name, &t_file_names::interface_file_name)},
  };
  if (!failed_save_matrix::every_case(writers)) GTEST_SKIP() << "root ignores folder rights here";
}

TEST_F(ProgramStart, TheOlderCombinedSettingsFileIsReadWhenTheNewOnesAreMissing) {
  // vorn.xml: interface settings and technical parameters under one root.
  const std::string settings = path_in(make_root(), "settings");
  {
    t_interface_file interface_file;
    interface_file.first_start = false;
    interface_file.interface_settings.language = "Dutch";
    t_technical_parameters parameters;
    parameters.linear.cutter_thickness = t_fraction(7);
    const std::string a = path_in(settings, "a.xml"), b = path_in(settings, "b.xml");
    ASSERT_TRUE(interface_file.save_file(a.c_str(), true, false, false));
    ASSERT_TRUE(parameters.save_file(b.c_str(), true, false, false));
    pugi::xml_document combined, technical;
    ASSERT_TRUE(combined.load_file(a.c_str()));
    ASSERT_TRUE(technical.load_file(b.c_str()));
    combined.child("data").append_copy(technical.child("data").child("technical_parameters"));
    ASSERT_TRUE(combined.save_file(path_in(settings, "vorn.xml").c_str()));
    wxRemoveFile(wxString::FromUTF8(a.c_str()));
    wxRemoveFile(wxString::FromUTF8(b.c_str()));
  }

  ASSERT_TRUE(start());
  EXPECT_TRUE(dialog_titles().empty());
  EXPECT_STREQ(the_interface_file.interface_settings.language.c_str(), "Dutch");
  EXPECT_TRUE(the_project->technical_parameters->linear.cutter_thickness == t_fraction(7));
  ASSERT_TRUE(close_program());
  EXPECT_TRUE(exists(path_in(settings, "interface.xml")));
  EXPECT_TRUE(exists(path_in(settings, "technical.xml")));
}
}  // namespace
