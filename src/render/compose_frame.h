// Drawing the whole frame for the current scene into the back buffer.
#pragma once

// Derives the frame's view flags, draws the screen of the current scene code and pause state
// from scratch, then counts the frame.
void compose_frame();
