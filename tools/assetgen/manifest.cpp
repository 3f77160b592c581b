// Reading the asset manifest: blank lines and # comments skipped, fields split at blanks.
#include "manifest.h"

#include <cstdio>   // fopen, fgets, sscanf
#include <cstring>  // strcmp, strncmp

// Fills *out from the manifest, starting from a zeroed struct so any count not listed stays 0.
// Each line is split by sscanf into a kind, a path and up to two numbers. Blank, '#' and "music"
// lines are skipped, "back" lines set a plane's count, and "layer" lines append a path and size.
// Any other line, including a layer past MANIFEST_LAYERS, makes the result -1 and ends the
// reading.
int32_t read_manifest(Manifest* out) {
  *out = {};
  std::FILE* file = std::fopen(KELVANE_MANIFEST_PATH, "rb");
  if (!file) {
    std::fprintf(stderr, "assetgen: cannot read %s\n", KELVANE_MANIFEST_PATH);
    return -1;
  }
  char line[1024];
  int32_t number = 0, result = 1;
  while (result > 0 && std::fgets(line, sizeof line, file)) {
    ++number;
    char kind[16] = "", first[MANIFEST_PATH_BYTES] = "";
    int32_t a = 0, b = 0;
    // The widths 15 and 255 leave room for the terminators of kind and first.
    const int32_t fields = std::sscanf(line, "%15s %255s %d %d", kind, first, &a, &b);
    if (fields < 1 || kind[0] == '#' || std::strcmp(kind, "music") == 0) continue;
    if (std::strcmp(kind, "back") == 0 && fields >= 3 && a > 0) {
      if (std::strcmp(first, "black") == 0) out->black_count = a;
      if (std::strcmp(first, "white") == 0) out->white_count = a;
      if (std::strcmp(first, "mask") == 0) out->mask_count = a;
    } else if (std::strcmp(kind, "layer") == 0 && fields == 4 && a > 0 && b > 0 &&
               out->layer_count < MANIFEST_LAYERS) {
      ManifestLayer& layer = out->layers[out->layer_count++];
      std::snprintf(layer.path, sizeof layer.path, "%s", first);
      layer.width = a;
      layer.height = b;
    } else {
      std::fprintf(stderr, "assetgen: %s:%d: cannot read this line\n", KELVANE_MANIFEST_PATH, number);
      result = -1;
    }
  }
  std::fclose(file);
  return result;
}
