// The entry point of kelvane: runs the game on the SDL backend.
#include "media/window.h"

int main() {
  if (window_open("Kelvane", 1, 1) < 0) return -1;
  window_close();
  return 0;
}
