// The one way the program opens a web page: the about box and the updates window call
// open_web_page, the program wires it to the default browser at start-up and tests wire
// it to a recorder. Until something is wired, pages are not opened.
#pragma once
#include <wx/string.h>

// Opens address; true when a browser was started for it.
typedef bool (*t_web_page_function)(const wxString& address);

// Installs the function behind open_web_page; null restores the silent default.
// Returns the function that was installed before.
t_web_page_function set_web_page_function(t_web_page_function function);

bool open_web_page(const wxString& address);

// The program's function: the user's default browser, started without waiting for it.
// Where no browser can be started it returns false and says nothing: the toolkit would
// otherwise log the failure and raise a box about it later.
bool open_in_default_browser(const wxString& address);
