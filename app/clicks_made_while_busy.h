// Mouse clicks made while the program was busy.
//
// A run holds the event loop until it ends, with its window disabled; what the mouse does
// meanwhile waits in the windowing system's queue and would only be handled after the run,
// on controls that are then enabled again: a click on a disabled Start would start a
// second run. Keys are left alone: F5 pressed during a run asks for one run after it.
#pragma once

// Drops every mouse button press (and the release that belongs to it) and every scroll
// that the windowing system holds for the program now; other events stay queued, in
// their order.
void drop_clicks_made_while_busy();
