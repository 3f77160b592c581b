// Screenshots of chosen frames as PNG files.
#include "shots.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "media/canvas.h"
#include "media/images.h"

// Accepts only a colon with at least one character on each side, and strtol must stop exactly at
// that colon. So "120:a.png" gives frame 120, while "12x:a.png", "-3:a.png" or "120:" fail. Frames
// above 100000000 are refused. The path is made absolute against the working directory at parse
// time.
bool parse_shot(const char* value, std::vector<Shot>* shots) {
  const char* colon = std::strchr(value, ':');
  if (colon == nullptr || colon == value || colon[1] == '\0') return false;
  char* end = nullptr;
  const long frame = std::strtol(value, &end, 10);
  if (end != colon || frame < 0 || frame > 100000000L) return false;
  shots->push_back({static_cast<int32_t>(frame), std::filesystem::absolute(colon + 1).string()});
  return true;
}

bool shot_wanted(const std::vector<Shot>& shots, int32_t frame) {
  for (const Shot& shot : shots) {
    if (shot.frame == frame) return true;
  }
  return false;
}

// Every entry for this frame is written, so two shots of one frame give two files. A failed write
// does not stop the later ones.
bool take_shots(const std::vector<Shot>& shots, int32_t frame) {
  bool ok = true;
  for (const Shot& shot : shots) {
    if (shot.frame != frame) continue;
    if (image_save_png(IMAGE_BACK_BUFFER, shot.path.c_str()) != 1) {
      std::fprintf(stderr, "kelvane-sim: cannot write %s\n", shot.path.c_str());
      ok = false;
    }
  }
  return ok;
}
