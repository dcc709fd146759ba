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
bool is_empty_list(const t_list* list) { return !list || list->count == 0; }

template <typename t_item>
void delete_items(t_list& list) {
  for (t_list_node* node = list.head; node; node = node->next)
    delete static_cast<t_item*>(t_list::item(node));
  list.clear();
}

template <typename t_item>
void save_list(pugi::xml_node parent, const char* element_name, const t_list& list) {
  for (t_list_node* node = list.head; node; node = node->next)
    static_cast<const t_item*>(t_list::item(node))->save_xml(parent.append_child(element_name));
}

template <typename t_item>
void load_list(pugi::xml_node parent, const char* element_name, t_list& list) {
  for (pugi::xml_node child = parent.child(element_name); child;
       child = child.next_sibling(element_name)) {
    t_item* item = new t_item;
    item->load_xml(child);
    list.append(item);
  }
}

void save_boards_short(pugi::xml_node parent, const t_list& boards) {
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
  if (!demand_labels && !inventory_labels) return;
  pugi::xml_node labels = element.append_child("adhesive_labels");
  if (demand_labels) demand_labels->save_xml(labels.append_child("demand_labels"));
  if (inventory_labels) inventory_labels->save_xml(labels.append_child("inventory_labels"));
}

// The sections every reader shares: parts, stock, technical parameters and interface
// settings with their label records.
void read_common_sections(pugi::xml_node data, t_parts* parts, bool read_parts, t_stock* stock,
                          bool read_stock, t_technical_parameters* parameters, bool read_parameters,
                          t_interface_settings* interface_settings, bool read_interface_settings,
                          t_label_print_settings* demand_labels,
                          t_label_print_settings* inventory_labels) {
  if (read_parts && parts) {
    if (pugi::xml_node rows = data.child("parts"))
      parts->load_rows(rows);
    else
      parts->clear();
  }
  if (read_stock && stock) {
    if (pugi::xml_node rows = data.child("stock"))
      stock->load_rows(rows);
    else
      stock->clear();
  }
  if (read_parameters && parameters) {
    if (pugi::xml_node element = data.child("technical_parameters")) parameters->load_xml(element);
  }
  if (read_interface_settings && interface_settings) {
    if (pugi::xml_node element = data.child("interface_settings")) {
      interface_settings->load_xml(element);
      if (pugi::xml_node labels = element.child("adhesive_labels")) {
        // A missing label element reads as one without keys.
        if (demand_labels) demand_labels->load_xml(labels.child("demand_labels"));
        if (inventory_labels) inventory_labels->load_xml(labels.child("inventory_labels"));
      }
    }
  }
}

bool load_document(const char* path, pugi::xml_document& document) {
  if (!load_xml_file(document, path)) return false;
  return static_cast<bool>(document.child("data"));
}
}  // namespace

bool write_project_xml(const char* path, const t_parts* parts, const t_stock* stock,
                       const t_technical_parameters* parameters,
                       const t_linear_materials* materials, const t_list* bars,
                       const t_project_info* header, const t_interface_settings* interface_settings,
                       const t_label_print_settings* demand_labels,
                       const t_label_print_settings* inventory_labels) {
  if (!path) return false;
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    pugi::xml_node data = document.append_child("data");
    if (parts) parts->save_linear_rows(data.append_child("parts"));
    if (stock) stock->save_linear_rows(data.append_child("stock"));
    if (materials) materials->save_xml(data.append_child("materials").append_child("linear"));
    if (parameters)
      parameters->save_xml(data.append_child("technical_parameters"), true, false, false);
    if (interface_settings || demand_labels || inventory_labels) {
      pugi::xml_node element = data.append_child("interface_settings");
      if (interface_settings) interface_settings->save_xml(element);
      pugi::xml_node labels = element.append_child("adhesive_labels");
      if (demand_labels) demand_labels->save_xml(labels.append_child("demand_labels"));
      if (inventory_labels) inventory_labels->save_xml(labels.append_child("inventory_labels"));
    }
    if (bars) save_list<t_bar>(data.append_child("results").append_child("linear"), "bar", *bars);
    if (header) header->save_xml(data);
  }
  return save_xml_document_atomically(document, path);
}

