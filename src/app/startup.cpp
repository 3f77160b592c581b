// The start-up order, the resource steps in the order they load, and the shut-down. Steps
// whose modules are not built yet are named here and load nothing so far.
#include "app/startup.h"

#include "app/app_state.h"
#include "app/frame_pacer.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "assets/assets.h"
#include "assets/backgrounds.h"
#include "assets/start_up_assets.h"
#include "course/catalogue.h"
#include "course/course_data.h"
#include "media/canvas.h"
#include "media/clock.h"
#include "media/images.h"
#include "media/input_devices.h"
#include "media/sound.h"
#include "media/window.h"
#include "menu/key_config.h"
#include "menu/menu_state.h"
#include "render/ambient/ambient.h"
#include "save/key_files.h"
#include "save/save_mask.h"
#include "save/system_save.h"
#include "sound/sound_control.h"

namespace {

// The title side's course preview starts empty (no level previewed, no mask).
void reset_course_preview() {
  menu_state.preview_level = -1;
  assets.preview_mask = 0;
}

void load_resources() {
  reset_course_preview();
  scan_courses();  // "crs" and its subfolders into the course catalogue
  load_sound_set(setting_value(SETTING_SE_SET));
  load_voices();
  load_back_info();  // "dat/img/back/info.txt": how many numbered images each plane has
  init_ambient_effects();  // the backdrop effects' pools, with the drops already falling
  load_images();     // every image of "dat/img"
  create_fonts();
  create_colours();
  // The condition-variable labels are a constant table of the conditions module.
  // The keyword and condition-variable name tables are constant tables: nothing to build.
  init_course_defaults();  // "dat/archive/default.kvcs" into the snapshot every course starts from
  fill_input_names();
}

}  // namespace

void show_loading_picture() {
  // Drawn straight from its file, row by row: it is shown once, before anything else loads.
  // A missing or damaged picture leaves a black frame.
  canvas_clear();
  if (draw_image_file("dat/img/loading.png") < 0) canvas_clear();
  window_present();
}

int32_t game_start_up() {
  make_save_mask();
  // The window is a borderless pop-up of fixed size titled "Kelvane" until the configuration
  // applies the WINDOW setting in full; a second copy is refused when the window opens.
  if (load_system_save() < 0) return -1;
  app_state.windowed = setting_value(SETTING_WINDOW_MODE) != 0 ? 1 : 0;
  if (window_claim_single_instance() < 0) return -1;
  if (window_open(GAME_TITLE, app_state.windowed, 1) < 0) return -1;

  const int32_t t0 = clock_ms();
  show_loading_picture();
  // The audio output opens behind the loading picture, since finding a device can take a
  // moment; without one the game plays on in silence.
  sound_open();
  read_key_file();
  read_pad_file();
  input_open_joypads();  // behind the loading picture: finding the devices takes a moment
  load_resources();
  const int32_t shown = clock_ms() - t0;
  if (shown < LOADING_PICTURE_MIN_MS) clock_sleep_ms(LOADING_PICTURE_MIN_MS - shown);

  app_state.scene_code = SCENE_TITLE_ENTRY;
  app_state.pause_state = 0;
  return 1;
}

void game_shut_down() {
  write_system_save();
  sound_close();
  window_close();
}

int32_t run_game() {
  if (game_start_up() < 0) return -1;
  while (run_frame() != 0) {
  }
  game_shut_down();
  return 0;
}
