// The fields of the state summary, in a fixed order: the scene, the play figures, the active
// piece, the queue and the visible field, then the menus, settings, key maps and sound.
#include "state_summary.h"

#include "app/app_state.h"
#include "app/input_state.h"
#include "course/course_data.h"
#include "menu/menu_state.h"
#include "menu/title_state.h"
#include "play/play_state.h"
#include "save/system_save.h"
#include "sound/sound_control.h"
#include "sound/sound_requests.h"

namespace {

// The title side, the settings screens' cursor, the settings and maps, and what was heard.
void add_menu_and_sound(JsonLine* j) {
  const TitleState& t = title_state;
  json_int(j, "title_cursor", t.title_cursor);
  json_int(j, "grade_index", t.grade_index);
  json_int(j, "other_course_index", t.other_course_index);
  json_int(j, "chosen_start_level", t.chosen_start_level);
  json_string(j, "course_path", t.course_path);
  json_int(j, "course_preview_timer", t.course_preview_timer);
  json_int(j, "background_view", app_state.background_view);
  json_int(j, "preview_level", menu_state.preview_level);
  json_int(j, "menu_row", menu_state.menu_row);
  json_int(j, "menu_page", menu_state.menu_page);
  json_int(j, "config_editing", menu_state.config_editing);
  // The settings are read one at a time through setting_value into a local array, because
  // json_int_array needs contiguous values.
  int32_t settings[SETTING_COUNT];
  for (int32_t s = 0; s < SETTING_COUNT; ++s) settings[s] = setting_value(s);
  json_int_array(j, "settings", settings, SETTING_COUNT);
  json_int_array(j, "key_map", input_state.key_map, ACTION_COUNT);
  json_int_array(j, "pad_map", input_state.pad_map, ACTION_COUNT);
  json_int(j, "grade_passed", t.grade_passed);
  json_int(j, "speed_max_level", t.speed_max_level);
  json_int(j, "chaos_max_level", t.chaos_max_level);
  // se_played and voice_played are written whole, SE_SLOTS and VOICE_SLOTS entries long, whatever
  // they hold.
  json_int_array(j, "se_played", sound_requests.se_played, SE_SLOTS);
  json_int_array(j, "voice_played", sound_requests.voice_played, VOICE_SLOTS);
  json_string(j, "music_path", music.music_path);
}

}  // namespace

// "frame" comes first, then the scene and pause figures, then play figures, queue and field, and
// finally add_menu_and_sound's fields. Keys appear in exactly this call order.
void add_state_summary(JsonLine* j, int32_t frames) {
  const PlayState& p = play_state;
  json_int(j, "frame", frames);
  json_int(j, "scene_code", app_state.scene_code);
  json_int(j, "pause_state", app_state.pause_state);
  json_int(j, "countdown_frames", app_state.countdown_frames);
  // The only non-integer field: the pacer's average frame time in milliseconds, written through
  // json_double.
  json_double(j, "fps_average_frame_ms", app_state.pacer.fps_average_frame_ms);
  json_int(j, "level", p.level);
  json_int(j, "last_level", course.last_level);
  json_int(j, "point", p.point);
  json_int(j, "score", p.score);
  json_int(j, "t_time", p.t_time);
  json_int(j, "l_time", p.l_time);
  json_int(j, "t_tetrimino", p.t_tetrimino);
  json_int(j, "t_line", p.t_line);
  json_int(j, "t_tetris", p.t_tetris);
  json_int(j, "t_b2b", p.t_b2b);
  json_int(j, "t_tspin", p.t_tspin);
  json_int(j, "t_ren", p.t_ren);
  json_int(j, "t_maxren", p.t_maxren);
  json_int(j, "ren_chain", p.ren_chain);
  json_int(j, "b2b_chain", p.b2b_chain);
  json_int(j, "rank", p.rank);
  json_int(j, "course_complete", p.course_complete);
  json_int(j, "piece_type", p.piece_type);
  json_int(j, "piece_rotation", p.piece_rotation);
  json_int(j, "piece_x", p.piece_x);
  json_int(j, "piece_y", p.piece_y);
  json_int(j, "hold_piece", p.hold_piece);
  json_int_array(j, "next_queue", p.next_queue, QUEUE_LENGTH);
  // Copies only the visible window of field_cells, starting at row VISIBLE_TOP and column
  // PLAY_LEFT, into row-major order. For example, visible row 1, column 2 lands at index PLAY_COLS
  // + 2, which json_int_grid then splits back into VISIBLE_ROWS rows of PLAY_COLS.
  int32_t field[VISIBLE_ROWS * PLAY_COLS];
  for (int32_t r = 0; r < VISIBLE_ROWS; ++r) {
    for (int32_t c = 0; c < PLAY_COLS; ++c) field[r * PLAY_COLS + c] = p.field_cells[VISIBLE_TOP + r][PLAY_LEFT + c];
  }
  json_int_grid(j, "field", field, VISIBLE_ROWS, PLAY_COLS);
  add_menu_and_sound(j);
}
