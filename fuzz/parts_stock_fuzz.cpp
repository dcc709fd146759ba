// Feeds arbitrary bytes, as a file, to every reader of parts, stock and technical
// parameters (parts document, both parts CSV layouts, the size CSVs, stock.xml,
// technical.xml) and to the check of what a document holds beside its rows' values, then
// puts what was read through the kind tests, comparisons, sorts and a write and reread. Nothing may
// crash, hang, leak or read or write out of bounds, and a list written as parts rows must read back
// with as many parts.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

#include "data/document_content.h"
#include "data/parts.h"
#include "data/stock.h"
#include "data/technical_parameters.h"

namespace {

std::string& folder_made() {
  static std::string folder;
  return folder;
}

void remove_scratch_folder() {
  const std::string& folder = folder_made();
  if (folder.empty() || folder == "/tmp") return;
  unlink((folder + "/input").c_str());
  rmdir(folder.c_str());
}

// One scratch folder per process, made on the first input and removed at exit.
const std::string& scratch_folder() {
  std::string& folder = folder_made();
  if (folder.empty()) {
    char pattern[] = "/tmp/tarnwell_parts_stock_fuzz_XXXXXX";
    const char* made = mkdtemp(pattern);
    folder = made ? made : "/tmp";
    atexit(remove_scratch_folder);
  }
  return folder;
}

bool write_input(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = fwrite(data, 1, size, file) == size;
  return fclose(file) == 0 && ok;
}

void exercise_parts(t_parts& parts) {
  if (parts.count > 40) return;  // the sorts are quadratic
  for (int i = 0; i < parts.count; ++i) {
    const t_part& part = parts.items[i];
    part.is_linear();
    part.is_nestable();
    part.has_rectangular_outline();
    part.equals(parts.items[0]);
  }
  parts.count_linear_pieces();
  parts.has_true_shape_material("pipe");
  parts.sort_by_area_desc();
  parts.sort_by_material_asc();
  t_parts copy(parts);
  copy.merge_equal();
  for (int step = 0; step < 64 && copy.round_to_fractions(16); ++step) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = scratch_folder() + "/input";
  if (!write_input(input, data, size)) return 0;
  const char separator = size > 0 ? static_cast<char>(data[0] % 2 ? ';' : '\t') : ';';

  t_parts parts;
  if (parts.load_file(input.c_str())) {
    exercise_parts(parts);
    // Written and read back in memory (a file save would wait for the disk every run).
    if (parts.count <= 200) {
      pugi::xml_document document;
      parts.save_linear_rows(document.append_child("data").append_child("parts"));
      std::ostringstream text;
      document.save(text, "\t");
      pugi::xml_document reread;
      t_parts back;
      if (!reread.load_string(text.str().c_str()) ||
          !back.load_rows(reread.child("data").child("parts")) || back.count != parts.count)
        __builtin_trap();
    }
  }
  t_document_lists lists;
  lists.parts = lists.stock = true;
  document_content_left_out(
      input.c_str(), lists,
      size % 2 == 0 ? t_document_scope::whole_file : t_document_scope::sections_read);

  t_parts linear;
  linear.import_linear_csv(input.c_str(), separator);
  exercise_parts(linear);
  t_parts sheet;
  sheet.import_csv(input.c_str(), separator);
  exercise_parts(sheet);
  t_parts sizes;
  sizes.import_size_csv(input.c_str(), separator);

  t_stock stock;
  if (stock.load_file(input.c_str()) && stock.count <= 200) {
    t_stock used;
    used.reserve(1);
    for (int i = 0; i < stock.count; ++i) {
      stock.items[i].is_nestable();
      used.add(stock.items[i], 1);
    }
    if (used.count > used.capacity) __builtin_trap();
    stock.sort_by_price_desc();
  }
  t_stock stock_sizes;
  stock_sizes.import_size_csv(input.c_str(), separator);

  t_technical_parameters parameters;
  parameters.load_file(input.c_str());
  const int count = parameters.fraction_count();
  if (count < 2 || count > 32) __builtin_trap();
  parameters.round_to_fractions();
  return 0;
}
