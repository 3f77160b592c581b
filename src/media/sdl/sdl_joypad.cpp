// The SDL backend's joypad 1: the first device that opens, as an SDL game controller when
// SDL knows a mapping for it, else as a raw joystick; opened and closed on SDL's device
// events (SDL reports the devices present at start-up as added, too).
// Input word: bit 0 down, 1 left, 2 right, 3 up (d-pad, hat or left stick), bits 4.. buttons.
#include <SDL.h>

#include "media/input_devices.h"
#include "media/sdl/sdl_devices.h"

namespace {

constexpr int32_t STICK_THRESHOLD = 16384;  // half way out counts as a direction
constexpr int32_t FIRST_BUTTON_BIT = 4;
constexpr int32_t BUTTON_BITS = 28;

constexpr uint32_t BIT_DOWN = 1U << 0;
constexpr uint32_t BIT_LEFT = 1U << 1;
constexpr uint32_t BIT_RIGHT = 1U << 2;
constexpr uint32_t BIT_UP = 1U << 3;

// Game controller buttons in the order of the game's button numbers 1, 2, 3 ...; chosen so
// the default pad.txt sits well: shoulders hold and hard-drop (1, 2), the face buttons
// rotate, decide and cancel (3..6), back and start take screenshot and pause (10, 11).
// Entries from button 12 on are the triggers and the extra buttons some pads have.
constexpr int32_t TRIGGER_LEFT = -1;
constexpr int32_t TRIGGER_RIGHT = -2;
constexpr int32_t CONTROLLER_BUTTONS[] = {
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,  // 1
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, // 2
    SDL_CONTROLLER_BUTTON_Y,             // 3
    SDL_CONTROLLER_BUTTON_A,             // 4
    SDL_CONTROLLER_BUTTON_B,             // 5
    SDL_CONTROLLER_BUTTON_X,             // 6
    SDL_CONTROLLER_BUTTON_LEFTSTICK,     // 7
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,    // 8
    SDL_CONTROLLER_BUTTON_GUIDE,         // 9
    SDL_CONTROLLER_BUTTON_BACK,          // 10
    SDL_CONTROLLER_BUTTON_START,         // 11
    TRIGGER_LEFT,                        // 12
    TRIGGER_RIGHT,                       // 13
    SDL_CONTROLLER_BUTTON_MISC1,         // 14
    SDL_CONTROLLER_BUTTON_PADDLE1,       // 15
    SDL_CONTROLLER_BUTTON_PADDLE2,       // 16
    SDL_CONTROLLER_BUTTON_PADDLE3,       // 17
    SDL_CONTROLLER_BUTTON_PADDLE4,       // 18
    SDL_CONTROLLER_BUTTON_TOUCHPAD,      // 19
};

struct Joypad {
  SDL_GameController* controller;
  SDL_Joystick* joystick;  // the controller's own joystick, or the raw one
  SDL_JoystickID id;
};
Joypad PAD = {nullptr, nullptr, -1};

uint32_t stick_directions(int32_t x, int32_t y) {
  uint32_t word = 0;
  if (y > STICK_THRESHOLD) word |= BIT_DOWN;
  if (x < -STICK_THRESHOLD) word |= BIT_LEFT;
  if (x > STICK_THRESHOLD) word |= BIT_RIGHT;
  if (y < -STICK_THRESHOLD) word |= BIT_UP;
  return word;
}

uint32_t controller_word(SDL_GameController* c) {
  uint32_t word = stick_directions(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                   SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) word |= BIT_DOWN;
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) word |= BIT_LEFT;
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) word |= BIT_RIGHT;
  if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) word |= BIT_UP;
  int32_t bit = FIRST_BUTTON_BIT;
  for (int32_t b : CONTROLLER_BUTTONS) {
    bool down = false;
    if (b == TRIGGER_LEFT) {
      down = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > STICK_THRESHOLD;
    } else if (b == TRIGGER_RIGHT) {
      down = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > STICK_THRESHOLD;
    } else {
      down = SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0;
    }
    if (down) word |= 1U << bit;
    ++bit;
  }
  return word;
}

uint32_t joystick_word(SDL_Joystick* j) {
  uint32_t word = 0;
  if (SDL_JoystickNumAxes(j) >= 2) word |= stick_directions(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1));
  if (SDL_JoystickNumHats(j) >= 1) {
    Uint8 hat = SDL_JoystickGetHat(j, 0);
    if (hat & SDL_HAT_DOWN) word |= BIT_DOWN;
    if (hat & SDL_HAT_LEFT) word |= BIT_LEFT;
    if (hat & SDL_HAT_RIGHT) word |= BIT_RIGHT;
    if (hat & SDL_HAT_UP) word |= BIT_UP;
  }
  int32_t buttons = SDL_JoystickNumButtons(j);
  for (int32_t b = 0; b < buttons && b < BUTTON_BITS; ++b) {
    if (SDL_JoystickGetButton(j, b)) word |= 1U << (FIRST_BUTTON_BIT + b);
  }
  return word;
}

void open_first_device() {
  if (PAD.joystick != nullptr) return;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (SDL_IsGameController(i)) {
      PAD.controller = SDL_GameControllerOpen(i);
      if (PAD.controller != nullptr) PAD.joystick = SDL_GameControllerGetJoystick(PAD.controller);
    } else {
      PAD.joystick = SDL_JoystickOpen(i);
    }
    if (PAD.joystick != nullptr) {
      PAD.id = SDL_JoystickInstanceID(PAD.joystick);
      return;
    }
    if (PAD.controller != nullptr) SDL_GameControllerClose(PAD.controller);
    PAD.controller = nullptr;
  }
}

}  // namespace

void input_open_joypads() {
  // The devices present now arrive as added-device events at the next pump.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

void sdl_joypad_close() {
  if (PAD.controller != nullptr) {
    SDL_GameControllerClose(PAD.controller);
  } else if (PAD.joystick != nullptr) {
    SDL_JoystickClose(PAD.joystick);
  }
  PAD = {nullptr, nullptr, -1};
}

void sdl_joypad_event(const SDL_Event& event) {
  if (event.type == SDL_JOYDEVICEADDED) {
    open_first_device();
  } else if (event.type == SDL_JOYDEVICEREMOVED && event.jdevice.which == PAD.id) {
    sdl_joypad_close();
    open_first_device();
  }
}

uint32_t input_read_joypad() {
  if (PAD.joystick == nullptr) return 0;
  return PAD.controller != nullptr ? controller_word(PAD.controller) : joystick_word(PAD.joystick);
}

int32_t input_joypad_count() {
  int count = SDL_NumJoysticks();
  return count > 0 ? count : 0;
}
