// Takes screenshots of the program as a user sees it: the main window after Start on the
// sample project (in English, then in Thai, Korean, Hindi, Russian and Arabic), the
// technical settings dialog and the adhesive labels dialog, each as a
// PNG file in the folder given as the one argument. Run by scripts/screenshots.sh on an X
// server of its own; the program starts in a fresh settings folder under HOME.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "app/main_vorn_window.h"
#include "app/parts_grid.h"
#include "app/program_objects.h"
#include "app/vorn_app.h"
#include "data/the_interface_file.h"
#include "dialogs/choose_lang_window.h"
#include "texts/ui_texts.h"

namespace {
wxString g_folder;
bool g_saved_all = true;

void run_events_for(int ms) {
  const wxLongLong end = wxGetLocalTimeMillis() + ms;
  while (wxGetLocalTimeMillis() < end) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(5);
  }
}

// The window as it is on screen, frame included when there is one. Read from the X
// server itself: the toolkit's screen device context leaves out a dialog that is up.
void save_screenshot(wxWindow* window, const char* name) {
  wxRect rect = window->GetScreenRect();
  const wxSize screen = wxGetDisplaySize();
  rect.Intersect(wxRect(wxPoint(0, 0), screen));
  wxImage image(rect.width, rect.height);
  Display* display = XOpenDisplay(nullptr);
  XImage* pixels = display ? XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
                                       rect.width, rect.height, AllPlanes, ZPixmap)
                           : nullptr;
  if (pixels) {
    for (int y = 0; y < rect.height; y++)
      for (int x = 0; x < rect.width; x++) {
        const unsigned long pixel = XGetPixel(pixels, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
      }
    XDestroyImage(pixels);
  }
  if (display) XCloseDisplay(display);
  const wxBitmap bitmap(image);
  const wxString path = g_folder + wxT("/") + name;
  if (!bitmap.SaveFile(path, wxBITMAP_TYPE_PNG)) {
    fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
    g_saved_all = false;
  } else {
    printf("%s\n", static_cast<const char*>(path.utf8_str()));
  }
}

// The first-start language dialog is answered with English; the dialog named next is
// shown for real, photographed and closed.
class t_screenshot_hook : public wxModalDialogHook {
 public:
  const char* next_name = nullptr;

 protected:
  int Enter(wxDialog* dialog) override {
    if (dynamic_cast<t_choose_lang_window*>(dialog)) return wxID_OK;
    if (!next_name) return wxID_CANCEL;
    const char* name = next_name;
    next_name = nullptr;
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER, [timer, dialog, name](wxTimerEvent&) {
      save_screenshot(dialog, name);
      if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
      wxTheApp->CallAfter([timer] { delete timer; });
    });
    timer->StartOnce(700);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

class t_screenshot_app : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void click(wxButton* button) {
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  wxApp::SetInstance(new t_screenshot_app);
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "cannot start wxWidgets (is DISPLAY set?)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  g_folder = wxString::FromUTF8(argv[1]);
  t_screenshot_hook hook;
  hook.Register();
  wire_program_seams();

  wxArrayString arguments;
  arguments.Add(wxT("tarnwell"));
  if (!start_program(arguments)) return 1;
  run_events_for(1500);
  t_main_vorn_window& window = *the_main_window;
  click(window.start_button);
  run_events_for(1000);
  save_screenshot(&window, "main_window.png");

  hook.next_name = "technical_settings.png";
  click(window.technical_settings_button);
  run_events_for(300);
  hook.next_name = "adhesive_labels.png";
  click(window.labels_button);
  run_events_for(300);

  // The main window in languages of other scripts, switched as the interface settings
  // switch them, after Start again.
  const char* const languages[][2] = {{"Thai", "main_window_thai.png"},
                                      {"Korean", "main_window_korean.png"},
                                      {"Hindi", "main_window_hindi.png"},
                                      {"Russian", "main_window_russian.png"},
                                      {"Arabic", "main_window_arabic.png"}};
  for (const auto& language : languages) {
    the_interface_file.interface_settings.language = language[0];
    set_language(language[0]);
    window.set_texts();
    window.update_accept_button();
    click(window.start_button);
    run_events_for(1000);
    save_screenshot(&window, language[1]);
  }

  window.parts_grid->modified = false;
  window.Close(true);
  run_events_for(300);
  end_program();
  hook.Unregister();
  wxEntryCleanup();
  return g_saved_all ? 0 : 1;
}
