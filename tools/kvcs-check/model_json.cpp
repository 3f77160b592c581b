// The course model as JSON for the course checker: every record field under its own name,
// texts converted from CP932 to UTF-8.
#include "model_json.h"

#include <iconv.h>  // CP932 to UTF-8

#include <cerrno>   // E2BIG
#include <cstdio>   // snprintf
#include <cstring>  // strlen, memcmp
#include <string>   // the JSON text

#include "course/course_data.h"  // the course store

namespace {

// The fields of each record, in record order. Keep in step with course/course_data.h.
#define COURSE_HEADER_FIELDS(F) \
  F(title) F(genre) F(subtitle) F(artist) F(subartist) F(index_title) F(select_limit) \
  F(rec_highest_score) F(rec_fastest_time) F(rec_max_level) F(rec_max_point) F(rec_max_rank) \
  F(rec_clear_times) F(natural_obstacle) F(rank_name) F(rank_base) F(rank_form_comparison) \
  F(rank_form_variable) F(rank_form) F(first_tetrimino) F(exchange_tetrimino) F(bgm_path) \
  F(bgm_loop_start) F(bgm_slot_volume) F(layer_path) F(layer_path_source) F(text) \
  F(error_rows) F(font_face) F(font_thickness) F(ready_text_x) F(warning_text_x) \
  F(level_text_x) F(shape_cells) F(rotation_offsets) F(shape_path) F(rotation_path) \
  F(shape_blackout) F(shape_bottom_row) F(shape_tspin_info) F(shape_tspin_point) \
  F(shape_tspin_mini) F(if_section_offset) F(if_condition)

// An X-macro list: EMIT_FIELD turns each name into a key plus emit(w, record.name), and overload
// resolution on the field's type chooses number, real, text, struct or array output.
#define LEVEL_BLOCK_FIELDS(F) \
  F(line_clear_point) F(back_to_back_point) F(tspin_point) F(ren_point) F(progress_condition) \
  F(preliminary_bell) F(smooth_drop) F(soft_drop_interval) F(back_number) F(score_base) \
  F(gravity_numerator) F(gravity_denominator) F(lock_delay) F(line_clear_delay) F(spawn_delay) \
  F(auto_shift_delay) F(point_max) F(target_time) F(obstacle_start) F(obstacle_flag) \
  F(first_obstacle) F(clear_field) F(level_up) F(level_up_clause) F(exorcise) F(clear_for_big) \
  F(big) F(no_hold) F(boost) F(copy_garbage) F(random_garbage) F(shutter) F(shadow) \
  F(sudden_appear) F(random_color) F(monochrome) F(reverse) F(dark) F(alternate_hide) F(snow) \
  F(lift) F(press) F(quake) F(blackout) F(zero_gravity) F(clone) F(cascade) F(drop_effect) \
  F(hide_obstacle) F(hide_text) F(hide_tetrimino) F(hide_field) F(hide_gage) F(hide_ghost) \
  F(hide_surface) F(hide_hold) F(hide_next) F(hide_explosion) F(hide_back) F(hide_curtain) \
  F(hide_frame) F(no_pause) F(level_up_wait_time) F(field_bright) F(tetrimino_bright) \
  F(black_back_bright) F(white_back_bright) F(mask_back_bright) F(next_bright) F(hold_bright) \
  F(ghost_bright) F(surface_color) F(explosion_bright) F(snow_color) F(pause_bright) \
  F(flash_intensity) F(flash_time) F(flash_color) F(flash_max) F(flash_fill) \
  F(surface_thickness) F(move_infinity_max) F(turn_infinity_max) F(infinity_delay) F(emerge) \
  F(rotation_type) F(draw_layer) F(use_shape) F(use_rotation) F(play_bgm) F(apply_if) \
  F(initial_field_path) F(cascade_rate)

#define LAYER_RECORD_FIELDS(F) \
  F(draw_pass) F(blend_mode) F(blend_param) F(spin_angle) F(spin_speed) F(pivot_x) F(pivot_y) \
  F(motion) F(clip) F(rota_enabled) F(use_spin_angle) F(use_pivot) F(act_enabled) F(turn) \
  F(transparent) F(follow_shake)

// Appends JSON text to a std::string, keeping track of where commas go.
class JsonWriter {
 public:
  // Keeps a reference, so the caller's string must outlive the writer.
  explicit JsonWriter(std::string& out) : out_(out) {}
  // first_ is set true after the bracket so the first member gets no leading comma.
  void open(char bracket) {
    separate();
    out_ += bracket;
    first_ = true;
  }
  // Setting first_ false makes the next sibling after this container start with a comma.
  void close(char bracket) {
    out_ += bracket;
    first_ = false;
  }
  // first_ becomes true after the colon so the value is not preceded by a comma. For example,
  // open('{'), key("a"), number(1), key("b") yields {"a":1,"b":
  void key(const char* name) {
    separate();
    append_string(name, std::strlen(name));
    out_ += ':';
    first_ = true;
  }
  void number(int32_t value) {
    separate();
    out_ += std::to_string(value);
  }
  void real(double value) {
    separate();
    char buffer[40];
    // %.17g prints enough digits to read the same double back, and 40 bytes hold any such output.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    out_ += buffer;
  }
  // A CP932 text, converted to UTF-8.
  void text(const char* cp932) {
    separate();
    std::string utf8 = cp932_to_utf8(cp932);
    append_string(utf8.data(), utf8.size());
  }

