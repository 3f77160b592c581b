// The course module's globals and the snapshot routines: the empty snapshot, the default
// course taken as the snapshot at start-up, restoring it, and clearing the layer records.
#include "course/course_data.h"

#include <cstring>  // memset, memcpy

#include "media/images.h"  // image_release for the layer images


CourseStore course = {};

void reset_course_snapshots() {
  std::memset(&course.default_course_header, 0, sizeof course.default_course_header);
  std::memset(course.default_level_blocks, 0, sizeof course.default_level_blocks);
  CourseHeader& header = course.default_course_header;
  for (int32_t& source : header.layer_path_source) source = -1;
  for (auto& clauses : header.if_condition) {
    for (ConditionClause& clause : clauses) clause = {-1, -1, -1};
  }
  // Only level 0 starts with ignored LEVELUP clauses; levels 1..99 hold {0, 0, 0}, the clause
  // "LEVEL < 0" that never holds, unless the default course sets them.
  for (ConditionClause& clause : course.default_level_blocks[0].level_up_clause) clause = {-1, -1, -1};
  restore_course_defaults();
}

void take_course_snapshot() {
  std::memcpy(&course.default_course_header, &course.course_header, sizeof course.course_header);
  std::memcpy(course.default_level_blocks, course.level_blocks, sizeof course.level_blocks);
}

void restore_course_defaults() {
  std::memcpy(&course.course_header, &course.default_course_header, sizeof course.course_header);
  std::memcpy(course.level_blocks, course.default_level_blocks, sizeof course.level_blocks);
}

void clear_layers() {
  // Handle 0 is a real image in our kit, so an empty layer holds IMAGE_INVALID. Before the first
  // clear the handles are only the zeros of start-up and name nothing of ours to release.
  // Layers copied by #COPYLAYERINFO share a handle; releasing it again does nothing.
  if (course.layer_handles_valid != 0) {
    for (int32_t handle : course.layer_graphics) image_release(handle);
  }
  for (int32_t& handle : course.layer_graphics) handle = IMAGE_INVALID;
  course.layer_handles_valid = 1;
  std::memset(course.layers, 0, sizeof course.layers);
  course.layer_frame = 0;
}
