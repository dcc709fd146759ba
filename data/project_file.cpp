/*
 * Writes and reads the project document, a `data` element whose child sections each map to one
 * object, in linear, rectangular and true-shape forms. Every writer passes a fill lambda to
 * write_data_document, which builds the tree under the "C" numeric locale, adds the header last
 * and saves atomically. Every reader passes a read lambda to read_data_document, which parses,
 * finds `data` and runs the lambda under the same locale. The readers share read_common_sections,
 * and the two sheet readers also share read_sheet_sections. Result lists are t_list objects
 * holding raw item pointers, which are deleted before each refill.
 */
#include "data/project_file.h"

#include <pugixml.hpp>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/list.h"
#include "core/xml_values.h"
#include "data/interface_settings.h"
#include "data/label_print_settings.h"
#include "data/materials.h"
#include "data/parts.h"
#include "data/results.h"
#include "data/stock.h"
#include "data/technical_parameters.h"

namespace {
// A null list counts as empty, so writers can pass absent result lists and simply skip their
// sections.
bool is_empty_list(const t_list* list) { return !list || list->count == 0; }

template <typename t_item>
void delete_items(t_list& list) {
  // Each node's item is deleted as t_item, so the list must hold only t_item pointers. clear runs
  // after the loop because the loop still walks the nodes.
  for (t_list_node* node = list.head; node; node = node->next)
    delete static_cast<t_item*>(t_list::item(node));
  list.clear();
}

template <typename t_item>
void save_list(pugi::xml_node parent, const char* element_name, const t_list& list) {
  // Writes one element_name child per item, in list order; each item writes itself into its fresh
  // element.
  for (t_list_node* node = list.head; node; node = node->next)
    static_cast<const t_item*>(t_list::item(node))->save_xml(parent.append_child(element_name));
}

template <typename t_item>
void load_list(pugi::xml_node parent, const char* element_name, t_list& list) {
  // Every element_name child of parent becomes a new t_item appended to list, in document order. A
  // null parent has no children, so nothing is added. Items are appended, not replaced, so callers
  // empty the list first.
  for (pugi::xml_node child = parent.child(element_name); child;
       child = child.next_sibling(element_name)) {
    t_item* item = new t_item;
    item->load_xml(child);
    list.append(item);
  }
}

void save_boards_short(pugi::xml_node parent, const t_list& boards) {
  // Boards are saved in their short form, each under a `sheet` element; only the true-shape writer
  // uses this.
  for (t_list_node* node = boards.head; node; node = node->next)
    static_cast<const t_board*>(t_list::item(node))->save_xml_short(parent.append_child("sheet"));
}

// Interface settings and the adhesive-label records as the 2D and true-shape writers
// put them: the element only with the settings, the labels only when one is given.
void save_interface_settings_2d(pugi::xml_node data, const t_interface_settings* settings,
                                const t_label_print_settings* demand_labels,
                                const t_label_print_settings* inventory_labels) {
  if (!settings) return;
  pugi::xml_node element = data.append_child("interface_settings");
  settings->save_xml(element);
  // With no label settings the adhesive_labels element is left out entirely.
  if (!demand_labels && !inventory_labels) return;
  pugi::xml_node labels = element.append_child("adhesive_labels");
  if (demand_labels) demand_labels->save_xml(labels.append_child("demand_labels"));
  if (inventory_labels) inventory_labels->save_xml(labels.append_child("inventory_labels"));
}

// The sections every reader shares: parts, stock, technical parameters and interface
// settings with their label records.
void read_common_sections(pugi::xml_node data, const t_project_read& read) {
  const t_project_sections& chosen = read.chosen;
  // A chosen list whose section is missing from the document is emptied rather than kept. A chosen
  // object that is null is skipped.
  if (chosen.parts && read.parts) {
    if (pugi::xml_node rows = data.child("parts"))
      read.parts->load_rows(rows);
    else
      read.parts->clear();
  }
  if (chosen.stock && read.stock) {
    if (pugi::xml_node rows = data.child("stock"))
      read.stock->load_rows(rows);
    else
      read.stock->clear();
  }
  // Unlike the lists, parameters and interface settings keep their current values when their
  // element is absent.
  if (chosen.parameters && read.parameters) {
    if (pugi::xml_node element = data.child("technical_parameters"))
      read.parameters->load_xml(element);
  }
  if (chosen.interface_settings && read.interface_settings) {
    if (pugi::xml_node element = data.child("interface_settings")) {
      read.interface_settings->load_xml(element);
      // Without an adhesive_labels element, both label records keep their current values.
      if (pugi::xml_node labels = element.child("adhesive_labels")) {
        // A missing label element reads as one without keys.
        if (read.demand_labels) read.demand_labels->load_xml(labels.child("demand_labels"));
        if (read.inventory_labels)
          read.inventory_labels->load_xml(labels.child("inventory_labels"));
      }
    }
  }
}

// A given list is emptied, then filled from the elements under parent when chosen.
template <typename t_item>
void read_results(t_list* list, bool chosen, pugi::xml_node parent, const char* element_name) {
  if (!list) return;
  delete_items<t_item>(*list);
  // A chosen but absent element leaves the list empty, because load_list finds no children under a
  // null node.
  if (chosen) load_list<t_item>(parent, element_name, *list);
}

// Builds `data` by fill under the "C" numeric locale, the header (when given) last, and
// replaces the file with it only after a complete write.
template <typename t_fill>
bool write_data_document(const char* path, const t_project_info* header, t_fill fill) {
  if (!path) return false;
  pugi::xml_document document;
  {
    // Only the building of the tree runs under "C"; the guard ends before the file is saved.
    t_c_numeric_locale c_locale;
    pugi::xml_node data = document.append_child("data");
    fill(data);
    // The header is written after every section the fill added.
    if (header) header->save_xml(data);
  }
  return save_xml_document_atomically(document, path);
}

// Parses the document and hands its `data` to read under the "C" numeric locale; false,
// nothing read, when the file does not parse or has no `data`.
template <typename t_read>
bool read_data_document(const char* path, t_read read) {
  pugi::xml_document document;
  // Parsing runs before the guard, so only the reading of values happens under "C". The guard
  // restores the previous locale when the function returns.
  if (!load_xml_file(document, path)) return false;
  pugi::xml_node data = document.child("data");
  if (!data) return false;
  t_c_numeric_locale c_locale;
  read(data);
  return true;
}
}  // namespace

