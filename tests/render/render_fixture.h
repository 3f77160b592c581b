// A stage for drawing tests: stand-in art, a fresh drawing side, the play scenario's course
// (seven shapes, level 0), default settings, an empty well and a piece under control.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/app_state.h"
#include "media/canvas.h"
#include "play/play_frame.h"
#include "play/play_state.h"
#include "render/render_state.h"
#include "render/view.h"
#include "save/save_mask.h"
#include "save/system_save.h"
#include "support/canvas_helpers.h"
#include "support/play_scenario.h"
#include "support/stand_in_art.h"

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_canvas_for_test();
    install_stand_in_art();
    reset_render_state();
    level_ = &reset_play_scenario();
    for (int32_t* rgb : {level_->field_bright, level_->tetrimino_bright, level_->ghost_bright, level_->hold_bright,
                         level_->next_bright, level_->explosion_bright, level_->pause_bright}) {
      rgb[0] = rgb[1] = rgb[2] = 255;
    }
    reset_field();
    play_state.hold_piece = -1;
    make_save_mask();
    reset_system_save();
    app_state = {};
    app_state.scene_code = SCENE_ACTIVE_PIECE;
  }

  LevelBlock& level() { return *level_; }
  // Switches a gimmick on and recomputes the view flags.
  void turn_on(int32_t gimmick) {
    play_state.gimmick_active[gimmick] = 1;
    compute_view_flags();
  }
  // The back buffer's pixel, opaque.
  static uint32_t at(int32_t x, int32_t y) { return pixel_at(IMAGE_BACK_BUFFER, x, y) | 0xFF000000u; }
  // A copy of the whole back buffer.
  static std::vector<uint32_t> frame() {
    const uint32_t* p = canvas_back_buffer();
    return std::vector<uint32_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
  }
  // Number of pixels in which the back buffer differs from a copy.
  static int32_t differing(const std::vector<uint32_t>& other) {
    const uint32_t* p = canvas_back_buffer();
    int32_t n = 0;
    for (size_t i = 0; i < other.size(); ++i) n += p[i] != other[i] ? 1 : 0;
    return n;
  }
  // Pixels inside a rectangle in which the back buffer differs from a copy.
  static int32_t differing_in(const std::vector<uint32_t>& other, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const uint32_t* p = canvas_back_buffer();
    int32_t n = 0;
    for (int32_t y = y1; y < y2; ++y) {
      for (int32_t x = x1; x < x2; ++x) n += p[y * SCREEN_WIDTH + x] != other[y * SCREEN_WIDTH + x] ? 1 : 0;
    }
    return n;
  }
  // What a drawing gives on a cleared back buffer (left in the back buffer, and copied).
  template <typename Draw>
  static std::vector<uint32_t> reference(Draw draw) {
    canvas_clear();
    draw();
    return frame();
  }
  // Pixels of a colour inside a rectangle.
  static int32_t count_colour(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t n = 0;
    for (int32_t y = y1; y < y2; ++y) {
      for (int32_t x = x1; x < x2; ++x) n += at(x, y) == (colour | 0xFF000000u) ? 1 : 0;
    }
    return n;
  }

 private:
  LevelBlock* level_ = nullptr;
};
