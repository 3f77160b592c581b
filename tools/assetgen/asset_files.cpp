// Writing generated assets: paths under the game folder, folders made on demand, text output,
// and summing what a family wrote.
#include <cstdio>  // snprintf, fprintf, fopen

#include "assetgen.h"
#include "media/files.h"   // make_folder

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

int32_t asset_path(const char* relative, char* out) {
  if (std::snprintf(out, ASSET_PATH_BYTES, "%s/%s", ASSET_FILES.root, relative) >= ASSET_PATH_BYTES) {
    std::fprintf(stderr, "assetgen: path too long: %s\n", relative);
    return -1;
  }
  make_parent_folders(out);
  return 1;
}

int32_t asset_save_text(const char* relative, const char* text) {
  char path[ASSET_PATH_BYTES];
  if (asset_path(relative, path) < 0) return -1;
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path);
    return -1;
  }
  const int32_t ok = std::fputs(text, file) >= 0;
  return (std::fclose(file) == 0 && ok) ? 1 : -1;
}

int32_t count_files(std::initializer_list<int32_t> results) {
  int32_t files = 0;
  for (int32_t result : results) {
    if (result < 0) return -1;
    files += result;
  }
  return files;
}
