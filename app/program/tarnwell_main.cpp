// The toolkit's entry point. Until the main window lands the program opens an empty frame.
#include <wx/app.h>
#include <wx/frame.h>

class t_placeholder_app : public wxApp {
public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tarnwell");
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP(t_placeholder_app);
