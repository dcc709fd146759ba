// The pictures on the main window's buttons and the program icon, held in the program as
// XPM images.
#pragma once
#include <wx/bitmap.h>
#include <wx/icon.h>

enum t_button_picture {
  k_picture_blank_page,  // 16 x 16: New (parts), Clear (stock)
  k_picture_open_folder,
  k_picture_floppy_disk,  // Save and Save as (parts)
  k_picture_printer,      // Print (parts and stock)
  k_picture_label_tag,
  k_picture_start,  // 32 x 32 from here on
  k_picture_project,
  k_picture_technical,
  k_picture_interface,
  k_picture_about,
  k_picture_updates,
  k_picture_save_results,
  k_picture_print_results,
  k_picture_statistics,
  k_picture_accept,
  k_picture_undo,
};

wxBitmap button_picture(t_button_picture picture);

// The program icon (32 x 32): the main window's and the first-start language dialog's.
// Built on first use rather than by a static initialiser, since the toolkit cannot make
// pictures before it has started.
const wxIcon& frame_icon();
// Frees it at exit, while the toolkit still runs.
void release_frame_icon();
