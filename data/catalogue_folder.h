// Saving a catalogue list (materials, edge bands) item by item: each item goes into its
// own folder, the list's folder followed by the item's name. A name that would reach
// outside the list's folder (empty, "..", a path separator) is never turned into a path.
#pragma once
#include <string>

#include "core/file_utils.h"
#include "data/embedded_file.h"

// For each named item whose folder does not exist yet: creates the folder and saves the
// item into it. Once a folder or a save fails (or a name is refused) the result is false
// and nothing further is created or saved. Items whose folder exists are skipped.
template <typename t_item>
bool save_catalogue_folder(const t_item* items, int count, const char* folder) {
  bool result = true;
  for (int i = 0; i < count; ++i) {
    const char* name = items[i].name.c_str();
    if (!*name) continue;
    if (!is_safe_item_name(name)) {
      result = false;
      continue;
    }
    const std::string item_folder = std::string(folder ? folder : "") + name;
    if (is_directory(item_folder.c_str())) continue;
    if (!result) continue;
    if (!make_item_folder(item_folder.c_str()) || !items[i].save_file((item_folder + "/").c_str()))
      result = false;
  }
  return result;
}

// Saves each named item into its existing folder, ignoring failures.
template <typename t_item>
bool save_catalogue_into_folder(const t_item* items, int count, const char* folder) {
  for (int i = 0; i < count; ++i) {
    const char* name = items[i].name.c_str();
    if (!is_safe_item_name(name)) continue;
    const std::string prefix = std::string(folder ? folder : "") + name + "/";
    items[i].save_file(prefix.c_str());
  }
  return true;
}