bool write_project_xml(const char* path, const t_parts* parts, const t_stock* stock,
                       const t_technical_parameters* parameters,
                       const t_linear_materials* materials, const t_list* bars,
                       const t_project_info* header, const t_interface_settings* interface_settings,
                       const t_label_print_settings* demand_labels,
                       const t_label_print_settings* inventory_labels) {
  return write_data_document(path, header, [&](pugi::xml_node data) {
    // Each section appears only for a non-null argument. The parameters flags here are true,
    // false, false; the 2D writer passes (bars present, true, false) and the true-shape writer
    // false, true, true.
    if (parts) parts->save_linear_rows(data.append_child("parts"));
    if (stock) stock->save_linear_rows(data.append_child("stock"));
    if (materials) materials->save_xml(data.append_child("materials").append_child("linear"));
    if (parameters)
      parameters->save_xml(data.append_child("technical_parameters"), true, false, false);
    // The element is written when any of the three is given, so labels can be saved without
    // settings. adhesive_labels is always added inside it, even when both label records are null.
    if (interface_settings || demand_labels || inventory_labels) {
      pugi::xml_node element = data.append_child("interface_settings");
      if (interface_settings) interface_settings->save_xml(element);
      pugi::xml_node labels = element.append_child("adhesive_labels");
      if (demand_labels) demand_labels->save_xml(labels.append_child("demand_labels"));
      if (inventory_labels) inventory_labels->save_xml(labels.append_child("inventory_labels"));
    }
    // Bars are written whenever the list is given, so an empty list still yields an empty
    // results/linear element.
    if (bars) save_list<t_bar>(data.append_child("results").append_child("linear"), "bar", *bars);
  });
}

