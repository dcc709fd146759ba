// Every headless writer of a user's file (documents, lists, catalogue items, the engines'
// dumps and example source) under the failed-save matrix of tests/support.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/polygon.h"
#include "data/catalogue_items.h"
#include "data/edge_band_list.h"
#include "data/interface_file.h"
#include "data/interface_settings.h"
#include "data/materials.h"
#include "data/project_file.h"
#include "engines/linear/linear_component.h"
#include "engines/linear/solution.h"
#include "engines/rectangular/layout_solution.h"
#include "engines/rectangular/rectangular_component.h"
#include "engines/true_shape/true_shape_component.h"
#include "runs/project.h"
#include "tests/runs/project_test_values.h"
#include "tests/support/failed_save_matrix.h"
#include "tests/support/write_limit.h"

namespace {
// One project with linear results and one with boards, shared by the writers below.
struct t_saved_things {
  // Each sample project is optimized in the constructor, so it carries results for the writers
  // that save them.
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

// A writer gets the shared things and a target path, and returns whether the save succeeded.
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

// Built on first use and never destroyed. Both sample optimizations run once however many writers
// and matrix cases use them.
t_saved_things& things() {
  static t_saved_things* shared = new t_saved_things();
  return *shared;
}

// A catalogue item writes its own file name after the prefix it is given.
std::string prefix_of(const char* path, const char* file_name) {
  // path must end with file_name. For example, "dir/x.xml" with file name "x.xml" gives "dir/".
  return std::string(path, std::strlen(path) - std::strlen(file_name));
}

// Puts the writers of kWriters, which share things(), together with writers that build an empty
// object of their own for each call.
std::vector<t_matrix_writer> all_writers() {
  std::vector<t_matrix_writer> writers;
  for (const t_writer& w : kWriters)
    writers.push_back({w.name, [&w](const char* p) { return w.save(things(), p); }});
  const std::vector<t_matrix_writer> more = {
      {"linear materials",
       [](const char* p) {
         t_linear_materials materials;
         return materials.save_file(p);
       }},
      {"catalogue edge band",
       [](const char* p) {
         t_edge_band band;
         return band.save_file(prefix_of(p, k_edge_band_file_name).c_str());
       },
       k_edge_band_file_name},
      {"catalogue extra component",
       [](const char* p) {
         t_extra_component component;
         return component.save_file(prefix_of(p, k_extra_component_file_name).c_str());
       },
       k_extra_component_file_name},
      {"catalogue sheet bar",
       [](const char* p) {
         t_sheet_bar bar;
         return bar.save_file(prefix_of(p, k_sheet_bar_file_name).c_str());
       },
       k_sheet_bar_file_name},
      {"linear example source",
       [](const char* p) {
         TStrandex component;
         // SaveExampleCode returns a number; only 1 counts as success.
         return component.SaveExampleCode(p, 1, 1, 1) == 1;
       }},
      {"linear solution dump",
       [](const char* p) {
         t_solution_1d solution;
         return save_solution_debug(solution, p);
       }},
      {"free-shape input document",
       [](const char* p) {
         t_true_shape_component component;
         return component.save_xml(p);
       }},
      {"sheet input document",
       [](const char* p) {
         t_2d_component component;
         return component.save_input_xml(p);
       }},
      {"sheet layout dump",
       [](const char* p) {
         t_layout_solution solution;
         return solution.dump(p);
       }},
      {"free-shape debug dump",
       [](const char* p) {
         t_true_shape_component component;
         t_true_shape_component::t_debug_dump_flags flags;
         flags.parameters = flags.parts = flags.sheets = flags.solution = true;
         return component.save_debug_dump(p, flags);
       }},
  };
  writers.insert(writers.end(), more.begin(), more.end());
  return writers;
}

// Built at start-up from kWriters, which is defined earlier in this file. The sample projects are
// created only when a writer first runs.
const std::vector<t_matrix_writer> kAllWriters = all_writers();

TARNWELL_FAILED_SAVE_MATRIX(FailedSave, kAllWriters)
}  // namespace

namespace {
// A catalogue list saved item by item into folders of their own: an item file that cannot
// be written makes the whole save fail.
TEST(FailedSave, ACatalogueFolderThatCannotBeWrittenIsReported) {
  // Each saver writes a whole list into the given folder: a materials list with one name, or the
  // shared edge bands.
  const std::function<bool(const char*)> savers[] = {
      [](const char* folder) {
        t_materials materials;
        materials.add_name("birch");
        return materials.save_folder(folder);
      },
      [](const char* folder) { return things().bands.save_folder(folder); },
  };
  for (const auto& save : savers) {
    t_temp_dir dir;
    // The folder is given with a trailing slash.
    const std::string folder = dir.path() + "/";
    bool saved = true;
    {
      const t_write_limit limit(4);
      saved = save(folder.c_str());
    }
    EXPECT_FALSE(saved);
  }
}
}  // namespace
