#include "data/materials.h"

#include <pugixml.hpp>

#include <cstdio>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "data/catalogue_folder.h"
#include "data/interface_xml_values.h"
#include "data/size_xml_values.h"
#include "texts/ui_texts.h"

namespace {
int count_children(pugi::xml_node node, const char* name) {
  int n = 0;
  for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name)) ++n;
  return n;
}

pugi::xml_node linear_section(const pugi::xml_document& document) {
  return document.child("data").child("materials").child("linear");
}

pugi::xml_node rectangular_section(const pugi::xml_document& document) {
  return document.child("data").child("materials").child("rectangular");
}
}  // namespace

// ---------------------------------------------------------------- t_linear_material

t_linear_material::t_linear_material()
    : color(0), ox_rotation_allowed(1), oy_rotation_allowed(1), oz_rotation_allowed(1) {}

void t_linear_material::assign(const t_linear_material& other) {
  if (this == &other) return;
  *this = other;
}

bool t_linear_material::save_xml(pugi::xml_node node) const {
  append_text_value(node, "name", name.c_str());
  append_int_value(node, "color", color);
  append_int_value(node, "ox_rotation_allowed", ox_rotation_allowed);
  append_int_value(node, "oy_rotation_allowed", oy_rotation_allowed);
  append_int_value(node, "oz_rotation_allowed", oz_rotation_allowed);
  return true;
}

bool t_linear_material::load_xml(pugi::xml_node node) {
  if (const char* text = read_text_value(node, "name")) name = text;
  color = read_int_value(node, "color", 0);
  ox_rotation_allowed = read_digit_flag_value(node, "ox_rotation_allowed", 1, 1);
  oy_rotation_allowed = read_digit_flag_value(node, "oy_rotation_allowed", 1, 1);
  oz_rotation_allowed = read_digit_flag_value(node, "oz_rotation_allowed", 1, 1);
  return true;
}

// ---------------------------------------------------------------- t_linear_materials

t_linear_materials::t_linear_materials() : items(nullptr), count(0) {}

t_linear_materials::t_linear_materials(const t_linear_materials& other) : t_linear_materials() {
  assign(other);
}

t_linear_materials& t_linear_materials::operator=(const t_linear_materials& other) {
  assign(other);
  return *this;
}

t_linear_materials::~t_linear_materials() { clear(); }

void t_linear_materials::clear() {
  delete[] items;
  items = nullptr;
  count = 0;
}

void t_linear_materials::assign(const t_linear_materials& other) {
  if (this == &other) return;
  clear();
  if (other.count <= 0) return;
  items = new t_linear_material[other.count];
  for (int i = 0; i < other.count; ++i) items[i].assign(other.items[i]);
  count = other.count;
}

void t_linear_materials::append(const t_linear_material& material) {
  t_linear_material* grown = new t_linear_material[count + 1];
  for (int i = 0; i < count; ++i) grown[i].assign(items[i]);
  grown[count].assign(material);
  delete[] items;
  items = grown;
  ++count;
}

bool t_linear_materials::save_xml(pugi::xml_node node) const {
  for (int i = 0; i < count; ++i) items[i].save_xml(node.append_child("material"));
  return true;
}

bool t_linear_materials::load_xml(pugi::xml_node node) {
  clear();
  const int n = count_children(node, "material");
  if (n == 0) return true;
  items = new t_linear_material[n];
  int i = 0;
  for (pugi::xml_node child = node.child("material"); child; child = child.next_sibling("material"))
    items[i++].load_xml(child);
  count = n;
  return true;
}

bool t_linear_materials::save_file(const char* path) const {
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    save_xml(document.append_child("data").append_child("materials").append_child("linear"));
  }
  return save_xml_document_atomically(document, path);
}

bool t_linear_materials::load_file(const char* path) {
  pugi::xml_document document;
  if (!path || !document.load_file(path)) return false;
  pugi::xml_node section = linear_section(document);
  if (!section) return false;
  t_c_numeric_locale c_locale;
  return load_xml(section);
}

// ---------------------------------------------------------------- t_materials

t_materials::t_materials() : items(nullptr), count(0), modified(0) {}

t_materials::t_materials(const t_materials& other) : t_materials() { assign(other); }

t_materials& t_materials::operator=(const t_materials& other) {
  assign(other);
  return *this;
}

t_materials::~t_materials() { delete[] items; }

void t_materials::clear() {
  delete[] items;
  items = nullptr;
  count = 0;
  modified = 0;
}

