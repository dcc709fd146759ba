// Every writer of a user's file, under every kind of failed save: a write past the file-size
// limit (with the signal's default action, which would end a writer that writes in place),
// a read-only folder, a folder where the file should be, a link to the file and a file of
// mode 0600. The old file survives each failure byte for byte; a save through a link
// updates the file linked to and keeps the link; a replaced file keeps its rights.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/polygon.h"
#include "data/edge_band_list.h"
#include "data/interface_file.h"
#include "data/interface_settings.h"
#include "data/materials.h"
#include "data/project_file.h"
#include "runs/project.h"
#include "tests/runs/project_test_values.h"
#include "tests/support/file_rights.h"
#include "tests/support/temp_home.h"

namespace {
const char k_old[] = "old file";

// One project with linear results and one with boards, shared by the writers below.
struct t_saved_things {
  t_project linear;
  t_project sheets;
  t_materials materials;
  t_edge_bands bands;
  t_polygon polygon;
  t_saved_things() {
    linear.load_sample_linear_project();
    linear.optimize(no_progress);
    sheets.load_sample_rectangular_project();
    sheets.optimize(no_progress);
    bands.append(t_string("oak"), t_fraction(5));
    polygon.set_rectangle(t_bounding_box(10, 10));
  }
};

struct t_writer {
  const char* name;
  std::function<bool(t_saved_things&, const char*)> save;
};

const t_writer kWriters[] = {
    {"parts linear document",
     [](t_saved_things& t, const char* p) { return t.linear.parts->save_linear_file(p); }},
    {"parts sheet document",
     [](t_saved_things& t, const char* p) { return t.sheets.parts->save_rectangular_file(p); }},
    {"parts free-shape document",
     [](t_saved_things& t, const char* p) { return t.sheets.parts->save_true_shape_file(p); }},
    {"parts linear CSV",
     [](t_saved_things& t, const char* p) { return t.linear.parts->export_linear_csv(p, ';'); }},
    {"parts CSV",
     [](t_saved_things& t, const char* p) { return t.sheets.parts->export_csv(p, ';'); }},
    {"parts size CSV",
     [](t_saved_things& t, const char* p) { return t.sheets.parts->export_size_csv(p, ';'); }},
    {"parts free-shape CSV",
     [](t_saved_things& t, const char* p) {
       return t.sheets.parts->export_true_shape_csv(p, ';');
     }},
    {"stock document",
     [](t_saved_things& t, const char* p) { return t.sheets.stock->save_file(p); }},
    {"stock free-shape document",
     [](t_saved_things& t, const char* p) { return t.sheets.stock->save_true_shape_file(p); }},
    {"stock linear document",
     [](t_saved_things& t, const char* p) { return t.linear.stock->save_linear_file(p); }},
    {"stock CSV",
     [](t_saved_things& t, const char* p) { return t.sheets.stock->export_csv(p, ';'); }},
    {"stock size CSV",
     [](t_saved_things& t, const char* p) { return t.sheets.stock->export_size_csv(p, ';'); }},
    {"stock price CSV",
     [](t_saved_things& t, const char* p) { return t.linear.stock->export_price_csv(p, ';'); }},
    {"stock price CSV by quantity",
     [](t_saved_things& t, const char* p) {
       return t.linear.stock->export_price_csv_by_quantity(p, ';');
     }},
    {"technical parameters",
     [](t_saved_things& t, const char* p) {
       return t.linear.technical_parameters->save_file(p, true, true, true);
     }},
    {"sheet materials", [](t_saved_things& t, const char* p) { return t.materials.save_file(p); }},
    {"materials CSV",
     [](t_saved_things& t, const char* p) { return t.materials.export_csv(p, ';'); }},
    {"edge bands", [](t_saved_things& t, const char* p) { return t.bands.save_file(p); }},
    {"edge bands CSV", [](t_saved_things& t, const char* p) { return t.bands.export_csv(p, ';'); }},
    {"interface settings",
     [](t_saved_things&, const char* p) {
       t_interface_settings settings;
       return settings.save_file(p);
     }},
    {"interface file",
     [](t_saved_things&, const char* p) {
       t_interface_file file;
       return file.save_file(p, true, true, true);
     }},
    {"linear project",
     [](t_saved_things& t, const char* p) {
       return write_project_xml(p, t.linear.parts, t.linear.stock, t.linear.technical_parameters,
                                nullptr, t.linear.bars, nullptr, nullptr, nullptr, nullptr);
     }},
    {"sheet project",
     [](t_saved_things& t, const char* p) {
       return write_project_xml_2d(p, t.sheets.parts, t.sheets.stock, t.sheets.technical_parameters,
                                   nullptr, t.sheets.boards, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
     }},
    {"contour", [](t_saved_things& t, const char* p) { return t.polygon.save_xml_file(p); }},
    {"sheet results CSV",
     [](t_saved_things& t, const char* p) { return t.sheets.export_results_csv(p, 1, 1, 1); }},
};

t_saved_things& things() {
  static t_saved_things* shared = new t_saved_things();
  return *shared;
}

bool saved_under_size_limit(const t_writer& writer, const char* path) {
  struct sigaction old_action {};
  sigaction(SIGXFSZ, nullptr, &old_action);
  signal(SIGXFSZ, SIG_DFL);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit limit = old_limit;
  limit.rlim_cur = 4;  // less than any of the writers writes
  setrlimit(RLIMIT_FSIZE, &limit);
  const bool saved = writer.save(things(), path);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);
  return saved;
}

mode_t mode_of(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

TEST(FailedSave, FileSizeLimitKeepsTheOldFile) {
  for (const t_writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    t_temp_dir dir;
    const std::string target = dir.file("saved");
    ASSERT_TRUE(write_file_bytes(target, k_old));
    EXPECT_FALSE(saved_under_size_limit(w, target.c_str()));
    EXPECT_EQ(read_file_bytes(target), k_old);
  }
}

TEST(FailedSave, ReadOnlyFolderKeepsTheOldFile) {
  for (const t_writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    t_temp_dir dir;
    const std::string target = dir.file("saved");
    ASSERT_TRUE(write_file_bytes(target, k_old));
    chmod(dir.path().c_str(), 0555);
    bool saved = false;
    {
      const t_file_rights_enforced rights;
      if (!rights.holds()) {
        chmod(dir.path().c_str(), 0755);
        GTEST_SKIP() << "root ignores folder rights here";
      }
      saved = w.save(things(), target.c_str());
    }
    chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_EQ(read_file_bytes(target), k_old);
  }
}

TEST(FailedSave, AFolderInThePlaceOfTheFileIsLeftAlone) {
  for (const t_writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    t_temp_dir dir;
    const std::string target = dir.file("saved");
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    ASSERT_TRUE(write_file_bytes(target + "/inside", k_old));
    EXPECT_FALSE(w.save(things(), target.c_str()));
    EXPECT_EQ(read_file_bytes(target + "/inside"), k_old);
  }
}

TEST(FailedSave, ALinkStaysALinkAndItsFileIsWritten) {
  for (const t_writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    t_temp_dir dir;
    const std::string file = dir.file("real");
    const std::string link = dir.file("saved");
    ASSERT_TRUE(write_file_bytes(file, k_old));
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(symlink("real", link.c_str()), 0);
    EXPECT_TRUE(w.save(things(), link.c_str()));
    struct stat s {};
    ASSERT_EQ(lstat(link.c_str(), &s), 0);
    EXPECT_TRUE(S_ISLNK(s.st_mode));
    EXPECT_NE(read_file_bytes(file), k_old);
    EXPECT_FALSE(read_file_bytes(file).empty());
    EXPECT_EQ(mode_of(file), 0640u);
  }
}

TEST(FailedSave, AReplacedFileKeepsMode0600) {
  for (const t_writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    t_temp_dir dir;
    const std::string target = dir.file("saved");
    ASSERT_TRUE(write_file_bytes(target, k_old));
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    EXPECT_TRUE(w.save(things(), target.c_str()));
    EXPECT_NE(read_file_bytes(target), k_old);
    EXPECT_EQ(mode_of(target), 0600u);
  }
}
}  // namespace
