#include "data/document_content.h"

#include <pugixml.hpp>

#include <algorithm>
#include <new>
#include <unordered_set>

#include "core/c_numeric_locale.h"
#include "core/shortened_text.h"
#include "core/xml_values.h"
#include "data/parts.h"
#include "data/project_info.h"
#include "data/read_elements.h"
#include "data/stock.h"

namespace {
// A kind of content names at most this many elements, then how many more there are, and
// a name no longer than this many bytes: a box that names them must fit on the screen.
const size_t kNamesShown = 5;
const size_t kNameBytesShown = 40;

// Names found, each once, in the order first found; a set makes each look-up constant.
class t_names {
 public:
  void add(const std::string& name) {
    if (!m_all.insert(name).second) return;
    if (m_shown.size() < kNamesShown) m_shown.push_back(name);
  }
  bool empty() const { return m_all.empty(); }
  size_t size() const { return m_all.size(); }
  // "one a", "many a, b, c and 7 more", each name cut short when it is long.
  std::string text(const char* one, const char* many) const;

 private:
  std::vector<std::string> m_shown;
  std::unordered_set<std::string> m_all;
};

std::string t_names::text(const char* one, const char* many) const {
  std::string text = m_all.size() == 1 ? one : many;
  for (size_t i = 0; i < m_shown.size(); i++)
    text += (i == 0 ? " " : ", ") + shortened_text(m_shown[i], kNameBytesShown);
  if (m_all.size() > m_shown.size())
    text += " and " + std::to_string(m_all.size() - m_shown.size()) + " more";
  return text;
}

struct t_found {
  bool comments = false;
  bool instructions = false;
  bool document_type = false;
  bool attributes = false;
  bool second_root = false;
  bool text_outside_root = false;
  bool text_between_elements = false;
  std::vector<std::string> project_parts;  // a project's sections and header, in words
  t_names other_sections;                  // under the root, beside the lists read
  std::vector<std::string> second_sections;
  t_names elements_not_kept;
  t_names given_twice;
};

// The markup that no reader takes, anywhere within top, top included.
void find_markup(pugi::xml_node top, t_found& found) {
  for (pugi::xml_node node = top; node; node = next_node_within(node, top)) {
    switch (node.type()) {
      case pugi::node_comment:
        found.comments = true;
        break;
      case pugi::node_pi:
        found.instructions = true;
        break;
      case pugi::node_doctype:
        found.document_type = true;
        break;
      case pugi::node_element:
        if (node.first_attribute()) found.attributes = true;
        break;
      default:
        break;
    }
  }
}

// An element's text as the readers take it; null when it holds anything but text.
const char* text_alone(pugi::xml_node element) {
  pugi::xml_node first = element.first_child();
  if (!first) return "";
  if (!is_text_node(first) || first.next_sibling()) return nullptr;
  return first.value();
}

// Everything a row can hold as its record holds it: what the three row writers write
// together. Two records that give the same text hold the same values.
template <class t_row>
std::string every_value(const t_row& row) {
  pugi::xml_document scratch;
  pugi::xml_node node = scratch.append_child("row");
  row.save_rectangular_xml(node);
  row.save_true_shape_xml(node);
  row.save_linear_xml(node);
  struct t_writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  } writer;
  scratch.save(writer, "", pugi::format_raw);
  return writer.text;
}

template <class t_row>
std::string values_read(pugi::xml_node row) {
  t_row read;
  read.load_xml(row);
  return every_value(read);
}

// One bar row of the file, the record read from it and the row a save writes for that
// record.
template <class t_row>
class t_bar_row_check {
 public:
  t_bar_row_check(pugi::xml_node row, const t_row& read, pugi::xml_node written)
      : m_row(row), m_read(read), m_written(written) {}

  // Whether a save gives back what element says: the saved row holds it as written, its
  // value reached the record, or it spells what the reader takes without it.
  bool kept(pugi::xml_node element, const t_read_element& field) {
    const char* text = text_alone(element);
    pugi::xml_node saved = m_written.child(element.name());
    if (text && saved && std::string(text) == saved.text().get()) return true;
    if (read_without(element) != every_read()) return true;
    // Groups of fields are read whenever they are there; no other key overrides them.
    if (field.content != t_read_element::t_content::text) return true;
    // It changed nothing, so either it spells what the reader takes when it is missing,
    // or the reader looks past it. Another value in its place tells which.
    for (const char* probe : {"0", "7"})
      if (read_with(element, probe) != every_read()) return true;
    return false;
  }

 private:
  const std::string& every_read() {
    if (m_every_read.empty()) m_every_read = every_value(m_read);
    return m_every_read;
  }

  // The row read with element hidden from the reader: no reader asks for a name that
  // XML cannot hold.
  std::string read_without(pugi::xml_node element) {
    const std::string name = element.name();
    element.set_name("-");
    const std::string values = values_read<t_row>(m_row);
    element.set_name(name.c_str());
    return values;
  }

