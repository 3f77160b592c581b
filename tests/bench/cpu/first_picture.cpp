// Start-up time to the first picture, for the CPU benchmark: starts a program on the X display
// named by DISPLAY (a virtual server whose screen is the 640 x 480 window, black before it)
// and prints its process id, then the milliseconds from the start until the middle row of
// the screen first shows a picture: first_picture PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

double now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Whether at least a quarter of the screen's middle row is not black.
bool picture_shown(Display* display, int width, int height) {
  XImage* row = XGetImage(display, DefaultRootWindow(display), 0, height / 2, width, 1, AllPlanes, ZPixmap);
  if (row == nullptr) return false;
  int lit = 0;
  for (int x = 0; x < width; ++x) lit += (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
  XDestroyImage(row);
  return lit * 4 >= width;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_picture PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  const double start = now_ms();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  std::printf("%d\n", static_cast<int>(child));
  std::fflush(stdout);
  // Polled every 2 ms for at most 20 s; -1 when nothing showed.
  double shown = -1;
  while (now_ms() - start < 20000) {
    if (picture_shown(display, width, height)) {
      shown = now_ms() - start;
      break;
    }
    usleep(2000);
  }
  std::printf("%.1f\n", shown);
  XCloseDisplay(display);
  return shown < 0 ? 1 : 0;
}
