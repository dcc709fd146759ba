// A file carried inside a catalogue item (a picture, a data sheet), stored in the item's
// XML as URL-safe Base64 text and written beside the item's own file. Also holds the
// check that keeps catalogue names from reaching outside their list's folder.
#pragma once
#include <cstdint>

#include "core/text.h"

namespace pugi {
class xml_node;
}

// Whether a name may become a file or folder name inside a list's folder: not empty, no
// path separator, no "..", not ".".
bool is_safe_item_name(const char* name);

// Creates one folder with the usual rights (rwxr-xr-x); true on success.
bool make_item_folder(const char* path);

class t_embedded_file {
 public:
  t_string file_name;  // without a folder
  uint8_t* data;       // owned; null when data_length is 0
  uint64_t data_length;

  t_embedded_file();
  t_embedded_file(const t_embedded_file& other);
  t_embedded_file& operator=(const t_embedded_file& other);
  ~t_embedded_file();
  void assign(const t_embedded_file& other);
  void clear();

  // `data_length`, `file_name`, `data` (unpadded base64url; empty without bytes).
  bool save_xml(pugi::xml_node node) const;
  // False, with the record cleared, for a malformed image: a negative length, a length
  // that the `data` text cannot hold, or a text that decodes to another length.
  bool load_xml(pugi::xml_node node);

  // The whole file folder + name becomes the bytes; false (record cleared) when it is
  // missing, empty or unreadable.
  bool read_file(const char* folder, const char* name);
  // Writes folder + file_name, replacing it only after a complete write; false without a
  // folder, for a file name that would leave the folder, or when the write fails.
  bool write_file(const char* folder) const;
};

// Shared by the catalogue items: their embedded files as an `images` element.
void save_embedded_files(pugi::xml_node node, const t_embedded_file* files, int count);
// Replaces files by the `image` children of `images` when that element is present; false
// (files unchanged) when one of them is malformed.
bool load_embedded_files(pugi::xml_node node, t_embedded_file*& files, int& count);
t_embedded_file* copy_embedded_files(const t_embedded_file* files, int count);
