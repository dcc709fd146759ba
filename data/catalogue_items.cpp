/*
 * Implements the catalogue items (edge bands, extra components, sheet or bar materials) and the
 * two stock rows that read the same item files. An item's file is its prefix plus a fixed file
 * name. The file holds a "data" root with one element named for the type. save_item_file writes
 * that element while the C numeric locale is held, then writes the embedded files beside it.
 * load_item_file parses into a copy of the item and takes the copy only if its load_xml accepts
 * it. Each catalogue class owns its images array: it copies the array in assign, which both copy
 * construction and assignment use, and frees it in the destructor.
 */
#include "data/catalogue_items.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>

#include "core/atomic_file.h"
#include "core/c_numeric_locale.h"
#include "core/xml_values.h"

// File names placed after an item's prefix; they are shared by the catalogue items and the stock
// rows.
const char k_edge_band_file_name[] = "edge_band.xml";
const char k_extra_component_file_name[] = "extra_component.xml";
const char k_sheet_bar_file_name[] = "sheet_bar.xml";

namespace {
// A default-built fraction, given to fraction fields whose element is missing.
const t_fraction k_zero;

// A null prefix gives the bare file name.
std::string item_path(const char* prefix, const char* file_name) {
  return std::string(prefix ? prefix : "") + file_name;
}

template <typename t_item>
bool save_item_file(const t_item& item, const char* prefix, const char* file_name,
                    const char* element_name) {
  pugi::xml_document document;
  {
    // The locale is held only while values are formatted, and restored before the file is written.
    t_c_numeric_locale c_locale;
    item.save_xml(document.append_child("data").append_child(element_name));
  }
  // The document is written through save_xml_document_atomically under prefix plus file name.
  const bool saved = save_xml_document_atomically(document, item_path(prefix, file_name).c_str());
  // The embedded files are attempted whatever became of the item file.
  item.save_images(prefix);
  return saved;
}

// Reads the item file into the item; a refused file leaves the item as it was.
template <typename t_item>
bool load_item_file(t_item& item, const char* prefix, const char* file_name,
                    const char* element_name, const char* expected_name) {
  pugi::xml_document document;
  if (!load_xml_file(document, item_path(prefix, file_name).c_str())) return false;
  pugi::xml_node data = document.child("data");
  if (!data) return false;
  // The file is read into a copy, so a load_xml that returns false leaves the item untouched.
  t_item read(item);
  {
    t_c_numeric_locale c_locale;
    if (!read.load_xml(data.child(element_name))) return false;
  }
  item = read;
  // The copy is taken in before the names are compared. A file whose name differs still replaces
  // the item's fields, and only the false result shows the mismatch; a null expected_name matches
  // only an empty name.
  return strcmp(item.name.c_str(), expected_name ? expected_name : "") == 0;
}

void write_images(const char* prefix, const t_embedded_file* images, int count) {
  // Each embedded file writes itself under the prefix; the results are not gathered.
  for (int i = 0; i < count; ++i) images[i].write_file(prefix);
}
}  // namespace

// ---------------------------------------------------------------- t_edge_band

t_edge_band::t_edge_band() : price(0), images(nullptr), num_images(0) {}

// Delegating to the default constructor sets images to null and the count to 0 before the name is
// set.
t_edge_band::t_edge_band(const t_string& band_name) : t_edge_band() { name = band_name; }

t_edge_band::t_edge_band(const char* band_name) : t_edge_band() { name = band_name; }

// Starting from the default state lets assign's delete[] act on a null pointer.
t_edge_band::t_edge_band(const t_edge_band& other) : t_edge_band() { assign(other); }

t_edge_band& t_edge_band::operator=(const t_edge_band& other) {
  assign(other);
  return *this;
}

t_edge_band::~t_edge_band() { delete[] images; }

void t_edge_band::assign(const t_edge_band& other) {
  // The self-check stops delete[] from freeing the very array about to be copied.
  if (this == &other) return;
  name = other.name;
  quantity = other.quantity;
  thickness = other.thickness;
  price = other.price;
  label = other.label;
  default_image_file_name = other.default_image_file_name;
  delete[] images;
  images = copy_embedded_files(other.images, other.num_images);
  // The count is 0 whenever the copy gives no array, so pointer and count agree.
  num_images = images ? other.num_images : 0;
}