 private:
  void separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  void append_string(const char* s, size_t n) {
    out_ += '"';
    for (size_t i = 0; i < n; ++i) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += static_cast<char>(c);
      } else if (c < 0x20) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
        out_ += buffer;
      } else {
        out_ += static_cast<char>(c);
      }
    }
    out_ += '"';
  }
  std::string& out_;
  bool first_ = true;
};

void emit(JsonWriter& w, int32_t value) { w.number(value); }
void emit(JsonWriter& w, double value) { w.real(value); }
// For char arrays this template wins over the generic array one because it is more specialized.
// The text stops at the first NUL, since cp932_to_utf8 uses strlen.
template <size_t N>
void emit(JsonWriter& w, const char (&value)[N]) {
  w.text(value);
}
void emit(JsonWriter& w, const ConditionClause& c) {
  w.open('{');
  w.key("variable");
  w.number(c.variable);
  w.key("comparison");
  w.number(c.comparison);
  w.key("value");
  w.number(c.value);
  w.close('}');
}
void emit(JsonWriter& w, const EmergePosition& e) {
  w.open('{');
  w.key("column");
  w.number(e.column);
  w.key("row");
  w.number(e.row);
  w.key("big_column");
  w.number(e.big_column);
  w.key("big_row");
  w.number(e.big_row);
  w.close('}');
}
void emit(JsonWriter& w, const LayerMotion& m) {
  w.open('{');
  const char* names[] = {"value", "velocity", "initial_velocity", "minimum", "maximum", "acceleration"};
  const double values[] = {m.value, m.velocity, m.initial_velocity, m.minimum, m.maximum, m.acceleration};
  for (int32_t i = 0; i < 6; ++i) {
    w.key(names[i]);
    w.real(values[i]);
  }
  w.key("mode");
  w.number(m.mode);
  w.close('}');
}
// Each element goes back through emit, so a two-dimensional array becomes nested JSON arrays.
template <typename T, size_t N>
void emit(JsonWriter& w, const T (&values)[N]) {
  w.open('[');
  for (const T& value : values) emit(w, value);
  w.close(']');
}

#define EMIT_FIELD(name) \
  w.key(#name);          \
  emit(w, record.name);

void emit(JsonWriter& w, const CourseHeader& record) {
  w.open('{');
  COURSE_HEADER_FIELDS(EMIT_FIELD)
  w.close('}');
}
void emit(JsonWriter& w, const LevelBlock& record) {
  w.open('{');
  LEVEL_BLOCK_FIELDS(EMIT_FIELD)
  w.close('}');
}
// A layer with its index first, then its fields.
void emit_layer(JsonWriter& w, int32_t index, const LayerRecord& record) {
  w.open('{');
  w.key("index");
  w.number(index);
  LAYER_RECORD_FIELDS(EMIT_FIELD)
  w.close('}');
}

// A layer is skipped when every byte of it equals a value-initialized record.
bool all_zero(const LayerRecord& layer) {
  static const LayerRecord zero = {};
  return std::memcmp(&layer, &zero, sizeof zero) == 0;
}

}  // namespace

// If the CP932 converter cannot be opened, the input bytes are returned unconverted.
std::string cp932_to_utf8(const char* cp932) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return cp932;
  size_t in_left = std::strlen(cp932);
  char* in = const_cast<char*>(cp932);
  // Output is drained 256 bytes at a time. E2BIG only means the buffer filled, so the loop
  // continues. Any other error appends U+FFFD and skips one input byte, so bad input cannot stall
  // the loop.
  while (in_left > 0) {
    char buffer[256];
    char* o = buffer;
    size_t out_left = sizeof buffer;
    size_t r = iconv(cd, &in, &in_left, &o, &out_left);
    out.append(buffer, static_cast<size_t>(o - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";  // a byte that is no CP932: the replacement character
      ++in;
      --in_left;
    }
  }
  iconv_close(cd);
  return out;
}

std::string course_model_json(bool all_levels) {
  std::string out;
  JsonWriter w(out);
  w.open('{');
  w.key("last_level");
  w.number(course.last_level);
  w.key("course_dir");
  w.text(course.course_dir);
  w.key("record_path");
  w.text(course.record_path);
  w.key("course_max_score");
  w.number(course.course_max_score);
  w.key("course_target_total");
  w.number(course.course_target_total);
  w.key("course_header");
  emit(w, course.course_header);
  w.key("level_blocks");
  w.open('[');
  // With all_levels every level block is dumped. Otherwise the dump covers levels 0 through
  // last_level, or only block 0 when last_level is 0 or below. So last_level 5 gives 6 blocks, and
  // -1 gives 1.
  int32_t top = all_levels ? LEVEL_COUNT - 1 : (course.last_level > 0 ? course.last_level : 0);
  for (int32_t level = 0; level <= top; ++level) emit(w, course.level_blocks[level]);
  w.close(']');
  w.key("layers");
  w.open('[');
  // Layers that are not all zero are emitted with their index, because skipped layers leave gaps
  // in the numbering.
  for (int32_t i = 0; i < LAYER_COUNT; ++i) {
    if (!all_zero(course.layers[i])) emit_layer(w, i, course.layers[i]);
  }
  w.close(']');
  w.close('}');
  return out;
}
