// The background planes: the counts of numbered images from dat/img/back/info.txt, loading a
// plane's image (or the mask's five images) by number, and choosing the planes for the title
// or for the current level with their cross-fades.
#include "assets/backgrounds.h"

#include <cstdio>  // snprintf, sscanf

#include "assets/assets.h"
#include "course/course_data.h"
#include "media/files.h"
#include "media/images.h"
#include "menu/menu_state.h"  // preview_level
#include "play/play_state.h"  // level
#include "save/system_save.h" // the ANIMATION setting

namespace {

constexpr int32_t BACK_PATH_BYTES = 64;

// The file of plane image n: the main image for n < 0, else the numbered one.
void back_path(const char* plane, int32_t n, char* out) {
  if (n < 0) {
    std::snprintf(out, BACK_PATH_BYTES, "dat/img/back/%s/main.png", plane);
  } else {
    std::snprintf(out, BACK_PATH_BYTES, "dat/img/back/%s/%02d.png", plane, n);
  }
}

// The black and white planes work alike: the image shown now becomes the one faded from.
int32_t load_plane(const char* plane, int32_t n, int32_t* current, int32_t* previous, int32_t* number) {
  if (n == *number) return 0;
  image_release(*previous);
  *previous = *current;
  char path[BACK_PATH_BYTES];
  back_path(plane, n, path);
  *current = image_load(path);
  *number = n;
  return 1;
}

// A count from info.txt: anything below 1 counts as 1.
int32_t at_least_one(int32_t count) { return count < 1 ? 1 : count; }

}  // namespace

void load_back_info() {
  assets.black_back_count = 1;
  assets.white_back_count = 1;
  assets.mask_count = 1;
  const int32_t file = file_open("dat/img/back/info.txt");
  if (file == 0) return;
  char line[LINE_MAX_BYTES + 1];
  int32_t counts[3] = {1, 1, 1};
  if (file_read_line(file, line) >= 0) std::sscanf(line, "%d,%d,%d", &counts[0], &counts[1], &counts[2]);
  file_close(file);
  assets.black_back_count = at_least_one(counts[0]);
  assets.white_back_count = at_least_one(counts[1]);
  assets.mask_count = at_least_one(counts[2]);
}

int32_t load_black_back(int32_t n) {
  return load_plane("black", n, &assets.back_black_current, &assets.back_black_previous, &assets.back_black_number);
}

int32_t load_white_back(int32_t n) {
  return load_plane("white", n, &assets.back_white_current, &assets.back_white_previous, &assets.back_white_number);
}

int32_t load_mask_back(int32_t n) {
  if (n == assets.back_mask_number) return 0;
  char path[BACK_PATH_BYTES];
  for (int32_t i = 0; i < MASK_SET_IMAGES; ++i) {
    image_release(assets.back_mask[i]);
    if (n < 0) {
      std::snprintf(path, sizeof path, "dat/img/back/mask/main_%02d.png", i);
    } else {
      std::snprintf(path, sizeof path, "dat/img/back/mask/%02d_%02d.png", n, i);
    }
    assets.back_mask[i] = image_load(path);
  }
  assets.back_mask_number = n;
  return 1;
}

void select_backgrounds(int32_t at_start) {
  const int32_t preview = menu_state.preview_level;
  assets.preview_mask = (preview >= 0 && preview < LEVEL_COUNT)
                            ? course.level_blocks[preview].back_number[2] % assets.mask_count
                            : -1;
  if (at_start != 0) {
    if (load_black_back(-1) == 1) assets.back_black_fade = BACK_FADE_FRAMES;
    if (load_white_back(-1) == 1) assets.back_white_fade = BACK_FADE_FRAMES;
    load_mask_back(-1);
    return;
  }
  const int32_t level = play_state.level;
  if (level < 0 || level >= LEVEL_COUNT) return;
  // The remainder keeps the number's sign, so any negative number picks the main image.
  const int32_t* number = course.level_blocks[level].back_number;
  if (load_black_back(number[0] % assets.black_back_count) == 1) assets.back_black_fade = BACK_FADE_FRAMES;
  if (setting_value(SETTING_ANIMATION) == 0) return;
  if (load_white_back(number[1] % assets.white_back_count) == 1) assets.back_white_fade = BACK_FADE_FRAMES;
  load_mask_back(number[2] % assets.mask_count);
}
