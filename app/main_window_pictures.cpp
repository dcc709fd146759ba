/*
 * Turns each button picture into a bitmap made from the XPM data built into the program, and keeps
 * the program icon. picture_xpm maps each value of t_button_picture to its image. A new bitmap is
 * built on every call. The icon is made on first use in a pointer local to this file;
 * release_frame_icon deletes it and resets the pointer, so a later frame_icon call would build it
 * again.
 */
#include "app/main_window_pictures.h"

#include "app/main_window_pictures.xpm"

namespace {
const char* const* picture_xpm(t_button_picture picture) {
  switch (picture) {
    case k_picture_blank_page:
      return blank_page_16_xpm;
    case k_picture_open_folder:
      return open_folder_16_xpm;
    case k_picture_floppy_disk:
      return floppy_disk_16_xpm;
    case k_picture_printer:
      return printer_16_xpm;
    case k_picture_label_tag:
      return label_tag_16_xpm;
    case k_picture_start:
      return start_32_xpm;
    case k_picture_project:
      return project_32_xpm;
    case k_picture_technical:
      return technical_32_xpm;
    case k_picture_interface:
      return interface_32_xpm;
    case k_picture_about:
      return about_32_xpm;
    case k_picture_updates:
      return updates_32_xpm;
    case k_picture_save_results:
      return save_results_32_xpm;
    case k_picture_print_results:
      return print_results_32_xpm;
    case k_picture_statistics:
      return statistics_32_xpm;
    case k_picture_accept:
      return accept_32_xpm;
    case k_picture_undo:
      return undo_32_xpm;
  }
  // Every enumerator has its case; any value outside them gets the blank page.
  return blank_page_16_xpm;
}
}  // namespace

wxBitmap button_picture(t_button_picture picture) { return wxBitmap(picture_xpm(picture)); }

namespace {
wxIcon* g_frame_icon = nullptr;
}

const wxIcon& frame_icon() {
  if (!g_frame_icon) g_frame_icon = new wxIcon(program_icon_32_xpm);
  return *g_frame_icon;
}

void release_frame_icon() {
  delete g_frame_icon;
  g_frame_icon = nullptr;
}
