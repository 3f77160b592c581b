// The assignment screen's handler (not built yet: the frame changes nothing) and the key
// and joypad name tables.
#include "menu/key_config.h"

#include <cstdio>  // snprintf

#include "media/scan_codes.h"
#include "menu/menu_state.h"

namespace {

constexpr const char* PAD_DIRECTION_NAME[4] = {"DOWN", "LEFT", "RIGHT", "UP"};

}  // namespace

void key_config_frame() {}

void fill_input_names() {
  for (int32_t code = 0; code < 256; ++code) {
    std::snprintf(menu_state.key_name[code], INPUT_NAME_BYTES, "%s", scan_code_name(code));
  }
  for (int32_t bit = 0; bit < 32; ++bit) {
    if (bit < 4) {
      std::snprintf(menu_state.pad_name[bit], INPUT_NAME_BYTES, "%s", PAD_DIRECTION_NAME[bit]);
    } else {
      std::snprintf(menu_state.pad_name[bit], INPUT_NAME_BYTES, "BUTTON %d", bit - 3);
    }
  }
}
