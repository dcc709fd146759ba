// The toolkit's entry point: it creates the application object, whose start-up wires the
// message boxes and web pages to the toolkit before anything can be shown.
#include "app/vorn_app.h"

wxIMPLEMENT_APP(t_VORN_App);