bool read_project_xml(const char* path, const t_project_read& read) {
  return read_data_document(path, [&](pugi::xml_node data) {
    read_common_sections(data, read);
    // Materials keep their current values when materials/linear is absent.
    if (read.chosen.materials_linear && read.materials) {
      if (pugi::xml_node linear = data.child("materials").child("linear"))
        read.materials->load_xml(linear);
    }
    // Results from an earlier run never survive a load, whatever was chosen.
    read_results<t_bar>(read.bars, read.chosen.results, data.child("results").child("linear"),
                        "bar");
  });
}

bool probe_project_xml(const char* path, t_project_sections& held, t_string& comments) {
  // held is reset before parsing, so a failed probe reports no sections.
  held = t_project_sections();
  return read_data_document(path, [&](pugi::xml_node data) {
    // Each flag is the element's presence, through the node's conversion to bool. A missing parent
    // such as materials gives a null node, whose children are all missing as well.
    held.parts = data.child("parts");
    held.stock = data.child("stock");
    held.parameters = data.child("technical_parameters");
    held.interface_settings = data.child("interface_settings");
    held.products = data.child("products");
    pugi::xml_node materials = data.child("materials");
    held.materials_rectangular = materials.child("rectangular");
    held.materials_linear = materials.child("linear");
    held.materials_edge_bands = materials.child("edge_bands");
    held.materials_extra_components = materials.child("extra_components");
    pugi::xml_node results = data.child("results");
    // results is true whenever the element exists, even when it has no children.
    held.results = results;
    held.results_rectangular = results.child("rectangular");
    held.results_linear = results.child("linear");
    held.results_true_shape = results.child("true_shape");
    pugi::xml_node comments_element = data.child("comments");
    // An absent comments element gives an empty string.
    comments = comments_element ? comments_element.text().get() : "";
  });
}

bool write_project_xml_2d(const char* path, const t_parts* parts, const t_stock* stock,
                          const t_technical_parameters* parameters, const t_materials* materials,
                          const t_list* boards, const t_list* bars, const t_project_info* header,
                          const t_interface_settings* interface_settings,
                          const t_label_print_settings* demand_labels,
                          const t_label_print_settings* inventory_labels) {
  return write_data_document(path, header, [&](pugi::xml_node data) {
    // The 2D writer saves rectangular rows and passes whether any bars exist as the first
    // parameters flag.
    if (parts) parts->save_rectangular_rows(data.append_child("parts"));
    if (stock) stock->save_rectangular_rows(data.append_child("stock"));
    if (materials) materials->save_xml(data.append_child("materials").append_child("rectangular"));
    if (parameters)
      parameters->save_xml(data.append_child("technical_parameters"), !is_empty_list(bars), true,
                           false);
    save_interface_settings_2d(data, interface_settings, demand_labels, inventory_labels);
    // results appears only when boards or bars have items, and each subsection only for its
    // non-empty list.
    if (!is_empty_list(boards) || !is_empty_list(bars)) {
      pugi::xml_node results = data.append_child("results");
      if (!is_empty_list(boards))
        save_list<t_board>(results.append_child("rectangular"), "sheet", *boards);
      if (!is_empty_list(bars)) save_list<t_bar>(results.append_child("linear"), "bar", *bars);
    }
  });
}

