// The title side (scene codes 0..39): the title entry, the title menu, the OTHER COURSE list,
// the start-level and grade selection, the background view, and the record summaries.
#pragma once

// Handler of scene codes 0..39 while no background view is open. The tens digit is the
// phase: 0 title entry (which goes straight on to the menu), 1 menu, 2 list, 3 start level.
void title_frame();
// Handler of scene codes 0..39 while the background view is open: toggles the raw mask view
// with hold, closes with decide or cancel; the scene code is left as it was.
void background_view_frame();
// Reads the record summaries the title shows from the SPEED ROAD, CHAOS ROAD and grade test
// record files (a missing file is created on the way, a damaged one shows its message).
void load_title_summaries();
