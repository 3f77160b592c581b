// The two screens of a game: the countdown before it starts, with the course's title card and
// READY... GO, and the play screen in its fixed layer order, paused and resuming.
#pragma once

// Scene 1xx while not paused: backdrop, curtains, panel, marks and previews, the title card
// fading in and READY... GO, frame, rejected lines and overlay. No field, piece or layer.
void draw_countdown_screen();
// Scenes 2xx, and 1xx under the pause menu: every layer back to front, the course's layers
// between them at their ten slots, the well's contents hidden while the pause menu is open
// and darkened while play resumes.
void draw_play_screen();

// True when the countdown and play screens start with a backdrop that writes every pixel.
bool play_backdrop_covers_screen();
