// The asset generator's shared parts: where assets go, saving files under the game folder,
// and one entry per asset family (each family lives in its own file).
#pragma once

#include <cstdint>           // int32_t
#include <initializer_list>  // count_files

// Longest path the generator builds.
constexpr int32_t ASSET_PATH_BYTES = 1024;

// The game folder the assets are written into (set once by main).
void asset_set_root(const char* root);
// The full path of a file under the game folder, its folders made on the way. Returns 1, or
// -1 when the path is too long.
int32_t asset_path(const char* relative, char* out);
// Writes a small text file at root/relative. Returns 1 or -1.
int32_t asset_save_text(const char* relative, const char* text);

// The sum of the files a family's steps wrote, or -1 when any step failed.
int32_t count_files(std::initializer_list<int32_t> results);

// The image families. Each draws its images and saves them; returns the number of files
// written, or -1 on failure.
int32_t make_loading_picture();
int32_t make_block_images();
int32_t make_frame_images();
int32_t make_plate_images();
int32_t make_gauge_images();
int32_t make_backdrop_images();
int32_t make_mask_images();
int32_t make_drop_images();
int32_t make_layer_images();
int32_t make_icon_images();