bool read_project_xml(const char* path, const t_project_read& read) {
  pugi::xml_document document;
  if (!load_document(path, document)) return false;
  pugi::xml_node data = document.child("data");
  t_c_numeric_locale c_locale;
  const t_project_sections& chosen = read.chosen;
  read_common_sections(data, read.parts, chosen.parts, read.stock, chosen.stock, read.parameters,
                       chosen.parameters, read.interface_settings, chosen.interface_settings,
                       read.demand_labels, read.inventory_labels);
  if (chosen.materials_linear && read.materials) {
    if (pugi::xml_node linear = data.child("materials").child("linear"))
      read.materials->load_xml(linear);
  }
  // Results from an earlier run never survive a load, whatever was chosen.
  if (read.bars) {
    delete_items<t_bar>(*read.bars);
    if (chosen.results) load_list<t_bar>(data.child("results").child("linear"), "bar", *read.bars);
  }
  return true;
}

bool probe_project_xml(const char* path, t_project_sections& held, t_string& comments) {
  held = t_project_sections();
  pugi::xml_document document;
  if (!load_document(path, document)) return false;
  pugi::xml_node data = document.child("data");
  held.parts = data.child("parts");
  held.stock = data.child("stock");
  held.parameters = data.child("technical_parameters");
  held.results = data.child("results");
  pugi::xml_node materials = data.child("materials");
  held.materials_rectangular = materials.child("rectangular");
  held.materials_linear = materials.child("linear");
  held.materials_edge_bands = materials.child("edge_bands");
  held.materials_extra_components = materials.child("extra_components");
  held.products = data.child("products");
  held.interface_settings = data.child("interface_settings");
  pugi::xml_node comments_element = data.child("comments");
  comments = comments_element ? comments_element.text().get() : "";
  return true;
}

bool write_project_xml_2d(const char* path, const t_parts* parts, const t_stock* stock,
                          const t_technical_parameters* parameters, const t_materials* materials,
                          const t_list* boards, const t_list* bars, const t_project_info* header,
                          const t_interface_settings* interface_settings,
                          const t_label_print_settings* demand_labels,
                          const t_label_print_settings* inventory_labels) {
  if (!path) return false;
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    pugi::xml_node data = document.append_child("data");
    if (parts) parts->save_rectangular_rows(data.append_child("parts"));
    if (stock) stock->save_rectangular_rows(data.append_child("stock"));
    if (materials) materials->save_xml(data.append_child("materials").append_child("rectangular"));
    if (parameters)
      parameters->save_xml(data.append_child("technical_parameters"), !is_empty_list(bars), true,
                           false);
    save_interface_settings_2d(data, interface_settings, demand_labels, inventory_labels);
    if (!is_empty_list(boards) || !is_empty_list(bars)) {
      pugi::xml_node results = data.append_child("results");
      if (!is_empty_list(boards))
        save_list<t_board>(results.append_child("rectangular"), "sheet", *boards);
      if (!is_empty_list(bars)) save_list<t_bar>(results.append_child("linear"), "bar", *bars);
    }
    if (header) header->save_xml(data);
  }
  return save_xml_document_atomically(document, path);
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
  if (!path) return false;
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    pugi::xml_node data = document.append_child("data");
    if (write_parts && parts) parts->save_true_shape_rows(data.append_child("parts"));
    if (write_stock && stock) stock->save_true_shape_rows(data.append_child("stock"));
    if (materials) materials->save_xml(data.append_child("materials").append_child("rectangular"));
    if (write_parameters && parameters)
      parameters->save_xml(data.append_child("technical_parameters"), false, true, true);
    save_interface_settings_2d(data, interface_settings, demand_labels, inventory_labels);
    if (write_results) {
      pugi::xml_node results = data.append_child("results");
      if (!is_empty_list(boards)) save_boards_short(results.append_child("rectangular"), *boards);
      if (!is_empty_list(bars)) save_list<t_bar>(results.append_child("linear"), "bar", *bars);
      if (!is_empty_list(sheets))
        save_list<t_true_shape_sheet>(results.append_child("true_shape"), "sheet_true_shape",
                                      *sheets);
    }
    if (header) header->save_xml(data);
  }
  return save_xml_document_atomically(document, path);
}

