// Pictures from outside the game at the two places they enter it: a damaged, oversized or
// foreign file as the loading picture still lets the game start and reach the title, and as
// a course's layer images it leaves those layers empty while the course starts and plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "course/course_data.h"
#include "media/images.h"
#include "support/guarded_child.h"
#include "support/title_game.h"

namespace {

namespace fs = std::filesystem;

const char* const HOSTILE[] = {"trns_huge_length.png", "huge_16384.png", "svg_renamed.png"};

std::string fixture(const std::string& name) { return std::string(KELVANE_TEST_DATA_DIR) + "/images/" + name; }

TEST(HostilePictures, AsTheLoadingPictureTheGameStillStarts) {
  for (const char* picture : HOSTILE) {
    SCOPED_TRACE(picture);
    TitleGame game;
    // The copy's picture folder becomes its own, so that only its loading picture changes.
    const std::string img = game.folder().file("dat/img");
    const fs::path built = fs::read_symlink(img);
    fs::remove(img);
    fs::create_directory(img);
    for (const auto& entry : fs::directory_iterator(built)) {
      if (entry.path().filename() != "loading.png") fs::create_symlink(entry.path(), img / entry.path().filename());
    }
    fs::copy_file(fixture(picture), img + "/loading.png");
    const int result = run_guarded([&] {
      if (game.start() != 1) return 1;
      game.play("", 2);
      return app_state.scene_code == SCENE_TITLE_MENU ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: start-up failed, 2: not on the title, 100 + signal: stuck";
  }
}

TEST(HostilePictures, AsLayerImagesTheCourseStartsWithThoseLayersEmpty) {
  // Layers 0..2 name the hostile files, layer 3 a sound picture of the game's own.
  std::string text = "#INDEXTITLE\r\nHOSTILE LAYERS\r\n#MAINDATAFIELD\r\n1,60,30,12,8,9,10,3600,0\r\n";
  for (int i = 0; i < 4; ++i) {
    const std::string layer = std::to_string(i);
    text += "#LAYERPATH\r\n" + layer + (i < 3 ? std::string(" crs/pictures/") + HOSTILE[i] : " dat/img/layer/halo.png") +
            "\r\n#LAYERINFO_DRAW\r\n" + layer + " 1,2,96,0,0,640,480,1,0,0\r\n";
  }
  TitleGame game({{"hostile.kvcs", text}});
  fs::create_directory(game.folder().file("crs/pictures"));
  for (const char* picture : HOSTILE) fs::copy_file(fixture(picture), game.folder().file(std::string("crs/pictures/") + picture));
  const int result = run_guarded([&] {
    if (game.start() != 1) return 1;
    game.play("0 up\n2 up\n4 up\n6 up\n8 decide\n10 decide\n12 decide", 13);  // OTHER COURSE, its entry, level 1
    if (app_state.scene_code != SCENE_COUNTDOWN) return 2;
    for (int i = 0; i < 3; ++i) {
      if (course.layer_graphics[i] != IMAGE_INVALID) return 3;
    }
    if (image_slot(course.layer_graphics[3]) == nullptr) return 4;
    game.play("", 240);  // the countdown and the first seconds of play, every layer drawn
    return app_state.scene_code / 100 == 2 ? 0 : 5;
  });
  EXPECT_EQ(result, 0) << "1: start-up failed, 2: no countdown, 3: a hostile layer loaded, 4: the sound layer "
                          "did not load, 5: not playing, 100 + signal: stuck";
}

}  // namespace