bool write_project_xml_true_shape(const char* path, const t_parts* parts, bool write_parts,
                                  const t_stock* stock, bool write_stock,
                                  const t_technical_parameters* parameters, bool write_parameters,
                                  const t_materials* materials, const t_list* boards,
                                  const t_list* bars, const t_list* sheets, bool write_results,
                                  const t_project_info* header,
                                  const t_interface_settings* interface_settings,
                                  const t_label_print_settings* demand_labels,
                                  const t_label_print_settings* inventory_labels) {
  return write_data_document(path, header, [&](pugi::xml_node data) {
    // These sections depend on both their write_ flag and a non-null pointer. Materials and
    // interface settings ignore the flags.
    if (write_parts && parts) parts->save_true_shape_rows(data.append_child("parts"));
    if (write_stock && stock) stock->save_true_shape_rows(data.append_child("stock"));
    if (materials) materials->save_xml(data.append_child("materials").append_child("rectangular"));
    if (write_parameters && parameters)
      parameters->save_xml(data.append_child("technical_parameters"), false, true, true);
    save_interface_settings_2d(data, interface_settings, demand_labels, inventory_labels);
    // With write_results set, the results element is always written, even when all three lists are
    // empty.
    if (write_results) {
      pugi::xml_node results = data.append_child("results");
      if (!is_empty_list(boards)) save_boards_short(results.append_child("rectangular"), *boards);
      if (!is_empty_list(bars)) save_list<t_bar>(results.append_child("linear"), "bar", *bars);
      if (!is_empty_list(sheets))
        save_list<t_true_shape_sheet>(results.append_child("true_shape"), "sheet_true_shape",
                                      *sheets);
    }
  });
}

namespace {
// What the two sheet readers share: the common sections, the rectangular materials and the
// board and bar results.
void read_sheet_sections(pugi::xml_node data, const t_project_read& read) {
  read_common_sections(data, read);
  // sheet_materials is cleared only when a materials element exists. A missing rectangular child
  // then leaves it empty, while a document with no materials element keeps its current contents.
  if (read.chosen.materials_rectangular && read.sheet_materials) {
    if (pugi::xml_node element = data.child("materials")) {
      read.sheet_materials->clear();
      if (pugi::xml_node rectangular = element.child("rectangular"))
        read.sheet_materials->load_xml(rectangular);
    }
  }
  // results may be a null node; read_results then empties each given list and leaves it empty.
  pugi::xml_node results = data.child("results");
  read_results<t_board>(read.boards, read.chosen.results_rectangular, results.child("rectangular"),
                        "sheet");
  read_results<t_bar>(read.bars, read.chosen.results_linear, results.child("linear"), "bar");
}
}  // namespace

bool read_project_xml_2d(const char* path, const t_project_read& read) {
  return read_data_document(path, [&](pugi::xml_node data) {
    read_sheet_sections(data, read);
    // Only the 2D reader reads the header, after all sections, and it reads it from `data` itself.
    if (read.header) read.header->load_xml(data);
  });
}

bool read_project_xml_true_shape(const char* path, const t_project_read& read) {
  return read_data_document(path, [&](pugi::xml_node data) {
    read_sheet_sections(data, read);
    // True-shape results follow the same rule as the others: the list is emptied, then refilled
    // only when chosen.
    read_results<t_true_shape_sheet>(read.sheets, read.chosen.results_true_shape,
                                     data.child("results").child("true_shape"), "sheet_true_shape");
  });
}

bool probe_project_xml_2d(const char* path, t_project_sections& held) {
  // The comments are read into this local and dropped.
  t_string comments;
  return probe_project_xml(path, held, comments);
}

bool read_parts_xml_any_kind(const char* path, t_parts& parts) {
  return read_data_document(path, [&](pugi::xml_node data) {
    // No section choice applies here: the parts section is always read.
    if (pugi::xml_node rows = data.child("parts"))
      parts.load_rows(rows);
    else
      parts.clear();
    // The list is marked unchanged once `data` is found, whether its rows came from the file or it
    // was emptied.
    parts.clean = 1;
  });
}

bool write_parts_xml_rectangular(const char* path, t_parts& parts) {
  // The same as t_parts::save_rectangular_file, which writes through the record-document writer.
  return parts.save_rectangular_file(path);
}
