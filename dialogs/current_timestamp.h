// The local-time stamp of default file names as a toolkit string.
#pragma once
#include <wx/string.h>

// The local time as "%Y_%m_%d_%H_%M_%S".
wxString current_timestamp_text();