bool t_edge_band::round_thickness_up(int count) { return thickness.round_up_to(count); }

// Append results are ignored and the result is always true. The embedded files follow the plain
// values in the element.
bool t_edge_band::save_xml(pugi::xml_node node) const {
  append_text_value(node, "name", name.c_str());
  append_text_value(node, "default_image_file_name", default_image_file_name.c_str());
  append_fraction_value(node, "thickness", thickness);
  append_double_value(node, "price", price);
  append_fraction_value(node, "quantity", quantity);
  append_text_value(node, "label", label.c_str());
  save_embedded_files(node, images, num_images);
  return true;
}

// A missing name or image file name keeps the current one, while a missing label is emptied. A
// missing price reads 0 and a missing fraction reads k_zero.
bool t_edge_band::load_xml(pugi::xml_node node) {
  read_text_if_present(node, "name", name);
  read_text_if_present(node, "default_image_file_name", default_image_file_name);
  price = read_double_value(node, "price", 0);
  read_fraction_value(node, "thickness", thickness, k_zero);
  read_fraction_value(node, "quantity", quantity, k_zero);
  read_text_or_empty(node, "label", label);
  // The result comes only from the embedded files; the plain values above are set either way.
  return load_embedded_files(node, images, num_images);
}

bool t_edge_band::save_file(const char* prefix) const {
  return save_item_file(*this, prefix, k_edge_band_file_name, "edge_band");
}

void t_edge_band::save_images(const char* prefix) const {
  write_images(prefix, images, num_images);
}

bool t_edge_band::load_file(const char* prefix, const char* expected_name) {
  return load_item_file(*this, prefix, k_edge_band_file_name, "edge_band", expected_name);
}

// ---------------------------------------------------------------- t_extra_component

t_extra_component::t_extra_component() : price(0), images(nullptr), num_images(0) {}

t_extra_component::t_extra_component(const t_extra_component& other) : t_extra_component() {
  assign(other);
}

t_extra_component& t_extra_component::operator=(const t_extra_component& other) {
  assign(other);
  return *this;
}

t_extra_component::~t_extra_component() { delete[] images; }

void t_extra_component::assign(const t_extra_component& other) {
  if (this == &other) return;
  name = other.name;
  unit = other.unit;
  price = other.price;
  quantity = other.quantity;
  label = other.label;
  default_image_file_name = other.default_image_file_name;
  delete[] images;
  images = copy_embedded_files(other.images, other.num_images);
  num_images = images ? other.num_images : 0;
}

// Resets the fields to a screw's values and drops every image; label is not touched.
void t_extra_component::set_default_screw() {
  name = "screw m4";
  price = 1;
  quantity = t_fraction(100);
  unit = "pcs";
  default_image_file_name.clear();
  delete[] images;
  images = nullptr;
  num_images = 0;
}

void t_extra_component::set_default_nut() {
  // The nut starts from the screw, so it shares the unit and the cleared images, then changes
  // name, price and quantity.
  set_default_screw();
  name = "nut m4";
  price = 0.5;
  quantity = t_fraction(20);
}

bool t_extra_component::round_quantity_down(int count) { return quantity.round_down_to(count); }

bool t_extra_component::save_xml(pugi::xml_node node) const {
  append_text_value(node, "name", name.c_str());
  append_text_value(node, "unit", unit.c_str());
  append_double_value(node, "price", price);
  append_fraction_value(node, "quantity", quantity);
  append_text_value(node, "label", label.c_str());
  append_text_value(node, "default_image_file_name", default_image_file_name.c_str());
  save_embedded_files(node, images, num_images);
  return true;
}

// Unlike the edge band, a missing image file name is emptied here.
bool t_extra_component::load_xml(pugi::xml_node node) {
  read_text_if_present(node, "name", name);
  read_text_if_present(node, "unit", unit);
  price = read_double_value(node, "price", 0);
  read_fraction_value(node, "quantity", quantity, k_zero);
  read_text_or_empty(node, "label", label);
  read_text_or_empty(node, "default_image_file_name", default_image_file_name);
  return load_embedded_files(node, images, num_images);
}

bool t_extra_component::save_file(const char* prefix) const {
  return save_item_file(*this, prefix, k_extra_component_file_name, "extra_component");
}

