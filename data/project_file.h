// The project document: one XML file holding a whole data set under `data` (parts, stock,
// linear materials, technical parameters, interface settings with the two label settings,
// the result bars and a small header), each section written only when it is given. A
// results document is a project document that holds only the results. Further writers,
// readers and probes serve data sets with rectangular or true-shape items.
//
// Every writer builds the document under the "C" numeric locale and replaces the file
// only after a complete write; every reader parses under the "C" numeric locale and puts
// the locale in force before back on every path.
#pragma once

#include "core/text.h"
#include "data/project_info.h"

class t_list;
class t_parts;
class t_stock;
class t_technical_parameters;
class t_linear_materials;
class t_materials;
class t_interface_settings;
class t_label_print_settings;

// bars is a list of t_bar*; any argument may be null, and a null one writes no section.
// True when the file was written.
bool write_project_xml(const char* path, const t_parts* parts, const t_stock* stock,
                       const t_technical_parameters* parameters,
                       const t_linear_materials* materials, const t_list* bars,
                       const t_project_info* header, const t_interface_settings* interface_settings,
                       const t_label_print_settings* demand_labels,
                       const t_label_print_settings* inventory_labels);

// The sections of a project document: those probe_project_xml finds in a file, and those
// a reader is asked to read.
struct t_project_sections {
  bool parts = false;
  bool stock = false;
  bool parameters = false;
  bool results = false;
  bool materials_rectangular = false;
  bool materials_linear = false;
  bool materials_edge_bands = false;
  bool materials_extra_components = false;
  bool products = false;
  bool interface_settings = false;  // with the two label records
  bool results_rectangular = false;
  bool results_linear = false;
  bool results_true_shape = false;
};

// A read of a project document: the objects it fills and which sections it reads into
// them. Every reader reads parts, stock, parameters and interface_settings; read_project_xml
// also materials_linear into materials and results (the bars), the sheet readers
// materials_rectangular into sheet_materials, results_rectangular (boards) and
// results_linear (bars), and the true-shape reader results_true_shape (sheets). bars is a
// list of t_bar*, boards of t_board*, sheets of t_true_shape_sheet*.
struct t_project_read {
  t_project_sections chosen;
  t_parts* parts = nullptr;
  t_stock* stock = nullptr;
  t_technical_parameters* parameters = nullptr;
  t_linear_materials* materials = nullptr;
  t_materials* sheet_materials = nullptr;
  t_list* bars = nullptr;
  t_list* boards = nullptr;
  t_list* sheets = nullptr;
  t_interface_settings* interface_settings = nullptr;
  t_label_print_settings* demand_labels = nullptr;
  t_label_print_settings* inventory_labels = nullptr;
  t_project_info* header = nullptr;  // read by read_project_xml_2d when given
};

// Reads the chosen sections over the given objects; the result bar list (owning its
// t_bar*) is always emptied, and filled from the document when results are chosen. The
// label records are read with the interface settings. False, nothing changed, when the
// file does not parse or has no `data`. A chosen object that is null is skipped.
bool read_project_xml(const char* path, const t_project_read& read);

// The sections the document holds (none first) and, on success only, its comments. False
// when the file does not parse or has no `data`.
bool probe_project_xml(const char* path, t_project_sections& held, t_string& comments);

// boards is a list of t_board*, bars of t_bar*, sheets of t_true_shape_sheet*.
bool write_project_xml_2d(const char* path, const t_parts* parts, const t_stock* stock,
                          const t_technical_parameters* parameters, const t_materials* materials,
                          const t_list* boards, const t_list* bars, const t_project_info* header,
                          const t_interface_settings* interface_settings,
                          const t_label_print_settings* demand_labels,
                          const t_label_print_settings* inventory_labels);

bool write_project_xml_true_shape(const char* path, const t_parts* parts, bool write_parts,
                                  const t_stock* stock, bool write_stock,
                                  const t_technical_parameters* parameters, bool write_parameters,
                                  const t_materials* materials, const t_list* boards,
                                  const t_list* bars, const t_list* sheets, bool write_results,
                                  const t_project_info* header,
                                  const t_interface_settings* interface_settings,
                                  const t_label_print_settings* demand_labels,
                                  const t_label_print_settings* inventory_labels);

// As read_project_xml, for the sheet data sets: a given result list is emptied, then
// filled when its results are chosen.
bool read_project_xml_2d(const char* path, const t_project_read& read);
bool read_project_xml_true_shape(const char* path, const t_project_read& read);

// As probe_project_xml, without the comments.
bool probe_project_xml_2d(const char* path, t_project_sections& held);

// A parts document read with the row reader of every kind; a document without `parts`
// gives an empty list. False (list unchanged) when the file does not parse or lacks
// `data`.
bool read_parts_xml_any_kind(const char* path, t_parts& parts);
// A parts document written with the rectangular row writer.
bool write_parts_xml_rectangular(const char* path, t_parts& parts);
