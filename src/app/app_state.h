// The application core's global state: the scene state machine, the pause state, the window
// mode, the pre-start countdown, the screenshot message and the frame pacer's figures.
// A data header: menus, play and drawing read and write these fields directly.
#pragma once

#include <cstdint>  // int32_t

// Scene codes with a meaning of their own; the hundreds digit selects the scene.
constexpr int32_t SCENE_TITLE_ENTRY = 0;
constexpr int32_t SCENE_TITLE_MENU = 10;
constexpr int32_t SCENE_COUNTDOWN = 100;
constexpr int32_t SCENE_PLAY = 200;
constexpr int32_t SCENE_QUIT = 999;

constexpr int32_t COUNTDOWN_FRAMES = 180;          // three seconds before play starts
constexpr int32_t SCREENSHOT_MESSAGE_FRAMES = 180;  // how long "画面を撮影しました" shows
constexpr int32_t FPS_PERIOD_FRAMES = 60;           // frames per pacing period (one second)

// The frame pacer: 60 slots anchored to the start of each one-second period.
struct FramePacer {
  int32_t fps_frame_index;                      // slot of the current frame, 0..59
  int32_t fps_period_start_ms;                  // clock time the current period began
  int32_t fps_last_frame_ms;                    // clock time the previous frame ended; 0 = never
  int32_t fps_frame_ms[FPS_PERIOD_FRAMES];      // duration of each frame of the period
  int32_t fps_schedule_ms[FPS_PERIOD_FRAMES];   // target offset of slot i: i * 1000 / 60
  double fps_average_frame_ms;                  // mean of the last full period; 0 until one ends
};

struct AppState {
  int32_t scene_code;                // current scene; 999 ends the loop
  int32_t pause_state;               // 0 running, 1 pause asked, 2.. pause menu / resume countdown
  int32_t windowed;                  // 1 windowed, 0 full screen
  int32_t countdown_frames;          // frames left in the pre-start countdown
  int32_t screenshot_message_timer;  // frames the capture message still shows
  int32_t background_view;           // 0, or 1/2 while the title-side background view is open
  FramePacer pacer;
};

extern AppState app_state;