  std::string read_with(pugi::xml_node element, const char* text) {
    const std::string name = element.name();
    pugi::xml_node probe = m_row.insert_child_before(name.c_str(), element);
    probe.text().set(text);
    element.set_name("-");
    const std::string values = values_read<t_row>(m_row);
    element.set_name(name.c_str());
    m_row.remove_child(probe);
    return values;
  }

  pugi::xml_node m_row;
  const t_row& m_read;
  pugi::xml_node m_written;
  std::string m_every_read;
};

// The elements an element holding a value holds beside its text: no reader takes them.
void find_elements_in_value(pugi::xml_node value, t_found& found) {
  if (text_alone(value)) return;
  for (pugi::xml_node inner : value.children())
    if (inner.type() == pugi::node_element) found.elements_not_kept.add(inner.name());
}

// The field child is read as, when it is the first of its name among the children read
// so far (seen); null otherwise, child then named as not kept or as given twice. The names
// read are a few dozen at most, while the names not read, however many, are never looked
// up in seen.
const t_read_element* first_read_field(pugi::xml_node child, const t_read_elements& read,
                                       std::vector<std::string>& seen, t_found& found) {
  const std::string name = child.name();
  const t_read_element* field = find_read_element(read, name.c_str());
  if (!field) {
    found.elements_not_kept.add(name);
    return nullptr;
  }
  if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
    found.given_twice.add(name);
    return nullptr;
  }
  seen.push_back(name);
  return field;
}

// The children of a group whose fields are read by name: each must be read, and read
// once; a value holds text alone.
void check_group(pugi::xml_node group, const t_read_elements& read, t_found& found) {
  std::vector<std::string> seen;
  for (pugi::xml_node child : group.children()) {
    if (is_text_node(child)) found.text_between_elements = true;
    if (child.type() != pugi::node_element) continue;
    if (first_read_field(child, read, seen, found)) find_elements_in_value(child, found);
  }
}

template <class t_row>
void check_bar_row(pugi::xml_node row, const t_row& read, const t_read_elements& elements,
                   pugi::xml_node written, t_found& found) {
  t_bar_row_check<t_row> check(row, read, written);
  std::vector<std::string> seen;
  for (pugi::xml_node child : row.children()) {
    if (is_text_node(child)) found.text_between_elements = true;
    if (child.type() != pugi::node_element) continue;
    const t_read_element* field = first_read_field(child, elements, seen, found);
    if (!field) continue;
    switch (field->content) {
      case t_read_element::t_content::text:
        find_elements_in_value(child, found);
        break;
      case t_read_element::t_content::fields:
        check_group(child, field->fields, found);
        break;
      case t_read_element::t_content::anything:
        break;
    }
    if (!check.kept(child, *field)) found.elements_not_kept.add(child.name());
  }
}

template <class t_row>
void check_section(pugi::xml_node section, const t_read_elements& elements, t_found& found) {
  pugi::xml_document scratch;
  for (pugi::xml_node child : section.children()) {
    if (is_text_node(child)) found.text_between_elements = true;
    if (child.type() != pugi::node_element) continue;
    if (std::string(child.name()) != "row") {
      found.elements_not_kept.add(child.name());
      continue;
    }
    t_row read;
    read.load_xml(child);
    // Only the rows the grids show are looked into: the others are left out whole.
    if (!read.is_linear()) continue;
    scratch.reset();
    pugi::xml_node written = scratch.append_child("row");
    read.save_linear_xml(written);
    check_bar_row(child, read, elements, written, found);
  }
}

// The sections of that name under data: the first is read, a second is not.
template <class t_row>
void check_sections(pugi::xml_node data, const char* name, const t_read_elements& elements,
                    t_found& found) {
  bool first = true;
  for (pugi::xml_node section = data.child(name); section; section = section.next_sibling(name)) {
    if (first)
      check_section<t_row>(section, elements, found);
    else if (std::find(found.second_sections.begin(), found.second_sections.end(), name) ==
             found.second_sections.end())
      found.second_sections.push_back(name);
    first = false;
  }
}

void find_sections_markup(pugi::xml_node data, const char* name, t_found& found) {
  for (pugi::xml_node section = data.child(name); section; section = section.next_sibling(name))
    find_markup(section, found);
}

// The sections a project holds beside its parts, by the words the box gives each.
const std::pair<const char*, const char*> kProjectSections[] = {
    {"stock", "stock"},         {"technical_parameters", "technical parameters"},
    {"materials", "materials"}, {"interface_settings", "interface settings"},
    {"results", "results"},     {"products", "products"},
};

// The fields a project's header writes, and the version under its older name.
std::vector<std::string> project_header_fields() {
  pugi::xml_document scratch;
  pugi::xml_node node = scratch.append_child("data");
  t_project_info().save_xml(node);
  std::vector<std::string> names = {"program_version"};
  for (pugi::xml_node child : node.children()) names.push_back(child.name());
  return names;
}

