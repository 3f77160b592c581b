// The asset generator's shared parts: where assets go, saving an image under the game folder,
// and one entry per asset family (each family lives in its own file).
#pragma once

#include <cstdint>  // int32_t

// Longest path the generator builds.
constexpr int32_t ASSET_PATH_BYTES = 1024;

// The game folder the assets are written into (set once by main).
void asset_set_root(const char* root);
// Saves an image as PNG at root/relative, making the folders on the way. Returns 1 or -1,
// and reports a failure on stderr.
int32_t asset_save_png(int32_t image, const char* relative);

// The families. Each draws its images with the canvas and saves them; returns the number
// of files written, or -1 on failure.
int32_t make_loading_picture();
