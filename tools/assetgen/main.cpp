// assetgen: draws every generated image and makes every generated sound of the game into a
// game folder, deterministically.
// Usage: assetgen images [GAME_FOLDER]
//        assetgen sounds [GAME_FOLDER [JOB...]]   (jobs: set00 set01 voices TRACK...; all by default)
// The default folder is the build's game folder.
#include <cstdio>   // printf, fprintf
#include <cstring>  // strcmp

#include "assetgen.h"
#include "sound_jobs.h"

namespace {

struct Family {
  const char* name;
  int32_t (*make)();
};

// Every image family; each writes its own files.
constexpr Family IMAGE_FAMILIES[] = {
    {"loading picture", make_loading_picture}, {"blocks", make_block_images},
    {"frame and curtains", make_frame_images}, {"plates and words", make_plate_images},
    {"gauges", make_gauge_images},
    {"backdrops", make_backdrop_images},       {"mask sets", make_mask_images},
    {"drop sprites", make_drop_images},        {"course layers", make_layer_images},
    {"window icon", make_icon_images},
};

struct Side {
  const char* subcommand;
  const Family* families;
  int32_t count;
};
constexpr Side SIDES[] = {
    {"images", IMAGE_FAMILIES, sizeof IMAGE_FAMILIES / sizeof IMAGE_FAMILIES[0]},
};

int32_t run_side(const Side& side) {
  int32_t files = 0;
  for (int32_t i = 0; i < side.count; ++i) {
    const int32_t made = side.families[i].make();
    if (made < 0) {
      std::fprintf(stderr, "assetgen: %s failed\n", side.families[i].name);
      return 1;
    }
    files += made;
  }
  std::printf("assetgen %s: %d files\n", side.subcommand, files);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetgen images|sounds [GAME_FOLDER] [JOB...]\n");
    return 2;
  }
  asset_set_root(argc > 2 ? argv[2] : KELVANE_DEFAULT_GAME_DIR);
  for (const Side& side : SIDES) {
    if (std::strcmp(argv[1], side.subcommand) == 0) return run_side(side);
  }
  if (std::strcmp(argv[1], "sounds") == 0) {
    // The sound side runs its jobs on worker threads; the names after the folder pick jobs.
    const int32_t files = make_sounds(argv + 3, argc > 3 ? argc - 3 : 0);
    if (files < 0) return 1;
    std::printf("assetgen sounds: %d files\n", files);
    return 0;
  }
  std::fprintf(stderr, "assetgen: unknown subcommand %s\n", argv[1]);
  return 2;
}
