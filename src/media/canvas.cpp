// The canvas's back buffer.
#include "media/canvas.h"

#include <cstring>  // memset

#include "media/window.h"

namespace {
uint32_t BACK_BUFFER[SCREEN_WIDTH * SCREEN_HEIGHT];
}

uint32_t* canvas_back_buffer() { return BACK_BUFFER; }

int32_t canvas_clear() {
  std::memset(BACK_BUFFER, 0, sizeof BACK_BUFFER);
  return 0;
}
