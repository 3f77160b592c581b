// One fuzz input as key.txt and pad.txt: the bytes up to the first line feed are key.txt, the
// rest pad.txt. Both are read as at start-up, then the game runs from the title with the
// maps they give: into the key configuration (which shows every bound key and button by
// name) or into a SPEED ROAD game, every frame drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_game.h"
#include "save/key_files.h"

namespace key_files_fuzz {

// Title routes as action numbers a frame (2 up, 4 down, 0 decide, 15 nothing). With fuzzed
// maps the keys pressed by default number may mean anything; the route tries all the same.
constexpr uint8_t ROUTES[2][16] = {
    {2, 15, 2, 15, 2, 15, 0, 15, 4, 15, 4, 15, 4, 15, 4, 15},  // CONFIGURATION, down to KEY CONFIG
    {0, 15, 0, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}  // SPEED ROAD from level 1
};
constexpr uint8_t KEY_CONFIG_OPEN[6] = {0, 15, 0, 15, 0, 15};  // decide: edit, choose, open
constexpr size_t FREE_FRAMES = 40;

inline void write_file(const char* path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// Returns the scene code reached.
inline int32_t run_once(const uint8_t* data, size_t size) {
  if (fuzz_game::enter() < 0) return -1;
  const uint8_t* feed = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
  const size_t key_bytes = feed != nullptr ? static_cast<size_t>(feed - data) : size;
  write_file(KEY_FILE_PATH, data, key_bytes);
  write_file(PAD_FILE_PATH, data + key_bytes, size - key_bytes);
  fuzz_game::to_title();
  read_key_file();
  read_pad_file();
  const size_t route = size > 0 ? data[size - 1] % 2 : 0;
  fuzz_game::run_keys(ROUTES[route], sizeof ROUTES[route]);
  if (route == 0) fuzz_game::run_keys(KEY_CONFIG_OPEN, sizeof KEY_CONFIG_OPEN);
  fuzz_game::run_keys(data, size < FREE_FRAMES ? size : FREE_FRAMES);
  return app_state.scene_code;
}

}  // namespace key_files_fuzz
