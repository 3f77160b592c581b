// The configuration screen (scene codes 300..399): the fourteen settings on two pages.
#pragma once

// Handler of scene codes 3xx.
void config_frame();
// Leaves the screen for the title entry's sake: page, row and editing state back to 0, as the
// EXIT row does. (The caller sets the scene code.)
void config_leave();
