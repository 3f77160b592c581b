// Drawing the whole frame for the current scene into the back buffer.
#pragma once

// Draws the current scene, then the screen overlay (FPS, capture message).
void compose_frame();
