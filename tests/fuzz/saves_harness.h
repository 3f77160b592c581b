// One fuzz input as a save file the game reads: the system save (settings and career totals)
// or a course record (SPEED ROAD's, shown on the title and limiting its start level). The
// file is either the input's bytes as they are, or the input's words as the values, masked
// and closed with a valid check word, so that any values at all get past the check. The game
// then goes from the title along a route chosen by the input, every frame drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_game.h"
#include "media/files.h"
#include "save/course_record.h"
#include "save/save_mask.h"
#include "save/system_save.h"

namespace saves_fuzz {

// Routes from the title, as action numbers a frame (2 up, 0 decide, 15 nothing): into the
// configuration and through its rows, into the career screen, into a SPEED ROAD game.
constexpr uint8_t ROUTES[3][16] = {
    {2, 15, 2, 15, 2, 15, 0, 15, 4, 15, 4, 15, 0, 15, 2, 15},    // CONFIGURATION, edit a row
    {2, 15, 2, 15, 0, 15, 5, 15, 3, 15, 3, 15, 3, 15, 15, 15},   // CAREER, its categories
    {0, 15, 2, 15, 2, 15, 0, 15, 15, 15, 15, 15, 15, 15, 15, 15}  // SPEED ROAD, a start level
};
constexpr size_t FREE_FRAMES = 40;  // frames after the route, steered by the input's tail

// Input: byte 0 picks the file (bit 0: course record) and its form (bit 1: values, masked
// and checked; else the raw file), byte 1 the route; then the file's bytes or values; then
// key bytes. Returns the scene code reached, or -2 when the file failed its check.
inline int32_t run_once(const uint8_t* data, size_t size) {
  if (fuzz_game::enter() < 0 || size < 2) return -1;
  const bool record = (data[0] & 1) != 0;
  const bool checked = (data[0] & 2) != 0;
  const size_t route = data[1] % 3;
  data += 2;
  size -= 2;
  const int32_t words = record ? COURSE_RECORD_WORDS : SYSTEM_SAVE_WORDS;
  const size_t file_bytes = static_cast<size_t>(words) * 4;
  const size_t taken = size < file_bytes ? size : file_bytes;
  uint8_t bytes[SYSTEM_SAVE_WORDS * 4] = {};
  std::memcpy(bytes, data, taken);
  size_t written = taken;
  if (checked) {
    int32_t image[SYSTEM_SAVE_WORDS];
    save_bytes_to_words(bytes, words, image);
    for (int32_t i = 0; i < words - 1; ++i) store_masked(image, i, image[i]);
    image[words - 1] = save_check_word(image, words);
    save_words_to_bytes(image, words, bytes);
    written = file_bytes;
  }
  const char* path = record ? "dat/save/speed.save" : SYSTEM_SAVE_PATH;
  file_write_atomic(path, bytes, static_cast<int32_t>(written));
  fuzz_game::to_title();
  if (!record && load_system_save() < 0) {
    reset_system_save();  // the game ends here; the next input must not inherit these words
    return -2;
  }
  fuzz_game::run_keys(ROUTES[route], sizeof ROUTES[route]);
  fuzz_game::run_keys(data + taken, size - taken < FREE_FRAMES ? size - taken : FREE_FRAMES);
  return app_state.scene_code;
}

}  // namespace saves_fuzz