void t_materials::assign(const t_materials& other) {
  if (this == &other) return;
  delete[] items;
  items = nullptr;
  count = 0;
  if (other.count > 0) {
    items = new t_sheet_bar[other.count];
    for (int i = 0; i < other.count; ++i) items[i].assign(other.items[i]);
    count = other.count;
  }
  modified = 1;
}

int t_materials::find(const t_sheet_bar& item) const { return find_name(item.name.c_str()); }

int t_materials::find_name(const char* name) const {
  for (int i = 0; i < count; ++i)
    if (items[i].name == name) return i;
  return -1;
}

void t_materials::append_copy(const t_sheet_bar& item) {
  t_sheet_bar* grown = new t_sheet_bar[count + 1];
  for (int i = 0; i < count; ++i) grown[i].assign(items[i]);
  grown[count].assign(item);
  delete[] items;
  items = grown;
  ++count;
  modified = 1;
}

void t_materials::add(const t_sheet_bar& item) {
  if (find(item) >= 0) return;
  append_copy(item);
}

bool t_materials::add_name(const char* name) {
  if (find_name(name) >= 0) return false;
  append_copy(t_sheet_bar(name));
  return true;
}

void t_materials::merge(const t_materials& other, const char* folder) {
  if (other.count <= 0) return;
  const int own = count;
  t_sheet_bar* merged = new t_sheet_bar[own + other.count];
  for (int i = 0; i < own; ++i) merged[i].assign(items[i]);
  int appended = 0;
  for (int i = 0; i < other.count; ++i) {
    // Only the list as it was before the merge counts, so a name twice in the other list
    // is appended twice.
    if (find(other.items[i]) >= 0) continue;
    merged[own + appended].assign(other.items[i]);
    other.items[i].save_images(folder);
    ++appended;
  }
  // The array keeps the room it was made with; the count says what is in use.
  delete[] items;
  items = merged;
  count = own + appended;
  modified = 1;
}

void t_materials::set_defaults() {
  static const struct {
    const char* name;
    int thickness;
  } k_defaults[] = {{"wood", 3}, {"MDF", 2}, {"glass", 1}, {"pipe", 20}, {"metal", 1}};
  const int n = static_cast<int>(sizeof k_defaults / sizeof k_defaults[0]);
  delete[] items;
  items = new t_sheet_bar[n];
  for (int i = 0; i < n; ++i) {
    items[i].name = k_defaults[i].name;
    items[i].thickness = t_fraction(k_defaults[i].thickness);
  }
  count = n;
  modified = 1;
}

bool t_materials::save_xml(pugi::xml_node node) const {
  for (int i = 0; i < count; ++i) items[i].save_xml(node.append_child("material"));
  return true;
}

bool t_materials::load_xml(pugi::xml_node node) {
  const int n = count_children(node, "material");
  t_sheet_bar* read = n > 0 ? new t_sheet_bar[n] : nullptr;
  int i = 0;
  for (pugi::xml_node child = node.child("material"); child; child = child.next_sibling("material")) {
    if (!read[i++].load_xml(child)) {
      delete[] read;
      return false;
    }
  }
  delete[] items;
  items = read;
  count = n;
  return true;
}

bool t_materials::save_file(const char* path) {
  pugi::xml_document document;
  {
    t_c_numeric_locale c_locale;
    save_xml(document.append_child("data").append_child("materials").append_child("rectangular"));
  }
  const bool saved = save_xml_document_atomically(document, path);
  modified = saved ? 0 : 1;
  return saved;
}

bool t_materials::load_file(const char* path) {
  pugi::xml_document document;
  if (!path || !document.load_file(path)) return false;
  pugi::xml_node section = rectangular_section(document);
  if (!section) return false;
  t_c_numeric_locale c_locale;
  return load_xml(section);
}

bool t_materials::export_csv(const char* path, char separator) const {
  if (!path) return false;
  t_atomic_file out(path);
  FILE* file = out.file();
  if (!file) return false;
  fputs("\xEF\xBB\xBF", file);
  fprintf(file, "%s%c%s%c%s\n", txt_name, separator, txt_thickness, separator, txt_label);
  for (int i = 0; i < count; ++i) {
    char thickness[k_fraction_text_size];
    items[i].thickness.write_text(thickness, sizeof thickness);
    fprintf(file, "%s%c%s%c%s\n", items[i].name.c_str(), separator, thickness, separator,
            items[i].label.c_str());
  }
  return out.commit();
}

bool t_materials::save_folder(const char* folder) const {
  return save_catalogue_folder(items, count, folder);
}

bool t_materials::save_into_folder(const char* folder) const {
  return save_catalogue_into_folder(items, count, folder);
}
