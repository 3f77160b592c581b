// The images of the course's layers, loaded when a course starts.
#pragma once

// Loads each layer's own image and lets shared layers take their source's handle.
void load_layer_images();
