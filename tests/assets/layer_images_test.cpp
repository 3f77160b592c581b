// Layer images: own paths load, a source outside 0..99 means the layer's own path, shared
// layers take their source's handle in one increasing pass, and empty paths load nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/game_folder.h"
#include "assets/layer_images.h"
#include "course/course_data.h"
#include "media/images.h"

namespace {

void write_png(const char* path, int32_t width) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const int32_t image = image_create(width, 2, 1);
  ASSERT_EQ(image_save_png(image, path), 1);
  image_release(image);
}

void set_layer(int32_t k, const char* path, int32_t source) {
  std::snprintf(course.course_header.layer_path[k], PATH_BYTES, "%s", path);
  course.course_header.layer_path_source[k] = source;
}

int32_t width_of(int32_t image) {
  int32_t w = 0, h = 0;
  image_size(image, &w, &h);
  return w;
}

TEST(LayerImages, OwnPathsLoadAndSharedLayersTakeTheirSourcesHandle) {
  GameFolder game;
  write_png("img/a.png", 3);
  write_png("img/b.png", 5);
  reset_course_snapshots();
  clear_layers();
  set_layer(3, "img/a.png", -1);
  set_layer(4, "img/b.png", 120);  // outside 0..99: its own path
  set_layer(5, "img/b.png", 3);    // shares layer 3, its own path unused
  set_layer(6, "", 5);             // shares 5, which already holds 3's image
  set_layer(7, "", 9);             // shares 9 before 9 takes 3's image in this pass
  set_layer(9, "", 3);
  set_layer(10, "", -1);           // no path: nothing
  set_layer(11, "img/a.png", 11);  // its own number: neither loads nor shares
  load_layer_images();
  EXPECT_EQ(width_of(course.layer_graphics[3]), 3);
  EXPECT_EQ(width_of(course.layer_graphics[4]), 5);
  EXPECT_EQ(course.layer_graphics[5], course.layer_graphics[3]);
  EXPECT_EQ(course.layer_graphics[6], course.layer_graphics[3]);
  EXPECT_EQ(course.layer_graphics[9], course.layer_graphics[3]);
  EXPECT_EQ(course.layer_graphics[7], IMAGE_INVALID);
  EXPECT_EQ(course.layer_graphics[10], IMAGE_INVALID);
  EXPECT_EQ(course.layer_graphics[11], IMAGE_INVALID);
}

TEST(LayerImages, LoadingAgainReplacesTheImagesAndClearingReleasesThem) {
  GameFolder game;
  write_png("img/a.png", 3);
  reset_course_snapshots();
  clear_layers();
  set_layer(0, "img/a.png", -1);
  set_layer(1, "", 0);
  const int32_t live = image_live_count();
  load_layer_images();
  load_layer_images();
  EXPECT_EQ(image_live_count(), live + 1);
  clear_layers();
  EXPECT_EQ(image_live_count(), live);
}

}  // namespace
