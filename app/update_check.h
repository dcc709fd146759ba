// The update check without any window: reading a version text ("2021.09.13.0", four
// integers separated by '.'), comparing two versions, and fetching the version file from
// the maker's web server over plain HTTP with a bounded wait and a bounded size.
#pragma once
#include <wx/string.h>
#include <wx/thread.h>

#include <cstddef>
#include <string>

// The version file on the maker's web server.
extern const char kVersionFileAddress[];
// How long one check may wait for the server, all steps together (milliseconds).
const int kUpdateCheckTimeoutMs = 10000;
// The most bytes of a reply that a check reads, headers included; a version file is a
// few bytes, so a larger reply is cut there.
const size_t kUpdateCheckMaxReplyBytes = 16384;

// Reads four integers, most significant first, each ended by a '.' (the last one by the
// end of the text or a fourth '.'); white space before a number and characters after its
// digits are ignored, a field without a number, or a number beyond the int range, fails.
// Only when four numbers were read are they stored, and the result is true.
bool parse_version(const char* text, int* a, int* b, int* c, int* d);

// True when version 1 (a1.b1.c1.d1) is newer than version 2.
bool is_newer_version(int a1, int b1, int c1, int d1, int a2, int b2, int c2, int d2);

enum t_fetch_status {
  k_fetch_done,         // a 2xx reply was read; body holds it
  k_fetch_bad_address,  // not an http:// address with a host
  k_fetch_failed,       // no connection, no reply in time, or not a 2xx reply
};

// One GET of address ("http://host[:port]/path"). timeout_ms bounds the whole exchange
// after the host name has been looked up; max_bytes bounds what is read (a body cut at
// the limit is kept). The body is the reply's bytes as sent.
t_fetch_status fetch_http_text(const wxString& address, int timeout_ms, size_t max_bytes,
                               std::string* body);

enum t_update_check_status {
  k_update_bad_address,         // the address is refused before any request
  k_update_unreadable,          // no reply from the server
  k_update_incomplete_version,  // the reply does not hold four numbers
  k_update_up_to_date,          // the fetched version is not newer
  k_update_available,           // the fetched version is newer
};

struct t_update_check_result {
  t_update_check_status status;
  wxString fetched_text;  // the version file as received (UTF-8 decoded), when read
};

// Fetches the version file and compares it with running_version (itself a version
// text; one that does not parse counts as 0.0.0.0).
t_update_check_result check_version_file(const wxString& address, const char* running_version,
                                         int timeout_ms = kUpdateCheckTimeoutMs);

// True exactly when the fetched version parses and is newer than the running one; every
// failure gives false. Shows nothing.
bool check_for_updates(const wxString& address, const char* running_version,
                       int timeout_ms = kUpdateCheckTimeoutMs);

// The check on a thread of its own; the result goes nowhere, and no command starts it.
class t_updates_thread : public wxThread {
 public:
  // The address is copied; running_version must outlive the thread.
  t_updates_thread(const wxString& address, const char* running_version);

 protected:
  ExitCode Entry() override;

 private:
  wxString m_address;
  const char* m_running_version;
};
