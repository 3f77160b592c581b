// Pictures from outside the game: the PNG colour types decode to the pixels they hold, and
// damaged, oversized or foreign files give an invalid handle at once, whole or in cells.
#include <gtest/gtest.h>
#include <unistd.h>  // pipe

#include <cstdio>
#include <string>
#include <vector>

#include "media/images.h"
#include "support/canvas_fixture.h"
#include "support/canvas_helpers.h"
#include "support/guarded_child.h"
#include "support/temp_folder.h"

namespace {

std::string fixture(const char* name) { return std::string(KELVANE_TEST_DATA_DIR) + "/images/" + name; }

class PngFiles : public CanvasAtRestWithFolder {};

TEST_F(PngFiles, ColourTypesDecodeToTheirPixels) {
  struct Case {
    const char* file;
    int32_t width, height;
    std::vector<uint32_t> premultiplied;  // row by row
  };
  const std::vector<Case> cases = {
      // Palette red at alpha 128 (premultiplied red 128), then opaque blue.
      {"palette_trns.png", 2, 1, {0x80800000, 0xFF0000FF}},
      // Sixteen bits keep their high byte.
      {"grey16.png", 2, 1, {0xFF121212, 0xFFFFFFFF}},
      // Grey 200 at alpha 100: 200 × 100 / 255 rounds to 78.
      {"grey_alpha.png", 1, 1, {0x644E4E4E}},
      // Adam7 passes put back in place: (x, y) is (40x + 1, 40y + 2, 7).
      {"interlaced.png", 3, 3,
       {0xFF010207, 0xFF290207, 0xFF510207, 0xFF012A07, 0xFF292A07, 0xFF512A07, 0xFF015207, 0xFF295207, 0xFF515207}},
  };
  for (const Case& c : cases) {
    const int32_t image = image_load(fixture(c.file).c_str());
    int32_t w = 0, h = 0;
    ASSERT_EQ(image_size(image, &w, &h), 1) << c.file;
    EXPECT_EQ(w, c.width) << c.file;
    EXPECT_EQ(h, c.height) << c.file;
    for (int32_t i = 0; i < c.width * c.height; ++i) {
      EXPECT_EQ(pixel_at(image, i % c.width, i / c.width), c.premultiplied[i]) << c.file << " pixel " << i;
    }
    image_release(image);
  }
}

TEST_F(PngFiles, OpaqueImagesSaveWithoutAlphaAndLoadOpaque) {
  const int32_t opaque = make_test_image(2, 1, 0, {0xFF102030, 0x00405060});
  const std::string path = folder.file("opaque.png");
  ASSERT_EQ(image_save_png(opaque, path.c_str()), 1);
  EXPECT_EQ(folder.read("opaque.png")[25], 2);  // colour type 2: red, green, blue only
  const int32_t back = image_load(path.c_str());
  EXPECT_EQ(pixel_at(back, 0, 0), 0xFF102030u);
  EXPECT_EQ(pixel_at(back, 1, 0), 0xFF405060u);  // the stored alpha of an opaque image is not kept
}

// Loads the file whole and in cells in a guarded child: 0 when both loads failed cleanly and
// nothing was left allocated; a loader stuck in a loop or waiting for bytes ends it by signal.
int load_in_child(const std::string& path) {
  return run_guarded([&] {
    const int32_t live = image_live_count();
    int32_t cells[4] = {7, 7, 7, 7};
    const bool whole_refused = image_load(path.c_str()) == IMAGE_INVALID;
    const bool cells_refused = image_load_cells(path.c_str(), 4, 2, 2, 1, 1, cells) == -1 && cells[0] == IMAGE_INVALID &&
                               cells[3] == IMAGE_INVALID;
    return whole_refused && cells_refused && image_live_count() == live ? 0 : 1;
  });
}

TEST_F(PngFiles, BadFilesAreRefusedAtOnce) {
  // A real picture to damage: 64 x 64 of noise, so that its pixel data spans many bytes.
  const int32_t noise = image_create(64, 64, 1);
  uint32_t* pixels = image_surface(noise).pixels;
  for (uint32_t i = 0; i < 64 * 64; ++i) pixels[i] = (i * 2654435761u) | 0xFF000000u;
  ASSERT_EQ(image_save_png(noise, folder.file("good.png").c_str()), 1);
  const std::string good = folder.read("good.png");
  ASSERT_GT(good.size(), 2000u);
  std::string bad_pixel_data = good;
  bad_pixel_data[good.size() / 2] ^= 0x55;  // inside the pixel data: its check sum no longer holds
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"tRNS claiming 2 GB with a bad check sum", fixture("trns_huge_length.png")},
      {"complete picture of 16384 x 16384", fixture("huge_16384.png")},
      {"vector picture renamed .png", fixture("svg_renamed.png")},
      {"cut in the middle of its pixel data", folder.write("cut.png", good.substr(0, good.size() / 2))},
      {"damaged pixel data", folder.write("damaged.png", bad_pixel_data)},
      {"valid but one pixel wider than the largest side", fixture("wide_4097.png")},
      {"empty file", folder.write("empty.png", "")},
      {"only the signature", folder.write("signature.png", good.substr(0, 8))},
      {"a folder", folder.path()},
  };
  for (const auto& c : cases) EXPECT_EQ(load_in_child(c.path), 0) << c.name;
  // The undamaged picture still loads: the cases fail for their damage alone.
  EXPECT_NE(image_load(folder.file("good.png").c_str()), IMAGE_INVALID);
}

TEST_F(PngFiles, OversizedPictureIsRefusedFromItsHeader) {
  // Only the signature and the header of the 16384 x 16384 picture arrive through a pipe
  // that stays open: a loader that read on towards the pixels would wait for ever.
  const std::string header = [] {
    std::FILE* f = std::fopen(fixture("huge_16384.png").c_str(), "rb");
    std::string bytes(33, '\0');
    const size_t n = f ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
    if (f) std::fclose(f);
    bytes.resize(n);
    return bytes;
  }();
  ASSERT_EQ(header.size(), 33u);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], header.data(), header.size()), 33);
  // The child inherits both ends; the loader opens the reading end by its /dev/fd name.
  const std::string path = "/dev/fd/" + std::to_string(ends[0]);
  const int result = run_guarded([&] { return image_load(path.c_str()) == IMAGE_INVALID ? 0 : 1; });
  close(ends[0]);
  close(ends[1]);
  EXPECT_EQ(result, 0) << "100 + SIGALRM (114): the loader was still reading";
}

}  // namespace
