// The title side (scene codes 0..99): the title menu, the course list, the start-level
// selection, and the background view.
#pragma once

// Handler of scene codes 0..99 while no background view is open.
void title_frame();
// Handler of scene codes 0..99 while the background view is open.
void background_view_frame();