// The root's children that a save of the lists alone does not write again.
void find_other_sections(pugi::xml_node data, t_document_lists lists, t_found& found) {
  const std::vector<std::string> header_fields = project_header_fields();
  std::vector<std::string> project_parts;
  bool header = false;
  for (pugi::xml_node child : data.children()) {
    if (is_text_node(child)) found.text_between_elements = true;
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.name();
    if ((lists.parts && name == "parts") || (lists.stock && name == "stock")) continue;
    bool project_section = false;
    for (const auto& section : kProjectSections) {
      if (name != section.first) continue;
      project_section = true;
      if (std::find(project_parts.begin(), project_parts.end(), section.second) ==
          project_parts.end())
        project_parts.push_back(section.second);
    }
    if (project_section) continue;
    if (std::find(header_fields.begin(), header_fields.end(), name) != header_fields.end())
      header = true;
    else
      found.other_sections.add(name);
  }
  // In the order a project holds them, the header last.
  for (const auto& section : kProjectSections)
    if (std::find(project_parts.begin(), project_parts.end(), section.second) !=
        project_parts.end())
      found.project_parts.push_back(section.second);
  if (header) found.project_parts.push_back("header");
}

std::string listed(const std::vector<std::string>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); i++) {
    if (i > 0) text += i + 1 == words.size() ? " and " : ", ";
    text += words[i];
  }
  return text;
}

std::vector<std::string> named(const t_found& found) {
  std::vector<std::string> names;
  if (!found.project_parts.empty())
    names.push_back("a project's " + listed(found.project_parts) +
                    ", which loading a parts file does not read");
  if (!found.other_sections.empty())
    names.push_back(found.other_sections.text("the section", "the sections"));
  if (found.comments) names.push_back("XML comments");
  if (found.attributes) names.push_back("attributes");
  if (!found.elements_not_kept.empty())
    names.push_back(found.elements_not_kept.text("the element", "the elements"));
  for (const std::string& section : found.second_sections)
    names.push_back("a second " + section + " section");
  if (!found.given_twice.empty())
    names.push_back(found.given_twice.text("the element", "the elements") +
                    " given twice in one row");
  if (found.second_root) names.push_back("a second root element");
  if (found.text_outside_root) names.push_back("text outside the root element");
  if (found.text_between_elements) names.push_back("text between the elements");
  if (found.instructions) names.push_back("processing instructions");
  if (found.document_type) names.push_back("a document type declaration");
  return names;
}

t_document_content_left_out find_content(pugi::xml_document& document, t_document_lists lists,
                                         t_document_scope scope) {
  t_document_content_left_out left_out;
  pugi::xml_node data = document.child("data");
  if (!data) return left_out;
  t_found in_file, in_parts, in_stock;
  // The markup first: joining a text split by a comment drops the comment.
  if (scope == t_document_scope::whole_file) {
    find_markup(document, in_file);
    int roots = 0;
    for (pugi::xml_node child : document.children()) {
      if (child.type() == pugi::node_element) ++roots;
      if (is_text_node(child)) in_file.text_outside_root = true;
    }
    in_file.second_root = roots > 1;
    find_other_sections(data, lists, in_file);
  } else {
    if (lists.parts) find_sections_markup(data, "parts", in_parts);
    if (lists.stock) find_sections_markup(data, "stock", in_stock);
  }
  // The rows are read as the loaders read them, a text split by a comment whole.
  join_split_texts(document);
  t_c_numeric_locale c_locale;
  if (lists.parts) check_sections<t_part>(data, "parts", part_row_elements(), in_parts);
  if (lists.stock) check_sections<t_stock_item>(data, "stock", stock_row_elements(), in_stock);
  left_out.file = named(in_file);
  left_out.parts = named(in_parts);
  left_out.stock = named(in_stock);
  return left_out;
}
}  // namespace

std::vector<std::string> t_document_content_left_out::all() const {
  std::vector<std::string> names;
  for (const std::vector<std::string>* part : {&file, &parts, &stock})
    for (const std::string& name : *part)
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  return names;
}

t_document_content_left_out document_content_left_out(pugi::xml_document& document,
                                                      t_document_lists lists,
                                                      t_document_scope scope) {
  try {
    return find_content(document, lists, scope);
  } catch (const std::bad_alloc&) {
    // What could not be looked into may hold anything: it is not taken as kept.
    t_document_content_left_out left_out;
    left_out.file.push_back("more than could be looked into");
    return left_out;
  }
}

t_document_content_left_out document_content_left_out(const char* path, t_document_lists lists,
                                                      t_document_scope scope) {
  pugi::xml_document document;
  if (!path || !load_whole_xml_file(document, path)) return {};
  return document_content_left_out(document, lists, scope);
}
