// The asset manifest (assets/manifest.txt) as the image side reads it: the counts of numbered
// background images per plane and the course layer images with their sizes.
#pragma once

#include <cstdint>  // int32_t

constexpr int32_t MANIFEST_LAYERS = 64;
constexpr int32_t MANIFEST_PATH_BYTES = 256;

struct ManifestLayer {
  char path[MANIFEST_PATH_BYTES];  // relative to the game folder
  int32_t width, height;
};

struct Manifest {
  int32_t black_count, white_count, mask_count;  // numbered images per plane, 0 when not listed
  ManifestLayer layers[MANIFEST_LAYERS];
  int32_t layer_count;
};

// Reads the manifest the build names (KELVANE_MANIFEST_PATH). Returns 1, or -1 (reported on
// stderr) when it cannot be read or a line is malformed.
int32_t read_manifest(Manifest* out);
