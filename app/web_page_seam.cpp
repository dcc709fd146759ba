/*
 * Keeps one function pointer behind open_web_page; a null install falls back to one that opens
 * nothing.
 */
#include "app/web_page_seam.h"

#include <wx/log.h>
#include <wx/utils.h>

namespace {
bool no_web_page(const wxString&) { return false; }

t_web_page_function g_web_page = no_web_page;
}  // namespace

t_web_page_function set_web_page_function(t_web_page_function function) {
  t_web_page_function before = g_web_page;
  g_web_page = function ? function : no_web_page;
  return before;
}

bool open_web_page(const wxString& address) { return g_web_page(address); }

bool open_in_default_browser(const wxString& address) {
  // Silences the toolkit's log of a failed launch for this call only.
  wxLogNull quiet;
  return wxLaunchDefaultBrowser(address);
}
