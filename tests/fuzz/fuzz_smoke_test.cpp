// Short runs of the loader fuzz targets inside the normal test run: each target's seeds and a
// few hundred mutations of them go through the same harness the fuzzer drives, and what the
// game holds afterwards is checked (under the sanitizer build, every memory error counts too).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/data_files_harness.h"
#include "fuzz/input_script_harness.h"
#include "fuzz/key_files_harness.h"
#include "fuzz/mutate.h"
#include "fuzz/ogg_harness.h"
#include "fuzz/png_harness.h"
#include "fuzz/saves_harness.h"
#include "media/images.h"
#include "menu/menu_state.h"
#include "play/play_state.h"
#include "support/temp_folder.h"

namespace {

// The seeds of a target, from tests/fuzz/corpus/NAME.
std::vector<std::string> seeds(const char* name) {
  std::vector<std::string> out;
  const std::string folder = std::string(KELVANE_SOURCE_DIR) + "/tests/fuzz/corpus/" + name;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out.push_back(bytes.str());
  }
  return out;
}

// Runs every seed, then `mutations` mutated seeds, through `run`; `check` looks at the state
// after each and returns "" or what is wrong. Stops at the first fault, printing the input.
void smoke(const char* name, int mutations, const std::function<void(const std::string&)>& run,
           const std::function<std::string()>& check) {
  const std::vector<std::string> base = seeds(name);
  ASSERT_FALSE(base.empty()) << name;
  std::mt19937 rng(20261215);
  for (int i = 0; i < static_cast<int>(base.size()) + mutations; ++i) {
    const std::string input = i < static_cast<int>(base.size()) ? base[i] : mutate(base[rng() % base.size()], rng);
    run(input);
    const std::string fault = check();
    ASSERT_EQ(fault, "") << name << " input " << i << " (" << input.size() << " bytes): " << testing::PrintToString(input);
  }
}

const uint8_t* bytes_of(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Every cell of the well holds a code the game knows (walls and floor -1).
std::string field_codes_valid() {
  for (const auto& row : play_state.field_cells) {
    for (const int32_t cell : row) {
      if (cell < -1 || cell > 24) return "field cell code " + std::to_string(cell);
    }
  }
  return "";
}

class FuzzSmoke : public ::testing::Test {
 protected:
  void TearDown() override { fuzz_game::leave(); }
  TempFolder folder;
};

TEST_F(FuzzSmoke, DataFilesPlayAndDrawWithoutFault) {
  const std::string path = folder.file("data.txt");
  smoke("data_files", 80, [&](const std::string& in) { data_files_fuzz::run_once(bytes_of(in), in.size(), path.c_str()); },
        [] {
          if (app_state.scene_code / 100 != 2) return "not playing: scene " + std::to_string(app_state.scene_code);
          return field_codes_valid();
        });
}

TEST_F(FuzzSmoke, SavesWithAnyValuesShowAndPlayWithoutFault) {
  smoke("saves", 60, [](const std::string& in) { saves_fuzz::run_once(bytes_of(in), in.size()); },
        [] { return app_state.scene_code >= 0 && app_state.scene_code < 1000 ? "" : "scene " + std::to_string(app_state.scene_code); });
}

TEST_F(FuzzSmoke, KeyFilesWithAnyNumbersConfigureAndPlayWithoutFault) {
  smoke("key_files", 60, [](const std::string& in) { key_files_fuzz::run_once(bytes_of(in), in.size()); },
        [] {
          for (const auto& name : menu_state.key_name) {
            if (std::memchr(name, '\0', INPUT_NAME_BYTES) == nullptr) return std::string("unterminated key name");
          }
          return std::string();
        });
}

TEST_F(FuzzSmoke, InputScriptsParseWithinTheirRecord) {
  auto script = std::make_unique<InputScript>();
  smoke("input_script", 400, [&](const std::string& in) { input_script_fuzz::run_once(bytes_of(in), in.size(), script.get()); },
        [&] {
          if (std::memchr(script->error, '\0', INPUT_SCRIPT_ERROR_BYTES) == nullptr) return std::string("unterminated error");
          if (script->count < 0 || script->count > INPUT_SCRIPT_ENTRIES) return "count " + std::to_string(script->count);
          return std::string();
        });
}

TEST_F(FuzzSmoke, PicturesLoadDrawAndReleaseWithoutFault) {
  const std::string path = folder.file("picture.png");
  const int32_t live = image_live_count();
  smoke("png", 400, [&](const std::string& in) { png_fuzz::run_once(bytes_of(in), in.size(), path.c_str()); },
        [&] {
          if (image_live_count() != live) return "images left alive: " + std::to_string(image_live_count() - live);
          return std::string(canvas_at_rest() ? "" : "drawing state left changed");
        });
}

TEST_F(FuzzSmoke, SoundsDecodeWithinTheirRecord) {
  const std::string path = folder.file("sound.ogg");
  std::string fault;
  smoke("ogg", 150, [&](const std::string& in) { fault = ogg_fuzz::run_once(bytes_of(in), in.size(), path.c_str()); },
        [&] { return fault; });
}

}  // namespace
