/*
 * Reads a parts document once and fills both the parts list and a t_parts_document_reading from
 * that one parse. The reading is built in a local and copied out only at the very end, so every
 * early false leaves the caller's reading and parts as they were.
 */
#include "data/parts_document_reading.h"

#include <pugixml.hpp>

#include <new>

#include "core/c_numeric_locale.h"
#include "core/xml_values.h"
#include "data/parts.h"

bool read_parts_document(const char* path, t_parts* parts, t_parts_document_reading& reading) {
  if (!path) return false;
  pugi::xml_document document;
  t_text_decoding decoding;
  if (!load_whole_xml_file(document, path, &decoding)) return false;
  pugi::xml_node rows = document.child("data").child("parts");
  if (!rows) return false;
  t_parts_document_reading found;
  found.decoding = decoding;
  t_document_lists lists;
  lists.parts = true;
  // First: it joins the texts that comments split, as the loader reads them.
  found.content = document_content_left_out(document, lists, t_document_scope::whole_file);
  try {
    find_unreadable_sizes(rows, false, found.unreadable);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (parts) {
    t_parts read;
    {
      // The rows are parsed under the "C" numeric locale, which this guard holds only for this
      // block. The caller's parts is replaced only after load_rows succeeded.
      t_c_numeric_locale c_locale;
      if (!read.load_rows(rows)) return false;
      read.clean = 1;
    }
    parts->assign(read);
  }
  reading = found;
  return true;
}
