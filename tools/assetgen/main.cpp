// assetgen: draws every generated image of the game into a game folder, deterministically.
// Usage: assetgen [GAME_FOLDER]   (default: the build's game folder)
#include <cstdio>  // printf, fprintf

#include "assetgen.h"

int main(int argc, char** argv) {
  asset_set_root(argc > 1 ? argv[1] : KELVANE_DEFAULT_GAME_DIR);
  struct Family {
    const char* name;
    int32_t (*make)();
  };
  const Family families[] = {
      {"loading picture", make_loading_picture},
  };
  int32_t files = 0;
  for (const Family& family : families) {
    const int32_t made = family.make();
    if (made < 0) {
      std::fprintf(stderr, "assetgen: %s failed\n", family.name);
      return 1;
    }
    files += made;
  }
  std::printf("assetgen: %d files\n", files);
  return 0;
}
