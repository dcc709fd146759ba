// The program's entry point: it hands over to the toolkit, which creates the application
// object, whose start-up wires the message boxes and web pages to the toolkit before
// anything can be shown.
#include <cstdlib>

#include "app/vorn_app.h"

wxIMPLEMENT_APP_NO_MAIN(t_VORN_App);

int main(int argc, char** argv) {
  // The program draws nothing with OpenGL, but GTK looks for the best OpenGL visual when it
  // opens the display, which loads the whole OpenGL driver (with software rendering, a
  // compiler too) before the window can show. A value the user set is kept.
  setenv("GDK_GL", "disable", 0);
  return wxEntry(argc, argv);
}
