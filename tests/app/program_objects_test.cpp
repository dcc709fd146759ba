// The program-wide objects as static initialisation leaves them, before start-up runs.
#include "app/program_objects.h"

#include <gtest/gtest.h>

// Checks the program-wide objects as static initialisation leaves them, before any start-up code
// has set them.
TEST(ProgramObjects, StartEmptyBeforeStartUp) {
  EXPECT_EQ(the_project, nullptr);
  EXPECT_EQ(the_main_window, nullptr);
  EXPECT_EQ(the_language_window, nullptr);

  EXPECT_TRUE(the_interface_file.first_start);
  EXPECT_EQ(the_interface_file.interface_layout, nullptr);
  EXPECT_STREQ(the_interface_file.program_version.c_str(), "");
  EXPECT_STREQ(the_interface_file.interface_settings.language.c_str(), "English");

  // The path fields are gathered so that one loop checks that each of them is empty.
  const wxString* paths[] = {
      &the_file_names.parts_file_name,     &the_file_names.stock_file_name,
      &the_file_names.technical_file_name, &the_file_names.interface_file_name,
      &the_file_names.settings_folder,     &the_file_names.backup_folder,
  };
  for (const wxString* path : paths) EXPECT_TRUE(path->empty());

  EXPECT_EQ(the_drawing_view.result_state, 0);
  EXPECT_EQ(the_drawing_view.layers.count, 0);
  EXPECT_EQ(the_drawing_view.box.L, 0);
  // A printout may divide by the screen resolution before the main window measures it.
  EXPECT_GT(the_drawing_view.screen_ppi_x, 0);
  EXPECT_GT(the_drawing_view.screen_ppi_y, 0);
}

// The drawing view is checked to add layers and rectangles, compute a bounding box and clear like
// a drawing.
TEST(ProgramObjects, DrawingViewIsAFullDrawing) {
  t_drawing_view view;
  view.add_layer("parts");
  view.add_rectangle(0, 1, 2, 3, 4);
  // With the one rectangle added as (0, 1, 2, 3, 4), the box is expected to come out with L 3 and
  // W 4.
  view.compute_bounding_box();
  EXPECT_EQ(view.box.L, 3);
  EXPECT_EQ(view.box.W, 4);
  // Clearing is expected to remove the layers and set result_state back to 0.
  view.clear();
  EXPECT_EQ(view.layers.count, 0);
  EXPECT_EQ(view.result_state, 0);
}
