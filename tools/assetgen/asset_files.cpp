// Writing generated assets: paths under the game folder, folders made on demand, PNG output.
#include <cstdio>  // snprintf, fprintf

#include "assetgen.h"
#include "media/files.h"   // make_folder
#include "media/images.h"  // image_save_png

namespace {
struct AssetFilesRecord {
  char root[ASSET_PATH_BYTES];
};
AssetFilesRecord ASSET_FILES = {};

// Makes every folder of path's parent, one level at a time.
void make_parent_folders(char* path) {
  for (char* p = path + 1; *p; ++p) {
    if (*p != '/') continue;
    *p = '\0';
    make_folder(path);
    *p = '/';
  }
}
}  // namespace

void asset_set_root(const char* root) { std::snprintf(ASSET_FILES.root, ASSET_PATH_BYTES, "%s", root); }

int32_t asset_save_png(int32_t image, const char* relative) {
  char path[ASSET_PATH_BYTES];
  if (std::snprintf(path, ASSET_PATH_BYTES, "%s/%s", ASSET_FILES.root, relative) >= ASSET_PATH_BYTES) return -1;
  make_parent_folders(path);
  if (image_save_png(image, path) != 1) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path);
    return -1;
  }
  return 1;
}
