/*
 * Moves embedded file bytes between memory, XML and disk. save_xml writes the length and the name,
 * then base64url text. load_xml checks the stated length against the text length before
 * allocating, then requires the decode to give exactly that many bytes. read_file and write_file
 * join folder and name without a separator, and write_file refuses any name that is_safe_item_name
 * rejects. The array helpers wrap the records in an `images` element.
 */
#include "data/embedded_file.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "core/atomic_file.h"
#include "core/base64url.h"
#include "core/xml_values.h"
#include "data/owned_arrays.h"

// Any ".." anywhere is rejected, so "a..b" is refused too. "." alone is rejected, ".x" is not.
bool is_safe_item_name(const char* name) {
  if (!name || !*name) return false;
  if (strchr(name, '/') || strchr(name, '\\')) return false;
  if (strstr(name, "..")) return false;
  return strcmp(name, ".") != 0;
}

// mkdir makes only the last component and fails on an existing folder, so false also covers a
// folder already there or a missing parent.
bool make_item_folder(const char* path) {
  if (!path || !*path) return false;
  return mkdir(path, 0755) == 0;
}

t_embedded_file::t_embedded_file() : data(nullptr), data_length(0) {}

t_embedded_file::t_embedded_file(const t_embedded_file& other) : t_embedded_file() {
  assign(other);
}

t_embedded_file& t_embedded_file::operator=(const t_embedded_file& other) {
  assign(other);
  return *this;
}

t_embedded_file::~t_embedded_file() { clear(); }

// The old bytes are freed first. A source without bytes leaves data null and the length 0, though
// file_name is still copied.
void t_embedded_file::assign(const t_embedded_file& other) {
  if (this == &other) return;
  clear();
  file_name = other.file_name;
  if (other.data_length > 0 && other.data) {
    data = new uint8_t[other.data_length];
    memcpy(data, other.data, other.data_length);
    data_length = other.data_length;
  }
}

void t_embedded_file::clear() {
  delete[] data;
  data = nullptr;
  data_length = 0;
  file_name.clear();
}

bool t_embedded_file::save_xml(pugi::xml_node node) const {
  char length_text[24];
  // 24 bytes hold any 64-bit decimal value with its terminator.
  snprintf(length_text, sizeof length_text, "%llu", static_cast<unsigned long long>(data_length));
  append_text_value(node, "data_length", length_text);
  append_text_value(node, "file_name", file_name.c_str());
  pugi::xml_node data_element = node.append_child("data");
  if (data_length == 0 || !data) return true;
  // Leaves room for the unpadded text and its terminator. Example: 10 bytes give 10/3*4+5 = 17
  // chars, where the text needs 14 plus the terminator.
  const size_t capacity = static_cast<size_t>(data_length / 3) * 4 + 5;
  char* text = new char[capacity];
  // When encoding fails, the data element stays empty while data_length still states the length.
  if (base64url_encode(static_cast<size_t>(data_length), data, capacity, text))
    data_element.text().set(text);
  delete[] text;
  return true;
}

bool t_embedded_file::load_xml(pugi::xml_node node) {
  clear();
  long long stated = 0;
  // A missing length element leaves stated at 0, and a text with no digits also parses to 0, so
  // both load as an empty file that keeps its name.
  if (pugi::xml_node length_element = node.child("data_length")) {
    const char* text = length_element.text().get();
    errno = 0;
    stated = strtoll(text, nullptr, 10);
    if (errno == ERANGE) return false;
  }
  read_text_if_present(node, "file_name", file_name);
  // The stated length is checked against the text before anything is allocated.
  if (stated < 0 || stated > INT_MAX) {
    clear();
    return false;
  }
  if (stated == 0) return true;
  pugi::xml_node data_element = node.child("data");
  const char* text = data_element ? data_element.text().get() : "";
  const size_t text_length = strlen(text);
  // Four characters carry three bytes, plus up to three for a last short group. Example: a
  // 14-character text allows at most 14/4*3+3 = 12 bytes.
  if (static_cast<unsigned long long>(stated) > text_length / 4 * 3 + 3) {
    clear();
    return false;
  }
  uint8_t* bytes = new uint8_t[stated];
  const long decoded = base64url_decode(text_length, text, static_cast<size_t>(stated), bytes);
  // Any mismatch frees the new bytes and clears the record, so a partly decoded image is never
  // kept.
  if (decoded != stated) {
    delete[] bytes;
    clear();
    return false;
  }
  data = bytes;
  data_length = static_cast<uint64_t>(stated);
  return true;
}

bool t_embedded_file::read_file(const char* folder, const char* name) {
  clear();
  // folder and name are concatenated as given, so folder must end with its path separator.
  const std::string path = std::string(folder ? folder : "") + (name ? name : "");
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return false;
  bool ok = fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? ftell(file) : -1;
  // Sizes the reader would refuse are refused here too.
  ok = ok && size > 0 && size <= INT_MAX && fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    uint8_t* bytes = new uint8_t[size];
    // A short read frees the buffer and leaves the record cleared.
    if (fread(bytes, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size)) {
      data = bytes;
      data_length = static_cast<uint64_t>(size);
      file_name = name;
    } else {
      delete[] bytes;
      ok = false;
    }
  }
  fclose(file);
  return ok;
}

bool t_embedded_file::write_file(const char* folder) const {
  if (!folder) return false;
  if (!is_safe_item_name(file_name.c_str())) return false;
  const std::string path = std::string(folder) + file_name.c_str();
  // A null data writes an empty file.
  return save_bytes_atomically(path.c_str(), data, data ? static_cast<size_t>(data_length) : 0);
}

// The `images` element is appended even for zero files.
void save_embedded_files(pugi::xml_node node, const t_embedded_file* files, int count) {
  save_element_array(node.append_child("images"), "image", files, count);
}

bool load_embedded_files(pugi::xml_node node, t_embedded_file*& files, int& count) {
  pugi::xml_node images = node.child("images");
  // When `images` is absent, the current files are kept and the load reports success.
  if (!images) return true;
  return load_element_array_or_keep(images, "image", files, count);
}

// Returns a new[] array that the caller owns, or null when there is nothing to copy. Each entry is
// deep-copied through assign.
t_embedded_file* copy_embedded_files(const t_embedded_file* files, int count) {
  if (count <= 0 || !files) return nullptr;
  t_embedded_file* copy = new t_embedded_file[count];
  for (int i = 0; i < count; ++i) copy[i].assign(files[i]);
  return copy;
}
