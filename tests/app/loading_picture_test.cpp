// The loading picture at start-up: the generated picture is shown and presented, and a game
// folder without it, or with one damaged half way through, shows a black frame instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/startup.h"
#include "game_folder.h"
#include "media/canvas.h"
#include "media/headless.h"
#include "media/images.h"
#include "support/canvas_helpers.h"

namespace {

TEST(LoadingPicture, ShowsTheGeneratedPictureAndPresentsIt) {
  GameFolder game;
  std::filesystem::create_directories("dat/img");
  ASSERT_EQ(std::filesystem::copy_file(std::string(KELVANE_GAME_DIR) + "/dat/img/loading.png", "dat/img/loading.png"), true);
  const int32_t expected = image_load("dat/img/loading.png");
  ASSERT_NE(expected, IMAGE_INVALID);
  canvas_back_buffer()[5] = 0xFF123456;
  const int32_t live = image_live_count();
  show_loading_picture();
  EXPECT_EQ(headless_present_count(), 1);
  EXPECT_EQ(image_live_count(), live);  // the picture is released once shown
  int32_t differing = 0;
  for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
    for (int32_t x = 0; x < SCREEN_WIDTH; ++x) differing += pixel_at(expected, x, y) != pixel_at(IMAGE_BACK_BUFFER, x, y);
  EXPECT_EQ(differing, 0);
  image_release(expected);
}

TEST(LoadingPicture, PictureDamagedHalfWayShowsBlack) {
  GameFolder game;
  std::filesystem::create_directories("dat/img");
  std::ifstream in(std::string(KELVANE_GAME_DIR) + "/dat/img/loading.png", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 1000u);
  // Cut in the middle of its pixel data: the rows before the cut decode, the rest cannot.
  std::ofstream("dat/img/loading.png", std::ios::binary) << whole.substr(0, whole.size() / 2);
  canvas_back_buffer()[5] = 0xFF123456;
  show_loading_picture();
  EXPECT_EQ(headless_present_count(), 1);
  EXPECT_EQ(pixel_mask(IMAGE_BACK_BUFFER, 0xFF000000, 0).find_first_not_of("#\n"), std::string::npos);
}

TEST(LoadingPicture, MissingPictureShowsBlack) {
  GameFolder game;
  canvas_back_buffer()[5] = 0xFF123456;
  show_loading_picture();
  EXPECT_EQ(headless_present_count(), 1);
  EXPECT_EQ(pixel_mask(IMAGE_BACK_BUFFER, 0xFF000000, 0).find_first_not_of("#\n"), std::string::npos);
}

}  // namespace