namespace {
void read_rectangular_materials(pugi::xml_node data, t_materials* materials, bool read_materials) {
  if (!read_materials || !materials) return;
  pugi::xml_node element = data.child("materials");
  if (!element) return;
  materials->clear();
  if (pugi::xml_node rectangular = element.child("rectangular")) materials->load_xml(rectangular);
}

// A given list is emptied, then filled from the file when asked to be read.
void read_board_and_bar_results(pugi::xml_node results, t_list* boards, bool read_boards,
                                t_list* bars, bool read_bars) {
  if (boards) {
    delete_items<t_board>(*boards);
    if (read_boards) load_list<t_board>(results.child("rectangular"), "sheet", *boards);
  }
  if (bars) {
    delete_items<t_bar>(*bars);
    if (read_bars) load_list<t_bar>(results.child("linear"), "bar", *bars);
  }
}
}  // namespace

bool read_project_xml_2d(const char* path, t_parts* parts, bool read_parts, t_stock* stock,
                         bool read_stock, t_technical_parameters* parameters, bool read_parameters,
                         t_materials* materials, bool read_materials, t_list* boards,
                         bool read_boards, t_list* bars, bool read_bars,
                         t_interface_settings* interface_settings, bool read_interface_settings,
                         t_label_print_settings* demand_labels,
                         t_label_print_settings* inventory_labels, t_project_info* header) {
  pugi::xml_document document;
  if (!load_document(path, document)) return false;
  pugi::xml_node data = document.child("data");
  t_c_numeric_locale c_locale;
  read_common_sections(data, parts, read_parts, stock, read_stock, parameters, read_parameters,
                       interface_settings, read_interface_settings, demand_labels,
                       inventory_labels);
  read_rectangular_materials(data, materials, read_materials);
  read_board_and_bar_results(data.child("results"), boards, read_boards, bars, read_bars);
  if (header) header->load_xml(data);
  return true;
}

bool read_project_xml_true_shape(const char* path, t_parts* parts, bool read_parts, t_stock* stock,
                                 bool read_stock, t_technical_parameters* parameters,
                                 bool read_parameters, t_materials* materials, bool read_materials,
                                 t_list* boards, bool read_boards, t_list* bars, bool read_bars,
                                 t_list* sheets, bool read_sheets,
                                 t_interface_settings* interface_settings,
                                 bool read_interface_settings,
                                 t_label_print_settings* demand_labels,
                                 t_label_print_settings* inventory_labels) {
  pugi::xml_document document;
  if (!load_document(path, document)) return false;
  pugi::xml_node data = document.child("data");
  t_c_numeric_locale c_locale;
  read_common_sections(data, parts, read_parts, stock, read_stock, parameters, read_parameters,
                       interface_settings, read_interface_settings, demand_labels,
                       inventory_labels);
  read_rectangular_materials(data, materials, read_materials);
  pugi::xml_node results = data.child("results");
  read_board_and_bar_results(results, boards, read_boards, bars, read_bars);
  if (sheets) {
    delete_items<t_true_shape_sheet>(*sheets);
    if (read_sheets)
      load_list<t_true_shape_sheet>(results.child("true_shape"), "sheet_true_shape", *sheets);
  }
  return true;
}

bool probe_project_xml_2d(const char* path, bool& has_parts, bool& has_stock, bool& has_parameters,
                          bool& has_materials_rectangular, bool& has_materials_edge_bands,
                          bool& has_materials_extra_components, bool& has_products,
                          bool& has_results_rectangular, bool& has_results_linear) {
  has_parts = has_stock = has_parameters = false;
  has_materials_rectangular = has_materials_edge_bands = has_materials_extra_components = false;
  has_products = has_results_rectangular = has_results_linear = false;
  pugi::xml_document document;
  if (!load_document(path, document)) return false;
  pugi::xml_node data = document.child("data");
  has_parts = data.child("parts");
  has_stock = data.child("stock");
  has_parameters = data.child("technical_parameters");
  pugi::xml_node materials = data.child("materials");
  has_materials_rectangular = materials.child("rectangular");
  has_materials_edge_bands = materials.child("edge_bands");
  has_materials_extra_components = materials.child("extra_components");
  has_products = data.child("products");
  pugi::xml_node results = data.child("results");
  has_results_rectangular = results.child("rectangular");
  has_results_linear = results.child("linear");
  return true;
}

bool read_parts_xml_any_kind(const char* path, t_parts& parts) {
  pugi::xml_document document;
  if (!load_document(path, document)) return false;
  t_c_numeric_locale c_locale;
  if (pugi::xml_node rows = document.child("data").child("parts"))
    parts.load_rows(rows);
  else
    parts.clear();
  parts.clean = 1;
  return true;
}

bool write_parts_xml_rectangular(const char* path, t_parts& parts) {
  return parts.save_rectangular_file(path);
}