void t_extra_component::save_images(const char* prefix) const {
  write_images(prefix, images, num_images);
}

bool t_extra_component::load_file(const char* prefix, const char* expected_name) {
  return load_item_file(*this, prefix, k_extra_component_file_name, "extra_component",
                        expected_name);
}

// ---------------------------------------------------------------- t_sheet_bar

t_sheet_bar::t_sheet_bar() : images(nullptr), num_images(0) {}

t_sheet_bar::t_sheet_bar(const t_string& material_name) : t_sheet_bar() { name = material_name; }

t_sheet_bar::t_sheet_bar(const char* material_name) : t_sheet_bar() { name = material_name; }

t_sheet_bar::t_sheet_bar(const t_sheet_bar& other) : t_sheet_bar() { assign(other); }

t_sheet_bar& t_sheet_bar::operator=(const t_sheet_bar& other) {
  assign(other);
  return *this;
}

t_sheet_bar::~t_sheet_bar() { delete[] images; }

void t_sheet_bar::assign(const t_sheet_bar& other) {
  if (this == &other) return;
  name = other.name;
  label = other.label;
  thickness = other.thickness;
  default_image_file_name = other.default_image_file_name;
  delete[] images;
  images = copy_embedded_files(other.images, other.num_images);
  num_images = images ? other.num_images : 0;
}

bool t_sheet_bar::save_xml(pugi::xml_node node) const {
  append_text_value(node, "name", name.c_str());
  append_fraction_value(node, "thickness", thickness);
  append_text_value(node, "label", label.c_str());
  append_text_value(node, "default_image_file_name", default_image_file_name.c_str());
  save_embedded_files(node, images, num_images);
  return true;
}

// Every text is emptied when missing. A file without a name therefore fails load_file against any
// non-empty expected_name.
bool t_sheet_bar::load_xml(pugi::xml_node node) {
  read_text_or_empty(node, "name", name);
  read_text_or_empty(node, "label", label);
  read_text_or_empty(node, "default_image_file_name", default_image_file_name);
  read_fraction_value(node, "thickness", thickness, k_zero);
  return load_embedded_files(node, images, num_images);
}

bool t_sheet_bar::save_file(const char* prefix) const {
  return save_item_file(*this, prefix, k_sheet_bar_file_name, "sheet_bar");
}

void t_sheet_bar::save_images(const char* prefix) const {
  write_images(prefix, images, num_images);
}

bool t_sheet_bar::load_file(const char* prefix, const char* expected_name) {
  return load_item_file(*this, prefix, k_sheet_bar_file_name, "sheet_bar", expected_name);
}

// ---------------------------------------------------------------- stock rows

t_extra_component_stock_item::t_extra_component_stock_item() : price(0), saved(1) {}

void t_extra_component_stock_item::assign(const t_extra_component_stock_item& other) {
  if (this == &other) return;
  *this = other;
}

// Only name, unit, price and quantity are read from the extra_component element; the rest is
// ignored, and saved is left as it is.
bool t_extra_component_stock_item::load_xml(pugi::xml_node node) {
  read_text_if_present(node, "name", name);
  read_text_if_present(node, "unit", unit);
  price = read_double_value(node, "price", 0);
  read_fraction_value(node, "quantity", quantity, k_zero);
  return true;
}

// Reads the catalogue item's own file. Unlike the edge-band row, saved is not changed here.
bool t_extra_component_stock_item::load_file(const char* prefix, const char* expected_name) {
  return load_item_file(*this, prefix, k_extra_component_file_name, "extra_component",
                        expected_name);
}

// saved starts at 1: a fresh row has nothing unwritten.
t_edge_band_stock_item::t_edge_band_stock_item() : price(0), saved(1) {}

bool t_edge_band_stock_item::load_xml(pugi::xml_node node) {
  read_text_if_present(node, "name", name);
  price = read_double_value(node, "price", 0);
  read_fraction_value(node, "thickness", thickness, k_zero);
  read_fraction_value(node, "quantity", quantity, k_zero);
  return true;
}

bool t_edge_band_stock_item::load_file(const char* prefix, const char* expected_name) {
  if (!load_item_file(*this, prefix, k_edge_band_file_name, "edge_band", expected_name))
    return false;
  // saved is set only once the file was taken and its name matched.
  saved = 1;
  return true;
}
