// The SDL backend's present path on a real (virtual) X display: an unscaled window shows the
// back buffer pixel for pixel, a resized window shows it scaled with black bars keeping 4:3,
// and going back to the fixed size shows it exactly again. Runs on a virtual X server (tests/support/xvfb_session.sh).
#include <gtest/gtest.h>
#include <unistd.h>  // usleep
// Xlib after the test framework: its macros (None, Bool, Status) clash with names there.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstring>

#include "media/canvas.h"
#include "media/window.h"

namespace {

constexpr const char* TITLE = "Kelvane present test";

// A picture where every pixel differs from its neighbours, with a stray alpha byte that the
// screen must not show.
uint32_t pattern(int32_t x, int32_t y) {
  return (x * 7 + y) % 256 | ((x * 3 + y * 5) % 256) << 8 | ((x ^ y) & 255) << 16 | (x % 3 == 0 ? 0x40000000u : 0xFF000000u);
}

// The X window with the given name, searched below root; 0 when none.
Window find_window(Display* display, Window root, const char* name) {
  Window parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    char* window_name = nullptr;
    if (XFetchName(display, children[i], &window_name) && window_name != nullptr) {
      if (std::strcmp(window_name, name) == 0) found = children[i];
      XFree(window_name);
    }
    if (found == 0) found = find_window(display, children[i], name);
  }
  if (children != nullptr) XFree(children);
  return found;
}

class Present : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "needs an X display (run under tests/support/xvfb_session.sh)";
    ASSERT_EQ(window_open(TITLE, 1, WINDOW_MODE_FLEX1), 1);
    uint32_t* back = canvas_back_buffer();
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
      for (int32_t x = 0; x < SCREEN_WIDTH; ++x) back[y * SCREEN_WIDTH + x] = pattern(x, y);
    for (int i = 0; i < 100 && window_ == 0; ++i) {
      window_pump();
      window_ = find_window(display_, DefaultRootWindow(display_), TITLE);
      if (window_ == 0) usleep(20000);
    }
    ASSERT_NE(window_, 0u);
  }
  static void TearDownTestSuite() {
    window_close();
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  // Resizes the window as a user would (at the top left, so that it is wholly on screen and
  // can be read back) and waits until the game has seen it.
  static void resize(int width, int height) {
    XMoveResizeWindow(display_, window_, 0, 0, width, height);  // wholly on screen, readable
    XSync(display_, False);
    for (int i = 0; i < 50; ++i) {
      window_pump();
      XWindowAttributes a;
      XGetWindowAttributes(display_, window_, &a);
      if (a.width == width && a.height == height) break;
      usleep(20000);
    }
    for (int i = 0; i < 5; ++i) {
      window_pump();
      usleep(20000);
    }
  }

  // Presents the back buffer and reads the window's pixels back (0x00RRGGBB).
  static XImage* present_and_read(int* width, int* height) {
    window_present();
    XSync(display_, False);
    XWindowAttributes a;
    XGetWindowAttributes(display_, window_, &a);
    *width = a.width;
    *height = a.height;
    return XGetImage(display_, window_, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  }

  // Pixels of the window that differ from the back buffer shown unscaled.
  static int32_t unscaled_differences() {
    int width = 0, height = 0;
    XImage* image = present_and_read(&width, &height);
    if (image == nullptr || width != SCREEN_WIDTH || height != SCREEN_HEIGHT) return -1;
    int32_t differing = 0;
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
      for (int32_t x = 0; x < SCREEN_WIDTH; ++x) differing += (XGetPixel(image, x, y) & 0xFFFFFF) != (pattern(x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return differing;
  }

  static Display* display_;
  static Window window_;
};
Display* Present::display_ = nullptr;
Window Present::window_ = 0;

TEST_F(Present, UnscaledWindowShowsTheBackBufferExactly) { EXPECT_EQ(unscaled_differences(), 0); }

TEST_F(Present, ResizedWindowScalesWithBarsThenShowsExactlyAgain) {
  // 1000 x 600: the picture is scaled by 1.25 to 800 x 600, with bars of 100 at each side.
  resize(1000, 600);
  int width = 0, height = 0;
  XImage* image = present_and_read(&width, &height);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(width, 1000);
  ASSERT_EQ(height, 600);
  int32_t bar_pixels_lit = 0, wrong_samples = 0;
  for (int y = 0; y < 600; y += 7) {
    for (int x = 0; x < 100; ++x) bar_pixels_lit += (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    for (int x = 900; x < 1000; ++x) bar_pixels_lit += (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
  }
  // The middle of each picture pixel's 1.25 x 1.25 footprint shows that pixel.
  for (int32_t sy = 0; sy < SCREEN_HEIGHT; sy += 3) {
    for (int32_t sx = 0; sx < SCREEN_WIDTH; sx += 3) {
      const int x = 100 + static_cast<int>((sx + 0.5) * 1.25), y = static_cast<int>((sy + 0.5) * 1.25);
      wrong_samples += (XGetPixel(image, x, y) & 0xFFFFFF) != (pattern(sx, sy) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  EXPECT_EQ(bar_pixels_lit, 0);
  EXPECT_EQ(wrong_samples, 0);

  // The fixed mode puts the window back to 640 x 480, and the picture is exact again.
  EXPECT_EQ(window_set_mode(1, WINDOW_MODE_FIX), 0);
  resize(SCREEN_WIDTH, SCREEN_HEIGHT);
  EXPECT_EQ(unscaled_differences(), 0);
}

}  // namespace
