// Drawing the whole frame for the current scene into the back buffer.
#pragma once

// Derives the frame's view flags, draws the screen of the current scene code and pause state
// from scratch, then counts the frame.
void compose_frame();

// True when the frame compose_frame is about to draw starts with a backdrop that writes every
// pixel of the screen: the screen need not be cleared before it.
bool frame_covers_screen();
