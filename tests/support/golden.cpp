// Golden-image comparison for tests: exact pixels, a count and the first differing pixel in
// the message, and pictures of the actual frame and of the difference for looking at.
#include "support/golden.h"

#include <cstdlib>     // getenv
#include <filesystem>

#include "media/canvas.h"
#include "media/images.h"

namespace {
// Goldens live in the source tree, so a name of "title" reads
// KELVANE_SOURCE_DIR/tests/golden/title.png.
std::string golden_path(const char* name) { return std::string(KELVANE_SOURCE_DIR) + "/tests/golden/" + name + ".png"; }
}  // namespace

std::string golden_output_folder() { return std::string(KELVANE_BINARY_DIR) + "/golden-out"; }

::testing::AssertionResult matches_golden(const char* name) {
  const std::string path = golden_path(name);
  const char* regen = std::getenv("KELVANE_REGEN_GOLDENS");
  // Only the exact value "1" switches to writing; any other value, or none, compares as usual.
  if (regen && std::string(regen) == "1") {
    if (image_save_png(IMAGE_BACK_BUFFER, path.c_str()) != 1) {
      return ::testing::AssertionFailure() << "could not write " << path;
    }
    return ::testing::AssertionSuccess() << "regenerated " << path;
  }
  const int32_t golden = image_load(path.c_str());
  int32_t w = 0, h = 0;
  // A negative size means the load failed. The size must match the screen because both pictures
  // are walked below as one run of SCREEN_WIDTH × SCREEN_HEIGHT pixels.
  if (image_size(golden, &w, &h) < 0 || w != SCREEN_WIDTH || h != SCREEN_HEIGHT) {
    // The handle is released on this path too, so no image slot stays taken.
    image_release(golden);
    return ::testing::AssertionFailure() << "missing or mis-sized golden " << path
                                         << " (scripts/regen-goldens.sh makes it)";
  }
  const Surface want = image_surface(golden);
  const uint32_t* got = canvas_back_buffer();
  // The difference picture: matching pixels dimmed to grey, differing ones red.
  const int32_t diff = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  uint32_t* d = image_surface(diff).pixels;
  int32_t differing = 0, first_x = -1, first_y = -1;
  for (int32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    // The back buffer's alpha byte is forced to opaque before comparing, so only colour can make a
    // difference and the golden must hold opaque pixels.
    const uint32_t g = got[i] | 0xFF000000u;
    if (g != want.pixels[i]) {
      // Only the first mismatch is located; at a width of 320, index 650 would give (10, 2).
      if (differing++ == 0) first_x = i % SCREEN_WIDTH, first_y = i / SCREEN_WIDTH;
      // When the difference picture could not be made, mismatches are still counted.
      if (d) d[i] = 0xFFFF0000u;
    } else if (d) {
      // The channel sum over 12 is a quarter of the average, lifted by 32: black gives 32, and
      // white gives 765 / 12 + 32 = 95.
      const uint32_t lum = (((g >> 16) & 255) + ((g >> 8) & 255) + (g & 255)) / 12 + 32;
      d[i] = 0xFF000000u | lum << 16 | lum << 8 | lum;
    }
  }
  image_release(golden);
  if (differing == 0) {
    image_release(diff);
    return ::testing::AssertionSuccess();
  }
  // Files are written only on a mismatch; a match leaves the output folder untouched.
  std::filesystem::create_directories(golden_output_folder());
  const std::string actual = golden_output_folder() + "/" + name + ".actual.png";
  const std::string diff_path = golden_output_folder() + "/" + name + ".diff.png";
  image_save_png(IMAGE_BACK_BUFFER, actual.c_str());
  image_save_png(diff, diff_path.c_str());
  image_release(diff);
  return ::testing::AssertionFailure() << differing << " pixels differ from " << path << ", first at (" << first_x
                                       << ", " << first_y << "); see " << actual << " and " << diff_path;
}
