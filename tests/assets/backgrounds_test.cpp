// The background planes: the counts from info.txt, loading by number with the main image for
// negative numbers, the cross-fade started only by a real change, ANIMATION off keeping the
// white plane and the mask, and the previewed level's mask number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_folder.h"
#include "assets/assets.h"
#include "assets/backgrounds.h"
#include "course/course_data.h"
#include "media/images.h"
#include "menu/menu_state.h"
#include "play/play_state.h"
#include "save/system_save.h"

namespace {

namespace fs = std::filesystem;

// Writes a tiny PNG whose width tells which file it was: width = id, height 1.
void write_marker(const std::string& path, int32_t id) {
  fs::create_directories(fs::path(path).parent_path());
  const int32_t image = image_create(id, 1, 0);
  ASSERT_EQ(image_save_png(image, path.c_str()), 1);
  image_release(image);
}

int32_t marker_of(int32_t image) {
  int32_t w = 0, h = 0;
  image_size(image, &w, &h);
  return w;
}

// A game folder with info.txt giving three black, three white and two mask images: every
// plane image is a marker (main = 100, numbered n = 1 + n), and each mask set's images are
// markers 10 × set + i + 1 (the main set 90 + i).
struct Planes {
  GameFolder game;
  Planes() {
    game.folder().write("dat/img/back/info.txt", "3,3,2\r\n");
    for (const char* plane : {"black", "white"}) {
      write_marker(std::string("dat/img/back/") + plane + "/main.png", 100);
      for (int32_t n = 0; n < 3; ++n) write_marker("dat/img/back/" + std::string(plane) + "/0" + std::to_string(n) + ".png", 1 + n);
    }
    for (int32_t i = 0; i < MASK_SET_IMAGES; ++i) {
      write_marker("dat/img/back/mask/main_0" + std::to_string(i) + ".png", 90 + i);
      for (int32_t set = 0; set < 2; ++set)
        write_marker("dat/img/back/mask/0" + std::to_string(set) + "_0" + std::to_string(i) + ".png", 10 * set + i + 1);
    }
    reset_asset_catalogue();
    reset_course_snapshots();
    load_system_save();
    set_setting_value(SETTING_ANIMATION, 1);
    load_back_info();
    menu_state.preview_level = -1;
  }
  // Sets the back numbers of a level and selects the backgrounds of that level.
  void show_level(int32_t level, int32_t black, int32_t white, int32_t mask) {
    course.level_blocks[level].back_number[0] = black;
    course.level_blocks[level].back_number[1] = white;
    course.level_blocks[level].back_number[2] = mask;
    play_state.level = level;
    select_backgrounds(0);
  }
};

TEST(BackInfo, CountsFromTheFirstLine) {
  struct Case {
    const char* content;  // nullptr: no file
    int32_t black, white, mask;
  };
  const Case cases[] = {
      {nullptr, 1, 1, 1},        {"10,10,9\r\n", 10, 10, 9}, {"3,0,-2\r\n", 3, 1, 1},
      {"7,5\r\n", 7, 5, 1},      {"junk\r\n", 1, 1, 1},      {"", 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(missing)");
    GameFolder game;
    reset_asset_catalogue();
    assets.mask_count = 42;  // whatever an earlier read left
    if (c.content) game.folder().write("dat/img/back/info.txt", c.content);
    load_back_info();
    EXPECT_EQ(assets.black_back_count, c.black);
    EXPECT_EQ(assets.white_back_count, c.white);
    EXPECT_EQ(assets.mask_count, c.mask);
  }
}

TEST(Backgrounds, TheTitleLoadsTheMainImagesOnceWithAFade) {
  Planes planes;
  select_backgrounds(1);
  EXPECT_EQ(marker_of(assets.back_black_current), 100);
  EXPECT_EQ(marker_of(assets.back_white_current), 100);
  EXPECT_EQ(marker_of(assets.back_mask[4]), 94);
  EXPECT_EQ(assets.back_black_fade, BACK_FADE_FRAMES);
  EXPECT_EQ(assets.back_white_fade, BACK_FADE_FRAMES);
  EXPECT_EQ(assets.preview_mask, -1);
  assets.back_black_fade = 12;
  select_backgrounds(1);  // already shown: nothing reloads, the fade runs on
  EXPECT_EQ(assets.back_black_fade, 12);
}

TEST(Backgrounds, NumbersPickImagesByRemainderAndNegativesPickTheMain) {
  struct Case {
    int32_t black, white, mask;
    int32_t black_marker, white_marker, mask_marker;
  };
  const Case cases[] = {
      {7, 4, 3, 2, 2, 11},      // 7 % 3 = 1, 4 % 3 = 1, 3 % 2 = 1 (set 1, image 0)
      {0, 2, 0, 1, 3, 1},       // set 0 loads even though the mask number starts out unloaded
      {-5, -1, -3, 100, 100, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.black);
    Planes planes;
    planes.show_level(0, c.black, c.white, c.mask);
    EXPECT_EQ(marker_of(assets.back_black_current), c.black_marker);
    EXPECT_EQ(marker_of(assets.back_white_current), c.white_marker);
    EXPECT_EQ(marker_of(assets.back_mask[0]), c.mask_marker);
  }
}

TEST(Backgrounds, SameNumberKeepsTheFadeAndAChangeFadesFromTheOldImage) {
  Planes planes;
  planes.show_level(0, 1, 1, 1);
  EXPECT_EQ(assets.back_black_fade, BACK_FADE_FRAMES);
  assets.back_black_fade = 30;
  assets.back_white_fade = 30;
  planes.show_level(1, 1, 1, 1);  // the next level shows the same pictures
  EXPECT_EQ(assets.back_black_fade, 30);
  EXPECT_EQ(assets.back_white_fade, 30);
  const int32_t live = image_live_count();
  planes.show_level(2, 2, 1, 1);
  EXPECT_EQ(assets.back_black_fade, BACK_FADE_FRAMES);
  EXPECT_EQ(assets.back_white_fade, 30);
  EXPECT_EQ(marker_of(assets.back_black_current), 3);
  EXPECT_EQ(marker_of(assets.back_black_previous), 2);  // the old image fades out over it
  planes.show_level(3, 0, 1, 1);
  EXPECT_EQ(marker_of(assets.back_black_previous), 3);
  EXPECT_EQ(image_live_count(), live + 1);  // the oldest image was released
}

TEST(Backgrounds, AnimationOffChangesOnlyTheBlackPlane) {
  Planes planes;
  planes.show_level(0, 0, 0, 0);
  set_setting_value(SETTING_ANIMATION, 0);
  planes.show_level(1, 2, 2, 1);
  EXPECT_EQ(assets.back_black_number, 2);
  EXPECT_EQ(assets.back_white_number, 0);
  EXPECT_EQ(assets.back_mask_number, 0);
  EXPECT_EQ(marker_of(assets.back_mask[0]), 1);
}

TEST(Backgrounds, ThePreviewedLevelGivesTheMaskEffect) {
  Planes planes;
  course.level_blocks[4].back_number[2] = 5;
  menu_state.preview_level = 4;
  play_state.level = 4;
  select_backgrounds(0);
  EXPECT_EQ(assets.preview_mask, 1);  // 5 % 2
  course.level_blocks[4].back_number[2] = -3;
  assets.back_mask_number = 77;
  select_backgrounds(0);
  EXPECT_EQ(assets.preview_mask, -1);  // the remainder keeps the sign
  menu_state.preview_level = -1;
  select_backgrounds(1);
  EXPECT_EQ(assets.preview_mask, -1);
}

TEST(Backgrounds, MissingPlaneFilesLeaveInvalidHandles) {
  GameFolder game;
  reset_asset_catalogue();
  load_back_info();
  menu_state.preview_level = -1;
  select_backgrounds(1);
  EXPECT_EQ(assets.back_black_current, IMAGE_INVALID);
  EXPECT_EQ(assets.back_mask[0], IMAGE_INVALID);
  EXPECT_EQ(assets.back_black_number, -1);
}

}  // namespace
